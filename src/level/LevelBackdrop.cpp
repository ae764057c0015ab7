#include "level/LevelBackdrop.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "level/GobArchive.h"

#include <algorithm>

namespace kinora {

namespace {

// " of sector N" for the last sector begun; nothing before the first SECTOR line.
std::string ofSector(const std::vector<LevelSector> &sectors)
{
    return sectors.empty() ? std::string() : " of sector " + std::to_string(sectors.back().index);
}

std::string countText(std::int64_t n, const char *one, const char *many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

const LevelVertex &vertexAt(const std::vector<LevelVertex> &table, std::int32_t index,
                            const std::vector<LevelSector> &sectors, std::int64_t wall)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw Error(
            "wall " + std::to_string(wall) + ofSector(sectors) + " joins vertex "
            + std::to_string(index) + ", but the vertex table holds "
            + countText(std::int64_t(table.size()), "vertex", "vertices")
            + (table.empty() ? std::string() : " (0 to " + std::to_string(table.size() - 1) + ")"));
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
        if (words < 2 || !tryStrToIntStrict(parser[2], sector.index))
            sector.index = static_cast<std::int32_t>(sectors.size());
        sector.layer = layer;
        sectors.push_back(std::move(sector));
        return;
    }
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
    std::vector<LevelVertex> vertices; // of the current sector
    std::int64_t taken = 0; // "X:" lines taken since the last VERTICES line
    std::int64_t announced = 0; // the size the last VERTICES line announced
    std::int64_t wallsAnnounced = 0; // by the last WALLS line
    std::int64_t wallsTaken = 0; // WALL lines since the last VERTICES or WALLS line
    std::int32_t layer = 0;
    std::vector<LevelSector> &sectors = backdrop.sectors;

    TextLineReader reader(bytes);
    WordSplitter parser;
    std::string_view line;
    std::size_t lastLine = 0; // where the last line read starts
    while (reader.nextLine(line)) {
        lastLine = static_cast<std::size_t>(line.data() - bytes.data());
        // A short line that runs to the end of the text is where a cut-off file ends.
        const bool endsTheText = line.data() + line.size() == bytes.data() + bytes.size();
        const auto expected = [&](const std::string &what, int words) {
            return Error("expected " + what + ", found "
                         + (words > 0 ? "only " + countText(words, "word", "words") + " and "
                                      : std::string())
                         + (endsTheText ? "the end of the file" : "the end of the line"));
        };
        try {
            // Word 26 is the last one read here; the text outlives the parser, so it is not copied.
            parser.assignView(line, 26);
            // A line read here always starts with a non-blank, so it has a first word.
            const std::string_view keyword = parser[1];
            const int words = parser.wordCount();
            readSectorLine(sectors, parser, layer);
            if (words == 2 && keyword == "LAYER") {
                layer = strToIntStrict(parser[2]);
                if (!sectors.empty())
                    sectors.back().layer = layer;
            }
            if (keyword == "VERTICES") {
                vertices.clear();
                if (!sectors.empty())
                    sectors.back().vertices.clear();
                if (words < 2)
                    throw expected("the number of vertices" + ofSector(sectors) + " after VERTICES",
                                   0);
                announced = strToIntStrict(parser[2]);
                taken = 0;
                wallsAnnounced = 0;
                wallsTaken = 0;
            }
            if (keyword == "WALLS" && words >= 2) {
                std::int32_t n = 0;
                if (tryStrToIntStrict(parser[2], n)) {
                    wallsAnnounced = n;
                    wallsTaken = 0;
                }
            }
            if (taken < announced + 1 && keyword == "X:") {
                if (words < 4)
                    throw expected("the X and Z of vertex " + std::to_string(taken)
                                       + ofSector(sectors) + " (X: x Z: z)",
                                   words);
                LevelVertex vertex;
                vertex.x = strToFloatLenient(parser[2]);
                vertex.z = strToFloatLenient(parser[4]);
                vertices.push_back(vertex);
                if (!sectors.empty())
                    sectors.back().vertices.push_back(vertex);
                ++taken;
            }
            if (keyword == "WALL") {
                if (words < 26)
                    throw expected("the 26 words of wall " + std::to_string(wallsTaken)
                                       + ofSector(sectors)
                                       + " (its vertices in words 3 and 5, its adjoin in 26)",
                                   words);
                // Both indexes are converted before either is looked up.
                const std::int32_t a = strToIntStrict(parser[3]);
                const std::int32_t b = strToIntStrict(parser[5]);
                const LevelVertex &first = vertexAt(vertices, a, sectors, wallsTaken);
                const LevelVertex &second = vertexAt(vertices, b, sectors, wallsTaken);
                LevelWall wall;
                wall.x1 = first.x;
                wall.z1 = first.z;
                wall.x2 = second.x;
                wall.z2 = second.z;
                wall.layer = layer;
                wall.adjoined = parser[26] != "-1";
                backdrop.levItems.push_back(wall);
                ++wallsTaken;
                if (!sectors.empty()) {
                    SectorWall sectorWall;
                    sectorWall.left = a;
                    sectorWall.right = b;
                    if (!tryStrToIntStrict(parser[26], sectorWall.adjoin))
                        sectorWall.adjoin = -1;
                    sectorWall.wall = backdrop.levItems.size() - 1;
                    sectors.back().walls.push_back(sectorWall);
                }
            }
        } catch (const std::exception &e) {
            throw TextLineError(e, lastLine);
        }
    }
    // A file cut off between lines ends before the vertices or walls its last sector announced.
    const auto cutShort
        = [&](std::int64_t wanted, std::int64_t found, const char *one, const char *many) {
              return TextLineError(
                  Error("expected the " + countText(wanted, one, many) + ofSector(sectors)
                        + ", found " + (found > 0 ? std::to_string(found) + " and " : std::string())
                        + "the end of the file"),
                  lastLine);
          };
    if (taken < announced)
        throw cutShort(announced, taken, "vertex", "vertices");
    if (wallsTaken < wallsAnnounced)
        throw cutShort(wallsAnnounced, wallsTaken, "wall", "walls");
    backdrop.levLoaded = true;
}

void readLevFile(LevelBackdrop &backdrop, const QString &path)
{
    if (backdrop.levLoaded)
        freeLevelBackdrop(backdrop);
    backdrop.levItems.clear();
    backdrop.sectors.clear();
    const QByteArray bytes = readGameFileBytes(path, GameFileKind::Level);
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
    layers.erase(std::unique(layers.begin(), layers.end()), layers.end());
    return layers;
}

void freeLevelBackdrop(LevelBackdrop &backdrop)
{
    std::vector<LevelWall>().swap(backdrop.levItems);
    std::vector<LevelSector>().swap(backdrop.sectors);
}

} // namespace kinora
