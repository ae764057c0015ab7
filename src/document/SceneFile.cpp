/*
 * Writes a scene as JSON text and reads it back, checking it on the way in. sceneFileText() and
 * readSceneText() work on text alone; writeSceneFile() and readSceneFile() wrap them with the file
 * access. While reading, one JsonCursor is passed down from the scene to its export settings,
 * objects and vertices, each reader consuming exactly its own value. Errors in the text gain the
 * file's path only in readSceneFile(). Vertices use the same text as in the path JSON, so a change
 * there changes scene files too.
 */
#include "document/SceneFile.h"

#include "common/Error.h"
#include "common/SaveFile.h"
#include "document/JsonText.h"
#include "document/PathJson.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

// JSON strings are handled as UTF-8; textOf() decodes the same encoding, so names outside ASCII
// survive the round trip.
void appendText(std::string &out, const QString &text)
{
    appendJsonString(out, text.toUtf8().toStdString());
}

QString textOf(JsonCursor &cursor)
{
    return QString::fromStdString(cursor.string());
}

// Members left out keep the defaults of SceneExportSettings, such as 5 decimals.
SceneExportSettings readExportSettings(JsonCursor &cursor)
{
    SceneExportSettings settings;
    cursor.object([&](std::string_view key) {
        if (key == "decimals") {
            settings.decimals = cursor.integer();
            if (settings.decimals < 0 || settings.decimals > 20)
                cursor.fail("the export's decimals must be from 0 to 20");
        } else if (key == "author") {
            settings.author = textOf(cursor);
        } else if (key == "eMail") {
            settings.eMail = textOf(cursor);
        } else {
            cursor.fail("the export settings have no member \"" + std::string(key) + "\"");
        }
    });
    return settings;
}

SceneObject readObject(JsonCursor &cursor)
{
    SceneObject object;
    // Records that the member was present; an empty name counts as given.
    bool named = false;
    cursor.object([&](std::string_view key) {
        if (key == "name") {
            object.name = textOf(cursor);
            named = true;
        } else if (key == "model") {
            object.model = textOf(cursor);
        } else if (key == "colour") {
            const double colour = cursor.number();
            // The range test is negated as a whole so that a NaN would fail it too. It must come
            // before the cast, since converting a double outside the target's range is undefined.
            // 16777215 passes, 16777216 and 255.5 are refused.
            if (!(colour >= 0 && colour <= 0xFFFFFF) || colour != std::floor(colour))
                cursor.fail("a colour must be a whole number from 0 to 16777215 (0xBBGGRR)");
            object.colour = static_cast<std::uint32_t>(colour);
        } else if (key == "visible") {
            object.visible = cursor.boolean();
        } else if (key == "jointsOnce") {
            object.jointsOnce = cursor.boolean();
        } else if (key == "vertices") {
            cursor.array([&]() { object.vertices.push_back(readVertexJson(cursor)); });
        } else {
            cursor.fail("an object has no member \"" + std::string(key) + "\"");
        }
    });
    if (!named)
        cursor.fail("an object has no \"name\"");
    return object;
}

// Names that differ only in case count as the same, so "Ship" and "SHIP" cannot both be in a scene
// that is read.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

std::string sceneFileText(const SceneDocument &scene)
{
    // The format name and version have to stay the first two members, in this order:
    // readSceneText() refuses a file that begins otherwise.
    std::string out = "{\"format\": \"";
    out += SceneFormatName;
    out += "\", \"version\": " + std::to_string(SceneFormatVersion) + ",\n\"level\": ";
    appendText(out, scene.level);
    out += ",\n\"export\": {\"decimals\": " + std::to_string(scene.exportSettings.decimals)
        + ", \"author\": ";
    appendText(out, scene.exportSettings.author);
    out += ", \"eMail\": ";
    appendText(out, scene.exportSettings.eMail);
    out += "},\n";
    out += "\"objects\": [";
    bool firstObject = true;
    for (const SceneObject &o : scene.objects) {
        out += firstObject ? "\n{\"name\": " : ",\n{\"name\": ";
        firstObject = false;
        appendText(out, o.name);
        out += ", \"model\": ";
        appendText(out, o.model);
        // Written as a decimal number, as JSON has no hexadecimal: the default 0x0000FF becomes
        // 255.
        out += ", \"colour\": " + std::to_string(o.colour);
        out += o.visible ? ", \"visible\": true" : ", \"visible\": false";
        out += o.jointsOnce ? ", \"jointsOnce\": true" : ", \"jointsOnce\": false";
        out += ", \"vertices\": [";
        bool first = true;
        for (const PathVertex &v : o.vertices) {
            appendPathJsonVertex(out, v, first);
            first = false;
        }
        // When first is still true no vertex was written, and the array closes at once as [].
        out += first ? "]}" : "\n]}";
    }
    out += firstObject ? "]}\n" : "\n]}\n";
    return out;
}

