#pragma once

#include "editing/VertexEditor.h"
#include "view/PathRenderer.h"
#include "view/ViewState.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>

namespace kinora {

// The three panels of the main frame's status bar: world X (0), world Z (1) and the hint text (2).
class StatusPanels
{
public:
    virtual ~StatusPanels() = default;
    virtual QString panelText(int panel) const = 0;
    virtual void setPanelText(int panel, const QString &text) = 0;
};

// Pointer and key handling of one document window's drawing surface, as a plain object: the
// surface widget forwards its events here, and every handler works on the window's document
// (through its VertexEditor, whose model announces the changes) and view. A change of the picture
// that is no change of the document (the view moved, the rubber band followed the pointer) is
// told through `pictureChanged`; a repaint also draws the rubber band of Add Vertex, so the band
// survives repaints. Scroll positions changed by a handler are in the ViewState; the window shows
// them afterwards.
class SurfaceInput
{
public:
    static constexpr std::int32_t PickReach = 8; // a vertex is hit within -7 ... +7 pixels
    static constexpr std::int32_t ArrowScrollStep = 8; // Alt+arrow keys

    SurfaceInput(VertexEditor &editor, ViewState &view, StatusPanels &status,
                 std::function<void()> pictureChanged);

    // Surface position of the last pointer move over the surface; clicks and keys act there.
    std::int32_t lastMouseX = 0;
    std::int32_t lastMouseY = 0;

    // The pointer moved to (x, y): the world position in panels 0 and 1 with two decimals, the
    // hint panel cleared, the rubber band following while addMode is set.
    void pointerMoved(std::int32_t x, std::int32_t y);
    // A left click: picks the first vertex in list order within the pick square, or, in add
    // mode, appends a vertex at the pointer.
    void clicked();
    // Centres the view on the pointer. The click handler has already run for the first click.
    void doubleClicked();
    // A button released at (x, y). Exactly Ctrl with the left button, and no other button still
    // held, moves the selected vertex to the pointer (its Y and everything else stay).
    void buttonReleased(Qt::MouseButton button, Qt::MouseButtons held,
                        Qt::KeyboardModifiers modifiers, std::int32_t x, std::int32_t y);
    // A key released while the window has the focus. Only with Alt held: C (Shift+C also zooms
    // by 3.6), Insert, Delete, the keypad's plus and minus, and the four arrows.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

    // The band the repaint draws.
    RubberBand band() const;

private:
    // Tells of a view change when `changed` is true.
    void viewChanged(bool changed);

    VertexEditor &m_editor;
    ViewState &m_view;
    StatusPanels &m_status;
    std::function<void()> m_pictureChanged;
};

} // namespace kinora
