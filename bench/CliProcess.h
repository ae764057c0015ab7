#pragma once

// kinora-cli run as a child process by the benchmarks that measure a whole command.
#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char **environ;

namespace kinora::bench {

struct CliRun
{
    bool ok = false; // it ran and exited with 0
    double seconds = 0.0; // from its start to its end
    long long peakResidentBytes = 0;
};

// Runs kinora-cli with the arguments, its output (and its messages too when `quiet`) thrown away.
inline CliRun runCli(const std::vector<std::string> &arguments, bool quiet = false)
{
    std::vector<std::string> words {KINORA_CLI_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (quiet)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    CliRun run;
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
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.peakResidentBytes = static_cast<long long>(usage.ru_maxrss) * 1024;
    return run;
}

} // namespace kinora::bench

#endif
