/*
 * Keeps a view state, two scroll bars and the picture of a path and its level in step. Pointer and
 * key events go through a guarded call into the SurfaceInput, after which the bars are set from
 * the view state, which holds the real scroll positions. Changes in the document or the level come
 * back as signals that end in a repaint request. A paint then takes one of two ways: the scene is
 * drawn directly, or, while preview frames are set, copied from a cached picture with the object
 * drawn on top. That cache is rebuilt when it is marked invalid or when the surface's size or
 * pixel ratio changes.
 */
#include "ui/view/TopViewWidget.h"

#include "ui/CommandGuard.h"
#include "view/FrameMarks.h"
#include "view/ModelSilhouette.h"
#include "view/PathRenderer.h"
#include "view/PreviewOverlay.h"
#include "view/QPainterCanvas.h"
#include "view/WorldExtent.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QStyleHints>

#include <algorithm>

namespace kinora {

namespace {

QFrame *makePanel(QWidget *parent, const char *name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::NoFrame);
    panel->setAutoFillBackground(true);
    panel->setBackgroundRole(QPalette::Button);
    return panel;
}

QScrollBar *makeScrollBar(QWidget *parent, const char *name, Qt::Orientation orientation)
{
    auto *bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(ScrollPosition::Min, ScrollPosition::Max);
    // The constructor connects valueChanged only after the bar is made, so this starting value
    // does not reach the view state.
    bar->setValue(5000);
    bar->setSingleStep(ScrollPosition::SmallChange);
    bar->setPageStep(ScrollPosition::LargeChange);
    // A click on a bar leaves the keyboard focus where it was.
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

} // namespace

// m_view is declared before m_input in the class, so it is already constructed when it is passed
// on here. The repaint callback uses m_surface, which is created only in the body, so nothing may
// call it before then.
TopViewWidget::TopViewWidget(VertexEditor &editor, LevelModel &level, const ColourScheme &scheme,
                             StatusPanels &status, UserPrompt &prompt, QWidget *parent)
    : QFrame(parent)
    , m_model(editor.model())
    , m_level(level)
    , m_scheme(scheme)
    , m_prompt(prompt)
    , m_input(std::make_unique<SurfaceInput>(editor, m_view, status, [this] { requestRepaint(); }))
{
    setObjectName(QStringLiteral("surfaceFrame"));
    setFrameShape(QFrame::Box);
    setLineWidth(1);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    m_surface = new DrawingSurface(*this, this);
    m_surface->setObjectName(QStringLiteral("surface"));
    m_surface->setContextMenuPolicy(Qt::CustomContextMenu);
    m_input->dragDistance = QGuiApplication::styleHints()->startDragDistance();
    // The tool is asked first, and menuRequested is emitted only when it leaves the request
    // unused.
    connect(m_surface, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        bool taken = false;
        runInput([&] { taken = m_input->menuRequested(); });
        if (!taken)
            emit menuRequested(m_surface->mapToGlobal(pos));
    });

    // The bottom panel is laid out first and spans the whole width; the right one stands above it.
    m_hScrollPanel = makePanel(this, "hScrollPanel");
    m_hScrollBar = makeScrollBar(m_hScrollPanel, "hScrollBar", Qt::Horizontal);
    m_vScrollPanel = makePanel(this, "vScrollPanel");
    m_vScrollBar = makeScrollBar(m_vScrollPanel, "vScrollBar", Qt::Vertical);
    // layOut() reads this width to size the horizontal bar before it gives the vertical bar its
    // geometry, so the width has to be fixed from the start.
    m_vScrollBar->setFixedWidth(16);
    // A bar knows only its own axis; the other position is passed back unchanged from the view
    // state.
    connect(m_hScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_view.setScrollPositions(value, m_view.verticalScroll.position))
            requestRepaint();
    });
    connect(m_vScrollBar, &QScrollBar::valueChanged, this, [this](int value) {
        if (m_view.setScrollPositions(m_view.horizontalScroll.position, value))
            requestRepaint();
    });

    connect(&m_model, &DocumentModel::verticesChanged, this, &TopViewWidget::verticesChanged);
    connect(&m_model, &DocumentModel::selectionChanged, this, &TopViewWidget::requestRepaint);
    connect(&m_model, &DocumentModel::addModeChanged, this, &TopViewWidget::requestRepaint);
    connect(&m_level, &LevelModel::levelChanged, this, &TopViewWidget::levelChanged);
}

TopViewWidget::~TopViewWidget() = default;

// The new ViewState knows nothing of the surface, so it is given the size before the bars are set
// from it. No repaint is requested here.
void TopViewWidget::startFresh()
{
    m_view = ViewState();
    m_view.resize(m_surface->width(), m_surface->height());
    syncScrollBars();
}

