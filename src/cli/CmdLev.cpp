/*
 * Prints the walls of a level, and its sectors on request, as JSON or as plain text. The command
 * at the end reads the level into one LevelBackdrop, picks the printers by the options given and
 * hands them that backdrop to read from. They write piece by piece into one shared StreamedOutput,
 * which the command flushes once after the last of them. Both JSON forms begin with the same
 * function, which leaves its object open, so whoever calls it has to add the closing brace.
 */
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
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars has room
    // enough and its error code is not looked at. It writes no terminating zero, hence the append
    // from the first digit to the returned end.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// The walls' JSON up to the end of their array: the caller closes the object.
void printWallsJsonArray(const LevelBackdrop &backdrop, StreamedOutput &out)
{
    out.append(std::string_view("{\"walls\": ["));
    std::string text;
    bool first = true;
    for (const LevelWall &w : backdrop.levItems) {
        text.clear();
        // The separator goes before a wall, not after it, so no comma is left over after the last
        // one. The text buffer is declared outside the loop and cleared for each wall, so that its
        // memory can be used again.
        text += first ? "\n  " : ",\n  ";
        first = false;
        text += "{\"X1\": ";
        appendJsonNumber(text, w.x1);
        text += ", \"Z1\": ";
        appendJsonNumber(text, w.z1);
        text += ", \"X2\": ";
        appendJsonNumber(text, w.x2);
        text += ", \"Z2\": ";
        appendJsonNumber(text, w.z2);
        text += w.adjoined ? ", \"Adjoined\": true, \"Layer\": "
                           : ", \"Adjoined\": false, \"Layer\": ";
        appendInteger(text, w.layer);
        text += '}';
        out.append(std::string_view(text));
    }
    // When first is still true there were no walls and the array closes at once, as []; otherwise
    // the bracket gets a line of its own.
    out.append(std::string_view(first ? "]" : "\n]"));
}

void printWallsJson(const LevelBackdrop &backdrop, StreamedOutput &out)
{
    printWallsJsonArray(backdrop, out);
    out.append(std::string_view("}\n"));
}

// Per layer, lowest first: a count line, then each wall of the layer in file order.
void printWallsText(const LevelBackdrop &backdrop, StreamedOutput &out)
{
    // The tally of one layer. The first pass over the walls fills the two counts; next can be set
    // only after that pass, when the sizes of all lower layers are known.
    struct Layer
    {
        std::size_t walls = 0;
        std::size_t adjoined = 0;
        std::size_t next = 0; // where its next wall goes in the order
    };
    const std::vector<LevelWall> &walls = backdrop.levItems;
    // The map is sorted by layer number, negative ones first. The loop that gives out the places
    // and the loop that prints both walk it, so they agree on the order of the layers.
    std::map<std::int32_t, Layer> layers;
    for (const LevelWall &w : walls) {
        Layer &layer = layers[w.layer];
        ++layer.walls;
        layer.adjoined += w.adjoined ? 1 : 0;
    }
    if (layers.empty()) {
        out.append(std::string_view("No walls\n"));
        return;
    }
    // The walls' positions by layer, each layer's in file order.
    std::size_t at = 0;
    // Each layer gets a block of places as long as its number of walls: layers 0, 1 and 2 with 3,
    // 2 and 4 walls start at 0, 3 and 5.
    for (auto &[number, layer] : layers) {
        layer.next = at;
        at += layer.walls;
    }
    std::vector<std::uint32_t> order;
    // With a single layer the file order is already the wanted one, so no index is built and the
    // walls are read directly. Otherwise each wall's position goes to the next free place in its
    // layer's block: walls in layers 1, 0, 1 give the order 1, 0, 2. Going through the walls from
    // the front is what keeps file order within a layer.
    if (layers.size() > 1) {
        order.resize(walls.size());
        for (std::size_t i = 0; i < walls.size(); ++i)
            order[layers[walls[i].layer].next++] = static_cast<std::uint32_t>(i);
    }
    std::string text;
    at = 0;
    for (const auto &[number, layer] : layers) {
        text.clear();
        text += "Layer ";
        appendInteger(text, number);
        text += ": ";
        appendInteger(text, static_cast<long long>(layer.walls));
        text += " walls, ";
        appendInteger(text, static_cast<long long>(layer.adjoined));
        text += " adjoined\n";
        out.append(std::string_view(text));
        // The position runs on from layer to layer without a reset, since one layer's block ends
        // where the next one's starts.
        for (const std::size_t end = at + layer.walls; at < end; ++at) {
            const LevelWall &w = walls[layers.size() > 1 ? order[at] : at];
            text.clear();
            text += "  ";
            appendJsonNumber(text, w.x1);
            text += ' ';
            appendJsonNumber(text, w.z1);
            text += " -> ";
            appendJsonNumber(text, w.x2);
            text += ' ';
            appendJsonNumber(text, w.z2);
            text += w.adjoined ? " adjoined\n" : " plain\n";
            out.append(std::string_view(text));
        }
    }
}

