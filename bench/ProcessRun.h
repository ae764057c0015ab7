#pragma once

// Runs another program as the benchmarks measure it: its wall time and its peak resident size.

#include <functional>
#include <string>
#include <vector>

namespace kinora::bench {

struct ProcessRun
{
    double seconds = 0.0;
    long long peakBytes = 0;
    bool succeeded = false;
};

// Runs the program words[0] with the other words as its arguments, its standard output (and its
// messages too when `quiet`) thrown away (Linux only: elsewhere it fails).
ProcessRun runProcess(const std::vector<std::string> &words, bool quiet = false);

// The shortest of runs of each program, run in turn so that the load of the machine falls on
// both alike; the programs' peak sizes are those of their last runs. beforeEach, when given, is
// called before each run (of program k), outside the time measured.
std::vector<ProcessRun> fastestRuns(const std::vector<std::vector<std::string>> &programs, int runs,
                                    const std::function<void(std::size_t k)> &beforeEach = {});

} // namespace kinora::bench
