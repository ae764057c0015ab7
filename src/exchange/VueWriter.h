#pragma once

#include "document/FrameSampler.h"
#include "document/PathDocument.h"
#include "document/PathVertex.h"
#include "document/VertexSequence.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class QIODevice;

namespace kinora {

class SaveFile;

inline constexpr const char *NoVerticesToExport
    = "You are going to need to have AT LEAST 1 vertex to output to a VUE.";

// What the export dialog (or kinora-cli) asks for besides the path.
struct VueExportOptions
{
    QString objectName; // written unchanged between the quotation marks of every frame line
    int decimals = 5; // 0 ... 20, for every number written
    QString author; // header line "  Author: ..."
    QString eMail; // header line "  E-Mail: ..."
    QDateTime writtenAt; // moment of the "Generated on" line; an invalid one means now
    QLocale locale = QLocale::system(); // short date and long time formats of that line
    // "Write each joint once": an interior vertex's frame is written once, as the first frame of
    // the leg leaving it, so the object does not pause there (see FrameOptions).
    bool jointsOnce = false;
    // The object name, author and e-mail as the bytes to write, for callers that have them as
    // bytes (kinora-cli passes its arguments through unchanged). When not null they are written
    // instead of the texts above, which are otherwise written in the local 8-bit encoding.
    QByteArray objectNameBytes;
    QByteArray authorBytes;
    QByteArray eMailBytes;
};

// The most an export writes unless the user confirms a larger script.
inline constexpr std::uint64_t VueScriptSizeLimit = 1000000000;
inline constexpr std::int64_t VueSizeSampledFrames = 1 << 15;

// The size in bytes of the script of a document that checkVueExport accepts: exact for a script
// of up to VueSizeSampledFrames frames; beyond, exact for the header and the comments and, for
// the frame lines, the lengths of that many frames spread over the whole script (one drawn at
// random, but the same every time, from each of as many equal runs of frames), which comes
// within a small fraction of a percent of the real size. Linear in the number of vertices,
// whatever Steps.
std::uint64_t estimateVueScriptSize(const PathDocument &document, const VueExportOptions &options);
// The same for vertices read one after another (three times: checked, counted, measured).
std::uint64_t estimateVueScriptSize(VertexSequence &vertices, const VueExportOptions &options);
// A size for messages: "12 bytes", "3.4 MB", "1 GB", "283.5 GB" (decimal units).
QString byteSizeText(std::uint64_t bytes);

// The document's file name with its last three characters replaced by "VUE".
QString vueFileName(const QString &fileName);

// Element k (1 ... 9) of transformMatrix(). Throws "List index out of bounds" for another k.
double transformElement(int k, double pitch, double yaw, double roll, double scale);

// The moment a script is written: SOURCE_DATE_EPOCH (whole seconds, UTC) when that variable is
// set, so scripts can be reproduced byte for byte, else now. Throws for a malformed value.
QDateTime vueWritingMoment();

// The "  Generated on <date> at <time>" text after "on ": the date in the locale's short format
// and the time in its long format without a time-zone name.
QString vueGeneratedOn(const QDateTime &moment, const QLocale &locale);

// Everything the export refuses, found before anything is written: an empty path, a number of
// decimals outside 0 ... 20, a line break in the object name, author or e-mail text, a leg whose
// first vertex has 0 steps and a value that the script would need but is not a finite number.
// Throws kinora::Error with a message that names the leg or vertex (both counted from 1).
void checkVueExport(const PathDocument &document, const VueExportOptions &options);
// The same for vertices read one after another, from the start.
void checkVueExport(VertexSequence &vertices, const VueExportOptions &options);

// Formats a VUE script. Text is kept in a buffer that goes to the device (when one is given)
// whenever it grows large and on flush(); without a device it all stays in text(). Errors of the
// device name deviceName (by default the device's file name).
// Every line ends with carriage return and line feed.
class VueWriter
{
public:
    explicit VueWriter(const VueExportOptions &options, QIODevice *device = nullptr,
                       const QString &deviceName = QString());

    void writeHeader(std::int64_t vertexCount);
    // The header of a script of several paths: vertices and legs of all of them.
    void writeHeader(std::int64_t vertexCount, std::int64_t legCount);
    void writeEmptyLine();
    void writeLegComment(std::int64_t leg);
    void writeTransformLine(double pitch, double yaw, double roll, double scale, double x, double z,
                            double y);

    void writeSingleFrame(const PathVertex &a);

    // The whole script of a checked document (see checkVueExport()): header and body.
    void writeDocument(const PathDocument &document);
    // The same for checked vertices read one after another, from the start.
    void writeVertices(VertexSequence &vertices);

    void flush();
    const std::string &text() const { return m_out; }
    // Drops the text not yet flushed (to measure lines without keeping them).
    void discardText() { m_out.clear(); }
    // The lines another writer (of another object of the same script, without a device) has
    // made, moved here as they stand; that writer's buffer is left empty.
    void takeTextOf(VueWriter &other);

private:
    void appendLine(std::string_view text);
    void appendNumber(std::string &out, double value) const;
    void appendMatrix(std::string &out, double pitch, double yaw, double roll, double scale) const;
    // The frame text up to the position for legs whose orientation stays that of A.
    void setFrameText(const FrameOrientation &fixed);
    // Frames 0 ... count - 1 of the leg, as the frame sampler gives them.
    void writeLegFrames(const LegSampler &leg, std::int64_t count);
    // Ends a frame line whose prefix and matrix are already in the buffer.
    void appendPosition(double x, double z, double y);
    void maybeFlush();

    VueExportOptions m_options;
    QIODevice *m_device;
    QString m_deviceName;
    std::string m_out;
    std::string m_lineStart; // transform "<name>"
    std::string m_frameText; // reused frame prefix with a constant matrix
    std::int64_t m_leg = 0; // leg being written, for messages; 0 for the single frame
};

// The whole script as text (for tests and tools); checks first.
std::string vueScriptText(const PathDocument &document, const VueExportOptions &options);

// Checks, then writes the script through an atomic save: the file at path is replaced only when
// the new script is complete, and stays as it was after any error.
void writeVueFile(const PathDocument &document, const QString &path,
                  const VueExportOptions &options);
// The same into an output already opened (and committed here).
void writeVueFile(const PathDocument &document, SaveFile &file, const VueExportOptions &options);
// The same for vertices read one after another (twice: checked, then written).
void writeVueFile(VertexSequence &vertices, SaveFile &file, const VueExportOptions &options);

} // namespace kinora
