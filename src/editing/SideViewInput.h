#pragma once

#include "document/DocumentModel.h"
#include "editing/PointerEvent.h"
#include "view/SideView.h"

#include <optional>

namespace kinora {

// The pointer on the side view: a press on a vertex selects it, and dragging it up or down
// changes its Y live, the whole drag being one step of the document ("Move Vertex N Height").
// With Ctrl held the height goes to whole units. A press and release without a move only
// selects. The side view's one tool: the widget forwards its events as PointerEvents; this holds
// no widget.
class SideViewInput
{
public:
    explicit SideViewInput(DocumentModel &model)
        : m_model(model)
    { }

    // A left-button press; true when it hit a vertex.
    bool press(const SideViewScale &scale, const SideViewLayout &layout, const PointerEvent &at);
    // The pointer moved while the button is held (Ctrl: whole units); true when Y changed.
    bool move(const SideViewScale &scale, const PointerEvent &to);
    // The button went up: a drag that moved becomes one step; one that did not leaves nothing.
    void release();
    // Escape or a lost pointer: the vertex goes back to where the drag found it.
    void cancel();

    bool dragging() const { return m_vertex >= 0; }
    int draggedVertex() const { return m_vertex; }

    // The undo text of a drag of vertex index (from 0).
    static QString dragText(int index);

private:
    DocumentModel &m_model;
    int m_vertex = -1;
    double m_grab = 0.0; // the vertex's Y less the pointer's at the press
    bool m_moved = false;
    std::optional<GestureGuard> m_gesture; // while a vertex is held
};

} // namespace kinora
