/*
 * Turns a level into a scene of sectors and walls, either from the level's text or from a backdrop
 * already read, and loads the images the scene names. The text reader is lenient: a word that is
 * missing or malformed gets a fallback value instead of stopping the reading. Both ways of
 * building a scene drop walls whose vertex indexes lie outside their sector's table, so the walls
 * that remain can index it directly. The art loader then takes the scene's palette and texture
 * names, looks them up beside the level or in its archive, and collects failures as messages,
 * keeping each texture at the position of its name.
 */
#include "level/LevelScene.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "level/GobArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <memory>
#include <set>

namespace kinora {

namespace {

std::int32_t intOr(std::string_view word, std::int32_t otherwise)
{
    std::int32_t n = 0;
    return tryStrToIntStrict(word, n) ? n : otherwise;
}

// A value outside -1e7 to 1e7 becomes 0, not the nearest limit: 2e7 gives 0. NaN fails both
// comparisons and so gives 0 too.
double numberOf(std::string_view word)
{
    const double v = strToFloatLenient(word);
    return v >= -1e7 && v <= 1e7 ? v : 0.0;
}

// The words after `label` in a WALL line.
class LabelledWords
{
public:
    explicit LabelledWords(const WordSplitter &words)
        : m_words(words)
    { }
    // The position of the label's word, 0 when the line has none.
    int find(std::string_view label) const
    {
        for (int i = 1; i <= m_words.wordCount(); ++i)
            if (m_words[i] == label)
                return i;
        return 0;
    }
    // The nth word after position `at`. An absent label (0) or a line that ends too early gives an
    // empty view, so callers can chain find() and after() without checks.
    std::string_view after(int at, int n) const
    {
        return at > 0 && at + n <= m_words.wordCount() ? m_words[at + n] : std::string_view();
    }
    SurfaceTexture texture(std::string_view label) const
    {
        const int at = find(label);
        SurfaceTexture t;
        if (!at)
            return t;
        // A label without a usable number after it gives texture -1, while unusable offsets become
        // 0.
        t.texture = intOr(after(at, 1), -1);
        t.offsetX = numberOf(after(at, 2));
        t.offsetY = numberOf(after(at, 3));
        return t;
    }

private:
    const WordSplitter &m_words;
};

// Adds a wall to the sector, checked against the vertices read so far, so the vertex lines must
// come first. A missing LEFT: or RIGHT: becomes -1 and fails the same range test as an index that
// is too large: with 4 vertices, only 0 to 3 pass. Such a wall is left out silently, so positions
// in `walls` can differ from the wall's place in the file.
void readWall(SceneSector &sector, const WordSplitter &words)
{
    const LabelledWords w(words);
    SceneWall wall;
    wall.left = intOr(w.after(w.find("LEFT:"), 1), -1);
    wall.right = intOr(w.after(w.find("RIGHT:"), 1), -1);
    const auto n = static_cast<std::int32_t>(sector.vertices.size());
    if (wall.left < 0 || wall.right < 0 || wall.left >= n || wall.right >= n)
        return;
    wall.mid = w.texture("MID:");
    wall.top = w.texture("TOP:");
    wall.bottom = w.texture("BOT:");
    wall.adjoin = intOr(w.after(w.find("ADJOIN:"), 1), -1);
    wall.flags = std::uint32_t(intOr(w.after(w.find("FLAGS:"), 1), 0));
    wall.light = intOr(w.after(w.find("LIGHT:"), 1), 0);
    sector.walls.push_back(wall);
}

} // namespace

LevelScene readLevelScene(std::string_view text)
{
    LevelScene scene;
    TextLineReader reader(text);
    WordSplitter words;
    std::string_view line;
    // Carries over from sector to sector: a new sector starts on the layer last named, until its
    // own LAYER line changes it.
    std::int32_t layer = 0;
    while (reader.nextLine(line)) {
        words.assignView(line, 40);
        const int count = words.wordCount();
        const std::string_view key = words[1];
        const auto word = [&](int i) {
            return i <= count ? words[i] : std::string_view();
        };
        if (key == "PALETTE") {
            scene.palette = std::string(word(2));
            continue;
        }
        if (key == "TEXTURE:") {
            // A line without a name still adds an empty entry, so the positions of later textures
            // do not shift.
            scene.textures.emplace_back(word(2));
            continue;
        }
        if (key == "SECTOR") {
            SceneSector sector;
            sector.index = intOr(word(2), static_cast<std::int32_t>(scene.sectors.size()));
            sector.layer = layer;
            scene.sectors.push_back(std::move(sector));
            continue;
        }
        // A LAYER line with extra words is ignored. One before the first sector still sets the
        // layer that sector starts with.
        if (key == "LAYER" && count == 2) {
            layer = intOr(word(2), layer);
            if (!scene.sectors.empty())
                scene.sectors.back().layer = layer;
            continue;
        }
        if (scene.sectors.empty())
            continue;
        SceneSector &sector = scene.sectors.back();
        // Kept within 0 to 31: 40 becomes 31, -5 becomes 0, and a missing number counts as 31.
        if (key == "AMBIENT")
            sector.ambient = std::clamp(intOr(word(2), 31), 0, 31);
        else if (key == "FLAGS")
            sector.flags = std::uint32_t(intOr(word(2), 0));
        else if ((key == "FLOOR" || key == "CEILING") && word(2) == "ALTITUDE")
            (key == "FLOOR" ? sector.floorAltitude : sector.ceilingAltitude) = numberOf(word(3));
        else if ((key == "FLOOR" || key == "CEILING") && word(2) == "TEXTURE")
            (key == "FLOOR" ? sector.floor : sector.ceiling)
                = SurfaceTexture {intOr(word(3), -1), numberOf(word(4)), numberOf(word(5))};
        else if (key == "VERTICES") {
            // The walls hold indexes into the old vertex table, so they must go with it; a shorter
            // new table would leave them pointing past its end.
            sector.vertices.clear();
            sector.walls.clear();
        } else if (key == "X:")
            sector.vertices.push_back({numberOf(word(2)), numberOf(word(4))});
        else if (key == "WALL")
            readWall(sector, words);
    }
    return scene;
}

// Carries over only what a backdrop holds, so textures, light and flags keep their defaults.
LevelScene levelSceneOf(const LevelBackdrop &backdrop)
{
    LevelScene scene;
    scene.sectors.reserve(backdrop.sectors.size());
    for (const LevelSector &s : backdrop.sectors) {
        SceneSector sector;
        sector.index = s.index;
        sector.floorAltitude = s.floorAltitude;
        sector.ceilingAltitude = s.ceilingAltitude;
        sector.layer = s.layer;
        sector.vertices = s.vertices;
        const auto n = static_cast<std::int32_t>(s.vertices.size());
        for (const SectorWall &w : s.walls) {
            if (w.left < 0 || w.right < 0 || w.left >= n || w.right >= n)
                continue;
            SceneWall wall;
            wall.left = w.left;
            wall.right = w.right;
            // The neighbour's number alone does not decide this. A wall with adjoin 7 whose
            // LevelWall is not flagged as adjoined gets -1 here, as does one whose position lies
            // outside levItems.
            const bool adjoined
                = w.wall < backdrop.levItems.size() && backdrop.levItems[w.wall].adjoined;
            wall.adjoin = adjoined ? w.adjoin : -1;
            sector.walls.push_back(wall);
        }
        scene.sectors.push_back(std::move(sector));
    }
    return scene;
}

namespace {

// Where a level's images are looked for: its archive, else its folder.
class ArtSource
{
public:
    explicit ArtSource(const QString &levelPath)
    {
        // An existing file takes precedence; only a path that does not exist is tried as an
        // archive entry.
        if (!QFileInfo::exists(levelPath)) {
            if (const auto entry = findGobEntryPath(levelPath)) {
                m_where = QDir::toNativeSeparators(entry->archive);
                try {
                    m_archive = std::make_unique<GobArchive>(entry->archive);
                } catch (const Error &e) {
                    // Kept for read() to report, because a level without its images can still be
                    // used. The folder is not searched instead.
                    m_archiveProblem = e.message();
                }
                return;
            }
        }
        const QDir folder = QFileInfo(levelPath).absoluteDir();
        m_where = QDir::toNativeSeparators(folder.path());
        // Upper-case keys make the lookup ignore case on file systems that do not. Of names
        // differing only in case, the first listed is kept.
        for (const QString &name : folder.entryList(QDir::Files))
            m_files.emplace(name.toUpper(), folder.filePath(name));
    }

