/*
 * Turns a level's text into a flat list of walls and a list of sectors in one pass over its lines.
 * Each line goes first to readSectorLine(), then through the tests for layers, vertices and walls.
 * The current layer, vertex table and last sector carry over from line to line, so the order of
 * lines matters: a wall can only refer to vertices already read. Errors carry a byte offset until
 * readLevFile(), which has the path and the text, converts them.
 */
#include "level/LevelBackdrop.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "level/GobArchive.h"

#include <algorithm>

namespace kinora {

namespace {

const LevelVertex &vertexAt(const std::vector<LevelVertex> &table, std::int32_t index)
{
    // The sign is tested first, as a negative index cast to an unsigned type would become a huge
    // one.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw Error(ListIndexOutOfBounds);
    return table[static_cast<std::size_t>(index)];
}

// The sector lines that the walls do not need; none of them stops the reading.
void readSectorLine(std::vector<LevelSector> &sectors, const WordSplitter &parser,
                    std::int32_t layer)
{
    const std::string_view keyword = parser[1];
    const int words = parser.wordCount();
    if (keyword == "SECTOR") {
        LevelSector sector;
        // The word count is tested before word 2 is read, so a bare SECTOR line does not throw.
        // The third sector without a usable number gets index 2.
        if (words < 2 || !tryStrToIntStrict(parser[2], sector.index))
            sector.index = static_cast<std::int32_t>(sectors.size());
        sector.layer = layer;
        sectors.push_back(std::move(sector));
        return;
    }
    // Before the first SECTOR line there is no sector to describe, so such lines are ignored.
    if (sectors.empty())
        return;
    LevelSector &sector = sectors.back();
    if (keyword == "NAME")
        sector.name = words >= 2 ? std::string(parser[2]) : std::string();
    else if (words >= 3 && keyword == "FLOOR" && parser[2] == "ALTITUDE")
        sector.floorAltitude = strToFloatLenient(parser[3]);
    else if (words >= 3 && keyword == "CEILING" && parser[2] == "ALTITUDE")
        sector.ceilingAltitude = strToFloatLenient(parser[3]);
}

} // namespace

void readLevText(LevelBackdrop &backdrop, std::string_view bytes)
{
    // Kept apart from the sector's own copy so that walls can be resolved even when no sector has
    // begun.
    std::vector<LevelVertex> vertices; // of the current sector
    std::int64_t taken = 0; // "X:" lines taken since the last VERTICES line
    std::int64_t announced = 0; // the size the last VERTICES line announced
    std::int32_t layer = 0;
    std::vector<LevelSector> &sectors = backdrop.sectors;

    TextLineReader reader(bytes);
    WordSplitter parser;
    std::string_view line;
    while (reader.nextLine(line)) {
        try {
            // Word 26 is the last one read here; the text outlives the parser, so it is not copied.
            parser.assignView(line, 26);
            // A line read here always starts with a non-blank, so it has a first word.
            const std::string_view keyword = parser[1];
            readSectorLine(sectors, parser, layer);
            // The layer stays in force until the next such line: after LAYER 2, a following sector
            // without its own LAYER line is on layer 2 too.
            if (parser.wordCount() == 2 && keyword == "LAYER") {
                layer = strToIntStrict(parser[2]);
                if (!sectors.empty())
                    sectors.back().layer = layer;
            }
            if (keyword == "VERTICES") {
                // Wall indexes count from 0 in the latest table, so vertices of the sector before
                // must not remain.
                vertices.clear();
                if (!sectors.empty())
                    sectors.back().vertices.clear();
                announced = strToIntStrict(parser[2]);
                taken = 0;
            }
            if (taken < announced + 1 && keyword == "X:") {
                LevelVertex vertex;
                // Words count from 1: in "X: 1.5 Z: 2.0" the values are words 2 and 4.
                vertex.x = strToFloatLenient(parser[2]);
                vertex.z = strToFloatLenient(parser[4]);
                vertices.push_back(vertex);
                if (!sectors.empty())
                    sectors.back().vertices.push_back(vertex);
                ++taken;
            }
            if (keyword == "WALL") {
                // Both indexes are converted before either is looked up.
                const std::int32_t a = strToIntStrict(parser[3]);
                const std::int32_t b = strToIntStrict(parser[5]);
                const LevelVertex &first = vertexAt(vertices, a);
                const LevelVertex &second = vertexAt(vertices, b);
                LevelWall wall;
                wall.x1 = first.x;
                wall.z1 = first.z;
                wall.x2 = second.x;
                wall.z2 = second.z;
                wall.layer = layer;
                // The word is compared as text, so anything but "-1" counts as adjoined. It is
                // read before the wall is stored, so a line too short for it adds no wall.
                wall.adjoined = parser[26] != "-1";
                backdrop.levItems.push_back(wall);
                if (!sectors.empty()) {
                    SectorWall sectorWall;
                    sectorWall.left = a;
                    sectorWall.right = b;
                    if (!tryStrToIntStrict(parser[26], sectorWall.adjoin))
                        sectorWall.adjoin = -1;
                    // A position stays valid when levItems grows and moves its elements; a pointer
                    // would not.
                    sectorWall.wall = backdrop.levItems.size() - 1;
                    sectors.back().walls.push_back(sectorWall);
                }
            }
        } catch (const std::exception &e) {
            // The line is a view into the text, so the pointer difference is the offset of its
            // start.
            throw TextLineError(e, static_cast<std::size_t>(line.data() - bytes.data()));
        }
    }
    backdrop.levLoaded = true;
}

void readLevFile(LevelBackdrop &backdrop, const QString &path)
{
    // Freeing gives back the storage of a finished load. The clears below also remove what a
    // failed read left, when levLoaded may still be false. Both come before the file is opened, so
    // an unreadable file leaves nothing old behind.
    if (backdrop.levLoaded)
        freeLevelBackdrop(backdrop);
    backdrop.levItems.clear();
    backdrop.sectors.clear();
    const QByteArray bytes = readGameFileBytes(path);
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    try {
        readLevText(backdrop, text);
    } catch (const TextLineError &e) {
        throw lineErrorOfFile(path, text, e);
    }
}

std::vector<std::int32_t> sectorLayers(const LevelBackdrop &backdrop)
{
    std::vector<std::int32_t> layers;
    layers.reserve(backdrop.sectors.size());
    for (const LevelSector &sector : backdrop.sectors)
        layers.push_back(sector.layer);
    std::sort(layers.begin(), layers.end());
    // unique() drops only neighbouring repeats, hence the sort: layers 1, 0, 1 become 0, 1, 1 and
    // then 0, 1.
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    return layers;
}

void freeLevelBackdrop(LevelBackdrop &backdrop)
{
    // Swapping with an empty temporary releases the memory, whereas clear() would keep the
    // capacity.
    std::vector<LevelWall>().swap(backdrop.levItems);
    std::vector<LevelSector>().swap(backdrop.sectors);
}

} // namespace kinora
