#pragma once

#include "editing/tools/SurfaceTool.h"

namespace kinora {

// The tool of the top view while Add Vertex is on: the rubber band runs from the last vertex to
// the pointer, and each click appends a vertex at the pointer; Esc, Enter or a right click (the
// view's menu request) end it. A press takes hold of nothing.
class AddVertexTool : public SurfaceTool
{
public:
    using SurfaceTool::SurfaceTool;

    void pointerMoved(const PointerEvent &at) override;
    void clicked(const PointerEvent &at) override;
    void released(const PointerEvent &release) override;
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers) override;
    bool menuRequested() override;
};

} // namespace kinora
