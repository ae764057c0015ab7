/*
 * Turns the text of a level into a flat list of walls. The lines are read in order and carry
 * state: VERTICES starts a new vertex table, X: lines fill it, and a WALL line looks up two
 * entries by index and copies their coordinates. The file version empties the old list first and
 * then hands the bytes to the text version, which appends.
 */
#include "exchange/LevelBackdrop.h"

#include "common/Error.h"
#include "exchange/NumberText.h"
#include "exchange/Strings.h"
#include "exchange/TextLineReader.h"

namespace kinora {

namespace {

const TLEVVertex &vertexAt(const std::vector<TLEVVertex> &table, std::int32_t index)
{
    // With four vertices the indexes 0 to 3 pass; -1 and 4 throw.
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw Error(ListIndexOutOfBounds);
    return table[static_cast<std::size_t>(index)];
}

} // namespace

void readLevText(LevelBackdrop &backdrop, std::string_view bytes)
{
    std::vector<TLEVVertex> vertices; // of the current sector
    std::int64_t taken = 0; // "X:" lines taken since the last VERTICES line
    std::int64_t announced = 0; // the size the last VERTICES line announced
    std::int32_t layer = 0;

    TextLineReader reader(bytes);
    TStringParser parser;
    std::string_view line;
    while (reader.nextLine(line)) {
        parser.assign(line);
        // A line read here always starts with a non-blank, so it has a first word.
        const std::string_view keyword = parser[1];
        // The layer holds for all walls that follow, across sectors, until another such line
        // replaces it.
        if (parser.wordCount() == 2 && keyword == "LAYER")
            layer = strToIntStrict(parser[2]);
        if (keyword == "VERTICES") {
            vertices.clear();
            announced = strToIntStrict(parser[2]);
            taken = 0;
        }
        // The sum is formed in 64 bits, so an announced size of 2147483647 does not overflow.
        if (taken < announced + 1 && keyword == "X:") {
            TLEVVertex vertex;
            vertex.x = strToFloatLenient(parser[2]);
            vertex.z = strToFloatLenient(parser[4]);
            vertices.push_back(vertex);
            ++taken;
        }
        if (keyword == "WALL") {
            // Both indexes are converted before either is looked up.
            const std::int32_t a = strToIntStrict(parser[3]);
            const std::int32_t b = strToIntStrict(parser[5]);
            const TLEVVertex &first = vertexAt(vertices, a);
            const TLEVVertex &second = vertexAt(vertices, b);
            TLEVWall wall;
            // Coordinates are copied because the next VERTICES line clears the table.
            wall.x1 = first.x;
            wall.z1 = first.z;
            wall.x2 = second.x;
            wall.z2 = second.z;
            wall.layer = layer;
            wall.adjoined = parser[26] != "-1";
            backdrop.levItems.push_back(wall);
        }
    }
    // Reached only when no line has thrown.
    backdrop.levLoaded = true;
}

void readLevFile(LevelBackdrop &backdrop, const QString &path)
{
    if (backdrop.levLoaded)
        freeLevelBackdrop(backdrop);
    backdrop.levItems.clear();
    // The old walls are gone by now, so a failed read leaves the list empty.
    const QByteArray bytes = readTextFileBytes(path);
    readLevText(backdrop,
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool freeLevelBackdrop(LevelBackdrop &backdrop)
{
    // Swapping with an empty vector releases the memory, which clear() would keep.
    std::vector<TLEVWall>().swap(backdrop.levItems);
    return true;
}

} // namespace kinora
