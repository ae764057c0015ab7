/*
 * Turns a motion path into a VUE script: a comment header, then "transform" lines sampled along
 * each leg between neighbouring vertices. Export runs in a fixed order: checkVueExport() refuses
 * unusable input, VueWriter gathers text in m_out and hands it to its device in large pieces, and
 * a last flush() must come before the save file is committed. Without a device the text simply
 * stays in m_out, which is how the string export and the size estimate use the same writer. The
 * estimate formats real lines and measures them, so a change of line layout carries over to it,
 * except for the leg comments, whose length it computes.
 */
#include "exchange/VueWriter.h"

#include "common/Error.h"
#include "common/SaveFile.h"
#include "common/Strings.h"
#include "document/LegGeometry.h"

#include <QFileDevice>
#include <QIODevice>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

// Once m_out holds this many bytes (1 MiB), maybeFlush() passes it to the device, so a long export
// does not grow in memory with the path.
constexpr std::size_t FlushSize = 1 << 20;

std::string legName(std::int64_t leg)
{
    return "Leg #" + std::to_string(leg);
}

// Bytes that are not null take precedence over the text, even when they are empty. eightBit()
// makes the same choice, so what is tested here is what gets written.
bool hasLineBreak(const QString &text, const QByteArray &bytes)
{
    if (!bytes.isNull())
        return bytes.contains('\r') || bytes.contains('\n');
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Without given bytes the text goes through the system's local 8-bit encoding, so the result can
// differ between machines.
std::string eightBit(const QString &text, const QByteArray &bytes)
{
    return (bytes.isNull() ? text.toLocal8Bit() : bytes).toStdString();
}

// Throws when a value the script needs is not finite.
void checkFinite(double value, const char *field, std::int64_t vertex, std::int64_t leg)
{
    if (std::isfinite(value))
        return;
    const std::string what = std::string("the ") + field + " of vertex " + std::to_string(vertex)
        + " is not a finite number";
    // Leg 0 stands for a path of one vertex, which has no leg to name in the message.
    if (leg == 0)
        throw Error("The vertex cannot be exported: " + what);
    throw Error(legName(leg) + " cannot be exported: " + what);
}

void checkPosition(const PathVertex &v, std::int64_t vertex, std::int64_t leg)
{
    checkFinite(v.x, "X", vertex, leg);
    checkFinite(v.y, "Y", vertex, leg);
    checkFinite(v.z, "Z", vertex, leg);
}

void checkOrientation(const PathVertex &v, std::int64_t vertex, std::int64_t leg)
{
    checkFinite(v.pitch, "Pitch", vertex, leg);
    checkFinite(v.yaw, "Yaw", vertex, leg);
    checkFinite(v.roll, "Roll", vertex, leg);
    checkFinite(v.scale, "Scale", vertex, leg);
}

// Yaw is tested here too because checkOrientation() is skipped for the second vertex of a leg that
// is not gradiated, while a Bezier leg still needs that vertex's handle.
void checkHandle(const PathVertex &v, std::int64_t vertex, std::int64_t leg)
{
    checkFinite(v.yaw, "Yaw", vertex, leg);
    checkFinite(v.bezierMagnitude, "BezierMagnitude", vertex, leg);
}

// The long time format without its time-zone fields ("t" outside quotes).
QString timeFormatWithoutZone(const QLocale &locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (const QChar c : format) {
        // A doubled quote flips the flag twice and so leaves the state as it was.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    // Removing the zone leaves a gap: "HH:mm:ss t" has become "HH:mm:ss " and is trimmed to
    // "HH:mm:ss" here.
    return out.simplified();
}

} // namespace

// Replaces the last three characters and keeps the dot, so "WALK.ABC" becomes "WALK.VUE". A name
// of three characters or fewer becomes just "VUE".
QString vueFileName(const QString &fileName)
{
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 3)) + QStringLiteral("VUE");
}

// k counts from 1 to 9, while the matrix array counts from 0; any other k throws instead of
// reading outside the array.
double transformElement(int k, double pitch, double yaw, double roll, double scale)
{
    if (k < 1 || k > 9)
        throw Error(ListIndexOutOfBounds);
    return transformMatrix(pitch, yaw, roll, scale)[static_cast<std::size_t>(k - 1)];
}