// One sector as a JSON object on a single line. Heights are given twice, as the stored altitudes
// and as the Y values computed from them. A sector wall has no adjoined flag printed from itself:
// its wall member is a position in levItems, so the sector must come from the same backdrop.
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
void printWallsAndSectorsJson(const LevelBackdrop &backdrop, StreamedOutput &out)
{
    printWallsJsonArray(backdrop, out);
    out.append(std::string_view(", \"sectors\": ["));
    bool first = true;
    for (const LevelSector &s : backdrop.sectors) {
        out.append(std::string_view(first ? "\n  " : ",\n  "));
        first = false;
        out.append(std::string_view(sectorJson(backdrop, s)));
    }
    out.append(std::string_view(first ? "]}\n" : "\n]}\n"));
}

// One line per sector in file order, after the walls.
void printSectorsText(const LevelBackdrop &backdrop, StreamedOutput &out)
{
    for (const LevelSector &s : backdrop.sectors) {
        // Counted here through each sector wall's position in levItems, the same flag that the
        // JSON form prints wall by wall.
        std::size_t adjoined = 0;
        for (const SectorWall &w : s.walls)
            adjoined += backdrop.levItems[w.wall].adjoined ? 1 : 0;
        // The blank before a name belongs to the name's piece, so a sector without one reads
        // "Sector 5: layer 1" with no gap before the colon.
        out.append(std::string_view(
            "Sector " + std::to_string(s.index) + (s.name.empty() ? "" : " " + latin1ToUtf8(s.name))
            + ": layer " + std::to_string(s.layer) + ", Y " + jsonNumber(sectorFloorY(s)) + " to "
            + jsonNumber(sectorCeilingY(s)) + " (floor altitude " + jsonNumber(s.floorAltitude)
            + ", ceiling altitude " + jsonNumber(s.ceilingAltitude) + "), "
            + std::to_string(s.vertices.size()) + " vertices, " + std::to_string(s.walls.size())
            + " walls, " + std::to_string(adjoined) + " adjoined\n"));
    }
    if (backdrop.sectors.empty())
        out.append(std::string_view("No sectors\n"));
}

int lev(const Arguments &args)
{
    args.expectPositional(1);
    LevelBackdrop backdrop;
    readLevFile(backdrop, args.positional()[0]);
    const bool json = args.has(QStringLiteral("--json"));
    // Printed as it is made: the text of a large level is never held whole.
    StreamedOutput out;
    // With --sectors the JSON needs a printer of its own, because the sectors go inside the same
    // object as the walls. In the text form they can simply follow.
    if (args.has(QStringLiteral("--sectors")) && json) {
        printWallsAndSectorsJson(backdrop, out);
    } else if (json) {
        printWallsJson(backdrop, out);
    } else {
        printWallsText(backdrop, out);
        if (args.has(QStringLiteral("--sectors")))
            printSectorsText(backdrop, out);
    }
    out.flush();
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
