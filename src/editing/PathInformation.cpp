#include "editing/PathInformation.h"

#include "common/Error.h"
#include "exchange/Strings.h"

#include <cmath>

namespace kinora {

namespace {

// Squares of components up to 2^500 stay far inside double's range, and those of components
// down to 2^-500 far from its subnormals.
constexpr double LargeComponent = 0x1p500;
constexpr double SmallComponent = 0x1p-500;
constexpr double ScaleDown = 0x1p-600;
constexpr double ScaleUp = 0x1p600;

double Length(double dx, double dy, double dz)
{
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

QString RightAligned(double value, int decimals, int width)
{
    const QString text = FormatFixedQ(value, decimals);
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

} // namespace

double PointDistance(const TVUEVertex &a, const TVUEVertex &b)
{
    const double dx = a.X - b.X;
    const double dy = a.Y - b.Y;
    const double dz = a.Z - b.Z;
    double largest = std::fabs(dx);
    if (std::fabs(dy) > largest)
        largest = std::fabs(dy);
    if (std::fabs(dz) > largest)
        largest = std::fabs(dz);

    if (largest > LargeComponent && std::isfinite(largest))
        return Length(dx * ScaleDown, dy * ScaleDown, dz * ScaleDown) * ScaleUp;
    if (largest < SmallComponent && largest > 0.0)
        return Length(dx * ScaleUp, dy * ScaleUp, dz * ScaleUp) * ScaleDown;
    return Length(dx, dy, dz);
}

double TotalDistance(const PathDocument &document)
{
    double total = 0.0;
    const auto &list = document.VertexList();
    for (std::size_t k = 1; k < list.size(); ++k)
        total += PointDistance(list[k - 1], list[k]);
    return total;
}

QString InformationSummary(const PathDocument &document)
{
    return RightAligned(TotalDistance(document), 5, 14) + QStringLiteral(" units traveled in ")
        + QString::number(document.LegCount()) + QStringLiteral(" legs");
}

QString LegLine(int leg)
{
    return QStringLiteral("Leg Number ") + QString::number(leg);
}

LegValueTexts LegValues(const TVUEVertex &a, const TVUEVertex &b)
{
    const auto text = [](double value) {
        return RightAligned(value, 4, 12);
    };
    return {text(std::fabs(b.X - a.X)),         text(std::fabs(b.Y - a.Y)),
            text(std::fabs(b.Z - a.Z)),         text(std::fabs(b.Pitch - a.Pitch)),
            text(std::fabs(b.Yaw - a.Yaw)),     text(std::fabs(b.Roll - a.Roll)),
            text(std::fabs(b.Scale - a.Scale)), text(PointDistance(a, b))};
}

QString LegValueLabel(int index)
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

void InformationModel::mnuVDInfoClick(const InfoPathSource &source)
{
    m_infoPath = source.Reference();
    const std::shared_ptr<const PathDocument> path = m_infoPath.lock();
    const PathDocument &document = *path;
    Lines.clear();
    SelectedLine = -1;
    const int legs = document.LegCount();
    Lines.reserve(legs);
    for (int k = 1; k <= legs; ++k)
        Lines.append(LegLine(k));
    Summary = InformationSummary(document);

    if (!Visible) {
        Visible = true;
        FormShow();
    }
}

void InformationModel::FormShow()
{
    if (!Lines.isEmpty())
        ListBox1Click(0);
}

void InformationModel::ListBox1Click(int index)
{
    if (index < 0 || index >= Lines.size())
        throw Error(ListIndexOutOfBounds);
    SelectedLine = index;
    const std::shared_ptr<const PathDocument> path = m_infoPath.lock();
    if (!path || index + 1 >= path->Count()) {
        // The leg is gone: vertices were removed, or the document's window has closed.
        Values = LegValueTexts();
        return;
    }
    Values = LegValues(path->Vertex(index), path->Vertex(index + 1));
}

} // namespace kinora
