/*
 * Starts a program with posix_spawn, waits for that child and reports its wall time, peak memory
 * and whether it exited with 0. The repeated form calls this in rounds over a list of programs and
 * keeps one result for each.
 */
#include "ProcessRun.h"

#include <QtGlobal>

#include <algorithm>
#include <chrono>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;
#endif

namespace kinora::bench {

ProcessRun runProcess(const std::vector<std::string> &words, bool quiet)
{
    ProcessRun run;
#if defined(Q_OS_LINUX)
    // argv points into these strings, so the copy must stay unchanged until the spawn has been
    // made.
    std::vector<std::string> copy = words;
    std::vector<char *> argv;
    argv.reserve(copy.size() + 1);
    for (std::string &w : copy)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    struct rusage usage
    {
    };
    // wait4 gives the usage of this one child; RUSAGE_CHILDREN would mix in the peaks of earlier
    // ones.
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux counts ru_maxrss in kilobytes: 2,048 becomes 2,097,152 bytes.
    run.peakBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
#else
    (void)words;
    (void)quiet;
#endif
    return run;
}

std::vector<ProcessRun> fastestRuns(const std::vector<std::vector<std::string>> &programs, int runs,
                                    const std::function<void(std::size_t k)> &beforeEach)
{
    std::vector<ProcessRun> fastest(programs.size());
    for (int r = 0; r < runs; ++r) {
        for (std::size_t k = 0; k < programs.size(); ++k) {
            if (beforeEach)
                beforeEach(k);
            const ProcessRun run = runProcess(programs[k]);
            // One failed run discards the results of every program: the caller gets an empty list.
            if (!run.succeeded)
                return {};
            // The first round must fill the slot, as its initial 0.0 would beat any real time.
            if (r == 0 || run.seconds < fastest[k].seconds)
                fastest[k].seconds = run.seconds;
            fastest[k].peakBytes = run.peakBytes;
            fastest[k].succeeded = true;
        }
    }
    return fastest;
}

} // namespace kinora::bench