SceneDocument readSceneText(std::string_view text)
{
    SceneDocument scene;
    JsonCursor cursor(text);
    // Checked ahead of object() so that a file of quite another kind is told apart by a plain
    // message instead of a syntax error.
    if (cursor.peek() != '{')
        throw Error("not a Kinora scene file (it is no JSON object)");
    // Counts the members met so far, because the first two are recognised by position and the rest
    // by name. A second "format" further down is therefore an unknown member.
    int member = 0;
    bool hasObjects = false;
    cursor.object([&](std::string_view key) {
        ++member;
        if (member == 1) {
            if (key != "format")
                throw Error("not a Kinora scene file (it does not begin with its format name)");
            const std::string format = cursor.string();
            if (format != SceneFormatName)
                throw Error("not a Kinora scene file (its format is \"" + format + "\", not \""
                            + SceneFormatName + "\")");
            return;
        }
        if (member == 2) {
            if (key != "version")
                throw Error("the scene file has no version after its format name");
            // Read as a double so that a version such as 1.5 is also answered with the message
            // about versions, not with one about a wrong number type.
            const double version = cursor.number();
            if (version != SceneFormatVersion)
                throw Error("the file is a scene of version "
                            + QString::number(version, 'g', 17).toStdString()
                            + "; this Kinora reads version " + std::to_string(SceneFormatVersion)
                            + " only");
            return;
        }
        if (key == "level") {
            scene.level = textOf(cursor);
        } else if (key == "export") {
            scene.exportSettings = readExportSettings(cursor);
        } else if (key == "objects") {
            hasObjects = true;
            cursor.array([&]() {
                SceneObject object = readObject(cursor);
                // Compared before the object is added, or it would clash with itself. Each object
                // is checked against all earlier ones: four objects take 0 + 1 + 2 + 3 = 6
                // comparisons.
                for (const SceneObject &o : scene.objects)
                    if (sameName(o.name, object.name))
                        cursor.fail("two objects are named \"" + object.name.toStdString() + "\"");
                scene.objects.push_back(std::move(object));
            });
        } else {
            cursor.fail("a scene has no member \"" + std::string(key) + "\"");
        }
    });
    // An empty object ends with member at 0 and one holding only the format name at 1; neither has
    // reached the version check.
    if (member < 2)
        throw Error("not a Kinora scene file (it has no format name and version)");
    // "level" and "export" may be missing and keep their defaults, but the object list must be
    // there, even if empty.
    if (!hasObjects)
        cursor.fail("the scene has no \"objects\"");
    cursor.expectEnd();
    return scene;
}

void writeSceneFile(const SceneDocument &scene, const QString &path, SaveFile::Dash dash)
{
    // The whole text is made before the file is opened, so a failure while building it does not
    // touch the target.
    const std::string text = sceneFileText(scene);
    SaveFile file(path, dash);
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.commit();
}

SceneDocument readSceneFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error::file(path, file.errorString());
    const QByteArray bytes = file.readAll();
    // readAll() returns whatever it got and reports no failure itself; without this check a read
    // that broke off would show up as a misleading JSON error.
    if (file.error() != QFileDevice::NoError)
        throw Error::file(path, file.errorString());
    // Only the parsing is inside the try, as the errors thrown above already carry the path.
    try {
        return readSceneText(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const Error &e) {
        throw Error::file(path, QString::fromUtf8(e.what()));
    }
}

} // namespace kinora
