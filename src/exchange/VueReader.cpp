#include "exchange/VueReader.h"

#include "exchange/NumberText.h"
#include "exchange/Strings.h"
#include "exchange/TextLineReader.h"

namespace kinora {

namespace {

constexpr std::string_view FrameKeyword = "transform";

// True when the first word of the line (which starts with a non-blank) is the frame keyword.
bool IsFrameLine(std::string_view line)
{
    return line.size() >= FrameKeyword.size()
        && line.compare(0, FrameKeyword.size(), FrameKeyword) == 0
        && (line.size() == FrameKeyword.size() || IsBlank(line[FrameKeyword.size()]));
}

} // namespace

void ReadVUEText(PathDocument &document, std::string_view bytes)
{
    TextLineReader reader(bytes);
    TStringParser parser;
    std::string_view line;
    while (reader.NextLine(line)) {
        if (!IsFrameLine(line))
            continue;
        parser.Assign(line);
        TVUEVertex vertex;
        vertex.X = StrToFloatLenient(parser[12]);
        vertex.Z = StrToFloatLenient(parser[13]);
        vertex.Y = StrToFloatLenient(parser[14]);
        vertex.Scale = 1.0;
        vertex.Steps = 1;
        document.Append(vertex);
    }
}

void ReadVUEFile(PathDocument &document, const QString &path)
{
    const QByteArray bytes = ReadTextFileBytes(path);
    ReadVUEText(document,
                std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace kinora
