#pragma once

#include "cli/CliCommand.h"
#include "document/FrameRate.h"
#include "document/FrameSampler.h"
#include "document/PathDocument.h"

#include <string>

namespace kinora::cli {

// The options of the commands that show frames.
inline const std::pair<const QString, int> RateOption {QStringLiteral("--rate"), 1};
inline const std::pair<const QString, int> JointsOnceOption {QStringLiteral("--joints-once"), 0};

// --rate FRAME_RATE as the game takes a script's "FRAME_RATE: n" line; the game's default
// without it.
FrameRate frameRateOption(const Arguments &args);
// What --rate means, for the help: lines of text, each ending in a line break.
std::string rateOptionHelp();
FrameOptions frameOptions(const Arguments &args);

// The frames shown are those the export would write: a path it refuses (a leg of 0 steps, a value
// that is not a finite number) is refused here with the export's message. An empty path has no
// frames and passes.
void checkFramesOf(const PathDocument &document);
void checkFramesOf(VertexSequence &vertices);
// A path with more frames than the export's size guard lets a VUE script hold (Steps of
// 2^31 - 1 give billions) is refused before its frames are gone through, with the count and
// the size, unless --force-size was given.
void checkFramesToGoThrough(const PathDocument &document, const FrameOptions &options,
                            const Arguments &args);
void checkFramesToGoThrough(VertexSequence &vertices, const FrameOptions &options,
                            const Arguments &args);

// Appends the shortest text that reads back to the same double; non-finite values as nan, inf
// and -inf.
void appendShortest(std::string &out, double value);

} // namespace kinora::cli