void TopViewWidget::verticesChanged()
{
    // The marks belong to the path they were found on.
    if (!m_markedFrames.empty() && !m_model.inGesture())
        m_markedFrames.clear();
    // The scroll bars follow the path's extent once a change is complete; a drag that runs
    // changes it on release.
    if (!m_model.inGesture()) {
        // While a gesture runs, the kept layers and the scroll range stay as they are;
        // buttonReleased() renews both when the drag ends.
        m_layers.invalidate();
        updateScrollExtent();
    }
    requestRepaint();
}

void TopViewWidget::levelChanged()
{
    m_layers.invalidate();
    updateScrollExtent();
    requestRepaint();
}

// update() only schedules a paint, so several requests in a row can end in one. With the flag
// dropped, the next preview paint draws the scene again instead of copying the old picture.
void TopViewWidget::requestRepaint()
{
    m_scenePictureValid = false;
    m_surface->update();
}

void TopViewWidget::repaintNow()
{
    m_scenePictureValid = false;
    m_surface->repaint();
}

// --- the view commands ---

void TopViewWidget::syncScrollBars()
{
    // Without the blockers, setRange() could cut a bar's value to the new range and emit
    // valueChanged, and the handler would write that cut value into m_view before the right
    // position is read from it below.
    const QSignalBlocker blockH(m_hScrollBar);
    const QSignalBlocker blockV(m_vScrollBar);
    // The ranges go first because a scroll bar cuts its value to its current range: with an old
    // range up to 100 and a new one up to 200, a position of 150 set too early would end at 100.
    m_hScrollBar->setRange(m_view.horizontalScroll.minimum, m_view.horizontalScroll.maximum);
    m_vScrollBar->setRange(m_view.verticalScroll.minimum, m_view.verticalScroll.maximum);
    m_hScrollBar->setValue(m_view.horizontalScroll.position);
    m_vScrollBar->setValue(m_view.verticalScroll.position);
}

// The range covers the path and, once a level is loaded, the level as well. The bars are synced
// because the new extent can change their limits.
void TopViewWidget::updateScrollExtent()
{
    WorldBounds extent = pathExtent(m_model.document());
    if (m_level.backdrop().levLoaded)
        extent.add(levelExtent(m_level.backdrop()));
    m_view.setScrollExtent(extent);
    syncScrollBars();
}

void TopViewWidget::zoomIn()
{
    if (m_view.zoomIn())
        requestRepaint();
}

void TopViewWidget::zoomOut()
{
    if (m_view.zoomOut())
        requestRepaint();
}

void TopViewWidget::resetView()
{
    // The bars are synced whether or not the picture moved; only the repaint depends on it.
    const bool moved = m_view.resetView();
    syncScrollBars();
    if (moved)
        requestRepaint();
}

void TopViewWidget::toggleGrid()
{
    if (m_view.toggleGrid())
        requestRepaint();
}

void TopViewWidget::increaseGridSpacing()
{
    if (m_view.increaseGridSpacing())
        requestRepaint();
}

void TopViewWidget::decreaseGridSpacing()
{
    if (m_view.decreaseGridSpacing())
        requestRepaint();
}

// Returns without touching the view when a level fit is asked for and no level is loaded. It
// requests no repaint itself, so that paintSurface() can call it in the middle of a paint; the
// caller acts on the result.
bool TopViewWidget::fit(PendingFit kind)
{
    const LevelBackdrop &backdrop = m_level.backdrop();
    if (kind == PendingFit::Level && !backdrop.levLoaded)
        return false;
    // This syncs the bars to the current extent; the second sync, after fitTo(), picks up the
    // positions the fit has chosen.
    updateScrollExtent();
    WorldBounds bounds;
    if (kind == PendingFit::Path) {
        bounds = pathExtent(m_model.document());
    } else {
        bounds = levelLayerExtent(backdrop, backdrop.drawLayer);
        if (bounds.empty)
            bounds = levelExtent(backdrop); // nothing on the drawn layer: the whole level
    }
    const bool moved = m_view.fitTo(bounds);
    syncScrollBars();
    return moved;
}

// Fits at once and notes the surface size used. If the fit ran at 100 by 30 and the first paint
// comes at 800 by 600, paintSurface() fits again; at an equal size it only forgets the request.
// The request is kept even when nothing moved, because the size may still change.
void TopViewWidget::fitAndRemember(PendingFit kind)
{
    if (kind == PendingFit::Level && !m_level.backdrop().levLoaded)
        return;
    if (fit(kind))
        requestRepaint();
    m_pendingFit = kind;
    m_fittedSurfaceSize = m_surface->size();
}

