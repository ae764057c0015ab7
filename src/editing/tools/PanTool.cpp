/*
 * Turns the pointer's distance from the press into scroll positions, and puts the positions of the
 * press back on cancel.
 */
#include "editing/tools/PanTool.h"

namespace kinora {

PanTool::PanTool(const ToolContext &context, const PointerEvent &press)
    : GestureTool(context, press)
    , m_horizontal(context.view.horizontalScroll.position)
    , m_vertical(context.view.verticalScroll.position)
{ }

void PanTool::dragTo(const PointerEvent &to)
{
    // From the scroll positions of the press, so that rounding never accumulates.
    const double zoom = m_context.view.zoom;
    // Pixels divided by the zoom: 30 pixels right at zoom 2 give 15, which is subtracted below so
    // that the picture follows the pointer.
    const auto dh
        = static_cast<std::int64_t>(roundHalfEven((static_cast<double>(to.x) - m_press.x) / zoom));
    const auto dv
        = static_cast<std::int64_t>(roundHalfEven((static_cast<double>(to.y) - m_press.y) / zoom));
    m_context.viewChanged(m_context.view.setScrollPositions(m_horizontal - dh, m_vertical - dv));
}

void PanTool::cancel()
{
    m_context.viewChanged(m_context.view.setScrollPositions(m_horizontal, m_vertical));
}

} // namespace kinora
