/*
 * Records drawing instead of doing it: the setters only store state, and each shape, line, pixel
 * or text call goes through record(), which appends one entry stamped with the pen and brush state
 * of that moment. A later change of state therefore leaves earlier entries as they were. moveTo()
 * adds no entry and only sets the point the next lineTo() starts from. A test reads the result
 * through calls() or callsOf(); clear() empties the list but keeps the state and the position.
 */
#pragma once

#include "view/Canvas.h"

#include <QString>

#include <vector>

namespace kinora {

// A Canvas that draws nothing and keeps every drawing call with the pen, brush and font state in
// effect, so the order and the primitives of a picture can be checked. Text is measured as
// 8 x 13 pixels per character.
class RecordingCanvas : public Canvas
{
public:
    enum class Kind { Line, Ellipse, Rectangle, RoundRect, Pixel, Text };

    struct Call
    {
        Kind kind;
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line from/to, or a shape's box
        std::uint32_t colour = 0; // pixel colour, else the pen colour (text: font)
        int penWidth = 1;
        PenMode penMode = PenMode::Copy;
        BrushStyle brushStyle = BrushStyle::Clear;
        std::uint32_t brushColour = 0;
        QString text;
    };

    void setPenColour(std::uint32_t colour) override { m_penColour = colour; }
    void setPenWidth(int width) override { m_penWidth = width; }
    void setPenMode(PenMode mode) override { m_penMode = mode; }
    void setBrushColour(std::uint32_t colour) override { m_brushColour = colour; }
    void setBrushStyle(BrushStyle style) override { m_brushStyle = style; }
    void setFontColour(std::uint32_t colour) override { m_fontColour = colour; }

    void moveTo(int x, int y) override
    {
        m_x = x;
        m_y = y;
    }
    void lineTo(int x, int y) override
    {
        // Recorded before the position moves on, so the entry keeps its start: moveTo(1, 2),
        // lineTo(5, 2) gives 1, 2, 5, 2, and a further lineTo() starts at 5, 2.
        record(Kind::Line, m_x, m_y, x, y, m_penColour);
        m_x = x;
        m_y = y;
    }
    void ellipse(int l, int t, int r, int b) override
    {
        record(Kind::Ellipse, l, t, r, b, m_penColour);
    }
    void rectangle(int l, int t, int r, int b) override
    {
        record(Kind::Rectangle, l, t, r, b, m_penColour);
    }
    // The last two arguments are dropped, so they cannot be checked from the recorded call.
    void roundRect(int l, int t, int r, int b, int, int) override
    {
        record(Kind::RoundRect, l, t, r, b, m_penColour);
    }
    void setPixel(int x, int y, std::uint32_t colour) override
    {
        // A pixel has no extent, so its point fills both corners.
        record(Kind::Pixel, x, y, x, y, colour);
    }
    void textOut(int x, int y, const QString &text) override
    {
        // The text is filled in afterwards, through the reference to the entry just added.
        record(Kind::Text, x, y, x, y, m_fontColour).text = text;
    }
    int textWidth(const QString &text) override { return 8 * static_cast<int>(text.size()); }
    int textHeight() override { return 13; }

    const std::vector<Call> &calls() const { return m_calls; }
    std::vector<Call> callsOf(Kind kind) const
    {
        std::vector<Call> out;
        for (const Call &c : m_calls)
            if (c.kind == kind)
                out.push_back(c);
        return out;
    }
    void clear() { m_calls.clear(); }

    std::uint32_t penColour() const { return m_penColour; }
    int penWidth() const { return m_penWidth; }
    PenMode mode() const { return m_penMode; }
    BrushStyle brush() const { return m_brushStyle; }

private:
    // The returned reference holds only until the next recorded call, which may move the entries.
    Call &record(Kind kind, int x1, int y1, int x2, int y2, std::uint32_t colour)
    {
        // The values follow the field order of Call, so a field added there needs its place here
        // too.
        m_calls.push_back(
            {kind, x1, y1, x2, y2, colour, m_penWidth, m_penMode, m_brushStyle, m_brushColour, {}});
        return m_calls.back();
    }

    std::vector<Call> m_calls;
    std::uint32_t m_penColour = 0;
    int m_penWidth = 1;
    PenMode m_penMode = PenMode::Copy;
    std::uint32_t m_brushColour = 0xFFFFFF;
    BrushStyle m_brushStyle = BrushStyle::Solid;
    std::uint32_t m_fontColour = 0;
    int m_x = 0;
    int m_y = 0;
};

} // namespace kinora