void TopViewWidget::fitPath()
{
    fitAndRemember(PendingFit::Path);
}

void TopViewWidget::fitLevel()
{
    fitAndRemember(PendingFit::Level);
}

// --- the preview and the marks ---

void TopViewWidget::setMarkedFrames(std::vector<PathFrame> frames)
{
    m_markedFrames = std::move(frames);
    requestRepaint();
}

void TopViewWidget::setObjectModel(const ObjectModel *model)
{
    m_objectModel = model;
    requestRepaint();
}

// Calls the surface's update() directly, not requestRepaint(), because the scene under the object
// has not changed and its cached picture stays usable.
void TopViewWidget::showPreviewFrames(std::optional<std::vector<PathFrame>> frames)
{
    m_previewFrames = std::move(frames);
    if (!m_previewFrames) {
        // The scene alone again, drawn directly.
        m_previewBounds = QRect();
        m_surface->update();
        return;
    }
    // A model is not confined to the overlay's bounds, so with one the whole surface is repainted.
    const QRect bounds
        = m_objectModel ? m_surface->rect() : previewOverlayBounds(m_view, *m_previewFrames);
    // The old rectangle is included so that the object is wiped from where it was: a move from x
    // 10-30 to x 50-70 repaints x 10-70. An empty old rectangle adds nothing.
    m_surface->update(m_previewBounds.united(bounds));
    m_previewBounds = bounds;
}

void TopViewWidget::applyColours()
{
    QPalette frame = palette();
    frame.setColor(QPalette::Window, toQColor(m_scheme.panelColour));
    setPalette(frame);
    QPalette surface = m_surface->palette();
    surface.setColor(QPalette::WindowText, toQColor(m_scheme.fontColour));
    m_surface->setPalette(surface);
}

// --- painting ---

void TopViewWidget::paintSurface(QPainter &painter)
{
    // A fit asked for while the window was still being laid out is done at its final size, in
    // this paint: asking for another would paint the whole picture twice.
    if (m_pendingFit != PendingFit::None) {
        // The request is cleared before it is tried, so each one is dealt with by a single paint,
        // whether or not the size differs.
        const PendingFit kind = std::exchange(m_pendingFit, PendingFit::None);
        // The cache may hold the scene as it was before this fit, so it is marked invalid for
        // paintPreview() below.
        if (m_surface->size() != m_fittedSurfaceSize && fit(kind))
            m_scenePictureValid = false;
    }
    // An empty list of frames still counts as a preview; only an unset optional leads to the
    // direct drawing.
    if (m_previewFrames)
        paintPreview(painter, *m_previewFrames);
    else
        paintScene(painter);
}

void TopViewWidget::paintScene(QPainter &painter)
{
    // The background, grid and level come from a kept layer; the path is drawn over it.
    m_layers.paint(painter, m_view, m_scheme, m_model.document(), m_model.selection(),
                   m_level.backdrop(), m_input->band(), m_input->heldVertex());
    QPainterCanvas marks(painter);
    drawTopViewFrameMarks(marks, m_view, m_scheme.colours.preview, m_markedFrames);
    if (const std::optional<SurfaceBox> box = m_input->selectionBox()) {
        // The box of a box selection: a dashed outline in the selected vertex's colour.
        painter.save();
        QPen pen(toQColor(m_scheme.colours.selectedVertex));
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The box can be dragged in any direction, so its corners may come in reverse order;
        // normalized() puts them right.
        painter.drawRect(QRect(QPoint(box->x1, box->y1), QPoint(box->x2, box->y2)).normalized());
        painter.restore();
    }
}

