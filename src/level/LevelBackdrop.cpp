#include "level/LevelBackdrop.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "level/GobArchive.h"

#include <algorithm>
#include <memory>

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

namespace {

// The reading of a level's text, a piece of whole lines at a time: what the lines announce and
// the vertex table of the current sector carry from one piece to the next.
class LevelReading
{
public:
    explicit LevelReading(LevelBackdrop &backdrop)
        : m_backdrop(backdrop)
        , m_sectors(backdrop.sectors)
    { }

    // The piece starts at offset in the text; endsText when the text ends where it does.
    void read(std::string_view piece, std::size_t offset, bool endsText);
    // After the last piece: a text cut off ends before what its last sector announced.
    void finish();

private:
    LevelBackdrop &m_backdrop;
    std::vector<LevelSector> &m_sectors;
    std::vector<LevelVertex> m_vertices; // of the current sector
    std::int64_t m_taken = 0; // "X:" lines taken since the last VERTICES line
    std::int64_t m_announced = 0; // the size the last VERTICES line announced
    std::int64_t m_wallsAnnounced = 0; // by the last WALLS line
    std::int64_t m_wallsTaken = 0; // WALL lines since the last VERTICES or WALLS line
    std::int32_t m_layer = 0;
    WordSplitter m_parser;
    std::size_t m_lastLine = 0; // where the last line read starts in the text
};

void LevelReading::read(std::string_view bytes, std::size_t offset, bool endsText)
{
    std::vector<LevelVertex> &vertices = m_vertices;
    std::int64_t &taken = m_taken;
    std::int64_t &announced = m_announced;
    std::int64_t &wallsAnnounced = m_wallsAnnounced;
    std::int64_t &wallsTaken = m_wallsTaken;
    std::int32_t &layer = m_layer;
    std::vector<LevelSector> &sectors = m_sectors;
    LevelBackdrop &backdrop = m_backdrop;
    WordSplitter &parser = m_parser;
    std::size_t &lastLine = m_lastLine;

    TextLineReader reader(bytes);
    std::string_view line;
    while (reader.nextLine(line)) {
        lastLine = offset + static_cast<std::size_t>(line.data() - bytes.data());
        // A short line that runs to the end of the text is where a cut-off file ends.
        const bool endsTheText
            = endsText && line.data() + line.size() == bytes.data() + bytes.size();
        const auto expected = [&](const std::string &what, int words) {
            return Error("expected " + what + ", found "
                         + (words > 0 ? "only " + countText(words, "word", "words") + " and "
                                      : std::string())
                         + (endsTheText ? "the end of the file" : "the end of the line"));
        };
        try {
            // Word 26 is the last one read here, and no test asks for more words than that; the
            // text outlives the parser, so it is not copied.
            parser.assignViewOfFirstWords(line, 26);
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
}

void LevelReading::finish()
{
    const std::vector<LevelSector> &sectors = m_sectors;
    const std::size_t lastLine = m_lastLine;
    // A file cut off between lines ends before the vertices or walls its last sector announced.
    const auto cutShort
        = [&](std::int64_t wanted, std::int64_t found, const char *one, const char *many) {
              return TextLineError(
                  Error("expected the " + countText(wanted, one, many) + ofSector(sectors)
                        + ", found " + (found > 0 ? std::to_string(found) + " and " : std::string())
                        + "the end of the file"),
                  lastLine);
          };
    if (m_taken < m_announced)
        throw cutShort(m_announced, m_taken, "vertex", "vertices");
    if (m_wallsTaken < m_wallsAnnounced)
        throw cutShort(m_wallsAnnounced, m_wallsTaken, "wall", "walls");
    m_backdrop.levLoaded = true;
}
} // namespace

void readLevText(LevelBackdrop &backdrop, std::string_view bytes)
{
    LevelReading reading(backdrop);
    reading.read(bytes, 0, true);
    reading.finish();
}

void readLevText(LevelBackdrop &backdrop, TextPieces &text)
{
    LevelReading reading(backdrop);
    std::string_view piece;
    bool reserved = false;
    while (text.next(piece)) {
        reading.read(piece, text.offset(), text.pieceEndsText());
        // Room for the walls and sectors of the rest at the rate of the first piece, and more:
        // room never filled is not taken from the machine, while growing a full list would copy
        // it all.
        const double read = static_cast<double>(text.offset() + piece.size());
        if (!reserved && !backdrop.levItems.empty() && read < static_cast<double>(text.size())) {
            reserved = true;
            const double share = static_cast<double>(text.size()) / read * 1.25;
            backdrop.levItems.reserve(
                static_cast<std::size_t>(static_cast<double>(backdrop.levItems.size()) * share)
                + 1024);
            backdrop.sectors.reserve(
                static_cast<std::size_t>(static_cast<double>(backdrop.sectors.size()) * share)
                + 64);
        }
    }
    reading.finish();
}

void readLevFile(LevelBackdrop &backdrop, const QString &path)
{
    if (backdrop.levLoaded)
        freeLevelBackdrop(backdrop);
    backdrop.levItems.clear();
    backdrop.sectors.clear();
    // The level is read a piece at a time, never held whole.
    const std::unique_ptr<TextPieces> text = openGameText(path, GameFileKind::Level);
    try {
        readLevText(backdrop, *text);
    } catch (const TextLineError &e) {
        throw lineErrorOfFile(path, *text, e);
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
