#pragma once

#include "editing/tools/SurfaceTool.h"

namespace kinora {

// The middle button drags the view: the world point under the press follows the pointer.
class PanTool : public GestureTool
{
public:
    PanTool(const ToolContext &context, const PointerEvent &press);

    DragTarget target() const override { return DragTarget::Pan; }
    void dragTo(const PointerEvent &to) override;
    void cancel() override;

private:
    std::int64_t m_horizontal; // scroll positions at the press
    std::int64_t m_vertical;
};

} // namespace kinora
