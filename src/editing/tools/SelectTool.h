#pragma once

#include "editing/tools/SurfaceTool.h"

namespace kinora {

// The tool of the top view outside Add Vertex. A click selects the vertex nearest the pointer
// within the pick square alone; with Ctrl or Shift it adds that vertex to the selection or takes
// it out. A press takes hold of the current vertex's Bézier handle end or heading tick end, or
// else of the vertex nearest the pointer, and a drag moves what it holds (a vertex of several
// selected moves them all); a press on empty space starts a box selection. A Ctrl-click on empty
// space moves the current vertex to the pointer.
class SelectTool : public SurfaceTool
{
public:
    using SurfaceTool::SurfaceTool;

    std::unique_ptr<GestureTool> pressed(const PointerEvent &at) override;
    void clicked(const PointerEvent &at) override;
    void released(const PointerEvent &release) override;
};

} // namespace kinora
