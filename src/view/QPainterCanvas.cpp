#include "view/QPainterCanvas.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRect>

#include <algorithm>

namespace kinora {

QColor ToQColor(std::uint32_t colour)
{
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

namespace {

QPainter::CompositionMode CompositionFor(PenMode mode)
{
    switch (mode) {
    case PenMode::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor:
        return QPainter::RasterOp_NotSourceXorDestination;
    case PenMode::Copy:
        break;
    }
    return QPainter::CompositionMode_SourceOver;
}

QRgb ToQRgb(std::uint32_t colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

} // namespace

QFont QPainterCanvas::SurfaceFont()
{
    QFont font(QStringLiteral("Courier New"));
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier"),
                      QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    font.setBold(true);
    return font;
}

QPainterCanvas::QPainterCanvas(QPainter &painter)
    : m_painter(painter)
    , m_font(SurfaceFont())
    , m_metrics(m_font)
{
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setFont(m_font);
    m_painter.setBackgroundMode(Qt::TransparentMode);

    QPaintDevice *device = m_painter.device();
    if (device && device->devType() == QInternal::Image && m_painter.deviceTransform().isIdentity()
        && !m_painter.hasClipping()) {
        const auto *image = static_cast<const QImage *>(device);
        const QImage::Format f = image->format();
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32
            || f == QImage::Format_ARGB32_Premultiplied) {
            // The painter already owns the image's buffer; reading it through the const
            // accessor does not detach it.
            m_bits = const_cast<uchar *>(image->constBits());
            m_bytesPerLine = image->bytesPerLine();
            m_width = image->width();
            m_height = image->height();
        }
    }
}

QPainterCanvas::~QPainterCanvas()
{
    Flush();
}

void QPainterCanvas::SetPenColor(std::uint32_t colour)
{
    if (colour != m_penColour && m_state == PainterState::Pen)
        m_state = PainterState::Unknown;
    m_penColour = colour;
}

void QPainterCanvas::SetPenWidth(int width)
{
    width = std::clamp(width, 1, 64);
    if (width != m_penWidth && m_state == PainterState::Pen)
        m_state = PainterState::Unknown;
    m_penWidth = width;
}

void QPainterCanvas::SetPenMode(PenMode mode)
{
    if (mode != m_penMode && m_state == PainterState::Pen)
        m_state = PainterState::Unknown;
    m_penMode = mode;
}

void QPainterCanvas::SetBrushColor(std::uint32_t colour)
{
    if (colour != m_brushColour && m_state == PainterState::Pen)
        m_state = PainterState::Unknown;
    m_brushColour = colour;
}

void QPainterCanvas::SetBrushStyle(BrushStyle style)
{
    if (style != m_brushStyle && m_state == PainterState::Pen)
        m_state = PainterState::Unknown;
    m_brushStyle = style;
}

void QPainterCanvas::SetFontColor(std::uint32_t colour)
{
    if (colour != m_fontColour && m_state == PainterState::Text)
        m_state = PainterState::Unknown;
    m_fontColour = colour;
}

void QPainterCanvas::PreparePen()
{
    Flush();
    if (m_state == PainterState::Pen)
        return;
    QPen pen(ToQColor(m_penColour));
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(m_penWidth);
    pen.setCosmetic(m_penWidth == 1);
    // A flat cap leaves the end point of a line unpainted, as LineTo promises.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    if (m_brushStyle == BrushStyle::Solid)
        m_painter.setBrush(ToQColor(m_brushColour));
    else
        m_painter.setBrush(Qt::NoBrush);
    m_painter.setCompositionMode(CompositionFor(m_penMode));
    m_state = PainterState::Pen;
}

void QPainterCanvas::PrepareText()
{
    Flush();
    if (m_state == PainterState::Text)
        return;
    m_painter.setPen(ToQColor(m_fontColour));
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_state = PainterState::Text;
}

void QPainterCanvas::MoveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void QPainterCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    if (to != m_position) {
        PreparePen();
        m_painter.drawLine(m_position, to);
    }
    m_position = to;
}

void QPainterCanvas::Ellipse(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    PreparePen();
    // An aliased QPainter outline covers width + 1 pixels; the box's right and bottom edges
    // stay unpainted.
    m_painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QPainterCanvas::Rectangle(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    PreparePen();
    m_painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QPainterCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                               int cornerHeight)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    PreparePen();
    m_painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1),
                              cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
}

void QPainterCanvas::SetPixel(int x, int y, std::uint32_t colour)
{
    if (m_bits) {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        reinterpret_cast<QRgb *>(m_bits + y * m_bytesPerLine)[x] = ToQRgb(colour);
        return;
    }
    if (!m_points.empty() && colour != m_pointsColour)
        Flush();
    m_pointsColour = colour;
    m_points.emplace_back(x, y);
}

void QPainterCanvas::Flush()
{
    if (m_points.empty())
        return;
    m_painter.setPen(QPen(ToQColor(m_pointsColour), 1));
    m_painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    m_painter.drawPoints(m_points.data(), static_cast<int>(m_points.size()));
    m_points.clear();
    m_state = PainterState::Unknown;
}

void QPainterCanvas::TextOut(int x, int y, const QString &text)
{
    PrepareText();
    m_painter.drawText(QPoint(x, y + m_metrics.ascent()), text);
}

int QPainterCanvas::TextWidth(const QString &text)
{
    return m_metrics.horizontalAdvance(text);
}

int QPainterCanvas::TextHeight()
{
    return m_metrics.height();
}

} // namespace kinora
