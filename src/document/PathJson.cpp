/*
 * Turns paths into JSON text and back. Writing appends to a string the caller owns: pathJsonText()
 * runs start, vertices and end in that order, and a caller that writes piece by piece must keep
 * the same order. Reading goes the other way through one JsonCursor, which readPathJson() creates
 * and hands to readVertexJson() for each array element, so a failure deep in a vertex ends the
 * whole read. The member names are spelled out on both sides and have to be changed together.
 */
#include "document/PathJson.h"

#include <array>

namespace kinora {

void appendVertexJson(std::string &out, const PathVertex &v)
{
    out += "{\"X\": ";
    appendJsonNumber(out, v.x);
    out += ", \"Y\": ";
    appendJsonNumber(out, v.y);
    out += ", \"Z\": ";
    appendJsonNumber(out, v.z);
    out += ", \"Pitch\": ";
    appendJsonNumber(out, v.pitch);
    out += ", \"Yaw\": ";
    appendJsonNumber(out, v.yaw);
    out += ", \"Roll\": ";
    appendJsonNumber(out, v.roll);
    out += ", \"Scale\": ";
    appendJsonNumber(out, v.scale);
    out += ", \"Steps\": ";
    out += std::to_string(v.steps);
    out += v.gradiated ? ", \"Gradiated\": true" : ", \"Gradiated\": false";
    out += v.isBezier ? ", \"IsBezier\": true" : ", \"IsBezier\": false";
    out += ", \"BezierMagnitude\": ";
    appendJsonNumber(out, v.bezierMagnitude);
    out += '}';
}

void appendPathJsonStart(std::string &out, std::int64_t selectedIndex)
{
    out += "{\"SelectedIndex\": ";
    out += std::to_string(selectedIndex);
    out += ", \"vertices\": [";
}

// The separator goes before a vertex, not after it, so a caller that streams vertices needs no
// knowledge of which one is the last.
void appendPathJsonVertex(std::string &out, const PathVertex &vertex, bool first)
{
    out += first ? "\n  " : ",\n  ";
    appendVertexJson(out, vertex);
}

// With no vertices the bracket closes on the same line, giving "vertices": []; otherwise it goes
// on a line of its own after the last vertex.
void appendPathJsonEnd(std::string &out, bool empty)
{
    out += empty ? "]}\n" : "\n]}\n";
}

std::string pathJsonText(std::int32_t selectedIndex, const std::vector<PathVertex> &vertices)
{
    std::string out;
    // An estimate that saves reallocations, not a limit: 10 vertices reserve 2064 bytes, and
    // longer text still grows the string.
    out.reserve(64 + vertices.size() * 200);
    appendPathJsonStart(out, selectedIndex);
    bool first = true;
    for (const PathVertex &v : vertices) {
        appendPathJsonVertex(out, v, first);
        first = false;
    }
    appendPathJsonEnd(out, vertices.empty());
    return out;
}

PathVertex readVertexJson(JsonCursor &cursor)
{
    // The position of a name here is its index in seen and its case in the switch below, so the
    // three must change together.
    static const std::array<const char *, 11> names {
        "X",     "Y",         "Z",        "Pitch",          "Yaw", "Roll", "Scale",
        "Steps", "Gradiated", "IsBezier", "BezierMagnitude"};
    PathVertex v;
    std::array<bool, 11> seen {};
    std::size_t expected = 0; // the members usually come in the order they are written
    cursor.object([&](std::string_view key) {
        std::size_t k = expected;
        // The search runs only when the guess misses. After "X" the guess is index 1, "Y"; if
        // "Yaw" comes instead, the scan finds index 4 and the next guess is 5, "Roll".
        if (k >= names.size() || key != names[k])
            for (k = 0; k < names.size() && key != names[k];)
                ++k;
        // fail() throws, so an unknown name never reaches seen[k], where k would be one past the
        // end.
        if (k == names.size())
            cursor.fail("a vertex has no member \"" + std::string(key) + "\"");
        if (seen[k])
            cursor.fail("a vertex has \"" + std::string(key) + "\" twice");
        expected = k + 1;
        seen[k] = true;
        switch (k) {
        case 0:
            v.x = cursor.number();
            break;
        case 1:
            v.y = cursor.number();
            break;
        case 2:
            v.z = cursor.number();
            break;
        case 3:
            v.pitch = cursor.number();
            break;
        case 4:
            v.yaw = cursor.number();
            break;
        case 5:
            v.roll = cursor.number();
            break;
        case 6:
            v.scale = cursor.number();
            break;
        case 7:
            v.steps = cursor.integer();
            break;
        case 8:
            v.gradiated = cursor.boolean();
            break;
        case 9:
            v.isBezier = cursor.boolean();
            break;
        // Only index 10, "BezierMagnitude", is left here.
        default:
            v.bezierMagnitude = cursor.number();
            break;
        }
    });
    return v;
}

PathJson readPathJson(std::string_view text)
{
    PathJson path;
    JsonCursor cursor(text);
    bool hasVertices = false;
    cursor.object([&](std::string_view key) {
        if (key == "SelectedIndex") {
            path.selectedIndex = cursor.integer();
        } else if (key == "vertices") {
            // Set by the member's presence, not its content, so a path with an empty array is
            // accepted.
            hasVertices = true;
            // About the room the text's vertices take, as dump writes them.
            path.vertices.reserve(text.size() / 180);
            cursor.array([&]() { path.vertices.push_back(readVertexJson(cursor)); });
        } else {
            cursor.fail("a path has no member \"" + std::string(key) + "\"");
        }
    });
    if (!hasVertices)
        cursor.fail("the path has no \"vertices\"");
    cursor.expectEnd();
    return path;
}

} // namespace kinora