// SOURCE_DATE_EPOCH, when set and not empty, fixes the moment so that repeated exports can give
// identical headers; "0" means 1970-01-01 00:00 UTC. Otherwise the current local time is used.
QDateTime vueWritingMoment()
{
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return QDateTime::currentDateTime();
    bool ok = false;
    const qint64 seconds = epoch.trimmed().toLongLong(&ok);
    QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    // A failed conversion yields 0 seconds, which is a valid date, so ok has to be tested as well
    // as the moment.
    if (!ok || !moment.isValid())
        throw Error("SOURCE_DATE_EPOCH is not a whole number of seconds: '" + epoch.toStdString()
                    + "'");
    return moment;
}

QString vueGeneratedOn(const QDateTime &moment, const QLocale &locale)
{
    return locale.toString(moment.date(), QLocale::ShortFormat) + QStringLiteral(" at ")
        + locale.toString(moment.time(), timeFormatWithoutZone(locale));
}

void checkVueExport(const PathDocument &document, const VueExportOptions &options)
{
    VertexListSequence vertices(document.vertexList());
    checkVueExport(vertices, options);
}

// Leg k joins vertices k and k + 1, which is how the messages get their vertex numbers. Values are
// tested just where the frames need them, so a non-finite value in an unused field does not block
// the export.
void checkVueExport(VertexSequence &vertices, const VueExportOptions &options)
{
    if (vertices.count() == 0)
        throw Error(NoVerticesToExport);
    if (options.decimals < 0 || options.decimals > 20)
        throw Error("The number of decimals must be from 0 to 20, not "
                    + std::to_string(options.decimals));
    if (hasLineBreak(options.objectName, options.objectNameBytes))
        throw Error("The 3DO name must not contain a line break");
    if (hasLineBreak(options.author, options.authorBytes))
        throw Error("The author must not contain a line break");
    if (hasLineBreak(options.eMail, options.eMailBytes))
        throw Error("The e-mail address must not contain a line break");

    if (vertices.count() == 1) {
        PathVertex v;
        vertices.rewind();
        vertices.next(v);
        checkPosition(v, 1, 0);
        checkOrientation(v, 1, 0);
        return;
    }
    forEachLeg(vertices,
               [](std::int64_t leg, const PathVertex &a, const PathVertex &b, const PathVertex *) {
                   // Steps belongs to the vertex that starts a leg. The last vertex starts none,
                   // so its Steps is not looked at.
                   if (a.steps == 0)
                       throw Error(legName(leg) + " cannot be exported: its first vertex (vertex "
                                   + std::to_string(leg) + ") has 0 steps");
                   if (a.steps < 0)
                       return; // only the leg's comment is written
                   checkPosition(a, leg, leg);
                   checkPosition(b, leg + 1, leg);
                   checkOrientation(a, leg, leg);
                   // Without gradiation the whole leg keeps A's orientation, so B's angles and
                   // scale do not matter.
                   if (a.gradiated)
                       checkOrientation(b, leg + 1, leg);
                   if (a.isBezier) {
                       checkHandle(a, leg, leg);
                       checkHandle(b, leg + 1, leg);
                   }
               });
}

// The options are copied, but the device is just pointed to and must outlive the writer. An empty
// device name is filled in from the file, for use in write errors.
VueWriter::VueWriter(const VueExportOptions &options, QIODevice *device, const QString &deviceName)
    : m_options(options)
    , m_device(device)
    , m_deviceName(deviceName)
{
    if (const auto *file = qobject_cast<QFileDevice *>(device); file && m_deviceName.isEmpty())
        m_deviceName = file->fileName();
    m_options.decimals = std::clamp(m_options.decimals, 0, 20);
    // Built once because every frame line begins with it.
    m_lineStart = "transform \"" + eightBit(m_options.objectName, m_options.objectNameBytes) + "\"";
    // The 4096 bytes beyond FlushSize leave room for the line that crosses the threshold, normally
    // sparing a reallocation.
    m_out.reserve(device ? FlushSize + 4096 : 4096);
}

void VueWriter::appendLine(std::string_view text)
{
    m_out.append(text);
    m_out.append("\r\n", 2);
}

// A path of n vertices has n - 1 legs, so a single vertex is reported with 0 legs.
void VueWriter::writeHeader(std::int64_t vertexCount)
{
    writeHeader(vertexCount, vertexCount - 1);
}

