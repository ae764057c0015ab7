#include "level/LevelBackdrop.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "level/GobArchive.h"

#include <algorithm>
#include <bit>
#include <memory>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KINORA_LEVEL_WORDS_SSE2 1
#endif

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

// The words of a level's line: blanks between them are spaces and tabs (a line holds no line
// break), as WordSplitter splits them.
constexpr bool isWordBreak(char c)
{
    return c == ' ' || c == '\t';
}

// The set bits of a 32-bit mask, in a few operations where the machine has no instruction for it.
constexpr int bitCount32(std::uint32_t x)
{
    x -= (x >> 1) & 0x55555555u;
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

// The words numbered (from 1) in the ascending numbers of a line, looked for sixteen bytes at a
// time: only the places where words begin are counted, and the line is looked at no further than
// the last word asked for. Fills words with them and returns true when the line has them all.
template<std::size_t N>
bool findWords(std::string_view line, const int (&numbers)[N], std::string_view (&words)[N])
{
    const char *const text = line.data();
    const std::size_t n = line.size();
    std::size_t next = 0; // of numbers
    int counted = 0; // words begun before the block
    bool inWord = false; // the byte before the block is part of a word
    // Takes the word that begins at start; true when it was the last one asked for.
    const auto take = [&](std::size_t start) {
        std::size_t end = start;
        while (end < n && !isWordBreak(text[end]))
            ++end;
        words[next] = std::string_view(text + start, end - start);
        return ++next == N;
    };
    std::size_t i = 0;
#ifdef KINORA_LEVEL_WORDS_SSE2
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const auto breaksAt = [&](std::size_t at) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, tab))));
    };
    // Thirty-two bytes at a time (sixteen at the end), a bit for each.
    for (std::size_t step = 32; step >= 16; step -= 16) {
        for (; i + step <= n; i += step) {
            const std::uint32_t breaks
                = step == 32 ? breaksAt(i) | breaksAt(i + 16) << 16 : breaksAt(i) | 0xFFFF0000u;
            const std::uint32_t inWords = ~breaks;
            std::uint32_t starts = inWords & ~((inWords << 1) | (inWord ? 1u : 0u));
            inWord = (inWords >> (step - 1)) & 1u;
            const int begun = bitCount32(starts);
            // Most blocks hold none of the words asked for: they are only counted.
            while (counted + begun >= numbers[next]) {
                std::uint32_t start = starts;
                for (int before = numbers[next] - counted - 1; before > 0; --before)
                    start &= start - 1;
                if (take(i + static_cast<std::size_t>(std::countr_zero(start))))
                    return true;
            }
            counted += begun;
        }
    }
#endif
    for (; i < n; ++i) {
        const bool inWordHere = !isWordBreak(text[i]);
        // A word begins here: counted, and taken when it is the next one asked for.
        if (inWordHere && !inWord && ++counted == numbers[next] && take(i))
            return true;
        inWord = inWordHere;
    }
    return false;
}

// strToFloatLenient() of a word, without its general conversion for the numbers levels are made
// of: a sign, at most 15 digits with or without a point between them, and no exponent. Such a
// number is an integer below 2^53 divided by a power of ten below 10^22, both exact in a
// double, so the one rounding of the division gives the nearest double to the number, as the
// general conversion does.
double levelNumber(std::string_view word)
{
    static constexpr double powersOfTen[]
        = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    const std::size_t n = word.size();
    const bool negative = n > 0 && word[0] == '-';
    if (n > 0 && (word[0] == '-' || word[0] == '+'))
        ++i;
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    for (; i < n && word[i] >= '0' && word[i] <= '9'; ++i, ++count)
        digits = digits * 10 + std::uint64_t(word[i] - '0');
    if (i < n && word[i] == '.') {
        for (++i; i < n && word[i] >= '0' && word[i] <= '9'; ++i, ++count, ++fraction)
            digits = digits * 10 + std::uint64_t(word[i] - '0');
    }
    if (count == 0 || count > 15 || (i < n && (word[i] == 'e' || word[i] == 'E')))
        return strToFloatLenient(word);
    const double value = static_cast<double>(digits) / powersOfTen[fraction];
    return negative ? -value : value;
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
    // Any line, its words split out; endsTheText when it runs to the end of the text.
    void readLine(std::string_view line, bool endsTheText);
    // The sector lines that the walls do not need; none of them stops the reading.
    void readSectorLine();
    // A line of a vertex or a wall read in place, from the few words it needs; false when the
    // line lacks words, which readLine() then tells.
    bool readVertexLine(std::string_view line);
    bool readWallLine(std::string_view line);
    void addVertex(const LevelVertex &vertex);
    void addWall(std::string_view left, std::string_view right, std::string_view adjoin);

    // The table the walls join: the vertices since the last VERTICES line. That of the last
    // sector when it began there (the usual case), else one of the reading's own.
    const std::vector<LevelVertex> &table() const
    {
        return m_tableInLastSector ? m_sectors.back().vertices : m_vertices;
    }

    LevelBackdrop &m_backdrop;
    std::vector<LevelSector> &m_sectors;
    std::vector<LevelVertex> m_vertices; // the table when no sector holds it
    bool m_tableInLastSector = false;
    std::int64_t m_taken = 0; // "X:" lines taken since the last VERTICES line
    std::int64_t m_announced = 0; // the size the last VERTICES line announced
    std::int64_t m_wallsAnnounced = 0; // by the last WALLS line
    std::int64_t m_wallsTaken = 0; // WALL lines since the last VERTICES or WALLS line
    std::int32_t m_layer = 0;
    WordSplitter m_parser;
    std::size_t m_lastLine = 0; // where the last line read starts in the text
};

