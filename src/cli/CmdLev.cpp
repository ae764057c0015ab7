#include "cli/CliDocuments.h"
#include "cli/CliJson.h"
#include "document/JsonText.h"
#include "level/LevelBackdrop.h"
#include "level/LevelHeights.h"

#include <charconv>
#include <map>

namespace kinora::cli {

namespace {

// The walls are many: their text is appended in place, never made of temporary strings.
void appendInteger(std::string &out, long long value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

std::string wallsJson(const LevelBackdrop &backdrop)
{
    std::string out = "{\"walls\": [";
    out.reserve(backdrop.levItems.size() * 96 + 16);
    bool first = true;
    for (const LevelWall &w : backdrop.levItems) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"X1\": ";
        appendJsonNumber(out, w.x1);
        out += ", \"Z1\": ";
        appendJsonNumber(out, w.z1);
        out += ", \"X2\": ";
        appendJsonNumber(out, w.x2);
        out += ", \"Z2\": ";
        appendJsonNumber(out, w.z2);
        out += w.adjoined ? ", \"Adjoined\": true, \"Layer\": "
                          : ", \"Adjoined\": false, \"Layer\": ";
        appendInteger(out, w.layer);
        out += '}';
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

// Per layer, lowest first: a count line, then each wall of the layer in file order.
std::string wallsText(const LevelBackdrop &backdrop)
{
    struct Layer
    {
        std::size_t walls = 0;
        std::size_t adjoined = 0;
        std::size_t next = 0; // where its next wall goes in the order
    };
    const std::vector<LevelWall> &walls = backdrop.levItems;
    std::map<std::int32_t, Layer> layers;
    for (const LevelWall &w : walls) {
        Layer &layer = layers[w.layer];
        ++layer.walls;
        layer.adjoined += w.adjoined ? 1 : 0;
    }
    if (layers.empty())
        return "No walls\n";
    // The walls' positions by layer, each layer's in file order.
    std::size_t at = 0;
    for (auto &[number, layer] : layers) {
        layer.next = at;
        at += layer.walls;
    }
    std::vector<std::uint32_t> order(walls.size());
    if (layers.size() > 1)
        for (std::size_t i = 0; i < walls.size(); ++i)
            order[layers[walls[i].layer].next++] = static_cast<std::uint32_t>(i);
    std::string out;
    out.reserve(walls.size() * 48 + layers.size() * 48);
    at = 0;
    for (const auto &[number, layer] : layers) {
        out += "Layer ";
        appendInteger(out, number);
        out += ": ";
        appendInteger(out, static_cast<long long>(layer.walls));
        out += " walls, ";
        appendInteger(out, static_cast<long long>(layer.adjoined));
        out += " adjoined\n";
        for (const std::size_t end = at + layer.walls; at < end; ++at) {
            const LevelWall &w = walls[layers.size() > 1 ? order[at] : at];
            out += "  ";
            appendJsonNumber(out, w.x1);
            out += ' ';
            appendJsonNumber(out, w.z1);
            out += " -> ";
            appendJsonNumber(out, w.x2);
            out += ' ';
            appendJsonNumber(out, w.z2);
            out += w.adjoined ? " adjoined\n" : " plain\n";
        }
    }
    return out;
}

std::string sectorJson(const LevelBackdrop &backdrop, const LevelSector &s)
{
    std::string out = "{\"Index\": " + std::to_string(s.index)
        + ", \"Name\": " + jsonLatin1String(s.name) + ", \"Layer\": " + std::to_string(s.layer)
        + ", \"FloorAltitude\": " + jsonNumber(s.floorAltitude) + ", \"CeilingAltitude\": "
        + jsonNumber(s.ceilingAltitude) + ", \"FloorY\": " + jsonNumber(sectorFloorY(s))
        + ", \"CeilingY\": " + jsonNumber(sectorCeilingY(s)) + ", \"Vertices\": [";
    for (std::size_t i = 0; i < s.vertices.size(); ++i)
        out += std::string(i ? ", " : "") + "{\"X\": " + jsonNumber(s.vertices[i].x)
            + ", \"Z\": " + jsonNumber(s.vertices[i].z) + "}";
    out += "], \"Walls\": [";
    for (std::size_t i = 0; i < s.walls.size(); ++i) {
        const SectorWall &w = s.walls[i];
        out += std::string(i ? ", " : "") + "{\"Left\": " + std::to_string(w.left) + ", \"Right\": "
            + std::to_string(w.right) + ", \"Adjoin\": " + std::to_string(w.adjoin)
            + ", \"Adjoined\": " + (backdrop.levItems[w.wall].adjoined ? "true" : "false")
            + ", \"Wall\": " + std::to_string(w.wall) + "}";
    }
    return out + "]}";
}

// The walls' JSON with a "sectors" array after them, in file order.
std::string wallsAndSectorsJson(const LevelBackdrop &backdrop)
{
    std::string out = wallsJson(backdrop);
    out.resize(out.size() - 2); // the closing "}\n"
    out += ", \"sectors\": [";
    bool first = true;
    for (const LevelSector &s : backdrop.sectors) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += sectorJson(backdrop, s);
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

// One line per sector in file order, after the walls.
std::string sectorsText(const LevelBackdrop &backdrop)
{
    std::string out;
    for (const LevelSector &s : backdrop.sectors) {
        std::size_t adjoined = 0;
        for (const SectorWall &w : s.walls)
            adjoined += backdrop.levItems[w.wall].adjoined ? 1 : 0;
        out += "Sector " + std::to_string(s.index)
            + (s.name.empty() ? "" : " " + latin1ToUtf8(s.name)) + ": layer "
            + std::to_string(s.layer) + ", Y " + jsonNumber(sectorFloorY(s)) + " to "
            + jsonNumber(sectorCeilingY(s)) + " (floor altitude " + jsonNumber(s.floorAltitude)
            + ", ceiling altitude " + jsonNumber(s.ceilingAltitude) + "), "
            + std::to_string(s.vertices.size()) + " vertices, " + std::to_string(s.walls.size())
            + " walls, " + std::to_string(adjoined) + " adjoined\n";
    }
    if (backdrop.sectors.empty())
        out = "No sectors\n";
    return out;
}

int lev(const Arguments &args)
{
    args.expectPositional(1);
    LevelBackdrop backdrop;
    readLevFile(backdrop, args.positional()[0]);
    const bool json = args.has(QStringLiteral("--json"));
    if (args.has(QStringLiteral("--sectors")))
        print(json ? wallsAndSectorsJson(backdrop) : wallsText(backdrop) + sectorsText(backdrop));
    else
        print(json ? wallsJson(backdrop) : wallsText(backdrop));
    return 0;
}

const Registrar registrar({QStringLiteral("lev"),
                           QStringLiteral("lev FILE [--json] [--sectors]"),
                           {{QStringLiteral("--json"), 0,
                             QStringLiteral("print the walls (and sectors) as JSON")},
                            {QStringLiteral("--sectors"), 0,
                             QStringLiteral("also print every sector with its floor and ceiling "
                                            "heights")}},
                           false,
                           lev,
                           QStringLiteral("Prints the walls of a LEV level, layer by layer "
                                          "(FILE may be ARCHIVE.GOB/ENTRY.LEV)."),
                           {QStringLiteral("lev DARK.GOB/SECBASE.LEV --sectors")}});

} // namespace

} // namespace kinora::cli
