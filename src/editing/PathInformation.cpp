/*
 * Measures a path and its legs and turns the results into the fixed-width texts of the information
 * dialog. The free functions compute distances, frame counts and seconds and format them, while
 * PathInfoModel stores the finished texts. Filling the model builds the leg lines and both
 * summaries, and selecting a line then reads two neighbouring vertices afresh for the panels.
 * Stored texts do not follow later edits or a changed rate until one of these two steps runs
 * again.
 */
#include "editing/PathInformation.h"

#include "common/Error.h"
#include "common/PortableMath.h"
#include "common/Strings.h"

#include <cmath>

namespace kinora {

namespace {

// Pads on the left with spaces. A text already as wide as the column is returned whole, so a large
// number widens the column instead of losing digits.
QString rightAligned(double value, int decimals, int width)
{
    const QString text = formatFixedQ(value, decimals);
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

} // namespace

double pointDistance(const PathVertex &a, const PathVertex &b)
{
    // Correctly rounded: the differences taken exactly, the root of their exact sum of squares.
    const double from[3] = {b.x, b.y, b.z};
    const double to[3] = {a.x, a.y, a.z};
    return portable::distance(from, to);
}

double totalDistance(const PathDocument &document)
{
    // Both overloads run through the same loop, so they add in the same order and round alike.
    VertexListSequence vertices(document.vertexList());
    return totalDistance(vertices);
}

double totalDistance(VertexSequence &vertices)
{
    double total = 0.0;
    forEachLeg(vertices,
               [&](std::int64_t, const PathVertex &a, const PathVertex &b, const PathVertex *) {
                   total += pointDistance(a, b);
               });
    return total;
}

std::vector<double> legLengths(const PathDocument &document)
{
    std::vector<double> lengths;
    const auto &list = document.vertexList();
    // Counting from 1 avoids size() - 1, which would wrap around for an empty list.
    for (std::size_t k = 1; k < list.size(); ++k)
        lengths.push_back(pointDistance(list[k - 1], list[k]));
    return lengths;
}

QString informationSummary(const PathDocument &document)
{
    return informationSummary(totalDistance(document), document.legCount());
}

QString informationSummary(double total, std::int64_t legs)
{
    return rightAligned(total, 5, 14) + QStringLiteral(" units traveled in ")
        + QString::number(legs) + QStringLiteral(" legs");
}

QString legLine(std::int64_t leg)
{
    return QStringLiteral("Leg Number ") + QString::number(leg);
}

LegValueTexts legValues(const PathVertex &a, const PathVertex &b)
{
    const auto text = [](double value) {
        return rightAligned(value, 4, 12);
    };
    // The order must match the captions in legValueLabel(). A yaw going from 350 to 10 shows 340,
    // not 20.
    return {text(std::fabs(b.x - a.x)),         text(std::fabs(b.y - a.y)),
            text(std::fabs(b.z - a.z)),         text(std::fabs(b.pitch - a.pitch)),
            text(std::fabs(b.yaw - a.yaw)),     text(std::fabs(b.roll - a.roll)),
            text(std::fabs(b.scale - a.scale)), text(pointDistance(a, b))};
}

QString legValueLabel(int index)
{
    static const std::array<QString, LegValueCount> labels {
        QStringLiteral("X Difference"),     QStringLiteral("Y Difference"),
        QStringLiteral("Z Difference"),     QStringLiteral("Pitch Difference"),
        QStringLiteral("Yaw Difference"),   QStringLiteral("Roll Difference"),
        QStringLiteral("Scale Difference"), QStringLiteral("Total Distance")};
    if (index < 0 || index >= LegValueCount)
        throw Error(ListIndexOutOfBounds);
    return labels[static_cast<std::size_t>(index)];
}

QString frameSummary(const PathDocument &document, const FrameRate &rate, FrameOptions options)
{
    // Counted by the sampler rather than summed from the steps, so the frame options take effect.
    const std::int64_t frames = FrameSampler(document.vertexList(), options).frameCount();
    return QString::number(frames) + QStringLiteral(" frames, ")
        + formatFixedQ(rate.seconds(frames), 2) + QStringLiteral(" seconds at ")
        + formatFixedQ(rate.framesPerSecond(), 2) + QStringLiteral(" fps");
}

namespace {

// Pads the whole number by hand, since rightAligned() formats a value with decimals.
LegTimingTexts legTimingOf(std::int64_t frames, const FrameRate &rate)
{
    const QString count = QString::number(frames);
    return {count.size() >= 12 ? count : QString(12 - count.size(), QLatin1Char(' ')) + count,
            rightAligned(rate.seconds(frames), 4, 12)};
}

} // namespace

LegTimingTexts legTiming(const PathDocument &document, int leg, const FrameRate &rate,
                         FrameOptions options)
{
    const std::int64_t frames = FrameSampler::legFrameCount(document.vertexList(), leg, options);
    return legTimingOf(frames, rate);
}

LegTimingTexts legTiming(const PathVertex &a, const PathVertex &b, const PathVertex *after,
                         const FrameRate &rate, FrameOptions options)
{
    // The vertex after b matters because a leg can leave its last frame to the leg that follows.
    return legTimingOf(legFramesWritten(a, b, after, options), rate);
}

QString legTimingLabel(int index)
{
    if (index == 0)
        return QStringLiteral("Frames");
    if (index == 1)
        return QStringLiteral("Seconds");
    throw Error(ListIndexOutOfBounds);
}

void PathInfoModel::showFor(const DocumentModel &model)
{
    // Must be set before infoPath(), which reads through this pointer.
    m_infoPath = &model;
    const PathDocument *document = infoPath();
    if (!document)
        return;
    m_lines.clear();
    m_selectedLine = -1;
    const int legs = document->legCount();
    m_lines.reserve(legs);
    for (int k = 1; k <= legs; ++k)
        m_lines.append(legLine(k));
    m_summary = informationSummary(*document);
    m_framesLine = frameSummary(*document, m_rate, m_frameOptions);

    // The selection made here fills the panels. A path without legs is skipped, as selectLeg(0)
    // would throw on an empty list.
    if (!m_visible) {
        m_visible = true;
        if (!m_lines.isEmpty())
            selectLeg(0);
    }
}

void PathInfoModel::selectLeg(int line)
{
    if (line < 0 || line >= m_lines.size())
        throw Error(ListIndexOutOfBounds);
    // Set before the leg is looked up, so the line stays selected even when its leg is gone.
    m_selectedLine = line;
    const PathDocument *document = infoPath();
    if (!document || line + 1 >= document->count()) {
        // The leg is gone: vertices were removed, or the document's window has closed.
        m_values = LegValueTexts();
        m_timing = LegTimingTexts();
        m_motion = LegMotionTexts();
        return;
    }
    m_values = legValues(document->vertex(line), document->vertex(line + 1));
    // Lines count from 0 and legs from 1. The check above keeps this leg number within the
    // document.
    m_timing = legTiming(*document, line + 1, m_rate, m_frameOptions);
    m_motion = legMotion(*document, line + 1, m_rate);
}

} // namespace kinora
