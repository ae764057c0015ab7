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

void appendPathJsonStart(std::string &out, std::int32_t selectedIndex)
{
    out += "{\"SelectedIndex\": ";
    out += std::to_string(selectedIndex);
    out += ", \"vertices\": [";
}

void appendPathJsonVertex(std::string &out, const PathVertex &vertex, bool first)
{
    out += first ? "\n  " : ",\n  ";
    appendVertexJson(out, vertex);
}

void appendPathJsonEnd(std::string &out, bool empty)
{
    out += empty ? "]}\n" : "\n]}\n";
}

std::string pathJsonText(std::int32_t selectedIndex, const std::vector<PathVertex> &vertices)
{
    std::string out;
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
    static const std::array<const char *, 11> names {
        "X",     "Y",         "Z",        "Pitch",          "Yaw", "Roll", "Scale",
        "Steps", "Gradiated", "IsBezier", "BezierMagnitude"};
    PathVertex v;
    std::array<bool, 11> seen {};
    cursor.object([&](const std::string &key) {
        std::size_t k = 0;
        while (k < names.size() && key != names[k])
            ++k;
        if (k == names.size())
            cursor.fail("a vertex has no member \"" + key + "\"");
        if (seen[k])
            cursor.fail("a vertex has \"" + key + "\" twice");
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
    cursor.object([&](const std::string &key) {
        if (key == "SelectedIndex") {
            path.selectedIndex = cursor.integer();
        } else if (key == "vertices") {
            hasVertices = true;
            cursor.array([&]() { path.vertices.push_back(readVertexJson(cursor)); });
        } else {
            cursor.fail("a path has no member \"" + key + "\"");
        }
    });
    if (!hasVertices)
        cursor.fail("the path has no \"vertices\"");
    cursor.expectEnd();
    return path;
}

} // namespace kinora
