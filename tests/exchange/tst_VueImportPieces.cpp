// A script read in pieces of whole lines reads exactly as the whole text: every option, pieces
// of any size (down to one byte, which cuts after every line break), the chain of fits, the leg
// comments and the objects carried across the cuts, and line errors at the same place.
#include "common/Error.h"
#include "common/TextLineReader.h"
#include "common/TextPieces.h"
#include "exchange/VueImport.h"
#include "exchange/VueWriter.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace kinora;

namespace {

// Builds a document of the given number of random vertices and returns what the writer makes of
// it. Equal arguments give an equal text within one build, so tests can join scripts and still
// compare readings without stored values. Different seeds keep two objects in one script from
// sharing coordinates.
std::string scriptOf(const char *object, int vertices, unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> world(-5000.0, 5000.0);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    PathDocument document;
    for (int i = 0; i < vertices; ++i) {
        PathVertex v;
        v.x = world(rng);
        v.y = world(rng) / 10;
        v.z = world(rng);
        v.pitch = angle(rng) / 4;
        v.yaw = angle(rng);
        v.roll = angle(rng) / 4;
        v.scale = i % 7 == 3 ? 0.0 : 1.0; // Scale 0 keeps the angles of the frame before
        v.steps = 1 + i % 9;
        // Legs take turns by i % 3: 0 is neither kind, 1 gradiated, 2 Bezier. No vertex is both,
        // and three vertices in a row are enough to have all three kinds of leg in the script.
        v.gradiated = i % 3 == 1;
        v.isBezier = i % 3 == 2;
        v.bezierMagnitude = 150;
        document.append(v);
    }
    VueExportOptions options;
    options.objectName = QString::fromLatin1(object);
    options.decimals = 4;
    // A fixed time and the C locale keep the clock and the settings of the machine out of the
    // script.
    options.writtenAt = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    options.locale = QLocale::c();
    return vueScriptText(document, options);
}

// The reading function holds the text by reference, so the string must outlive the pieces. A
// temporary would compile here and leave them reading freed memory.
TextPieces piecesOf(const std::string &text, std::size_t pieceSize)
{
    return TextPieces(
        [&text](qint64 offset, char *buffer, qint64 size) {
            // Both limits are clamped, so a read at or past the end copies nothing and returns 0.
            // With 10 bytes of text, offset 8 and size 4, it copies min(2, 4) = 2 bytes.
            const auto at = std::min(text.size(), std::size_t(offset));
            const std::size_t n = std::min(text.size() - at, std::size_t(size));
            std::copy_n(text.data() + at, n, buffer);
            return qint64(n);
        },
        qint64(text.size()), pieceSize);
}

// What one reading left behind, whether it finished or stopped. An empty error means that it
// finished; otherwise the vertices are those read before the bad line, and the report keeps its
// initial state.
struct Reading
{
    std::vector<PathVertex> vertices;
    VueImportReport report;
    std::string error;
    std::size_t errorOffset = 0;
};

// Compares the deviation exactly, without a tolerance: cuts and threads must not change even the
// last bit. A field added to the report goes unchecked by these tests until it is added here as
// well.
bool operator==(const VueImportReport &a, const VueImportReport &b)
{
    return a.frames == b.frames && a.approximatedFrames == b.approximatedFrames
        && a.largestDeviation == b.largestDeviation && a.degenerateFrames == b.degenerateFrames
        && a.straightLegs == b.straightLegs && a.gradiatedLegs == b.gradiatedLegs
        && a.bezierLegs == b.bezierLegs && a.jointsOnce == b.jointsOnce
        && a.framesNotReproduced == b.framesNotReproduced;
}

// Takes the whole text as a string_view or the pieces as an lvalue, so both go through the same
// steps. Only a line error is turned into a result; another exception leaves the function and
// fails the test.
template<typename Text> Reading readingOf(Text &&text, const VueImportOptions &options)
{
    Reading r;
    PathDocument document;
    try {
        r.report = readVueScript(document, text, options);
    } catch (const TextLineError &e) {
        r.error = e.what();
        r.errorOffset = e.offset();
    }
    // Taken after the try block, so that a reading stopped by a line error still shows the
    // vertices it had appended.
    r.vertices = document.vertexList();
    return r;
}

// The vertices as a reading hands them on, kept list by list (every other one taken away).
Reading handedOn(TextPieces &text, const VueImportOptions &options,
                 std::vector<VueObject> *objects = nullptr)
{
    Reading r;
    // Lists moved in here take their storage away from the reader, while the others go back to it
    // emptied. The reader has to go on correctly after either.
    std::vector<std::vector<PathVertex>> kept;
    bool keep = false;
    try {
        r.report = readVueScript(text, options, objects, [&](std::vector<PathVertex> &vertices) {
            EXPECT_FALSE(vertices.empty());
            r.vertices.insert(r.vertices.end(), vertices.begin(), vertices.end());
            // Flips before it is tested, so the first, third and fifth lists are taken and the
            // second and fourth stay.
            keep = !keep;
            if (keep)
                kept.push_back(std::move(vertices));
            // A moved-from vector is valid but its content is unspecified. Clearing it gives the
            // reader an empty list in both cases.
            vertices.clear();
        });
    } catch (const TextLineError &e) {
        r.error = e.what();
        r.errorOffset = e.offset();
    }
    return r;
}

// The first entry stays at the defaults; the others set the object filter, the kept orientation
// and the fold, alone or in pairs.
std::vector<VueImportOptions> everyOption()
{
    std::vector<VueImportOptions> all(6);
    // The scripts spell this name "camera" or "Camera", so the filter finds frames only if it
    // ignores case.
    all[1].object = "CAMERA";
    all[2].keepOrientation = true;
    all[2].threads = 1;
    all[3].keepOrientation = true; // on the machine's threads
    all[4].fold = true;
    all[5].fold = true;
    all[5].object = "ship";
    return all;
}

} // namespace