// Works in three layers: the cached scene, the trail, then the object as a marker or as its model.
void TopViewWidget::paintPreview(QPainter &painter, const std::vector<PathFrame> &frames)
{
    // The picture has the surface's device pixels, so that it is copied without scaling.
    const qreal ratio = m_surface->devicePixelRatioF();
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    const QSize size(std::max(m_surface->width(), 1), std::max(m_surface->height(), 1));
    // A surface of 800 by 600 at ratio 1.5 gives a picture of 1200 by 900.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (!m_scenePictureValid || m_scenePicture.size() != pixels
        || m_scenePicture.devicePixelRatio() != ratio) {
        // The image is allocated anew only when its size or ratio differs; otherwise the old one
        // is painted over. Neither is cleared first, so paintScene() has to cover the whole
        // picture, which it does by starting with the background.
        if (m_scenePicture.size() != pixels || m_scenePicture.devicePixelRatio() != ratio) {
            m_scenePicture = QImage(pixels, QImage::Format_RGB32);
            m_scenePicture.setDevicePixelRatio(ratio);
        }
        // This painter ends with the block, before the image is read by drawImage().
        QPainter picture(&m_scenePicture);
        paintScene(picture);
        m_scenePictureValid = true;
    }
    // The painter is clipped to the region being repainted: only that part is copied.
    const QRect area = painter.clipBoundingRect().toAlignedRect();
    const QRect copied = painter.hasClipping() && !area.isEmpty() ? area : m_surface->rect();
    // The source rectangle is in the image's own pixels, the target in logical ones: at ratio 2,
    // the area at (10, 20) of 30 by 40 is read from (20, 40) as 60 by 80.
    const QRectF source(QPointF(copied.topLeft()) * ratio, QSizeF(copied.size()) * ratio);
    painter.drawImage(QRectF(copied), m_scenePicture, source);
    // The check for no frames also protects frames.back() further down.
    if (!m_objectModel || frames.empty()) {
        paintPreviewOverlay(painter, m_view, m_scheme, frames);
        return;
    }
    // The trail as the overlay draws it, and the model in place of the object's marker.
    {
        QPainterCanvas canvas(painter);
        PathRenderer(canvas, m_view, m_scheme).drawFrameTrail(frames);
    }
    // This image is in logical pixels, the units m_view was sized in, and the painter scales it to
    // the device. It starts out transparent so that the scene and the trail show through around
    // the model.
    QImage model(size, QImage::Format_ARGB32_Premultiplied);
    model.fill(Qt::transparent);
    paintModelTopView(model, m_view, m_scheme, *m_objectModel, frames.back());
    painter.drawImage(0, 0, model);
}

// --- layout ---

void TopViewWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layOut();
}

// QRect::bottom() is the last row inside, hence 15 for a strip of 16: with the top at 1 and a
// height of 200, bottom() is 200, the lower panel covers rows 185 to 200 and the surface rows 1 to
// 184. The max() calls keep sizes from going negative in a tiny window. The view is resized last,
// from the surface's new size.
void TopViewWidget::layOut()
{
    const QRect inner = contentsRect();
    m_hScrollPanel->setGeometry(inner.left(), inner.bottom() - 15, inner.width(), 16);
    m_vScrollPanel->setGeometry(inner.right() - 15, inner.top(), 16,
                                std::max(0, inner.height() - 16));
    m_surface->setGeometry(inner.left(), inner.top(), std::max(0, inner.width() - 16),
                           std::max(0, inner.height() - 16));
    m_hScrollBar->setGeometry(0, 0, std::max(0, m_hScrollPanel->width() - m_vScrollBar->width()),
                              16);
    m_vScrollBar->setGeometry(0, 0, 16, m_vScrollPanel->height());
    m_view.resize(m_surface->width(), m_surface->height());
}

// --- input ---

void TopViewWidget::runInput(const std::function<void()> &handler)
{
    runCommand(m_prompt, this, handler);
    syncScrollBars();
}

// Moves come often, so the bars are synced only for a pan. The target is read first because
// handling the event may change it.
void TopViewWidget::pointerMoved(const PointerEvent &event)
{
    const bool panning = m_input->dragTarget() == DragTarget::Pan;
    runCommand(m_prompt, this, [&] { m_input->pointerMoved(event); });
    if (panning)
        syncScrollBars();
}

void TopViewWidget::buttonPressed(const PointerEvent &event)
{
    runInput([&] { m_input->buttonPressed(event); });
}

void TopViewWidget::buttonReleased(const PointerEvent &event)
{
    // Read before the handler runs, since the release is what ends the drag; comparing before and
    // after finds the moment it ended.
    const bool gesture = m_input->dragging();
    runInput([&] { m_input->buttonReleased(event); });
    // A drag's step is complete: the scroll bars reach what it moved.
    if (gesture && !m_input->dragging()) {
        m_layers.invalidate();
        updateScrollExtent();
    }
}

void TopViewWidget::clicked()
{
    runInput([this] { m_input->clicked(); });
}

void TopViewWidget::doubleClicked()
{
    runInput([this] { m_input->doubleClicked(); });
}

bool TopViewWidget::keyPressed(QKeyEvent &event)
{
    // Stays false unless the handler runs through to its result.
    bool handled = false;
    runInput([&] { handled = m_input->keyPressed(event.key(), event.modifiers()); });
    return handled;
}

void TopViewWidget::wheelTurned(int angleDelta, const PointerEvent &event)
{
    runInput([&] { m_input->wheelTurned(angleDelta, event); });
}

bool TopViewWidget::windowKeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    bool handled = false;
    runInput([&] { handled = m_input->windowKeyPressed(key, modifiers); });
    return handled;
}

} // namespace kinora