// Moves the buffered text of another writer to the end of this one. Calls must therefore come in
// script order; text the other writer has already flushed is not included.
void VueWriter::takeTextOf(VueWriter &other)
{
    m_out.append(other.m_out);
    other.m_out.clear();
    maybeFlush();
}

void VueWriter::writeHeader(std::int64_t vertexCount, std::int64_t legCount)
{
    QDateTime moment
        = m_options.writtenAt.isValid() ? m_options.writtenAt : QDateTime::currentDateTime();
    appendLine("vue 1");
    // The slash and the asterisks open a block comment that the mirrored line further down closes,
    // so the lines between are not script commands.
    appendLine("/" + std::string(49, '*'));
    appendLine("  Generated by Kinora Version 3.0");
    appendLine("  A Dark Forces motion path, sampled frame by frame");
    appendLine("");
    appendLine("  Generated on "
               + vueGeneratedOn(moment, m_options.locale).toLocal8Bit().toStdString());
    appendLine("  Contains " + std::to_string(vertexCount) + " vertices, or "
               + std::to_string(legCount) + " legs");
    appendLine("");
    appendLine("  Author: " + eightBit(m_options.author, m_options.authorBytes));
    appendLine("  E-Mail: " + eightBit(m_options.eMail, m_options.eMailBytes));
    appendLine(std::string(49, '*') + "/");
    appendLine("");
    maybeFlush();
}

void VueWriter::writeEmptyLine()
{
    appendLine("");
}

void VueWriter::writeLegComment(std::int64_t leg)
{
    appendLine("/*  Leg #" + std::to_string(leg) + "  */");
}

// Finite vertices can still overflow while a frame is computed, so the result is tested again
// here. m_leg must already hold the current leg for the message to name the right one.
void VueWriter::appendNumber(std::string &out, double value) const
{
    if (!std::isfinite(value)) {
        const std::string what = "a frame value is not a finite number";
        throw Error(m_leg == 0 ? "The vertex cannot be exported: " + what
                               : legName(m_leg) + " cannot be exported: " + what);
    }
    out += ' ';
    appendFormatFixed(out, value, m_options.decimals);
}

void VueWriter::appendMatrix(std::string &out, double pitch, double yaw, double roll,
                             double scale) const
{
    for (const double m : transformMatrix(pitch, yaw, roll, scale))
        appendNumber(out, m);
}

// Prepares the part of a frame line up to the ninth matrix element, so that a leg of constant
// orientation formats its matrix once and then just adds positions.
void VueWriter::setFrameText(const FrameOrientation &fixed)
{
    m_frameText = m_lineStart;
    appendMatrix(m_frameText, fixed.pitch, fixed.yaw, fixed.roll, fixed.scale);
}

// Completes a frame line. The order is X, Z, Y, not X, Y, Z. Flushing happens after the line end,
// so pieces sent from here end on whole lines.
void VueWriter::appendPosition(double x, double z, double y)
{
    appendNumber(m_out, x);
    appendNumber(m_out, z);
    appendNumber(m_out, y);
    m_out.append("\r\n", 2);
    maybeFlush();
}

void VueWriter::writeTransformLine(double pitch, double yaw, double roll, double scale, double x,
                                   double z, double y)
{
    m_out += m_lineStart;
    appendMatrix(m_out, pitch, yaw, roll, scale);
    appendPosition(x, z, y);
}

void VueWriter::writeSingleFrame(const PathVertex &a)
{
    writeTransformLine(a.pitch, a.yaw, a.roll, a.scale, a.x, a.z, a.y);
}

// Writes the first count frames of a leg; a count of zero or less writes nothing, leaving the leg
// with its comment alone.
void VueWriter::writeLegFrames(const LegSampler &leg, std::int64_t count)
{
    if (count <= 0)
        return;
    // A leg that is not gradiated keeps A's orientation: its matrix text is the same on every
    // frame.
    const bool fixed = !leg.isGradiated();
    if (fixed)
        setFrameText(leg.orientation(0));
    for (LegFrameWalker frame(leg);; frame.next()) {
        const FramePosition p = frame.position();
        if (fixed) {
            m_out += m_frameText;
        } else {
            const FrameOrientation o = frame.orientation();
            m_out += m_lineStart;
            appendMatrix(m_out, o.pitch, o.yaw, o.roll, o.scale);
        }
        appendPosition(p.x, p.z, p.y);
        // Tested before the walker advances, so it is not moved past the last frame wanted: with
        // count 3 the loop ends at leg frame 2. Widening first keeps the addition from overflowing
        // a narrower type.
        if (std::int64_t(frame.legFrame()) + 1 >= count)
            break;
    }
}

