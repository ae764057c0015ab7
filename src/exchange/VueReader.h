#pragma once

#include "document/PathDocument.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <string_view>

namespace kinora {

// Appends one vertex per frame line of a VUE script: a line whose first word is exactly
// "transform" gives a vertex with X, Z and Y from its words 12, 13 and 14 (read leniently),
// no rotation, Scale 1, Steps 1 and a plain straight leg. Every other line is ignored. A frame
// line with fewer than 14 words throws "List index out of bounds" (a TextLineError that tells
// where the line starts); the vertices appended before it stay. Nothing else of the document
// changes.
void readVueText(PathDocument &document, std::string_view bytes);
// The same for a file; a file that cannot be read throws a file error naming the path, and an
// error of a line names the file and the line: "PATH, line N: List index out of bounds".
void readVueFile(PathDocument &document, const QString &path);

// Words 2 ... 14 of a frame line as written: the object, the nine matrix elements row by row, and
// X, Z and Y.
struct VueFrameWords
{
    std::string_view words[13];
    std::size_t lineStart = 0; // offset of the line in the script
    // A leg comment of the export ("/*  Leg #k  */") stands between the frame line before and
    // this one.
    bool legStarts = false;
};
// Hands every frame line of a script to visit, in order, with the line rules of readVueText();
// a frame line with fewer than 14 words throws as there.
void scanVueFrames(std::string_view bytes, const std::function<void(const VueFrameWords &)> &visit);
// The same for a script read in pieces of whole lines, one call per piece: legComment carries
// a leg comment that ends one piece to the first frame line of the next (false at the start).
void scanVueFrames(std::string_view bytes, const std::function<void(const VueFrameWords &)> &visit,
                   bool &legComment);
// Hands the object word (the second word) of every frame line to visit, in order; frame lines
// are not checked for their words here.
void visitVueObjectWords(std::string_view bytes,
                         const std::function<void(std::string_view)> &visit);
// A number word of script as readVueText() reads it (lenient, the longest well-formed prefix).
double readVueNumber(std::string_view script, std::string_view word);
// The same for a word of the common shape "[sign] digits [. digits]", at most 8 digits on either
// side of the point, with the number of digits after its point; false for any other word, whose
// value readVueNumber() tells.
bool readShortVueNumber(std::string_view script, std::string_view word, double &value, int &places);

} // namespace kinora
