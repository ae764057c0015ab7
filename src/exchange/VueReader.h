#pragma once

#include "document/PathDocument.h"

#include <QString>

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

} // namespace kinora