// The first words of the lines that readLine() acts on, but those of vertices and walls.
bool isSectorKeyword(std::string_view keyword)
{
    return keyword == "SECTOR" || keyword == "NAME" || keyword == "FLOOR" || keyword == "CEILING"
        || keyword == "LAYER" || keyword == "VERTICES" || keyword == "WALLS";
}

void LevelReading::read(std::string_view bytes, std::size_t offset, bool endsText)
{
    TextLineReader reader(bytes);
    std::string_view line;
    while (reader.nextLine(line)) {
        m_lastLine = offset + static_cast<std::size_t>(line.data() - bytes.data());
        try {
            // A line read here always starts with a non-blank, so it has a first word.
            std::size_t keywordEnd = 1;
            while (keywordEnd < line.size() && !isWordBreak(line[keywordEnd]))
                ++keywordEnd;
            const std::string_view keyword = line.substr(0, keywordEnd);
            if (keyword == "WALL"     ? readWallLine(line)
                    : keyword == "X:" ? readVertexLine(line)
                                      : !isSectorKeyword(keyword))
                continue;
            // A short line that runs to the end of the text is where a cut-off file ends.
            readLine(line, endsText && line.data() + line.size() == bytes.data() + bytes.size());
        } catch (const std::exception &e) {
            throw TextLineError(e, m_lastLine);
        }
    }
}

bool LevelReading::readVertexLine(std::string_view line)
{
    if (m_taken >= m_announced + 1)
        return true; // past the vertices announced: not read
    static constexpr int numbers[] = {2, 4};
    std::string_view words[2];
    if (!findWords(line, numbers, words))
        return false;
    addVertex({levelNumber(words[0]), levelNumber(words[1])});
    return true;
}

bool LevelReading::readWallLine(std::string_view line)
{
    // The line must have the 26 words that readLine() asks for.
    static constexpr int numbers[] = {3, 5, 26};
    std::string_view words[3];
    if (!findWords(line, numbers, words))
        return false;
    addWall(words[0], words[1], words[2]);
    return true;
}

void LevelReading::addVertex(const LevelVertex &vertex)
{
    if (!m_tableInLastSector) {
        m_vertices.push_back(vertex);
    }
    if (!m_sectors.empty())
        m_sectors.back().vertices.push_back(vertex);
    ++m_taken;
}

void LevelReading::addWall(std::string_view left, std::string_view right, std::string_view adjoin)
{
    // Both indexes are converted before either is looked up.
    const std::int32_t a = strToIntStrict(left);
    const std::int32_t b = strToIntStrict(right);
    const LevelVertex &first = vertexAt(table(), a, m_sectors, m_wallsTaken);
    const LevelVertex &second = vertexAt(table(), b, m_sectors, m_wallsTaken);
    LevelWall wall;
    wall.x1 = first.x;
    wall.z1 = first.z;
    wall.x2 = second.x;
    wall.z2 = second.z;
    wall.layer = m_layer;
    wall.adjoined = adjoin != "-1";
    m_backdrop.levItems.push_back(wall);
    ++m_wallsTaken;
    if (!m_sectors.empty()) {
        SectorWall sectorWall;
        sectorWall.left = a;
        sectorWall.right = b;
        if (!tryStrToIntStrict(adjoin, sectorWall.adjoin))
            sectorWall.adjoin = -1;
        sectorWall.wall = m_backdrop.levItems.size() - 1;
        m_sectors.back().walls.push_back(sectorWall);
    }
}

