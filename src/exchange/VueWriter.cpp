#include "exchange/VueWriter.h"

#include "common/Error.h"
#include "common/Strings.h"
#include "document/LegGeometry.h"

#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>
#include <QTimeZone>

#include <cmath>

namespace kinora {

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;
constexpr std::size_t FlushSize = 1 << 20;

std::string legName(int leg)
{
    return "Leg #" + std::to_string(leg);
}

bool hasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Throws when a value the script needs is not finite.
void checkFinite(double value, const char *field, int vertex, int leg)
{
    if (std::isfinite(value))
        return;
    const std::string what = std::string("the ") + field + " of vertex " + std::to_string(vertex)
        + " is not a finite number";
    if (leg == 0)
        throw Error("The vertex cannot be exported: " + what);
    throw Error(legName(leg) + " cannot be exported: " + what);
}

void checkPosition(const PathVertex &v, int vertex, int leg)
{
    checkFinite(v.x, "X", vertex, leg);
    checkFinite(v.y, "Y", vertex, leg);
    checkFinite(v.z, "Z", vertex, leg);
}

void checkOrientation(const PathVertex &v, int vertex, int leg)
{
    checkFinite(v.pitch, "Pitch", vertex, leg);
    checkFinite(v.yaw, "Yaw", vertex, leg);
    checkFinite(v.roll, "Roll", vertex, leg);
    checkFinite(v.scale, "Scale", vertex, leg);
}

void checkHandle(const PathVertex &v, int vertex, int leg)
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
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        out += c;
    }
    return out.simplified();
}

} // namespace

QString vueFileName(const QString &fileName)
{
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 3)) + QStringLiteral("VUE");
}

std::array<double, 9> transformMatrix(double pitch, double yaw, double roll, double scale)
{
    const double p = pitch * DegreesToRadians;
    const double y = yaw * DegreesToRadians;
    const double r = roll * DegreesToRadians;
    const double sp = std::sin(p), cp = std::cos(p);
    const double sy = std::sin(y), cy = std::cos(y);
    const double sr = std::sin(r), cr = std::cos(r);
    return {scale * (cy * cr),
            scale * ((-sy) * cp + cy * sr * sp),
            scale * ((-sy) * sp - cy * sr * cp),
            scale * (sy * cr),
            scale * (cy * cp + sy * sr * sp),
            scale * (cy * sp - sy * sr * cp),
            scale * sr,
            scale * ((-cr) * sp),
            scale * (cr * cp)};
}

double transformElement(int k, double pitch, double yaw, double roll, double scale)
{
    if (k < 1 || k > 9)
        throw Error(ListIndexOutOfBounds);
    return transformMatrix(pitch, yaw, roll, scale)[static_cast<std::size_t>(k - 1)];
}

QDateTime vueWritingMoment()
{
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return QDateTime::currentDateTime();
    bool ok = false;
    const qint64 seconds = epoch.trimmed().toLongLong(&ok);
    QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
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
    if (document.isEmpty())
        throw Error(NoVerticesToExport);
    if (options.decimals < 0 || options.decimals > 20)
        throw Error("The number of decimals must be from 0 to 20, not "
                    + std::to_string(options.decimals));
    if (hasLineBreak(options.objectName))
        throw Error("The 3DO name must not contain a line break");
    if (hasLineBreak(options.author))
        throw Error("The author must not contain a line break");
    if (hasLineBreak(options.eMail))
        throw Error("The e-mail address must not contain a line break");

    const auto &list = document.vertexList();
    if (list.size() == 1) {
        checkPosition(list[0], 1, 0);
        checkOrientation(list[0], 1, 0);
        return;
    }
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const int leg = static_cast<int>(i) + 1;
        const PathVertex &a = list[i];
        const PathVertex &b = list[i + 1];
        if (a.steps == 0)
            throw Error(legName(leg) + " cannot be exported: its first vertex (vertex "
                        + std::to_string(leg) + ") has 0 steps");
        if (a.steps < 0)
            continue; // only the leg's comment is written
        checkPosition(a, leg, leg);
        checkPosition(b, leg + 1, leg);
        checkOrientation(a, leg, leg);
        if (a.gradiated)
            checkOrientation(b, leg + 1, leg);
        if (a.isBezier) {
            checkHandle(a, leg, leg);
            checkHandle(b, leg + 1, leg);
        }
    }
}

VueWriter::VueWriter(const VueExportOptions &options, QIODevice *device)
    : m_options(options)
    , m_device(device)
{
    m_options.decimals = std::clamp(m_options.decimals, 0, 20);
    m_lineStart = "transform \"" + m_options.objectName.toLocal8Bit().toStdString() + "\"";
    m_out.reserve(device ? FlushSize + 4096 : 4096);
}

void VueWriter::appendLine(std::string_view text)
{
    m_out.append(text);
    m_out.append("\r\n", 2);
}

void VueWriter::writeHeader(int vertexCount)
{
    QDateTime moment
        = m_options.writtenAt.isValid() ? m_options.writtenAt : QDateTime::currentDateTime();
    appendLine("vue 1");
    appendLine("/" + std::string(49, '*'));
    appendLine("  Generated by Kinora Version 3.0");
    appendLine("  A Dark Forces motion path, sampled frame by frame");
    appendLine("");
    appendLine("  Generated on "
               + vueGeneratedOn(moment, m_options.locale).toLocal8Bit().toStdString());
    appendLine("  Contains " + std::to_string(vertexCount) + " vertices, or "
               + std::to_string(vertexCount - 1) + " legs");
    appendLine("");
    appendLine("  Author: " + m_options.author.toLocal8Bit().toStdString());
    appendLine("  E-Mail: " + m_options.eMail.toLocal8Bit().toStdString());
    appendLine(std::string(49, '*') + "/");
    appendLine("");
    maybeFlush();
}

