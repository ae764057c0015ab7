#include "cli/CliDocuments.h"
#include "cli/CliJson.h"
#include "level/LevelBackdrop.h"
#include "level/LevelHeights.h"

#include <map>

namespace kinora::cli {

namespace {

std::string wallsJson(const LevelBackdrop &backdrop)
{
    std::string out = "{\"walls\": [";
    bool first = true;
    for (const LevelWall &w : backdrop.levItems) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"X1\": " + jsonNumber(w.x1) + ", \"Z1\": " + jsonNumber(w.z1)
            + ", \"X2\": " + jsonNumber(w.x2) + ", \"Z2\": " + jsonNumber(w.z2) + ", \"Adjoined\": "
            + (w.adjoined ? "true" : "false") + ", \"Layer\": " + std::to_string(w.layer) + "}";
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

// Per layer, lowest first: a count line, then each wall of the layer in file order.
std::string wallsText(const LevelBackdrop &backdrop)
{
    std::map<std::int32_t, std::vector<const LevelWall *>> layers;
    for (const LevelWall &w : backdrop.levItems)
        layers[w.layer].push_back(&w);
    std::string out;
    for (const auto &[layer, walls] : layers) {
        std::size_t adjoined = 0;
        for (const LevelWall *w : walls)
            adjoined += w->adjoined ? 1 : 0;
        out += "Layer " + std::to_string(layer) + ": " + std::to_string(walls.size()) + " walls, "
            + std::to_string(adjoined) + " adjoined\n";
        for (const LevelWall *w : walls)
            out += "  " + jsonNumber(w->x1) + " " + jsonNumber(w->z1) + " -> " + jsonNumber(w->x2)
                + " " + jsonNumber(w->z2) + (w->adjoined ? " adjoined\n" : " plain\n");
    }
    if (layers.empty())
        out = "No walls\n";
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
