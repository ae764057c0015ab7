/*
 * Exports a scene of several objects as one VUE text and reads such a text back into a scene. Both
 * exports first run checkSceneVueExport(), then writeScene() samples the objects in blocks and
 * interleaves their lines frame by frame, to memory or to a file. The import lists the objects of
 * the script and reads the script once for each of them, turning the result into a scene object
 * with its own path.
 */
#include "exchange/SceneVue.h"

#include "common/Error.h"
#include "common/SaveFile.h"
#include "document/FrameSampler.h"
#include "document/PathDocument.h"
#include "exchange/VueWriter.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace kinora {

namespace {

// Frames taken from each object at a time, so that no object's frames wait in memory whole.
constexpr std::int64_t FramesAtATime = 4096;

// Colours given to the objects of an imported scene in turn (0x00BBGGRR).
constexpr std::uint32_t ObjectColours[]
    = {0x0000FF, 0x00FF00, 0xFF8000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x0080FF, 0x8000FF};

// The single-path check takes a document, so the object's vertices are copied into a temporary
// one.
PathDocument pathOf(const SceneObject &object)
{
    PathDocument document;
    document.mutableVertexList() = object.vertices;
    return document;
}

void writeScene(VueWriter &out, const SceneDocument &scene, const QDateTime &writtenAt)
{
    int vertices = 0;
    int legs = 0;
    for (const SceneObject &o : scene.objects) {
        vertices += static_cast<int>(o.vertices.size());
        // The size is unsigned, so an empty object must not reach the subtraction. Objects with 5,
        // 1 and 0 vertices give 6 vertices and 4 + 0 + 0 = 4 legs.
        legs += o.vertices.size() < 2 ? 0 : static_cast<int>(o.vertices.size()) - 1;
    }
    out.writeHeader(vertices, legs);
    out.writeEmptyLine();

    // What one object needs during the export: a writer with its own name and options, its
    // sampler, and the frames of the current block.
    struct Track
    {
        std::unique_ptr<VueWriter> writer;
        std::unique_ptr<FrameSampler> sampler;
        std::vector<PathFrame> frames;
    };
    std::vector<Track> tracks;
    std::int64_t longest = 0;
    for (const SceneObject &o : scene.objects) {
        Track t;
        t.writer = std::make_unique<VueWriter>(sceneObjectExportOptions(scene, o, writtenAt));
        t.sampler = std::make_unique<FrameSampler>(o.vertices, FrameOptions {o.jointsOnce});
        longest = std::max(longest, t.sampler->frameCount());
        tracks.push_back(std::move(t));
    }
    // With objects of 5000 and 4500 frames the second block starts at 4096 and holds 904 and 404
    // frames; its line loop runs to 904.
    for (std::int64_t first = 0; first < longest; first += FramesAtATime) {
        for (Track &t : tracks) {
            t.frames.clear();
            // An object that ended before this block gives a negative difference, which becomes a
            // count of 0.
            const std::int64_t count
                = std::clamp<std::int64_t>(t.sampler->frameCount() - first, 0, FramesAtATime);
            t.sampler->visitFrames(first, count,
                                   [&](const PathFrame &f) { t.frames.push_back(f); });
        }
        const std::int64_t end = std::min(longest - first, FramesAtATime);
        // Lines are ordered by frame and then by object: objects A with 3 frames and B with 2 give
        // A0 B0 A1 B1 A2. An object that has run out is skipped while the others go on.
        for (std::int64_t k = 0; k < end; ++k) {
            for (Track &t : tracks) {
                if (k >= std::int64_t(t.frames.size()))
                    continue;
                const PathFrame &f = t.frames[std::size_t(k)];
                // The position is passed as x, z, y, with the height last.
                t.writer->writeTransformLine(f.orientation.pitch, f.orientation.yaw,
                                             f.orientation.roll, f.orientation.scale, f.position.x,
                                             f.position.z, f.position.y);
                out.takeTextOf(*t.writer);
            }
        }
    }
}

} // namespace

