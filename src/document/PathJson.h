#pragma once

#include "document/JsonText.h"
#include "document/PathVertex.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinora {

// The JSON text of a path: {"SelectedIndex": n, "vertices": [{"X": …, "Y": …, "Z": …, "Pitch": …,
// "Yaw": …, "Roll": …, "Scale": …, "Steps": int, "Gradiated": bool, "IsBezier": bool,
// "BezierMagnitude": …}, …]}, one vertex a line, doubles in the shortest text that reads back to
// the same double. It is what kinora-cli dump prints and what the clipboard holds.

// One vertex's object.
void appendVertexJson(std::string &out, const PathVertex &vertex);
// The text in pieces, for output that is written as it is made: the start, each vertex (first
// tells whether it is the first), the end (empty tells whether no vertex was written).
void appendPathJsonStart(std::string &out, std::int64_t selectedIndex);
void appendPathJsonVertex(std::string &out, const PathVertex &vertex, bool first);
void appendPathJsonEnd(std::string &out, bool empty);
// The whole text.
std::string pathJsonText(std::int32_t selectedIndex, const std::vector<PathVertex> &vertices);

struct PathJson
{
    std::int32_t selectedIndex = 0;
    std::vector<PathVertex> vertices;
};

// Reads a vertex's object: its members in any order, each at most once; a member left out keeps
// the value of a new vertex (zero, false). An unknown member, a value of the wrong type or a
// number that is not a double (or, for Steps, a whole number in its range) throws kinora::Error
// with the place.
PathVertex readVertexJson(JsonCursor &cursor);
// Reads the whole text; "SelectedIndex" may be left out (0). Throws kinora::Error with the place
// for anything else that is not as written above, and for text after the end.
PathJson readPathJson(std::string_view text);

} // namespace kinora
