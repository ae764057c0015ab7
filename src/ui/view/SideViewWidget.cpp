/*
 * Draws the path's heights along its distance and turns mouse, wheel and key events into edits or
 * changes of scale. The layout and the speed strip are caches: changes reset them, and layout()
 * and speedStrip() build them again at their next use. Fitting the scale needs the layout, so a
 * fit asked for while the view is hidden is only noted in m_fitPending and done when it is shown
 * or painted. Pointer edits go through m_input, and the model's signals bring changes back here.
 */
#include "ui/view/SideViewWidget.h"

#include "editing/FrameSpeeds.h"
#include "editing/PathInformation.h"
#include "ui/view/DrawingSurface.h"
#include "view/ModelSilhouette.h"
#include "view/QPainterCanvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <cmath>

namespace kinora {

SideViewWidget::SideViewWidget(DocumentModel &model, const LevelBackdrop &backdrop,
                               const ColourScheme &scheme, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_backdrop(backdrop)
    , m_scheme(scheme)
    , m_input(std::make_unique<SideViewInput>(model))
{
    setObjectName(QStringLiteral("sideView"));
    setFocusPolicy(Qt::ClickFocus);
    setMinimumHeight(40);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_model, &DocumentModel::verticesChanged, this, &SideViewWidget::documentChanged);
    connect(&m_model, &DocumentModel::selectionChanged, this, &SideViewWidget::followSelection);
    // Marks belong to the path they were found on: they go when its vertices change, not when
    // another vertex is selected.
    connect(&m_model, &DocumentModel::verticesChanged, this, [this] {
        // Changes that arrive during a drag leave the marks in place.
        if (!m_input->dragging())
            m_marks.frames.clear();
    });
}

void SideViewWidget::setMarkedFrames(std::vector<PathFrame> frames)
{
    m_marks.frames = std::move(frames);
    update();
}

void SideViewWidget::setCurrentFrame(std::optional<PathFrame> frame)
{
    m_marks.current = frame;
    update();
}

void SideViewWidget::setModel(const ObjectModel *model)
{
    m_objectModel = model;
    update();
}

void SideViewWidget::setFrameTiming(const FrameRate &rate, FrameOptions options)
{
    // The same timing keeps the strip already found.
    if (rate == m_rate && options.jointsOnce == m_frameOptions.jointsOnce)
        return;
    m_rate = rate;
    m_frameOptions = options;
    m_speedStrip.reset();
    update();
}

const SpeedStrip &SideViewWidget::speedStrip()
{
    // The returned reference holds until documentChanged() or setFrameTiming() resets the strip.
    if (!m_speedStrip)
        m_speedStrip = frameSpeedStrip(m_model.document().vertexList(), m_rate, m_frameOptions);
    return *m_speedStrip;
}

void SideViewWidget::levelChanged()
{
    m_layout.reset();
    fitHeights();
    update();
}

// Builds the layout at its first use after a reset, measuring the legs first because the layout is
// built from them. A level that is not loaded or has no sectors is passed as null. The reference
// holds until the next reset.
const SideViewLayout &SideViewWidget::layout()
{
    if (!m_layout) {
        m_lengths = legLengths(m_model.document());
        m_layout = std::make_unique<SideViewLayout>(
            m_model.document().vertexList(), m_lengths,
            m_backdrop.levLoaded && !m_backdrop.sectors.empty() ? &m_backdrop : nullptr);
    }
    return *m_layout;
}

void SideViewWidget::fitHeights()
{
    // Hidden, the view is fitted when it is shown: its layout measures every leg of the path.
    if (!isVisible()) {
        m_fitPending = true;
        return;
    }
    fitScale();
    update();
}

void SideViewWidget::fitScale()
{
    m_fitPending = false;
    const auto [low, high] = layout().yRange();
    m_scale.fit(low, high);
    // An empty path leaves this false, so documentChanged() goes on fitting until there are
    // vertices. After that, edits keep the scale.
    m_fitted = !m_model.document().isEmpty();
    m_scaledByHand = false;
}

void SideViewWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_fitPending)
        fitHeights();
}

