#pragma once

#include "view/Canvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>

#include <optional>
#include <vector>

class QPainter;

namespace kinora {

// Colour reference (0x00BBGGRR) to QColor; the top byte is ignored.
QColor ToQColor(std::uint32_t colour);

// A Canvas on an active QPainter, on a widget or a QImage. Antialiasing is switched off so that
// XOR and NOT-XOR pens restore the picture when a line is drawn twice. Single pixels are batched
// (or, on a 32-bit QImage without transform or clip, written straight into it); the batch is
// flushed before every other drawing operation, so the picture is the same as drawing one pixel
// at a time. The pen state given here is applied to the painter lazily, before the next shape.
class QPainterCanvas : public Canvas
{
public:
    explicit QPainterCanvas(QPainter &painter);
    ~QPainterCanvas() override;

    QPainterCanvas(const QPainterCanvas &) = delete;
    QPainterCanvas &operator=(const QPainterCanvas &) = delete;

    // The surface font: "Courier New", bold, 13-pixel characters, or a monospace fallback.
    static QFont SurfaceFont();

    void SetPenColor(std::uint32_t colour) override;
    void SetPenWidth(int width) override;
    void SetPenMode(PenMode mode) override;
    void SetBrushColor(std::uint32_t colour) override;
    void SetBrushStyle(BrushStyle style) override;
    void SetFontColor(std::uint32_t colour) override;

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Ellipse(int left, int top, int right, int bottom) override;
    void Rectangle(int left, int top, int right, int bottom) override;
    void RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                   int cornerHeight) override;
    void SetPixel(int x, int y, std::uint32_t colour) override;
    void TextOut(int x, int y, const QString &text) override;
    int TextWidth(const QString &text) override;
    int TextHeight() override;

    // Draws the pending pixels. Called by every drawing operation and the destructor.
    void Flush();

private:
    enum class PainterState { Unknown, Pen, Text };
    void PreparePen();
    void PrepareText();

    QPainter &m_painter;
    QFont m_font;
    QFontMetrics m_metrics;

    std::uint32_t m_penColour = 0;
    int m_penWidth = 1;
    PenMode m_penMode = PenMode::Copy;
    std::uint32_t m_brushColour = 0xFFFFFF;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    std::uint32_t m_fontColour = 0;
    PainterState m_state = PainterState::Unknown;
    QPoint m_position;

    // Direct pixel access when the device is a 32-bit image painted without transform or clip.
    uchar *m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    int m_width = 0;
    int m_height = 0;

    std::vector<QPoint> m_points;
    std::uint32_t m_pointsColour = 0;
};

} // namespace kinora
