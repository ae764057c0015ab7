#pragma once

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
// a line drawn rightwards or downwards). The pen is always solid.
class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual void SetPenColor(std::uint32_t colour) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetPenMode(PenMode mode) = 0;
    virtual void SetBrushColor(std::uint32_t colour) = 0;
    virtual void SetBrushStyle(BrushStyle style) = 0;
    // The colour of the surface font (bold 13-pixel "Courier New" or a monospace fallback).
    virtual void SetFontColor(std::uint32_t colour) = 0;

    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Ellipse(int left, int top, int right, int bottom) = 0;
    virtual void Rectangle(int left, int top, int right, int bottom) = 0;
    virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth,
                           int cornerHeight)
        = 0;
    // Sets one pixel to a colour, whatever the pen mode.
    virtual void SetPixel(int x, int y, std::uint32_t colour) = 0;
    // Text in the surface font with its top-left corner at (x, y), background transparent.
    virtual void TextOut(int x, int y, const QString &text) = 0;

    // Width and height of a text in the surface font, for culling.
    virtual int TextWidth(const QString &text) = 0;
    virtual int TextHeight() = 0;
};

} // namespace kinora