// Combines the settings shared by the scene with the object's own name and joint handling. The
// check and the export both build their options here, so what is checked matches what is written.
VueExportOptions sceneObjectExportOptions(const SceneDocument &scene, const SceneObject &object,
                                          const QDateTime &writtenAt)
{
    VueExportOptions options;
    options.objectName = object.name;
    options.objectNameBytes = object.name.toLatin1();
    options.decimals = scene.exportSettings.decimals;
    options.author = scene.exportSettings.author;
    options.eMail = scene.exportSettings.eMail;
    options.jointsOnce = object.jointsOnce;
    options.writtenAt = writtenAt;
    return options;
}

// Throws an Error at the first problem found and returns normally when the scene can be exported.
void checkSceneVueExport(const SceneDocument &scene)
{
    if (scene.objects.empty())
        throw Error("The scene has no objects to export");
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        const SceneObject &o = scene.objects[i];
        // Compares each pair once: for three objects 1-0, 2-0 and 2-1. The names are compared as
        // Latin-1 bytes, the form in which the export options carry them.
        for (std::size_t j = 0; j < i; ++j)
            if (sameVueObject(o.name.toLatin1().toStdString(),
                              scene.objects[j].name.toLatin1().toStdString()))
                throw Error("Two objects of the scene are named \"" + o.name.toStdString()
                            + "\": the game would take them for one");
        // The error is thrown again with the object's name in front, since the single-path check
        // does not know which object of the scene it was given.
        try {
            checkVueExport(pathOf(o), sceneObjectExportOptions(scene, o, QDateTime()));
        } catch (const Error &e) {
            throw Error("Object \"" + o.name.toStdString() + "\": " + e.what());
        }
    }
}

std::string sceneVueText(const SceneDocument &scene, const QDateTime &writtenAt)
{
    // Must come first: it refuses an empty scene, for which front() below would be undefined.
    checkSceneVueExport(scene);
    VueExportOptions options = sceneObjectExportOptions(scene, scene.objects.front(), writtenAt);
    VueWriter writer(options);
    writeScene(writer, scene, writtenAt);
    return writer.text();
}

void writeSceneVueFile(const SceneDocument &scene, const QString &path, const QDateTime &writtenAt,
                       SaveFile::Dash dash)
{
    // The scene is checked before the save file is created, so a scene that cannot be exported
    // does not touch the target.
    checkSceneVueExport(scene);
    if (path.isEmpty())
        throw Error("The VUE file name is empty");
    SaveFile file(path, dash);
    // Without commit() the save file is discarded: an error leaves the old file as it was.
    VueWriter writer(sceneObjectExportOptions(scene, scene.objects.front(), writtenAt),
                     &file.device(), file.name());
    writeScene(writer, scene, writtenAt);
    // Text still held by the writer has to reach the device before commit() puts the new file in
    // place.
    writer.flush();
    file.commit();
}

SceneDocument readVueScene(std::string_view bytes, const VueImportOptions &options,
                           VueImportReport *report)
{
    SceneDocument scene;
    const std::vector<VueObject> objects = vueScriptObjects(bytes);
    // A script without objects gives an empty scene, not an error from this loop.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        VueImportOptions one = options;
        one.object = objects[i].name;
        PathDocument document;
        const VueImportReport r = readVueScript(document, bytes, one);
        // Counts are added to what the report already holds, while the deviation is a maximum:
        // objects with 100 and 50 frames and deviations 0.2 and 0.5 add 150 frames and give at
        // least 0.5. The caller should pass a fresh report to get the figures of this import
        // alone.
        if (report) {
            report->frames += r.frames;
            report->approximatedFrames += r.approximatedFrames;
            report->largestDeviation = std::max(report->largestDeviation, r.largestDeviation);
            report->degenerateFrames += r.degenerateFrames;
            report->framesNotReproduced += r.framesNotReproduced;
        }
        SceneObject object;
        object.name = QString::fromLatin1(objects[i].name);
        // The table has 8 colours, so the object at index 8 gets the first one again.
        object.colour = ObjectColours[i % std::size(ObjectColours)];
        object.vertices = document.vertexList();
        // A folded path writes its joints as the script did.
        object.jointsOnce = options.fold && r.jointsOnce;
        scene.objects.push_back(std::move(object));
    }
    return scene;
}

} // namespace kinora