void LevelReading::readSectorLine()
{
    const WordSplitter &parser = m_parser;
    const std::string_view keyword = parser[1];
    const int words = parser.wordCount();
    if (keyword == "SECTOR") {
        // The table stays that of the VERTICES line before, whatever sector it began in.
        if (m_tableInLastSector) {
            m_vertices = m_sectors.back().vertices;
            m_tableInLastSector = false;
        }
        LevelSector sector;
        if (words < 2 || !tryStrToIntStrict(parser[2], sector.index))
            sector.index = static_cast<std::int32_t>(m_sectors.size());
        sector.layer = m_layer;
        m_sectors.push_back(std::move(sector));
        return;
    }
    if (m_sectors.empty())
        return;
    LevelSector &sector = m_sectors.back();
    if (keyword == "NAME")
        sector.name = words >= 2 ? std::string(parser[2]) : std::string();
    else if (words >= 3 && keyword == "FLOOR" && parser[2] == "ALTITUDE")
        sector.floorAltitude = strToFloatLenient(parser[3]);
    else if (words >= 3 && keyword == "CEILING" && parser[2] == "ALTITUDE")
        sector.ceilingAltitude = strToFloatLenient(parser[3]);
}

void LevelReading::readLine(std::string_view line, bool endsTheText)
{
    std::vector<LevelSector> &sectors = m_sectors;
    WordSplitter &parser = m_parser;
    const auto expected = [&](const std::string &what, int words) {
        return Error(
            "expected " + what + ", found "
            + (words > 0 ? "only " + countText(words, "word", "words") + " and " : std::string())
            + (endsTheText ? "the end of the file" : "the end of the line"));
    };
    // Word 26 is the last one read here, and no test asks for more words than that; the text
    // outlives the parser, so it is not copied.
    parser.assignViewOfFirstWords(line, 26);
    const std::string_view keyword = parser[1];
    const int words = parser.wordCount();
    readSectorLine();
    if (words == 2 && keyword == "LAYER") {
        m_layer = strToIntStrict(parser[2]);
        if (!sectors.empty())
            sectors.back().layer = m_layer;
    }
    if (keyword == "VERTICES") {
        m_vertices.clear();
        m_tableInLastSector = !sectors.empty();
        if (!sectors.empty())
            sectors.back().vertices.clear();
        if (words < 2)
            throw expected("the number of vertices" + ofSector(sectors) + " after VERTICES", 0);
        m_announced = strToIntStrict(parser[2]);
        // Room for what the line announces, within reason: the count is the file's word.
        if (!sectors.empty() && m_announced > 0)
            sectors.back().vertices.reserve(
                static_cast<std::size_t>(std::min<std::int64_t>(m_announced + 1, 4096)));
        m_taken = 0;
        m_wallsAnnounced = 0;
        m_wallsTaken = 0;
    }
    if (keyword == "WALLS" && words >= 2) {
        std::int32_t n = 0;
        if (tryStrToIntStrict(parser[2], n)) {
            if (!sectors.empty() && n > 0)
                sectors.back().walls.reserve(
                    static_cast<std::size_t>(std::min<std::int32_t>(n, 4096)));
            m_wallsAnnounced = n;
            m_wallsTaken = 0;
        }
    }
    if (m_taken < m_announced + 1 && keyword == "X:") {
        if (words < 4)
            throw expected("the X and Z of vertex " + std::to_string(m_taken) + ofSector(sectors)
                               + " (X: x Z: z)",
                           words);
        addVertex({strToFloatLenient(parser[2]), strToFloatLenient(parser[4])});
    }
    if (keyword == "WALL") {
        if (words < 26)
            throw expected("the 26 words of wall " + std::to_string(m_wallsTaken)
                               + ofSector(sectors)
                               + " (its vertices in words 3 and 5, its adjoin in 26)",
                           words);
        addWall(parser[3], parser[5], parser[26]);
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
