#pragma once

// kinora-cli run as a child process by the benchmarks that measure a whole command.
#include <QtGlobal>

#if defined(Q_OS_LINUX)
#include "ProcessRun.h"

#include <string>
#include <vector>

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
    const ProcessRun run = runProcess(words, quiet);
    return {run.succeeded, run.seconds, run.peakBytes};
}

} // namespace kinora::bench

#endif
