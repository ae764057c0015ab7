#include "exchange/VueWriter.h"

#include "common/Error.h"
#include "document/LegGeometry.h"
#include "exchange/Strings.h"

#include <QFileDevice>
#include <QIODevice>
#include <QSaveFile>
#include <QTimeZone>

#include <cmath>

namespace kinora {

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;
constexpr std::size_t FlushSize = 1 << 20;

std::string LegName(int leg)
{
    return "Leg #" + std::to_string(leg);
}

bool HasLineBreak(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Throws when a value the script needs is not finite.
void CheckFinite(double value, const char *field, int vertex, int leg)
{
    if (std::isfinite(value))
        return;
    const std::string what = std::string("the ") + field + " of vertex " + std::to_string(vertex)
        + " is not a finite number";
    if (leg == 0)
        throw Error("The vertex cannot be exported: " + what);
    throw Error(LegName(leg) + " cannot be exported: " + what);
}

void CheckPosition(const TVUEVertex &v, int vertex, int leg)
{
    CheckFinite(v.X, "X", vertex, leg);
    CheckFinite(v.Y, "Y", vertex, leg);
    CheckFinite(v.Z, "Z", vertex, leg);
}

void CheckOrientation(const TVUEVertex &v, int vertex, int leg)
{
    CheckFinite(v.Pitch, "Pitch", vertex, leg);
    CheckFinite(v.Yaw, "Yaw", vertex, leg);
    CheckFinite(v.Roll, "Roll", vertex, leg);
    CheckFinite(v.Scale, "Scale", vertex, leg);
}

void CheckHandle(const TVUEVertex &v, int vertex, int leg)
{
    CheckFinite(v.Yaw, "Yaw", vertex, leg);
    CheckFinite(v.BezierMagnitude, "BezierMagnitude", vertex, leg);
}

// The long time format without its time-zone fields ("t" outside quotes).
QString TimeFormatWithoutZone(const QLocale &locale)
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

QString VUEFileName(const QString &fileName)
{
    return fileName.left(std::max<qsizetype>(0, fileName.size() - 3)) + QStringLiteral("VUE");
}

std::array<double, 9> TransformMatrix(double pitch, double yaw, double roll, double scale)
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

double TransformElement(int k, double pitch, double yaw, double roll, double scale)
{
    if (k < 1 || k > 9)
        throw Error(ListIndexOutOfBounds);
    return TransformMatrix(pitch, yaw, roll, scale)[static_cast<std::size_t>(k - 1)];
}

std::string FormatVUENumber(double value, int decimals)
{
    return FormatFixed(value, decimals);
}

QDateTime VueWritingMoment()
{
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return QDateTime::currentDateTime();
    bool ok = false;
    const qint64 seconds = epoch.trimmed().toLongLong(&ok);
    const QDateTime moment = QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    if (!ok || !moment.isValid())
        throw Error("SOURCE_DATE_EPOCH is not a whole number of seconds: '" + epoch.toStdString()
                    + "'");
    return moment;
}

QString VUEGeneratedOn(const QDateTime &moment, const QLocale &locale)
{
    return locale.toString(moment.date(), QLocale::ShortFormat) + QStringLiteral(" at ")
        + locale.toString(moment.time(), TimeFormatWithoutZone(locale));
}

void CheckVUEExport(const PathDocument &document, const VueExportOptions &options)
{
    if (document.IsEmpty())
        throw Error(NoVerticesToExport);
    if (options.Decimals < 0 || options.Decimals > 20)
        throw Error("The number of decimals must be from 0 to 20, not "
                    + std::to_string(options.Decimals));
    if (HasLineBreak(options.ObjectName))
        throw Error("The 3DO name must not contain a line break");
    if (HasLineBreak(options.Author))
        throw Error("The author must not contain a line break");
    if (HasLineBreak(options.EMail))
        throw Error("The e-mail address must not contain a line break");

    const auto &list = document.VertexList();
    if (list.size() == 1) {
        CheckPosition(list[0], 1, 0);
        CheckOrientation(list[0], 1, 0);
        return;
    }
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        const int leg = static_cast<int>(i) + 1;
        const TVUEVertex &a = list[i];
        const TVUEVertex &b = list[i + 1];
        if (a.Steps == 0)
            throw Error(LegName(leg) + " cannot be exported: its first vertex (vertex "
                        + std::to_string(leg) + ") has 0 steps");
        if (a.Steps < 0)
            continue; // only the leg's comment is written
        CheckPosition(a, leg, leg);
        CheckPosition(b, leg + 1, leg);
        CheckOrientation(a, leg, leg);
        if (a.Gradiated)
            CheckOrientation(b, leg + 1, leg);
        if (a.IsBezier) {
            CheckHandle(a, leg, leg);
            CheckHandle(b, leg + 1, leg);
        }
    }
}

VueWriter::VueWriter(const VueExportOptions &options, QIODevice *device)
    : m_options(options)
    , m_device(device)
{
    m_options.Decimals = std::clamp(m_options.Decimals, 0, 20);
    m_lineStart = "transform \"" + m_options.ObjectName.toLocal8Bit().toStdString() + "\"";
    m_out.reserve(device ? FlushSize + 4096 : 4096);
}

void VueWriter::AppendLine(std::string_view text)
{
    m_out.append(text);
    m_out.append("\r\n", 2);
}

void VueWriter::WriteHeader(int vertexCount)
{
    QDateTime moment
        = m_options.WrittenAt.isValid() ? m_options.WrittenAt : QDateTime::currentDateTime();
    AppendLine("vue 1");
    AppendLine("/" + std::string(49, '*'));
    AppendLine("  Generated by Kinora Version 3.0");
    AppendLine("  A Dark Forces motion path, sampled frame by frame");
    AppendLine("");
    AppendLine("  Generated on "
               + VUEGeneratedOn(moment, m_options.Locale).toLocal8Bit().toStdString());
    AppendLine("  Contains " + std::to_string(vertexCount) + " vertices, or "
               + std::to_string(vertexCount - 1) + " legs");
    AppendLine("");
    AppendLine("  Author: " + m_options.Author.toLocal8Bit().toStdString());
    AppendLine("  E-Mail: " + m_options.EMail.toLocal8Bit().toStdString());
    AppendLine(std::string(49, '*') + "/");
    AppendLine("");
    MaybeFlush();
}

void VueWriter::WriteEmptyLine()
{
    AppendLine("");
}

void VueWriter::WriteLegComment(int leg)
{
    AppendLine("/*  Leg #" + std::to_string(leg) + "  */");
}

void VueWriter::AppendNumber(std::string &out, double value) const
{
    if (!std::isfinite(value)) {
        const std::string what = "a frame value is not a finite number";
        throw Error(m_leg == 0 ? "The vertex cannot be exported: " + what
                               : LegName(m_leg) + " cannot be exported: " + what);
    }
    out += ' ';
    AppendFormatFixed(out, value, m_options.Decimals);
}

void VueWriter::AppendMatrix(std::string &out, double pitch, double yaw, double roll,
                             double scale) const
{
    for (const double m : TransformMatrix(pitch, yaw, roll, scale))
        AppendNumber(out, m);
}

void VueWriter::SetFrameText(const TVUEVertex &a)
{
    m_frameText = m_lineStart;
    AppendMatrix(m_frameText, a.Pitch, a.Yaw, a.Roll, a.Scale);
}

void VueWriter::AppendPosition(double x, double z, double y)
{
    AppendNumber(m_out, x);
    AppendNumber(m_out, z);
    AppendNumber(m_out, y);
    m_out.append("\r\n", 2);
    MaybeFlush();
}

void VueWriter::WriteTransformLine(double pitch, double yaw, double roll, double scale, double x,
                                   double z, double y)
{
    m_out += m_lineStart;
    AppendMatrix(m_out, pitch, yaw, roll, scale);
    AppendPosition(x, z, y);
}

void VueWriter::WriteSingleFrame(const TVUEVertex &a)
{
    WriteTransformLine(a.Pitch, a.Yaw, a.Roll, a.Scale, a.X, a.Z, a.Y);
}

void VueWriter::WriteStraightLeg(const TVUEVertex &a, const TVUEVertex &b)
{
    const int n = a.Steps;
    if (n < 0)
        return;
    const LegStep x(a.X, b.X, n), y(a.Y, b.Y, n), z(a.Z, b.Z, n);
    // The orientation stays that of A: its matrix text is the same on every frame.
    SetFrameText(a);
    for (int c = 0; c <= n; ++c) {
        m_out += m_frameText;
        AppendPosition(x.at(c), z.at(c), y.at(c));
        if (c == n)
            break;
    }
}

void VueWriter::WriteGradiatedStraightLeg(const TVUEVertex &a, const TVUEVertex &b)
{
    const int n = a.Steps;
    if (n < 0)
        return;
    const LegStep x(a.X, b.X, n), y(a.Y, b.Y, n), z(a.Z, b.Z, n);
    const LegStep pitch(a.Pitch, b.Pitch, n), yaw(a.Yaw, b.Yaw, n), roll(a.Roll, b.Roll, n),
        scale(a.Scale, b.Scale, n);
    for (int c = 0; c <= n; ++c) {
        WriteTransformLine(pitch.at(c), yaw.at(c), roll.at(c), scale.at(c), x.at(c), z.at(c),
                           y.at(c));
        if (c == n)
            break;
    }
}

void VueWriter::WriteBezierLeg(const TVUEVertex &a, const TVUEVertex &b)
{
    const int n = a.Steps;
    if (n < 0)
        return;
    const LegStep y(a.Y, b.Y, n);
    const BezierControlPoints cp = BezierLegControlPoints(a, b);
    BezierParameter t(n);
    SetFrameText(a);
    for (int c = 0; c <= n; ++c) {
        const WorldPoint p = BezierPointAt(cp, t.t());
        m_out += m_frameText;
        AppendPosition(p.X, p.Z, y.at(c));
        t.advance();
        if (c == n)
            break;
    }
}

void VueWriter::WriteGradiatedBezierLeg(const TVUEVertex &a, const TVUEVertex &b)
{
    const int n = a.Steps;
    if (n < 0)
        return;
    const LegStep y(a.Y, b.Y, n);
    const LegStep pitch(a.Pitch, b.Pitch, n), yaw(a.Yaw, b.Yaw, n), roll(a.Roll, b.Roll, n),
        scale(a.Scale, b.Scale, n);
    const BezierControlPoints cp = BezierLegControlPoints(a, b);
    BezierParameter t(n);
    for (int c = 0; c <= n; ++c) {
        const WorldPoint p = BezierPointAt(cp, t.t());
        WriteTransformLine(pitch.at(c), yaw.at(c), roll.at(c), scale.at(c), p.X, p.Z, y.at(c));
        t.advance();
        if (c == n)
            break;
    }
}

void VueWriter::WriteLeg(const TVUEVertex &a, const TVUEVertex &b)
{
    if (a.IsBezier) {
        if (a.Gradiated)
            WriteGradiatedBezierLeg(a, b);
        else
            WriteBezierLeg(a, b);
    } else {
        if (a.Gradiated)
            WriteGradiatedStraightLeg(a, b);
        else
            WriteStraightLeg(a, b);
    }
}

void VueWriter::WriteDocument(const PathDocument &document)
{
    const auto &list = document.VertexList();
    if (list.empty())
        throw Error(NoVerticesToExport);
    WriteHeader(static_cast<int>(list.size()));
    if (list.size() == 1) {
        WriteEmptyLine();
        m_leg = 0;
        WriteSingleFrame(list[0]);
        return;
    }
    for (std::size_t i = 0; i + 1 < list.size(); ++i) {
        m_leg = static_cast<int>(i) + 1;
        WriteEmptyLine();
        WriteLegComment(m_leg);
        WriteLeg(list[i], list[i + 1]);
    }
}

void VueWriter::MaybeFlush()
{
    if (m_device && m_out.size() >= FlushSize)
        Flush();
}

void VueWriter::Flush()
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

std::string VUEScriptText(const PathDocument &document, const VueExportOptions &options)
{
    CheckVUEExport(document, options);
    VueWriter writer(options);
    writer.WriteDocument(document);
    return writer.Text();
}

void WriteVUEFile(const PathDocument &document, const QString &path,
                  const VueExportOptions &options)
{
    CheckVUEExport(document, options);
    if (path.isEmpty())
        throw Error("The VUE file name is empty");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error::file(path, file.errorString());
    // Without commit() the save file is discarded: an error leaves the old file as it was.
    VueWriter writer(options, &file);
    writer.WriteDocument(document);
    writer.Flush();
    if (!file.commit())
        throw Error::file(path, file.errorString());
}

} // namespace kinora
