#pragma once

#include <Qt>

#include <cstdint>

namespace kinora {

// What a view hands its tools for every pointer event, whatever the widget: the position in the
// view's pixels, the button that went down or up (none for a move or the wheel), the buttons held
// after the event and the keyboard modifiers.
struct PointerEvent
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    Qt::MouseButton button = Qt::NoButton;
    Qt::MouseButtons buttons = Qt::NoButton;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

} // namespace kinora