    // The file's bytes; nothing (and a problem noted) when it is not there or cannot be read.
    std::optional<QByteArray> read(const std::string &name, QStringList *problems) const
    {
        const QString shown = QString::fromLatin1(name.c_str());
        if (!m_archiveProblem.isEmpty()) {
            // An archive that did not open would fail for every image, so its message is added
            // only while the list is empty.
            if (problems && problems->isEmpty())
                problems->append(m_archiveProblem);
            return std::nullopt;
        }
        try {
            if (m_archive) {
                if (const GobEntry *entry = m_archive->find(name))
                    return m_archive->read(*entry);
            } else if (const auto it = m_files.find(shown.toUpper()); it != m_files.end()) {
                QFile file(it->second);
                if (!file.open(QIODevice::ReadOnly))
                    throw Error::file(it->second, file.errorString());
                return file.readAll();
            }
        } catch (const Error &e) {
            // A null list means the file is optional, and its absence or failure to be read goes
            // unreported.
            if (problems)
                problems->append(e.message());
            return std::nullopt;
        }
        if (problems)
            problems->append(shown + QStringLiteral(": not found in ") + m_where);
        return std::nullopt;
    }

    QString shownPath(const std::string &name) const
    {
        return m_where + QLatin1Char(m_archive ? '/' : QDir::separator().toLatin1())
            + QString::fromLatin1(name.c_str());
    }

private:
    QString m_where;
    std::unique_ptr<GobArchive> m_archive;
    QString m_archiveProblem;
    std::map<QString, QString> m_files; // upper-case name, path
};

// The view borrows the array's storage and is valid only while the array lives unchanged.
std::string_view asView(const QByteArray &bytes)
{
    return {bytes.constData(), std::size_t(bytes.size())};
}

} // namespace

LevelArt loadLevelArt(const LevelScene &scene, const QString &levelPath)
{
    LevelArt art;
    // Sized before any early return, so each texture name has its slot even when nothing is
    // loaded.
    art.textures.resize(scene.textures.size());
    if (scene.palette.empty()) {
        art.problems.append(QStringLiteral("the level names no palette"));
        return art;
    }
    const ArtSource source(levelPath);
    // Reads a file and passes its bytes to `reader`; the result is empty if either step fails. The
    // bytes are released on return, so a reader's result must not refer to them. `required`
    // silences only a failed read: a file that is read but rejected by its reader is always
    // reported.
    const auto readWith = [&](const std::string &name, auto reader, bool required) {
        using Result = decltype(reader(std::string_view()));
        std::optional<Result> result;
        const auto bytes = source.read(name, required ? &art.problems : nullptr);
        if (!bytes)
            return result;
        try {
            result = reader(asView(*bytes));
        } catch (const Error &e) {
            art.problems.append(source.shownPath(name) + QStringLiteral(": ") + e.message());
        }
        return result;
    };
    art.palette = readWith(scene.palette, readGamePalette, true);
    if (!art.palette)
        return art;
    // The colour map shares the palette's name up to the last dot: "A.PAL" and plain "A" both lead
    // to "A.CMP". It is optional, so a missing one adds no problem.
    std::string cmp = scene.palette;
    const std::size_t dot = cmp.rfind('.');
    cmp = (dot == std::string::npos ? cmp : cmp.substr(0, dot)) + ".CMP";
    art.colourMap = readWith(cmp, readColourMap, false);
    std::map<std::string, std::size_t> seen; // each file read (and reported) once
    for (std::size_t i = 0; i < scene.textures.size(); ++i) {
        std::string upper = scene.textures[i];
        // "wall.bm" and "WALL.BM" must share one key, as the folder lookup ignores case as well.
        // The cast is needed because toupper() is undefined for negative char values.
        for (char &c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        if (const auto it = seen.find(upper); it != seen.end()) {
            // Copies a failed, empty result too, which spares a second attempt and a repeated
            // message.
            art.textures[i] = art.textures[it->second];
            continue;
        }
        seen.emplace(upper, i);
        art.textures[i] = readWith(scene.textures[i], readGameTexture, true);
    }
    return art;
}

} // namespace kinora