void VueWriter::writeDocument(const PathDocument &document)
{
    VertexListSequence vertices(document.vertexList());
    writeVertices(vertices);
}

// Does not validate the vertices beyond their count and leaves the last piece of text in m_out, so
// callers run checkVueExport() before and flush() after.
void VueWriter::writeVertices(VertexSequence &vertices)
{
    const std::int64_t count = vertices.count();
    if (count <= 0)
        throw Error(NoVerticesToExport);
    writeHeader(count);
    if (count == 1) {
        PathVertex v;
        vertices.rewind();
        vertices.next(v);
        writeEmptyLine();
        m_leg = 0;
        writeSingleFrame(v);
        return;
    }
    const FrameOptions frames {m_options.jointsOnce};
    forEachLeg(
        vertices,
        [&](std::int64_t leg, const PathVertex &a, const PathVertex &b, const PathVertex *after) {
            // Set before any frame is formatted, because appendNumber() reads it for its error
            // message.
            m_leg = leg;
            writeEmptyLine();
            writeLegComment(leg);
            writeLegFrames(LegSampler(a, b), legFramesWritten(a, b, after, frames));
        });
}

void VueWriter::maybeFlush()
{
    if (m_device && m_out.size() >= FlushSize)
        flush();
}

// The buffer is cleared after the write, so text is kept if writeAll() throws. Without a device
// nothing is dropped and text() still returns it.
void VueWriter::flush()
{
    if (!m_device || m_out.empty())
        return;
    writeAll(*m_device, m_out.data(), static_cast<qint64>(m_out.size()), m_deviceName);
    m_out.clear();
}

