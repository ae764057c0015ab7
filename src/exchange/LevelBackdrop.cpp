#include "exchange/LevelBackdrop.h"

#include "common/Error.h"
#include "exchange/NumberText.h"
#include "exchange/Strings.h"
#include "exchange/TextLineReader.h"

namespace kinora {

namespace {

const TLEVVertex &VertexAt(const std::vector<TLEVVertex> &table, std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= table.size())
        throw Error(ListIndexOutOfBounds);
    return table[static_cast<std::size_t>(index)];
}

} // namespace

void ReadLEVText(LevelBackdrop &backdrop, std::string_view bytes)
{
    std::vector<TLEVVertex> vertices; // of the current sector
    std::int64_t taken = 0; // "X:" lines taken since the last VERTICES line
    std::int64_t announced = 0; // the size the last VERTICES line announced
    std::int32_t layer = 0;

    TextLineReader reader(bytes);
    TStringParser parser;
    std::string_view line;
    while (reader.NextLine(line)) {
        parser.Assign(line);
        // A line read here always starts with a non-blank, so it has a first word.
        const std::string_view keyword = parser[1];
        if (parser.WordCount() == 2 && keyword == "LAYER")
            layer = StrToIntStrict(parser[2]);
        if (keyword == "VERTICES") {
            vertices.clear();
            announced = StrToIntStrict(parser[2]);
            taken = 0;
        }
        if (taken < announced + 1 && keyword == "X:") {
            TLEVVertex vertex;
            vertex.X = StrToFloatLenient(parser[2]);
            vertex.Z = StrToFloatLenient(parser[4]);
            vertices.push_back(vertex);
            ++taken;
        }
        if (keyword == "WALL") {
            // Both indexes are converted before either is looked up.
            const std::int32_t a = StrToIntStrict(parser[3]);
            const std::int32_t b = StrToIntStrict(parser[5]);
            const TLEVVertex &first = VertexAt(vertices, a);
            const TLEVVertex &second = VertexAt(vertices, b);
            TLEVWall wall;
            wall.X1 = first.X;
            wall.Z1 = first.Z;
            wall.X2 = second.X;
            wall.Z2 = second.Z;
            wall.Layer = layer;
            wall.Adjoined = parser[26] != "-1";
            backdrop.LEVItems.push_back(wall);
        }
    }
    backdrop.LEVLoaded = true;
}

void ReadLEVFile(LevelBackdrop &backdrop, const QString &path)
{
    if (backdrop.LEVLoaded)
        FreeLevelBackdrop(backdrop);
    backdrop.LEVItems.clear();
    const QByteArray bytes = ReadTextFileBytes(path);
    ReadLEVText(backdrop,
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool FreeLevelBackdrop(LevelBackdrop &backdrop)
{
    std::vector<TLEVWall>().swap(backdrop.LEVItems);
    return true;
}

} // namespace kinora
