#pragma once

#include <QPoint>
#include <QString>

#include <cstdint>

namespace kinora {

enum class PenMode {
    Copy, // the pen colour
    Xor, // pen XOR screen
    NotXor, // NOT (pen XOR screen)
};

enum class BrushStyle { Solid, Clear };

// The drawing surface the renderer paints on. Colours are colour references (0x00BBGGRR).
// Shapes are given by their bounding box (left, top) to (right, bottom); the right and bottom
// edges are not painted. LineTo draws a line from the current position to the end point, which
// becomes the current position; a 1-pixel line leaves one end pixel unpainted (the end point of
// a line drawn rightwards or downwards), and a line to the current position paints nothing. The
// pen is always solid.
class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual void setPenColour(std::uint32_t colour) = 0;
    virtual void setPenWidth(int width) = 0;
    virtual void setPenMode(PenMode mode) = 0;
    virtual void setBrushColour(std::uint32_t colour) = 0;
    virtual void setBrushStyle(BrushStyle style) = 0;
    // The colour of the surface font (bold 13-pixel "Courier New" or a monospace fallback).
    virtual void setFontColour(std::uint32_t colour) = 0;

    virtual void moveTo(int x, int y) = 0;
    virtual void lineTo(int x, int y) = 0;
    virtual void ellipse(int left, int top, int right, int bottom) = 0;
    virtual void rectangle(int left, int top, int right, int bottom) = 0;
    virtual void roundRect(int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight)
        = 0;
    // Sets one pixel to a colour, whatever the pen mode.
    virtual void setPixel(int x, int y, std::uint32_t colour) = 0;
    // Sets pixels to one colour, in the order given, as setPixel() one by one does.
    virtual void setPixels(const QPoint *points, int count, std::uint32_t colour)
    {
        for (int i = 0; i < count; ++i)
            setPixel(points[i].x(), points[i].y(), colour);
    }
    // Text in the surface font with its top-left corner at (x, y), background transparent.
    virtual void textOut(int x, int y, const QString &text) = 0;

    // Width and height of a text in the surface font, for culling.
    virtual int textWidth(const QString &text) = 0;
    virtual int textHeight() = 0;
    // The width of a number written in decimal, as textWidth() measures its text.
    virtual int numberWidth(std::int64_t number) { return textWidth(QString::number(number)); }
};

} // namespace kinora