void VueWriter::writeEmptyLine()
{
    appendLine("");
}

void VueWriter::writeLegComment(int leg)
{
    appendLine("/*  Leg #" + std::to_string(leg) + "  */");
}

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

void VueWriter::setFrameText(const PathVertex &a)
{
    m_frameText = m_lineStart;
    appendMatrix(m_frameText, a.pitch, a.yaw, a.roll, a.scale);
}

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

void VueWriter::writeStraightLeg(const PathVertex &a, const PathVertex &b)
{
    const int n = a.steps;
    if (n < 0)
        return;
    const LegStep x(a.x, b.x, n), y(a.y, b.y, n), z(a.z, b.z, n);
    // The orientation stays that of A: its matrix text is the same on every frame.
    setFrameText(a);
    for (int c = 0; c <= n; ++c) {
        m_out += m_frameText;
        appendPosition(x.at(c), z.at(c), y.at(c));
        if (c == n)
            break;
    }
}

void VueWriter::writeGradiatedStraightLeg(const PathVertex &a, const PathVertex &b)
{
    const int n = a.steps;
    if (n < 0)
        return;
    const LegStep x(a.x, b.x, n), y(a.y, b.y, n), z(a.z, b.z, n);
    const LegStep pitch(a.pitch, b.pitch, n), yaw(a.yaw, b.yaw, n), roll(a.roll, b.roll, n),
        scale(a.scale, b.scale, n);
    for (int c = 0; c <= n; ++c) {
        writeTransformLine(pitch.at(c), yaw.at(c), roll.at(c), scale.at(c), x.at(c), z.at(c),
                           y.at(c));
        if (c == n)
            break;
    }
}

void VueWriter::writeBezierLeg(const PathVertex &a, const PathVertex &b)
{
    const int n = a.steps;
    if (n < 0)
        return;
    const LegStep y(a.y, b.y, n);
    const BezierControlPoints cp = bezierLegControlPoints(a, b);
    BezierParameter t(n);
    setFrameText(a);
    for (int c = 0; c <= n; ++c) {
        const WorldPoint p = bezierPointAt(cp, t.t());
        m_out += m_frameText;
        appendPosition(p.x, p.z, y.at(c));
        t.advance();
        if (c == n)
            break;
    }
}

void VueWriter::writeGradiatedBezierLeg(const PathVertex &a, const PathVertex &b)
{
    const int n = a.steps;
    if (n < 0)
        return;
    const LegStep y(a.y, b.y, n);
    const LegStep pitch(a.pitch, b.pitch, n), yaw(a.yaw, b.yaw, n), roll(a.roll, b.roll, n),
        scale(a.scale, b.scale, n);
    const BezierControlPoints cp = bezierLegControlPoints(a, b);
    BezierParameter t(n);
    for (int c = 0; c <= n; ++c) {
        const WorldPoint p = bezierPointAt(cp, t.t());
        writeTransformLine(pitch.at(c), yaw.at(c), roll.at(c), scale.at(c), p.x, p.z, y.at(c));
        t.advance();
        if (c == n)
            break;
    }
}

void VueWriter::writeLeg(const PathVertex &a, const PathVertex &b)
{
    if (a.isBezier) {
        if (a.gradiated)
            writeGradiatedBezierLeg(a, b);
        else
            writeBezierLeg(a, b);
    } else {
        if (a.gradiated)
            writeGradiatedStraightLeg(a, b);
        else
            writeStraightLeg(a, b);
    }
}

void VueWriter::writeDocument(const PathDocument &document)
{
    const auto &list = document.vertexList();
    if (list.empty())
        throw Error(NoVerticesToExport);
    writeHeader(static_cast<int>(list.size()));
    if (list.size() == 1) {
        writeEmptyLine();
        m_leg = 0;
        writeSingleFrame(list[0]);
        return;
    }
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        m_leg = static_cast<int>(i) + 1;
        writeEmptyLine();
        writeLegComment(m_leg);
        writeLeg(list[i], list[i + 1]);
    }
}

void VueWriter::maybeFlush()
{
    if (m_device && m_out.size() >= FlushSize)
        flush();
}

void VueWriter::flush()
{
    if (!m_device || m_out.empty())
        return;
    const qint64 size = static_cast<qint64>(m_out.size());
    if (m_device->write(m_out.data(), size) != size) {
        if (const auto *file = qobject_cast<QFileDevice *>(m_device))
            throw Error::file(file->fileName(), file->errorString());
        throw Error(m_device->errorString());
    }
    m_out.clear();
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
    checkVueExport(document, options);
    if (path.isEmpty())
        throw Error("The VUE file name is empty");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error::file(path, file.errorString());
    // Without commit() the save file is discarded: an error leaves the old file as it was.
    VueWriter writer(options, &file);
    writer.writeDocument(document);
    writer.flush();
    if (!file.commit())
        throw Error::file(path, file.errorString());
}

} // namespace kinora
