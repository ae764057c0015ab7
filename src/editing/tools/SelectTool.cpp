/*
 * Decides what a press, a click or a release on the top view acts on, testing the pointer against
 * handles and vertices with one shared reach. A press yields the gesture for what was hit, a click
 * changes the model's selection, and a release over no vertex goes on to the shared Ctrl handling.
 */
#include "editing/tools/SelectTool.h"

#include "editing/tools/VertexDragTools.h"
#include "view/PathRenderer.h"
#include "view/VertexHandles.h"

#include <algorithm>

namespace kinora {

namespace {

bool hitsPoint(std::int32_t px, std::int32_t py, const PointerEvent &at)
{
    return withinPickSquare(px, py, at.x, at.y, tools::PickReach);
}

} // namespace

std::unique_ptr<GestureTool> SelectTool::pressed(const PointerEvent &at)
{
    const PathDocument &document = m_context.document();
    if (document.isEmpty() || (at.modifiers & Qt::AltModifier))
        return nullptr;
    const int current = m_context.model().currentIndex();
    const VertexHandles handles
        = selectedVertexHandles(document, current, m_context.view, HeadingLength);
    // The vertex goes before its own handles: with a short Bézier handle both lie under the
    // pointer, and the vertex could otherwise not be taken hold of.
    const bool onSelected = handles.valid && hitsPoint(handles.vertexX, handles.vertexY, at);
    if (handles.hasBezierHandle && !onSelected && hitsPoint(handles.handleX, handles.handleY, at))
        return std::make_unique<BezierHandleTool>(m_context, at, current);
    if (handles.valid && !onSelected && hitsPoint(handles.headingX, handles.headingY, at))
        return std::make_unique<HeadingTool>(m_context, at, current);
    const int vertex = vertexNearestPointer(document, m_context.view, at.x, at.y, tools::PickReach);
    if (vertex < 0)
        return std::make_unique<BoxSelectTool>(m_context, at);
    return std::make_unique<MoveVertexTool>(m_context, at, vertex);
}

void SelectTool::clicked(const PointerEvent &at)
{
    const int hit
        = vertexNearestPointer(m_context.document(), m_context.view, at.x, at.y, tools::PickReach);
    if (hit < 0)
        return;
    DocumentModel &model = m_context.model();
    if (!(at.modifiers & (Qt::ControlModifier | Qt::ShiftModifier))) {
        model.select(hit);
        return;
    }
    VertexSelection selection = model.selection();
    if (!selection.contains(hit)) {
        selection.add(hit);
        selection.setCurrent(hit);
    } else if (selection.size() > 1) {
        // Reached only with two or more chosen, so a click never empties the selection.
        selection.toggle(hit);
        if (selection.current() == hit || !selection.contains(selection.current())) {
            // The nearest chosen vertex after the one taken out (else the last) is current.
            const std::vector<int> &chosen = selection.indexes();
            // The vertex is already out of the list, so the lower bound is the next higher one:
            // taking 4 out of {2, 4, 7} finds 7, taking out 7 finds none and falls back to 4.
            const auto next = std::lower_bound(chosen.begin(), chosen.end(), hit);
            selection.setCurrent(next != chosen.end() ? *next : chosen.back());
        }
    }
    model.setSelection(selection);
}

void SelectTool::released(const PointerEvent &release)
{
    // A Ctrl-click on a vertex chose it; on empty space it moves the current vertex there.
    if (vertexNearestPointer(m_context.document(), m_context.view, release.x, release.y,
                             tools::PickReach)
        >= 0)
        return;
    tools::moveSelectedOnCtrlRelease(m_context, release);
}

} // namespace kinora
