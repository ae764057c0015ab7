/*
 * Turns the --selection-only list into vertex positions. Each part is parsed and checked against
 * the path by vertexNumber(), marked in a table with one flag per vertex, and the table is then
 * read out in order.
 */
#include "cli/CliVertexSets.h"

#include "common/NumberText.h"
#include "common/Strings.h"

#include <algorithm>

namespace kinora::cli {

namespace {

int vertexNumber(const QString &word, const QString &list, int count)
{
    const QByteArray bytes = word.trimmed().toLatin1();
    std::int32_t n = 0;
    // A number that does not parse is reported with the whole list, not just the word.
    if (!tryStrToIntStrict(std::string_view(bytes.constData(), std::size_t(bytes.size())), n)
        || n < 0)
        throw UsageError("--selection-only takes vertex numbers from 0 and ranges such as 0,3-7, "
                         "not "
                         + quotedWord(list.toStdString()));
    if (n >= count)
        throw UsageError("--selection-only: the path has no vertex " + std::to_string(n)
                         + " (it has " + std::to_string(count) + ")");
    return n;
}

} // namespace

std::optional<std::vector<int>> selectedVertices(const Arguments &args,
                                                 const PathDocument &document)
{
    const auto list = args.value(SelectionOnlyOption.first);
    if (!list)
        return std::nullopt;
    // With flags, overlaps merge and order is lost: "5,3-4,4" gives 3, 4, 5.
    std::vector<char> chosen(static_cast<std::size_t>(document.count()), 0);
    for (const QString &part : list->split(QLatin1Char(','))) {
        // The search starts at 1 so that a leading minus is no range: "-3" goes whole to
        // vertexNumber(), which refuses it.
        const qsizetype dash = part.indexOf(QLatin1Char('-'), 1);
        const int first = vertexNumber(dash < 0 ? part : part.left(dash), *list, document.count());
        const int last
            = dash < 0 ? first : vertexNumber(part.mid(dash + 1), *list, document.count());
        if (last < first)
            throw UsageError("--selection-only: the range " + quotedWord(part.toStdString())
                             + " runs backwards");
        // last is below the count, so last + 1 is at most the table's end.
        std::fill(chosen.begin() + first, chosen.begin() + last + 1, char(1));
    }
    std::vector<int> vertices;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i])
            vertices.push_back(static_cast<int>(i));
    return vertices;
}

} // namespace kinora::cli