TEST(VueImportPieces, PiecesOfAnySizeReadAsTheWholeText)
{
    // Two objects, the second script's header and leg comments between them, CR LF line ends.
    const std::string script = scriptOf("ship", 60, 1) + scriptOf("camera", 40, 2);
    for (const VueImportOptions &options : everyOption()) {
        const Reading whole = readingOf(std::string_view(script), options);
        // Guards against comparing empty readings, above all under the CAMERA filter: the steps of
        // its 40 vertices add up to 190.
        ASSERT_GT(whole.report.frames, 100);
        // Sizes 1 and 7 are shorter than a frame line, 300 and 4096 cut between groups of lines,
        // and the last takes the script in one piece.
        for (const std::size_t pieceSize :
             {std::size_t(1), std::size_t(7), std::size_t(300), std::size_t(4096), script.size()}) {
            SCOPED_TRACE(testing::Message()
                         << "piece size " << pieceSize << ", object " << options.object.constData()
                         << ", keep " << options.keepOrientation << ", fold " << options.fold);
            TextPieces pieces = piecesOf(script, pieceSize);
            const Reading read = readingOf(pieces, options);
            EXPECT_TRUE(read.report == whole.report);
            EXPECT_EQ(read.vertices, whole.vertices);
            // Each reading gets pieces of its own, so the second does not depend on where the
            // first left off.
            TextPieces again = piecesOf(script, pieceSize);
            const Reading handed = handedOn(again, options);
            EXPECT_TRUE(handed.report == whole.report);
            EXPECT_EQ(handed.vertices, whole.vertices);
        }
    }
}

TEST(VueImportPieces, LongScriptKeepingOrientationOnThreadsReadsAsOnePass)
{
    // Enough for the threads in every part taken at once (32 pieces of 16 KiB).
    const std::string script = scriptOf("ship", 1500, 3);
    VueImportOptions options;
    options.keepOrientation = true;
    options.threads = 1;
    const Reading whole = readingOf(std::string_view(script), options);
    // From here both the thread count and the cutting differ from the reference, which was read in
    // one text on one thread.
    options.threads = 4;
    TextPieces pieces = piecesOf(script, 16 << 10);
    const Reading read = readingOf(pieces, options);
    EXPECT_TRUE(read.report == whole.report);
    EXPECT_EQ(read.vertices, whole.vertices);
}

