#pragma once

#include "view/Canvas.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QPen>
#include <QPoint>
#include <QRawFont>

#include <optional>
#include <vector>

class QPainter;

namespace kinora {

// The font file the surface's labels are drawn in, which comes with the program (in fonts/ beside
// it, or in share/kinora/fonts once installed on Linux).
inline constexpr const char *SurfaceFontFile = "LiberationMono-Bold.ttf";

// Colour reference (0x00BBGGRR) to QColor; the top byte is ignored.
QColor toQColor(std::uint32_t colour);

// A Canvas on an active QPainter, on a widget or a QImage. Antialiasing is switched off so that
// XOR and NOT-XOR pens restore the picture when a line is drawn twice. The pen state given here
// is applied to the painter lazily, before the next shape.
//
// Every shortcut below paints exactly the pixels QPainter would:
// - Single pixels are batched into one drawPoints per run of one colour, flushed before every
//   other drawing operation.
// - On a 32-bit QImage painted without transform or clip ("direct" mode), pixels, horizontal and
//   vertical lines of the 1-pixel copy pen, short lines of that pen lying wholly on the image,
//   and small ellipses of the copy pen are written straight into the image. An ellipse's pixels
//   come from a mask that QPainter itself drew once per size and pen (outline and fill told apart
//   by stand-in colours); a short line's from the pattern QPainter drew once for its offset.
// - Numbers are drawn as a glyph run of the font's digit glyphs, and measured by the sum of
//   their advances, skipping text layout.
class QPainterCanvas : public Canvas
{
public:
    explicit QPainterCanvas(QPainter &painter);
    ~QPainterCanvas() override;

    QPainterCanvas(const QPainterCanvas &) = delete;
    QPainterCanvas &operator=(const QPainterCanvas &) = delete;

    // The surface font: "Courier New", bold, 13-pixel characters, or a monospace fallback.
    static QFont surfaceFont();

    void setPenColour(std::uint32_t colour) override;
    void setPenWidth(int width) override;
    void setPenMode(PenMode mode) override;
    void setBrushColour(std::uint32_t colour) override;
    void setBrushStyle(BrushStyle style) override;
    void setFontColour(std::uint32_t colour) override;

    void moveTo(int x, int y) override;
    void lineTo(int x, int y) override;
    void ellipse(int left, int top, int right, int bottom) override;
    void rectangle(int left, int top, int right, int bottom) override;
    void roundRect(int left, int top, int right, int bottom, int cornerWidth,
                   int cornerHeight) override;
    void setPixel(int x, int y, std::uint32_t colour) override;
    void setPixels(const QPoint *points, int count, std::uint32_t colour) override;
    void textOut(int x, int y, const QString &text) override;
    int textWidth(const QString &text) override;
    int numberWidth(std::int64_t number) override;
    int textHeight() override;

    // Draws the pending pixels. Called by every drawing operation and the destructor.
    void flush();

private:
    enum class PenKind { None, Line, Point };
    // What was last set on the painter, so that only changes are passed on.
    struct Applied
    {
        PenKind pen = PenKind::None;
        std::uint32_t penColour = 0;
        int penWidth = 0;
        bool brushKnown = false;
        BrushStyle brushStyle = BrushStyle::Clear;
        std::uint32_t brushColour = 0;
        bool modeKnown = false;
        PenMode mode = PenMode::Copy;
    };
    struct MadePen
    {
        PenKind kind;
        std::uint32_t colour;
        int width;
        QPen pen;
    };
    static constexpr std::size_t MadePenLimit = 8;
    struct EllipseMask
    {
        int width, height, penWidth;
        bool filled;
        std::vector<QPoint> outline; // offsets from the box's top-left corner
        std::vector<QPoint> fill;
    };

    void preparePen();
    void prepareText();
    void applyPen(PenKind kind, std::uint32_t colour, int width);
    void applyMode(PenMode mode);
    static QPen makePen(std::uint32_t colour, int width);
    const EllipseMask &maskFor(int width, int height);
    void putPixel(int x, int y, QRgb rgb)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            reinterpret_cast<QRgb *>(m_bits + y * m_bytesPerLine)[x] = rgb;
    }
    bool drawDigits(int x, int y, const QString &text);
    // A short line of the 1-pixel copy pen from the current position, written into the image
    // from the pattern QPainter draws for it; false when it is not short or not wholly inside.
    bool drawMaskedLine(QPoint to);

    QPainter &m_painter;
    QFont m_font;
    QFontMetrics m_metrics;

    std::uint32_t m_penColour = 0;
    int m_penWidth = 1;
    PenMode m_penMode = PenMode::Copy;
    std::uint32_t m_brushColour = 0xFFFFFF;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    std::uint32_t m_fontColour = 0;
    Applied m_applied;
    QPoint m_position;

    // Direct pixel access when the device is a 32-bit image painted without transform or clip.
    uchar *m_bits = nullptr;
    qsizetype m_bytesPerLine = 0;
    int m_width = 0;
    int m_height = 0;

    std::vector<QPoint> m_points;
    std::uint32_t m_pointsColour = 0;

    std::vector<EllipseMask> m_masks;
    std::vector<MadePen> m_pens;

    // The digit glyphs of the surface font, for numbers.
    QRawFont m_rawFont;
    bool m_digitsUsable = false;
    quint32 m_digitGlyph[10] = {};
    double m_digitAdvance[10] = {};
    bool m_digitsEqual = false; // all ten advances alike
    int m_widthOfDigits[20] = {}; // the width of a number of n digits, when they are alike
    QGlyphRun m_run;
    QList<quint32> m_runGlyphs;
    QList<QPointF> m_runPositions;
};

} // namespace kinora