namespace {

// SplitMix64: the random draws of the size estimate, the same on every run and platform.
std::uint64_t nextRandom(std::uint64_t &state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

} // namespace

std::uint64_t estimateVueScriptSize(const PathDocument &document, const VueExportOptions &options)
{
    VertexListSequence vertices(document.vertexList());
    return estimateVueScriptSize(vertices, options);
}

// Throws for the same input as an export would. Short paths are measured line by line; longer ones
// are sampled, with the header and leg comments still counted in full.
std::uint64_t estimateVueScriptSize(VertexSequence &vertices, const VueExportOptions &options)
{
    checkVueExport(vertices, options);
    const std::int64_t vertexCount = vertices.count();
    VueWriter writer(options);
    writer.writeHeader(vertexCount);
    if (vertexCount == 1) {
        PathVertex v;
        vertices.rewind();
        vertices.next(v);
        writer.writeEmptyLine();
        writer.writeSingleFrame(v);
        return writer.text().size();
    }
    std::uint64_t size = writer.text().size();
    // An empty line and "/*  Leg #k  */" for every leg: 17 bytes and the digits of k.
    const auto legs = static_cast<std::uint64_t>(vertexCount - 1);
    size += 17 * legs;
    // Each power of ten adds one digit for every leg number that reaches it: 12 legs give 12 + 3 =
    // 15 digits, which is 9 of one digit and 3 of two.
    for (std::uint64_t from = 1; from <= legs; from *= 10)
        size += legs - from + 1;

    // The header is already in size; left in the buffer it would be counted again with the first
    // line measured.
    writer.discardText();
    const auto lineLength = [&writer](const FrameOrientation &o, const FramePosition &p) {
        writer.writeTransformLine(o.pitch, o.yaw, o.roll, o.scale, p.x, p.z, p.y);
        const std::uint64_t length = writer.text().size();
        writer.discardText();
        return length;
    };
    const FrameOptions frameOptions {options.jointsOnce};
    const std::int64_t frames = frameCountOf(vertices, frameOptions);
    if (frames <= VueSizeSampledFrames) {
        visitFramesOf(vertices, frameOptions, [&](const PathFrame &frame) {
            size += lineLength(frame.orientation, frame.position);
        });
        return size;
    }
    // Run k holds the frames from start(k) to start(k + 1) - 1; one frame of each, drawn at
    // random, stands for all of them. The frames drawn follow one another in path order, so
    // one pass over the legs finds them all.
    const std::int64_t runs = VueSizeSampledFrames;
    // Equals frames * k / runs rounded down, but split so that the large product cannot overflow.
    // With 10 frames and 4 runs the starts are 0, 2, 5, 7 and 10. There are more frames than runs
    // here, so no run is empty and the remainder in draw() never divides by zero.
    const auto start = [&](std::int64_t k) {
        return frames / runs * k + frames % runs * k / runs;
    };
    // Seeding with the frame count makes the same path and options draw the same frames each time.
    std::uint64_t state = static_cast<std::uint64_t>(frames);
    std::int64_t run = 0;
    std::int64_t drawn = 0; // frame drawn for the run
    std::int64_t runLength = 0;
    const auto draw = [&] {
        const std::int64_t first = start(run);
        runLength = start(run + 1) - first;
        drawn = first
            + static_cast<std::int64_t>(nextRandom(state) % static_cast<std::uint64_t>(runLength));
    };
    draw();
    double lines = 0.0;
    std::int64_t legFirst = 0;
    forEachLeg(
        vertices,
        [&](std::int64_t, const PathVertex &a, const PathVertex &b, const PathVertex *after) {
            const std::int64_t legEnd = legFirst + legFramesWritten(a, b, after, frameOptions);
            // Legs without a drawn frame are passed over without building a sampler; a long leg
            // may hold several drawn frames, hence the inner loop.
            if (run < runs && drawn < legEnd) {
                const LegSampler leg(a, b);
                while (run < runs && drawn < legEnd) {
                    // Turns a frame number of the path into one of the leg: with legFirst 100,
                    // drawn frame 107 is leg frame 7.
                    const auto c = static_cast<int>(drawn - legFirst);
                    // Weighted by the run's length, since runs can differ by one frame.
                    lines += static_cast<double>(runLength)
                        * static_cast<double>(lineLength(leg.orientation(c), leg.position(c)));
                    if (++run < runs)
                        draw();
                }
            }
            legFirst = legEnd;
        });
    return size + static_cast<std::uint64_t>(std::llround(lines));
}

QString byteSizeText(std::uint64_t bytes)
{
    if (bytes < 1000)
        return QStringLiteral("%1 bytes").arg(bytes);
    const char *units[] = {"kB", "MB", "GB", "TB", "PB", "EB"};
    double value = static_cast<double>(bytes) / 1000.0;
    int unit = 0;
    // From 999.95 on, one decimal would round to "1000.0", so the next unit is taken: 999950 bytes
    // read "1 MB", not "1000 kB". The limit on unit keeps the index inside the array.
    while (value >= 999.95 && unit < 5) {
        value /= 1000.0;
        ++unit;
    }
    QString number = QString::number(value, 'f', 1);
    if (number.endsWith(QLatin1String(".0")))
        number.chop(2);
    return number + QLatin1Char(' ') + QLatin1String(units[unit]);
}

std::string vueScriptText(const PathDocument &document, const VueExportOptions &options)
{
    checkVueExport(document, options);
    VueWriter writer(options);
    writer.writeDocument(document);
    return writer.text();
}

void writeVueFile(const PathDocument &document, const QString &path,
                  const VueExportOptions &options)
{
    // Checked before the SaveFile is created, so a refused path does not get as far as opening the
    // target.
    checkVueExport(document, options);
    if (path.isEmpty())
        throw Error("The VUE file name is empty");
    SaveFile file(path);
    writeVueFile(document, file, options);
}

void writeVueFile(const PathDocument &document, SaveFile &file, const VueExportOptions &options)
{
    VertexListSequence vertices(document.vertexList());
    writeVueFile(vertices, file, options);
}

void writeVueFile(VertexSequence &vertices, SaveFile &file, const VueExportOptions &options)
{
    checkVueExport(vertices, options);
    // Without commit() the save file is discarded: an error leaves the old file as it was.
    VueWriter writer(options, &file.device(), file.name());
    writer.writeVertices(vertices);
    // writeVertices() leaves up to FlushSize bytes unsent; committing without this call would cut
    // off the end of the script.
    writer.flush();
    file.commit();
}

} // namespace kinora