TEST(VueImportPieces, ObjectsAndLineErrorsAsInTheWholeText)
{
    const std::string good = scriptOf("ship", 20, 4) + scriptOf("Camera", 5, 5);
    for (const std::size_t pieceSize : {std::size_t(1), std::size_t(100), good.size()}) {
        TextPieces pieces = piecesOf(good, pieceSize);
        std::vector<VueObject> gathered;
        PathDocument document;
        // The objects come here as a by-product of the import, below from a listing without a
        // document. Both must agree with the listing of the uncut text.
        readVueScript(document, pieces, VueImportOptions(), &gathered);
        TextPieces again = piecesOf(good, pieceSize);
        const std::vector<VueObject> listed = vueScriptObjects(again);
        // A const name for the same list: the braced list in the loop below needs two pointers of
        // one type, and &gathered would be a pointer to non-const.
        const std::vector<VueObject> &gatheredObjects = gathered;
        const std::vector<VueObject> expected = vueScriptObjects(std::string_view(good));
        // Stops here on a wrong count, since the checks below would pass on lists that are all
        // empty.
        ASSERT_EQ(expected.size(), 2u);
        for (const std::vector<VueObject> *objects : {&gatheredObjects, &listed}) {
            ASSERT_EQ(objects->size(), expected.size());
            for (std::size_t k = 0; k < expected.size(); ++k) {
                EXPECT_EQ((*objects)[k].name, expected[k].name);
                EXPECT_EQ((*objects)[k].frames, expected[k].frames);
            }
        }
    }

    // A short frame line past the first cuts; what follows a Ctrl-Z does not count.
    const std::string bad = good + "\r\ntransform \"ship\" 1 0 0\r\n" + good;
    // The line after the Ctrl-Z is short too and would raise the error if it were read, so a
    // reading without an error shows that it stopped in time.
    const std::string ended = good + "\x1A" + "transform \"ship\" 1 0 0\r\n";
    for (const VueImportOptions &options : everyOption()) {
        const Reading whole = readingOf(std::string_view(bad), options);
        // The bad line belongs to "ship", yet the CAMERA reading must fail as well: filtering by
        // object does not excuse a short line of another one.
        ASSERT_FALSE(whole.error.empty());
        const Reading wholeEnded = readingOf(std::string_view(ended), options);
        ASSERT_TRUE(wholeEnded.error.empty());
        for (const std::size_t pieceSize : {std::size_t(1), std::size_t(333)}) {
            TextPieces pieces = piecesOf(bad, pieceSize);
            const Reading read = readingOf(pieces, options);
            EXPECT_EQ(read.error, whole.error);
            EXPECT_EQ(read.errorOffset, whole.errorOffset);
            EXPECT_EQ(read.vertices, whole.vertices);
            // The offset counts from the start of the whole text, not of a piece, and both ways of
            // turning it into a line number must agree.
            EXPECT_EQ(pieces.lineNumberAt(read.errorOffset), lineNumberAt(bad, whole.errorOffset));
            TextPieces endedPieces = piecesOf(ended, pieceSize);
            const Reading readEnded = readingOf(endedPieces, options);
            EXPECT_TRUE(readEnded.error.empty());
            EXPECT_EQ(readEnded.vertices, wholeEnded.vertices);
        }
    }
}

// Long enough for the plain import to read parts of each piece on threads: on threads, and with
// the vertices handed on as they are read, the frames, objects and line errors are those of one
// pass on one thread.
TEST(VueImportPieces, LongScriptsOnThreadsAndHandedOnReadAsOnePass)
{
    // The third name carries quote marks of its own and differs from the first in case. The test
    // does not say how it is listed, only that every reading lists it alike.
    const std::string good
        = scriptOf("ship", 250, 6) + scriptOf("Camera", 100, 7) + scriptOf("\"SHIP\"", 100, 8);
    const std::string bad = good + "transform \"ship\" 1 0 0\r\n" + good;
    // A whole second copy follows the Ctrl-Z, so a thread given a part behind it finds good frames
    // there that must not reach the result.
    const std::string ended = good + "\x1A" + good;
    // A copy, because the thread count is set anew for each reading. That makes the two entries
    // that differ only in threads alike here.
    for (VueImportOptions options : everyOption()) {
        if (options.fold)
            continue; // the fold takes all frames first; handed on, see above
        for (const std::string *script : {&good, &bad, &ended}) {
            options.threads = 1;
            const Reading whole = readingOf(std::string_view(*script), options);
            ASSERT_GT(whole.vertices.size(), 500u);
            std::vector<VueObject> expectedObjects;
            // This call has no try block around it, so it runs only for scripts already known to
            // read without a line error.
            if (whole.error.empty()) {
                TextPieces pieces = piecesOf(*script, std::size_t(1) << 20);
                PathDocument document;
                readVueScript(document, pieces, options, &expectedObjects);
            }
            options.threads = 4;
            for (const std::size_t pieceSize : {std::size_t(40) << 10, std::size_t(512) << 10}) {
                SCOPED_TRACE(testing::Message()
                             << "piece size " << pieceSize << ", object "
                             << options.object.constData() << ", keep " << options.keepOrientation
                             << ", fold " << options.fold << ", script of " << script->size());
                const Reading onThreads = readingOf(std::string_view(*script), options);
                TextPieces pieces = piecesOf(*script, pieceSize);
                const Reading read = readingOf(pieces, options);
                TextPieces again = piecesOf(*script, pieceSize);
                std::vector<VueObject> objects;
                const Reading handed = handedOn(again, options, &objects);
                for (const Reading *r : {&onThreads, &read, &handed}) {
                    EXPECT_EQ(r->error, whole.error);
                    EXPECT_EQ(r->errorOffset, whole.errorOffset);
                    EXPECT_EQ(r->vertices, whole.vertices);
                    // After a line error neither report has been assigned, so comparing them would
                    // prove nothing.
                    if (whole.error.empty()) {
                        EXPECT_TRUE(r->report == whole.report);
                    }
                }
                // No expected objects were gathered for a script with a line error, so there is
                // nothing to compare the lists with.
                if (!whole.error.empty())
                    continue;
                ASSERT_EQ(objects.size(), expectedObjects.size());
                for (std::size_t k = 0; k < objects.size(); ++k) {
                    EXPECT_EQ(objects[k].name, expectedObjects[k].name);
                    EXPECT_EQ(objects[k].frames, expectedObjects[k].frames);
                }
            }
        }
    }
}
