// The pointer, wheel and keys of a document window's drawing surface, and the view commands that
// follow the path and the level: Fit Path, Fit Level and the reach of the scroll bars.
#include "app/DocumentWindow.h"

#include "ui/CommandGuard.h"
#include "ui/view/DrawingSurface.h"
#include "view/WorldExtent.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyleHints>

namespace kinora {

void DocumentWindow::connectSurfaceInput()
{
    m_input->dragDistance = QGuiApplication::styleHints()->startDragDistance();
    m_surface->onMouseMove
        = [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers modifiers) {
              const bool panning = m_input->dragTarget() == SurfaceInput::DragTarget::Pan;
              runCommand(prompt(), this, [&] { m_input->pointerMoved(x, y, modifiers); });
              if (panning)
                  syncScrollBars();
          };
    m_surface->onMouseDown
        = [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
              runEditing([&] { m_input->buttonPressed(button, modifiers, x, y); });
          };
    m_surface->onClick = [this] {
        runEditing([this] { m_input->clicked(); });
    };
    m_surface->onDoubleClick = [this] {
        runEditing([this] { m_input->doubleClicked(); });
    };
    m_surface->onMouseUp
        = [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
              const Qt::MouseButtons held = QGuiApplication::mouseButtons();
              runEditing([&] { m_input->buttonReleased(button, held, modifiers, x, y); });
          };
    m_surface->onKeyDown = [this](QKeyEvent &event) {
        bool handled = false;
        runEditing([&] { handled = m_input->keyPressed(event.key(), event.modifiers()); });
        return handled;
    };
    m_surface->onWheel = [this](int delta, Qt::KeyboardModifiers modifiers, int x, int y) {
        runEditing([&] { m_input->wheelTurned(delta, modifiers, x, y); });
    };
    // The scroll bars follow the path's extent once a change is complete; a drag that runs
    // changes it on release.
    connect(m_model.get(), &DocumentModel::verticesChanged, this, [this] {
        if (m_model->inGesture())
            return;
        m_layers.invalidate();
        updateScrollExtent();
    });
}

void DocumentWindow::updateScrollExtent()
{
    WorldBounds extent = pathExtent(document());
    if (m_level.backdrop().levLoaded)
        extent.add(levelExtent(m_level.backdrop()));
    m_view.setScrollExtent(extent);
    syncScrollBars();
}

void DocumentWindow::fitPath()
{
    updateScrollExtent();
    if (m_view.fitTo(pathExtent(document())))
        requestRepaint();
    syncScrollBars();
    m_pendingFit = PendingFit::Path;
    m_fittedSurfaceSize = m_surface->size();
}

void DocumentWindow::fitLevel()
{
    if (!m_level.backdrop().levLoaded)
        return;
    updateScrollExtent();
    WorldBounds walls = levelLayerExtent(m_level.backdrop(), m_level.backdrop().drawLayer);
    if (walls.empty)
        walls = levelExtent(m_level.backdrop()); // nothing on the drawn layer: the whole level
    if (m_view.fitTo(walls))
        requestRepaint();
    syncScrollBars();
    m_pendingFit = PendingFit::Level;
    m_fittedSurfaceSize = m_surface->size();
}

} // namespace kinora
