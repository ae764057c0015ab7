#pragma once

#include "common/TextPieces.h"
#include "document/PathDocument.h"
#include "exchange/VueOrientation.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace kinora {

// One object a script moves: the word after "transform" without its surrounding quotation marks,
// and how many frame lines name it.
struct VueObject
{
    QByteArray name;
    std::int64_t frames = 0;
};

// The objects of a script in the order they first appear; objects are told apart without
// regard to case. Throws as readVueText() does for a frame line that is too short.
std::vector<VueObject> vueScriptObjects(std::string_view bytes);
// The same for a script read in pieces; the offset of a line error is that in the whole text.
std::vector<VueObject> vueScriptObjects(TextPieces &text);
// True when two object words name the same object: quotation marks around either are left out,
// letters compare without regard to case.
bool sameVueObject(std::string_view a, std::string_view b);

struct VueImportOptions
{
    // Only the frame lines of this object; null takes every frame line as written.
    QByteArray object;
    // Each frame's matrix is turned back into Pitch, Yaw, Roll and Scale.
    bool keepOrientation = false;
    // Runs of frames that one leg produces become that leg (implies keeping the orientation).
    bool fold = false;
    // The script's file may be larger than a text file may otherwise be (MaxTextFileSize).
    bool anySize = false;
    // Threads that read a long script: 0 for as many as the machine has (at most 8, and 4 without
    // keeping the orientation), 1 for the calling thread only. The frames come out the same
    // whatever the number.
    int threads = 0;
};

struct VueImportReport
{
    std::int64_t frames = 0; // frame lines taken
    // Frames whose matrix no orientation reproduces at the script's decimals (not a uniformly
    // scaled rotation); they take the nearest one.
    std::int64_t approximatedFrames = 0;
    double largestDeviation = 0.0; // of a matrix element, over those frames
    std::int64_t degenerateFrames = 0; // Scale 0: the previous frame's angles kept
    // Folding: the legs found, by kind, and whether the script writes each joint once.
    int straightLegs = 0;
    int gradiatedLegs = 0;
    int bezierLegs = 0;
    bool jointsOnce = false;
    // Frames that the folded path does not write again as they stand.
    std::int64_t framesNotReproduced = 0;

    // The lines a user is shown after the import; empty when there is nothing to tell.
    QString summary(const VueImportOptions &options) const;
};

// readVueText() with the options: without any it is exactly readVueText(). Appends to the
// document; an error leaves the vertices read before the failing line (unfolded).
VueImportReport readVueScript(PathDocument &document, std::string_view bytes,
                              const VueImportOptions &options);

// The same for a script read in pieces (see TextPieces); with objects, the objects of the script
// are gathered there as vueScriptObjects() tells them. The offset of a line error is that in the
// whole text.
VueImportReport readVueScript(PathDocument &document, TextPieces &text,
                              const VueImportOptions &options,
                              std::vector<VueObject> *objects = nullptr);

// Takes the vertices of a script a run at a time, in their order; it may keep the list, leaving
// another one (empty) in its place.
using VertexRuns = std::function<void(std::vector<PathVertex> &vertices)>;

// The same with the vertices handed to take as they are read instead of gathered in a document,
// so that only a part of them is held at a time (the whole path when it is folded): the same
// vertices in the same order. An error comes after the vertices read before the failing line.
VueImportReport readVueScript(TextPieces &text, const VueImportOptions &options,
                              std::vector<VueObject> *objects, const VertexRuns &take);

// One frame line as the fold sees it: the numbers as written and the places they were written
// with.
struct ScriptFrame
{
    double x = 0.0, y = 0.0, z = 0.0;
    std::int8_t xDecimals = 0, yDecimals = 0, zDecimals = 0;
    WrittenMatrix matrix;
    bool legStarts = false; // a leg comment of the export stands before the line
};

struct FoldedPath
{
    std::vector<PathVertex> vertices;
    bool jointsOnce = false;
    int straightLegs = 0;
    int gradiatedLegs = 0;
    int bezierLegs = 0;
    std::int64_t framesNotReproduced = 0;
};

// The path of fewest legs whose export writes the frames again: straight legs plain or
// gradiated, and Bézier legs, with the Steps of each; the frames of a run no leg produces stay
// as one-step legs. Tries both ways of writing joints and keeps the better.
FoldedPath foldFrames(const std::vector<ScriptFrame> &frames);

} // namespace kinora

namespace kinora {

// The lines of the object choice of the import: "All objects, as written" first, then each
// object with its frames, "NAME (N frames)".
QStringList vueObjectChoices(const std::vector<VueObject> &objects);

} // namespace kinora