void SideViewWidget::documentChanged()
{
    m_layout.reset();
    m_speedStrip.reset();
    if (!m_fitted)
        fitHeights();
    update();
}

void SideViewWidget::followSelection(int index)
{
    if (index < 0 || index >= m_model.document().count())
        return;
    const double row = m_scale.screenY(m_model.document().vertex(index).y);
    // A vertex between the margins leaves the view still. Otherwise only the centre moves, to the
    // vertex's height, and the zoom stays.
    if (row < SideViewScale::Margin || row > m_scale.height - SideViewScale::Margin)
        m_scale.yCentre = m_model.document().vertex(index).y;
    update();
}

void SideViewWidget::paintEvent(QPaintEvent *)
{
    // Within the paint: asking for another paint would paint the view twice.
    if (m_fitPending)
        fitScale();
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_scheme.panelColour));
    QPainterCanvas canvas(painter);
    if (!m_objectModel || !m_marks.current) {
        drawSideView(canvas, m_scale, m_scheme, m_model.document(), m_model.selection(), layout(),
                     m_marks);
        drawSpeedStrip(canvas, m_scale, m_scheme, layout(), speedStrip(), m_marks.current);
        return;
    }
    // The model stands in for the marker, so the current frame is taken out of a copy. m_marks
    // keeps it for the speed strip, the model and marks().
    SideViewMarks marks = m_marks;
    marks.current.reset();
    drawSideView(canvas, m_scale, m_scheme, m_model.document(), m_model.selection(), layout(),
                 marks);
    drawSpeedStrip(canvas, m_scale, m_scheme, layout(), speedStrip(), m_marks.current);
    // The model is painted on a transparent image of the view's size and laid on last, over the
    // path and the strip.
    QImage model(size(), QImage::Format_ARGB32_Premultiplied);
    model.fill(Qt::transparent);
    paintModelSideView(model, m_scale, layout(), m_scheme, *m_objectModel, *m_marks.current);
    painter.drawImage(0, 0, model);
}

void SideViewWidget::resizeEvent(QResizeEvent *event)
{
    // fit() is given only the heights to show, so the scale's own size must be up to date before
    // fitHeights() runs.
    m_scale.width = width();
    m_scale.height = height();
    // Shown or resized in its splitter, the view fits again until the user zooms or scrolls it
    // (a fit while it is hidden waits until it is shown).
    if (!m_scaledByHand && event->size().height() != event->oldSize().height())
        fitHeights();
    QWidget::resizeEvent(event);
}

void SideViewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_input->press(m_scale, layout(), pointerEvent(*event));
}

void SideViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    m_input->move(m_scale, pointerEvent(*event));
}

void SideViewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_input->release();
}

void SideViewWidget::wheelEvent(QWheelEvent *event)
{
    const double notches = event->angleDelta().y() / 120.0;
    // Zoom goes by powers, so turning the wheel back undoes it: one notch is a factor of 1.25, two
    // are 1.5625, one back is 0.8. Without Ctrl the step shrinks as the zoom grows: a notch moves
    // the centre by 40 units at a yZoom of 1, and by 20 at 2.
    if (event->modifiers().testFlag(Qt::ControlModifier))
        m_scale.zoomAbout(std::pow(1.25, notches), event->position().y());
    else
        m_scale.yCentre += notches * 40.0 / m_scale.yZoom;
    // Keeps resizeEvent() from fitting over the user's choice, until fitScale() clears it.
    m_scaledByHand = true;
    update();
    event->accept();
}

void SideViewWidget::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_input->dragging()) {
        // Escape is taken only during a drag; at other times it goes on to the base class like
        // other keys.
        m_input->cancel();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kinora
