#include "level/LevelBackdrop.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"

namespace kinora {

namespace {

const LevelVertex &vertexAt(const std::vector<LevelVertex> &table, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw Error(ListIndexOutOfBounds);
    return table[static_cast<std::size_t>(index)];
}

} // namespace

void readLevText(LevelBackdrop &backdrop, std::string_view bytes)
{
    std::vector<LevelVertex> vertices; // of the current sector
    std::int64_t taken = 0; // "X:" lines taken since the last VERTICES line
    std::int64_t announced = 0; // the size the last VERTICES line announced
    std::int32_t layer = 0;

    TextLineReader reader(bytes);
    WordSplitter parser;
    std::string_view line;
    while (reader.nextLine(line)) {
        parser.assign(line);
        // A line read here always starts with a non-blank, so it has a first word.
        const std::string_view keyword = parser[1];
        if (parser.wordCount() == 2 && keyword == "LAYER")
            layer = strToIntStrict(parser[2]);
        if (keyword == "VERTICES") {
            vertices.clear();
            announced = strToIntStrict(parser[2]);
            taken = 0;
        }
        if (taken < announced + 1 && keyword == "X:") {
            LevelVertex vertex;
            vertex.x = strToFloatLenient(parser[2]);
            vertex.z = strToFloatLenient(parser[4]);
            vertices.push_back(vertex);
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
            wall.adjoined = parser[26] != "-1";
            backdrop.levItems.push_back(wall);
        }
    }
    backdrop.levLoaded = true;
}

void readLevFile(LevelBackdrop &backdrop, const QString &path)
{
    if (backdrop.levLoaded)
        freeLevelBackdrop(backdrop);
    backdrop.levItems.clear();
    const QByteArray bytes = readTextFileBytes(path);
    readLevText(backdrop,
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void freeLevelBackdrop(LevelBackdrop &backdrop)
{
    std::vector<LevelWall>().swap(backdrop.levItems);
}

} // namespace kinora
