#include "view/QPainterCanvas.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QRect>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kinora {

// Red sits in the lowest byte: 0x112233 gives red 0x33, green 0x22 and blue 0x11.
QColor toQColor(std::uint32_t colour)
{
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

namespace {

// In both XOR modes, painting the same mark a second time brings back the colours underneath.
QPainter::CompositionMode compositionFor(PenMode mode)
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

// Uses the same byte order as toQColor(). qRgb() sets alpha to 255, so the value can be stored
// unchanged in all three image formats the constructor accepts, premultiplied included.
QRgb toQRgb(std::uint32_t colour)
{
    return qRgb(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// The face the labels are drawn in comes with the program, so that a picture is the same on
// every system whatever fonts it has (and Qt's offscreen platform on Windows has none of its
// own): fonts/ beside the program (in the build and on Windows), share/kinora/fonts once
// installed on Linux.
void addShippedFont()
{
    static const bool added = [] {
        const QString folder = QCoreApplication::applicationDirPath();
        const QStringList folders {folder + QStringLiteral("/fonts"),
                                   folder + QStringLiteral("/../share/kinora/fonts"),
                                   folder + QStringLiteral("/../../share/kinora/fonts")};
        for (const QString &fonts : folders) {
            const QString file = fonts + QLatin1Char('/') + QLatin1String(SurfaceFontFile);
            if (QFile::exists(file) && QFontDatabase::addApplicationFont(file) >= 0)
                return true;
        }
        return false;
    }();
    Q_UNUSED(added);
}

} // namespace

QFont QPainterCanvas::surfaceFont()
{
    addShippedFont();
    QFont font(QStringLiteral("Courier New"));
    // The shipped face first: a Courier New of the system would draw other glyphs.
    font.setFamilies({QStringLiteral("Liberation Mono"), QStringLiteral("Courier New"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier"),
                      QStringLiteral("monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPixelSize(13);
    font.setBold(true);
    // Glyphs of one bit, hinted fully: FreeType then draws them pixel for pixel alike on every
    // system, whatever its smoothing settings (grey or ClearType, gamma), like the lines the
    // surface draws without antialiasing.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPainterCanvas::QPainterCanvas(QPainter &painter)
    : m_painter(painter)
    , m_font(surfaceFont())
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

    m_rawFont = QRawFont::fromFont(m_font);
    if (m_rawFont.isValid()) {
        const QList<quint32> glyphs = m_rawFont.glyphIndexesForString(QStringLiteral("0123456789"));
        if (glyphs.size() == 10 && !glyphs.contains(0u)) {
            const QList<QPointF> advances = m_rawFont.advancesForGlyphIndexes(glyphs);
            m_digitsUsable = advances.size() == 10;
            for (int i = 0; i < 10 && m_digitsUsable; ++i) {
                m_digitGlyph[i] = glyphs[i];
                m_digitAdvance[i] = advances[i].x();
            }
            m_run.setRawFont(m_rawFont);
            m_digitsEqual = m_digitsUsable
                && std::all_of(std::begin(m_digitAdvance), std::end(m_digitAdvance),
                               [&](double a) { return a == m_digitAdvance[0]; });
            // The running sum of equal advances, rounded as textWidth() rounds it.
            double width = 0.0;
            for (int n = 1; n < static_cast<int>(std::size(m_widthOfDigits)); ++n) {
                width += m_digitAdvance[0];
                m_widthOfDigits[n] = static_cast<int>(std::floor(width + 0.5));
            }
        }
    }
}

QPainterCanvas::~QPainterCanvas()
{
    // Pixels still queued would otherwise be lost, so the painter must still be active when the
    // canvas is destroyed.
    flush();
}

void QPainterCanvas::setPenColour(std::uint32_t colour)
{
    m_penColour = colour;
}

void QPainterCanvas::setPenWidth(int width)
{
    // Zero and negative widths become 1, and anything above 64 becomes 64.
    m_penWidth = std::clamp(width, 1, 64);
}

void QPainterCanvas::setPenMode(PenMode mode)
{
    m_penMode = mode;
}

void QPainterCanvas::setBrushColour(std::uint32_t colour)
{
    m_brushColour = colour;
}

void QPainterCanvas::setBrushStyle(BrushStyle style)
{
    m_brushStyle = style;
}

void QPainterCanvas::setFontColour(std::uint32_t colour)
{
    m_fontColour = colour;
}

QPen QPainterCanvas::makePen(std::uint32_t colour, int width)
{
    QPen pen(toQColor(colour));
    pen.setStyle(Qt::SolidLine);
    pen.setWidth(width);
    // A cosmetic pen stays one pixel wide whatever scale the painter has.
    pen.setCosmetic(width == 1);
    // A flat cap leaves the end point of a line unpainted, as LineTo promises.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// Sets a pen on the painter unless it is already there, taking it from m_pens if it was made
// before. The kind is part of the key because a point pen and a line pen of the same colour and
// width differ in their caps.
void QPainterCanvas::applyPen(PenKind kind, std::uint32_t colour, int width)
{
    if (m_applied.pen == kind && m_applied.penColour == colour && m_applied.penWidth == width)
        return;
    // A level's walls switch between two pens line by line: the pens are made once.
    const auto made = std::find_if(m_pens.begin(), m_pens.end(), [&](const MadePen &p) {
        return p.kind == kind && p.colour == colour && p.width == width;
    });
    if (made != m_pens.end()) {
        m_painter.setPen(made->pen);
    } else {
        // Points keep QPen's default square cap instead of the flat one from makePen().
        QPen pen = kind == PenKind::Point ? QPen(toQColor(colour), 1) : makePen(colour, width);
        m_painter.setPen(pen);
        // At the limit the pen made earliest goes, however recently it was used.
        if (m_pens.size() >= MadePenLimit)
            m_pens.erase(m_pens.begin());
        m_pens.push_back({kind, colour, width, std::move(pen)});
    }
    m_applied.pen = kind;
    m_applied.penColour = colour;
    m_applied.penWidth = width;
}

void QPainterCanvas::applyMode(PenMode mode)
{
    // Until the first call the painter may hold some other mode, so modeKnown forces that call
    // through.
    if (m_applied.modeKnown && m_applied.mode == mode)
        return;
    m_painter.setCompositionMode(compositionFor(mode));
    m_applied.modeKnown = true;
    m_applied.mode = mode;
}

void QPainterCanvas::preparePen()
{
    // Must come first: flush() puts its own point pen and Copy mode on the painter, which would
    // replace the ones set below.
    flush();
    applyPen(PenKind::Line, m_penColour, m_penWidth);
    // The colour counts only for a solid brush; changing it while the brush is off causes no
    // painter call.
    if (!m_applied.brushKnown || m_applied.brushStyle != m_brushStyle
        || (m_brushStyle == BrushStyle::Solid && m_applied.brushColour != m_brushColour)) {
        if (m_brushStyle == BrushStyle::Solid)
            m_painter.setBrush(toQColor(m_brushColour));
        else
            m_painter.setBrush(Qt::NoBrush);
        m_applied.brushKnown = true;
        m_applied.brushStyle = m_brushStyle;
        m_applied.brushColour = m_brushColour;
    }
    applyMode(m_penMode);
}

void QPainterCanvas::prepareText()
{
    flush();
    // QPainter draws text in the pen's colour, so the font colour goes in as a pen. Text is
    // painted in Copy mode whatever m_penMode says, and the next preparePen() restores the drawing
    // pen and mode.
    applyPen(PenKind::Line, m_fontColour, 1);
    applyMode(PenMode::Copy);
}

void QPainterCanvas::moveTo(int x, int y)
{
    m_position = QPoint(x, y);
}

void QPainterCanvas::lineTo(int x, int y)
{
    const QPoint to(x, y);
    if (to == m_position)
        return;
    if (m_bits && m_penMode == PenMode::Copy && m_penWidth == 1
        && (x == m_position.x() || y == m_position.y())) {
        // QPainter paints an axis-parallel line of this pen from its smaller end up to, not
        // including, its larger end, whichever way it runs.
        const QRgb rgb = toQRgb(m_penColour);
        if (y == m_position.y()) {
            if (y >= 0 && y < m_height) {
                const int from = std::clamp(std::min(x, m_position.x()), 0, m_width);
                const int upto = std::clamp(std::max(x, m_position.x()), 0, m_width);
                QRgb *row = reinterpret_cast<QRgb *>(m_bits + y * m_bytesPerLine);
                std::fill(row + from, row + upto, rgb);
            }
        } else if (x >= 0 && x < m_width) {
            const int from = std::clamp(std::min(y, m_position.y()), 0, m_height);
            const int upto = std::clamp(std::max(y, m_position.y()), 0, m_height);
            for (int row = from; row < upto; ++row)
                reinterpret_cast<QRgb *>(m_bits + row * m_bytesPerLine)[x] = rgb;
        }
        m_position = to;
        return;
    }
    if (m_bits && m_penMode == PenMode::Copy && m_penWidth == 1 && drawMaskedLine(to)) {
        m_position = to;
        return;
    }
    preparePen();
    m_painter.drawLine(m_position, to);
    m_position = to;
}

namespace {

// The pixels QPainter sets for a line of the 1-pixel cosmetic pen from (0, 0) to (dx, dy), for
// every |dx|, |dy| <= LineMaskReach, found by letting it draw each line once (on first use, per
// thread). A line drawn on its own is the same pattern wherever it starts, as long as no clip
// cuts it.
constexpr int LineMaskReach = 48;
constexpr int LineMaskSide = 2 * LineMaskReach + 1;

class LineMasks
{
public:
    // The offsets from the line's start that it sets.
    const std::vector<QPoint> &mask(int dx, int dy)
    {
        const int row = dy + LineMaskReach;
        const int column = dx + LineMaskReach;
        Entry &entry = m_entries[static_cast<std::size_t>(row) * LineMaskSide
                                 + static_cast<std::size_t>(column)];
        if (!entry.made) {
            entry.points = trace(dx, dy);
            entry.made = true;
        }
        return entry.points;
    }

private:
    struct Entry
    {
        bool made = false;
        std::vector<QPoint> points;
    };

    std::vector<QPoint> trace(int dx, int dy)
    {
        constexpr int origin = LineMaskReach + 2;
        constexpr int side = 2 * origin + 1;
        if (m_scratch.isNull())
            m_scratch = QImage(side, side, QImage::Format_RGB32);
        const QRgb none = qRgb(0, 0, 0);
        m_scratch.fill(none);
        {
            QPainter painter(&m_scratch);
            painter.setRenderHint(QPainter::Antialiasing, false);
            QPen pen(QColor(255, 255, 255));
            pen.setWidth(1);
            pen.setCosmetic(true);
            pen.setCapStyle(Qt::FlatCap);
            pen.setJoinStyle(Qt::MiterJoin);
            painter.setPen(pen);
            painter.drawLine(QPoint(origin, origin), QPoint(origin + dx, origin + dy));
        }
        std::vector<QPoint> points;
        for (int y = 0; y < side; ++y) {
            const auto *row = reinterpret_cast<const QRgb *>(m_scratch.constScanLine(y));
            for (int x = 0; x < side; ++x)
                if (row[x] != none)
                    points.emplace_back(x - origin, y - origin);
        }
        return points;
    }

    std::vector<Entry> m_entries
        = std::vector<Entry>(static_cast<std::size_t>(LineMaskSide) * LineMaskSide);
    QImage m_scratch;
};

} // namespace

bool QPainterCanvas::drawMaskedLine(QPoint to)
{
    const int dx = to.x() - m_position.x();
    const int dy = to.y() - m_position.y();
    if (dx < -LineMaskReach || dx > LineMaskReach || dy < -LineMaskReach || dy > LineMaskReach)
        return false;
    // Wholly on the image: the painter clips nothing.
    const auto inside = [this](QPoint p) {
        return p.x() >= 0 && p.y() >= 0 && p.x() < m_width && p.y() < m_height;
    };
    if (!inside(m_position) || !inside(to))
        return false;
    thread_local LineMasks masks;
    const QRgb rgb = toQRgb(m_penColour);
    for (const QPoint &p : masks.mask(dx, dy))
        putPixel(m_position.x() + p.x(), m_position.y() + p.y(), rgb);
    return true;
}

void QPainterCanvas::ellipse(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    constexpr int maskedSize = 64;
    // Small ellipses in Copy mode are stamped from a cached mask. The fill goes down first and the
    // outline over it, as QPainter would paint them.
    if (m_bits && m_penMode == PenMode::Copy && right - left <= maskedSize
        && bottom - top <= maskedSize) {
        const EllipseMask &mask = maskFor(right - left, bottom - top);
        const QRgb brush = toQRgb(m_brushColour);
        for (const QPoint &p : mask.fill)
            putPixel(left + p.x(), top + p.y(), brush);
        const QRgb pen = toQRgb(m_penColour);
        for (const QPoint &p : mask.outline)
            putPixel(left + p.x(), top + p.y(), pen);
        return;
    }
    preparePen();
    // An aliased QPainter outline covers width + 1 pixels; the box's right and bottom edges
    // stay unpainted.
    m_painter.drawEllipse(QRect(left, top, right - left - 1, bottom - top - 1));
}

// Finds or makes the pixel pattern of an ellipse. Colours are not part of the key, since a mask
// holds only positions and ellipse() supplies the current colours; size, pen width and whether it
// is filled change the pattern and so must match.
const QPainterCanvas::EllipseMask &QPainterCanvas::maskFor(int width, int height)
{
    const bool filled = m_brushStyle == BrushStyle::Solid;
    for (const EllipseMask &m : m_masks)
        if (m.width == width && m.height == height && m.penWidth == m_penWidth
            && m.filled == filled)
            return m;

    // Let QPainter draw the ellipse once with stand-in colours and keep which pixels it set.
    const int pad = m_penWidth + 2;
    QImage image(width + 2 * pad, height + 2 * pad, QImage::Format_RGB32);
    const QRgb none = qRgb(0, 0, 0);
    const QRgb outline = qRgb(255, 0, 0);
    const QRgb fill = qRgb(0, 0, 255);
    image.fill(none);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        QPen pen = makePen(0x0000FF, m_penWidth); // red: the outline stand-in
        painter.setPen(pen);
        painter.setBrush(filled ? QBrush(QColor::fromRgb(fill)) : QBrush(Qt::NoBrush));
        painter.drawEllipse(QRect(pad, pad, width - 1, height - 1));
    }
    EllipseMask mask {width, height, m_penWidth, filled, {}, {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Without antialiasing each pixel has exactly one of the three colours, so an exact
            // comparison sorts them. Subtracting pad makes the offsets relative to the box's top
            // left corner; those under a wide outline can be negative.
            const QRgb p = image.pixel(x, y);
            if (p == outline)
                mask.outline.emplace_back(x - pad, y - pad);
            else if (p == fill)
                mask.fill.emplace_back(x - pad, y - pad);
        }
    m_masks.push_back(std::move(mask));
    return m_masks.back();
}

void QPainterCanvas::rectangle(int left, int top, int right, int bottom)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    preparePen();
    // With a one-pixel pen, left 10 and right 20 give a QRect of width 9, whose outline covers
    // columns 10 to 19.
    m_painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
}

void QPainterCanvas::roundRect(int left, int top, int right, int bottom, int cornerWidth,
                               int cornerHeight)
{
    if (right - left < 1 || bottom - top < 1)
        return;
    // The corner sizes are full widths and heights, while QPainter takes radii, hence the halving:
    // a corner width of 8 becomes a radius of 4 pixels.
    preparePen();
    m_painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1),
                              cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
}

// Sets a pixel at once in the buffer, or queues it for the painter. The pen's mode plays no part
// on either route.
void QPainterCanvas::setPixel(int x, int y, std::uint32_t colour)
{
    if (m_bits) {
        putPixel(x, y, toQRgb(colour));
        return;
    }
    // A batch has one colour, so a change of colour sends off the queued points first.
    if (!m_points.empty() && colour != m_pointsColour)
        flush();
    m_pointsColour = colour;
    m_points.emplace_back(x, y);
}

void QPainterCanvas::setPixels(const QPoint *points, int count, std::uint32_t colour)
{
    if (!m_bits) {
        // Points of one call share a colour, so they join the queue without a flush between them
        // and reach the painter in one drawPoints() call.
        for (int i = 0; i < count; ++i)
            setPixel(points[i].x(), points[i].y(), colour);
        return;
    }
    const QRgb rgb = toQRgb(colour);
    for (int i = 0; i < count; ++i)
        putPixel(points[i].x(), points[i].y(), rgb);
}

// Paints the queued pixels in one call. It leaves the point pen and Copy mode on the painter, and
// m_applied records both, so the next prepare call knows what to set again.
void QPainterCanvas::flush()
{
    if (m_points.empty())
        return;
    const std::uint32_t colour = m_pointsColour;
    std::vector<QPoint> points;
    points.swap(m_points); // ApplyPen must not see them again
    applyPen(PenKind::Point, colour, 1);
    applyMode(PenMode::Copy);
    m_painter.drawPoints(points.data(), static_cast<int>(points.size()));
    points.clear();
    m_points.swap(points); // keep the storage
}

void QPainterCanvas::textOut(int x, int y, const QString &text)
{
    prepareText();
    // Here y is the top of the text, but QPainter expects the baseline, so the ascent is added.
    // drawDigits() does the same for its glyphs.
    if (!drawDigits(x, y, text))
        m_painter.drawText(QPoint(x, y + m_metrics.ascent()), text);
}

// Paints a text made up of digits alone without laying it out. Returning false means nothing was
// painted, so textOut() can draw the whole text itself: in "12a" the letter is met before
// drawGlyphRun() is reached.
bool QPainterCanvas::drawDigits(int x, int y, const QString &text)
{
    if (!m_digitsUsable || text.isEmpty())
        return false;
    m_runGlyphs.clear();
    m_runPositions.clear();
    // The advances are multiples of 1/64 pixel, so the running sum is exact, as in the layout.
    double pen = x;
    const double baseline = y + m_metrics.ascent();
    for (const QChar ch : text) {
        const int digit = ch.unicode() - u'0';
        if (digit < 0 || digit > 9)
            return false;
        m_runGlyphs.push_back(m_digitGlyph[digit]);
        m_runPositions.push_back(QPointF(pen, baseline));
        pen += m_digitAdvance[digit];
    }
    m_run.setGlyphIndexes(m_runGlyphs);
    m_run.setPositions(m_runPositions);
    // The positions already hold surface coordinates, hence the origin of zero.
    m_painter.drawGlyphRun(QPointF(0, 0), m_run);
    return true;
}

int QPainterCanvas::textWidth(const QString &text)
{
    // A number's width is the sum of its digits' advances, as the text layout finds it: the
    // advances are multiples of 1/64 pixel, so the sum is exact, and it is rounded as the layout
    // rounds its width. Laying the text out would cost more than drawing the number.
    if (m_digitsUsable && !text.isEmpty()) {
        double width = 0.0;
        bool digits = true;
        for (const QChar ch : text) {
            const int digit = ch.unicode() - u'0';
            // One other character, such as a minus sign, discards the sum and leaves the whole
            // text to m_metrics, just as drawDigits() leaves it to drawText().
            if (digit < 0 || digit > 9) {
                digits = false;
                break;
            }
            width += m_digitAdvance[digit];
        }
        // Three digits with an advance of 7.8125 sum to 23.4375 and give 23.
        if (digits)
            return static_cast<int>(std::floor(width + 0.5));
    }
    return m_metrics.horizontalAdvance(text);
}

int QPainterCanvas::numberWidth(std::int64_t number)
{
    if (!m_digitsUsable || number < 0)
        return Canvas::numberWidth(number);
    if (m_digitsEqual) {
        // Every digit as wide as the others (the surface font is monospaced): the width follows
        // the number of digits.
        int n = 1;
        for (std::int64_t rest = number; rest >= 10; rest /= 10)
            ++n;
        return m_widthOfDigits[n];
    }
    // The digits' advances added up as textWidth() adds them, from the first digit on.
    std::uint8_t digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<std::uint8_t>(number % 10);
        number /= 10;
    } while (number > 0);
    double width = 0.0;
    while (n > 0)
        width += m_digitAdvance[digits[--n]];
    return static_cast<int>(std::floor(width + 0.5));
}

int QPainterCanvas::textHeight()
{
    return m_metrics.height();
}

} // namespace kinora
