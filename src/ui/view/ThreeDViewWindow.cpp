/*
 * Shows the level, the path and the playing object through a camera the user can orbit, pan and
 * zoom. The canvas keeps the user's camera in m_camera, while shownCamera() puts the chasing
 * camera in its place during a chase; both painting and picking go through it. m_fitted tells
 * whether the camera has been fitted to a path or moved by hand, and until then new vertices and
 * sizes fit it again. The window adds a toolbar whose actions drive the canvas, and the canvas
 * reports back when a camera move by hand ends the chase.
 */
#include "ui/view/ThreeDViewWindow.h"

#include "level/GobArchive.h"
#include "ui/view/LevelSceneGeometry.h"
#include "view/SceneImages.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

namespace kinora {

namespace {

// Degrees the camera turns for each pixel the pointer is dragged.
constexpr double OrbitDegreesPerPixel = 0.4;
// Pixels the pointer may move between press and release for a click.
constexpr double ClickSlack = 3.0;

EyePoint centreOf(const EyePoint &min, const EyePoint &max)
{
    return {(min.x + max.x) / 2.0, (min.y + max.y) / 2.0, (min.z + max.z) / 2.0};
}

} // namespace

ThreeDViewCanvas::ThreeDViewCanvas(DocumentModel &model, const LevelModel &level,
                                   const ColourScheme &scheme, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_level(level)
    , m_scheme(scheme)
{
    setObjectName(QStringLiteral("threeDCanvas"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(120, 90);
    setFocusPolicy(Qt::ClickFocus);
    connect(&m_model, &DocumentModel::verticesChanged, this, [this] {
        // Once the camera is fitted or moved by hand, edits of the path leave it where it is.
        if (!m_fitted)
            fitPath();
        update();
    });
    connect(&m_model, &DocumentModel::selectionChanged, this, [this] { update(); });
    connect(&m_level, &LevelModel::levelChanged, this, &ThreeDViewCanvas::levelChanged);
    levelChanged();
}

void ThreeDViewCanvas::levelChanged()
{
    // The old geometry refers to m_art, which the next call replaces, so it must go first.
    m_geometry = SceneGeometry();
    m_geometry = levelSceneGeometry(m_level, m_art);
    // With no path to fit, this stays false, and the first vertices added later are fitted.
    m_fitted = false;
    fitPath();
    update();
}

void ThreeDViewCanvas::setFrames(std::vector<PathFrame> frames)
{
    // The last frame is where the object is now; those before it are its trail.
    m_frames = std::move(frames);
    update();
}

void ThreeDViewCanvas::setModel(const ObjectModel *model)
{
    m_model3d = model;
    update();
}

void ThreeDViewCanvas::setWireframe(bool on)
{
    m_wireframe = on;
    update();
}

void ThreeDViewCanvas::setChasing(bool on)
{
    // Switched off here, the view goes back to m_camera as it was before the chase. Only
    // stopChasing() carries the chasing position over.
    m_chasing = on;
    update();
}

// Finds the box about the path's finite vertices: (0, 0, 0) and (4, 2, -1) give a min of (0, 0,
// -1) and a max of (4, 2, 0). Vertices with an infinite or NaN coordinate are skipped. When none
// is left it returns false and leaves min and max as they were.
bool ThreeDViewCanvas::pathBox(EyePoint &min, EyePoint &max) const
{
    bool any = false;
    for (const PathVertex &v : m_model.document().vertexList()) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            continue;
        const EyePoint p {v.x, v.y, v.z};
        min = any ? EyePoint {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)} : p;
        max = any ? EyePoint {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)} : p;
        any = true;
    }
    return any;
}

void ThreeDViewCanvas::fitBox(EyePoint min, EyePoint max)
{
    // A single point or a flat path still gets some room about it.
    const double pad = 4.0;
    // A lone point at (10, 0, 0) becomes the box from (6, -4, -4) to (14, 4, 4).
    min = {min.x - pad, min.y - pad, min.z - pad};
    max = {max.x + pad, max.y + pad, max.z + pad};
    m_camera.fitBox(min, max, std::max(width(), 1), std::max(height(), 1));
    update();
}

void ThreeDViewCanvas::fitPath()
{
    // The camera finds the path's box itself: one point of it is enough to know there is one.
    const std::vector<PathVertex> &vertices = m_model.document().vertexList();
    if (std::any_of(vertices.begin(), vertices.end(), [](const PathVertex &v) {
            return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
        })) {
        m_camera = cameraAbovePath(m_model.document().vertexList(), {1.0, 1.0, 1.0},
                                   {0.0, 0.0, 0.0}, std::max(width(), 1), std::max(height(), 1));
        m_fitted = true;
        update();
    } else {
        // fitLevel() does not touch m_fitted, so a view still waiting for a path goes on waiting.
        fitLevel();
    }
}

void ThreeDViewCanvas::fitLevel()
{
    // Without a level the path is shown instead. This must not call fitPath(), which comes here
    // when the path has no finite vertex: the two would call each other without end.
    if (m_geometry.empty()) {
        m_camera = cameraAbovePath(m_model.document().vertexList(), {1.0, 1.0, 1.0},
                                   {0.0, 0.0, 0.0}, std::max(width(), 1), std::max(height(), 1));
        update();
        return;
    }
    // Only a camera with both angles at zero is tilted here, so a direction the user has turned to
    // is not overwritten.
    if (m_camera.pitch == 0.0 && m_camera.yaw == 0.0)
        m_camera.pitch = 35.0;
    fitBox(m_geometry.boundsMin(), m_geometry.boundsMax());
}

EyePoint ThreeDViewCanvas::pivot() const
{
    // What the camera looks at: the middle of the path, else of the level, at its depth ahead.
    EyePoint min, max;
    if (!pathBox(min, max)) {
        if (m_geometry.empty())
            return {0.0, 0.0, 0.0};
        min = m_geometry.boundsMin();
        max = m_geometry.boundsMax();
    }
    // Only the depth of the middle is used, and the pivot lies on the line of sight. With the
    // middle 10 ahead and 3 to the side, the pivot is 10 straight ahead. A middle behind the
    // camera or very near it counts as 1 ahead.
    const double distance = std::max(m_camera.depthOf(centreOf(min, max)), 1.0);
    const EyeCamera eye = m_camera.eye();
    return {eye.position.x + eye.forward.x * distance, eye.position.y + eye.forward.y * distance,
            eye.position.z + eye.forward.z * distance};
}

SceneCamera ThreeDViewCanvas::shownCamera() const
{
    if (m_chasing && !m_frames.empty()) {
        SceneCamera chase = chaseCamera(m_frames.back());
        // The chase keeps the user's field of view, so it stays the same when stopChasing() copies
        // this camera.
        chase.fieldOfView = m_camera.fieldOfView;
        return chase;
    }
    return m_camera;
}

// Call this while m_chasing is still set, because shownCamera() depends on it. Clearing the flag
// and emitting chasingStopped() are left to the caller.
void ThreeDViewCanvas::stopChasing()
{
    // Moving the camera by hand while it follows starts from where it follows.
    if (m_chasing && !m_frames.empty())
        m_camera = shownCamera();
}

QImage ThreeDViewCanvas::picture() const
{
    SceneContent content;
    content.level = m_geometry.empty() ? nullptr : &m_geometry;
    content.wireframe = m_wireframe;
    content.path = &m_model.document().vertexList();
    content.selected = m_model.currentIndex();
    if (!m_frames.empty()) {
        content.object = m_frames.back();
        // Of three frames the first two are the trail; a single frame leaves it empty.
        content.trail.assign(m_frames.begin(), m_frames.end() - 1);
        // From behind the object, the model would hide what it flies into.
        content.model = m_chasing ? nullptr : m_model3d;
        // The object itself is left out as well, while the trail stays.
        if (m_chasing)
            content.object.reset();
        content.modelPalette = m_art.palette ? &*m_art.palette : nullptr;
    }
    QString caption;
    // Only the first problem is shown, and none in wireframe.
    if (!m_art.problems.isEmpty() && !m_wireframe)
        caption = QStringLiteral("Flat colours: %1").arg(m_art.problems.first());
    return renderSceneImage(shownCamera().eye(), content, m_scheme, std::max(width(), 1),
                            std::max(height(), 1), caption);
}

void ThreeDViewCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
}

void ThreeDViewCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Reached with no path fitted and the camera not yet moved by hand, so the new size is taken
    // into account.
    if (!m_fitted)
        fitPath();
}

void ThreeDViewCanvas::mousePressEvent(QMouseEvent *event)
{
    // The button that began a drag keeps it: a second one pressed meanwhile must not move the
    // press point or change what the drag does.
    if (m_dragButton != Qt::NoButton)
        return;
    if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton)
        return;
    m_dragButton = event->button();
    m_pressPoint = m_lastPoint = event->position();
    m_dragged = false;
}

void ThreeDViewCanvas::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragButton == Qt::NoButton || !(event->buttons() & m_dragButton))
        return;
    const QPointF p = event->position();
    // The distance is the sum of both directions: 2 across and 1 down is 3 and still a click, 2
    // and 2 is 4 and a drag. Within the slack the camera stays still and a chase goes on.
    if (!m_dragged && (p - m_pressPoint).manhattanLength() <= ClickSlack)
        return;
    if (!m_dragged) {
        // The order matters. stopChasing() needs the flag still set, and the flag is cleared
        // before the signal, which comes back through the window's action to setChasing(false).
        stopChasing();
        m_chasing = false;
        emit chasingStopped();
    }
    m_dragged = true;
    // At the first step m_lastPoint is still the press point, so the movement within the slack is
    // not lost: a drag that starts 5 pixels away begins with a delta of 5.
    const QPointF delta = p - m_lastPoint;
    m_lastPoint = p;
    if (m_dragButton == Qt::LeftButton) {
        // A drag of 100 pixels turns the camera by 40 degrees.
        m_camera.orbit(pivot(), delta.x() * OrbitDegreesPerPixel, delta.y() * OrbitDegreesPerPixel);
    } else {
        const double distance = std::max(m_camera.depthOf(pivot()), 1.0);
        m_camera.pan(delta.x(), delta.y(), width(), height(), distance);
    }
    // A camera moved by hand counts as fitted, so later edits and new sizes leave it alone.
    m_fitted = true;
    update();
}

void ThreeDViewCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing another button does not end the drag.
    if (event->button() != m_dragButton)
        return;
    const bool click = !m_dragged && m_dragButton == Qt::LeftButton;
    m_dragButton = Qt::NoButton;
    if (!click)
        return;
    // The same camera and size as in picture(), so that a click finds the vertex drawn under it,
    // during a chase too.
    const SceneProjection projection(shownCamera().eye(), std::max(width(), 1),
                                     std::max(height(), 1));
    const std::optional<std::size_t> hit = pickVertex3d(
        projection, m_model.document().vertexList(), event->position().x(), event->position().y());
    // A click that meets no vertex keeps the selection.
    if (hit)
        m_model.select(int(*hit));
}

void ThreeDViewCanvas::wheelEvent(QWheelEvent *event)
{
    const double notches = event->angleDelta().y() / 120.0;
    // A purely sideways turn neither zooms nor ends the chase.
    if (notches == 0.0)
        return;
    stopChasing();
    if (m_chasing) {
        m_chasing = false;
        emit chasingStopped();
    }
    // Measured after stopChasing(), since the zoom starts from the camera it may just have taken
    // over.
    const double distance = std::max(m_camera.depthOf(pivot()), 1.0);
    m_camera.zoomAt(event->position().x(), event->position().y(), width(), height(),
                    std::pow(1.25, notches), distance);
    m_fitted = true;
    update();
    event->accept();
}

ThreeDViewWindow::ThreeDViewWindow(DocumentModel &model, const LevelModel &level,
                                   const ColourScheme &scheme, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_canvas(new ThreeDViewCanvas(model, level, scheme, this))
{
    setObjectName(QStringLiteral("threeDView"));
    setWindowTitle(QStringLiteral("3D View"));
    auto *bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("threeDToolbar"));
    QAction *wireframe = bar->addAction(QStringLiteral("Wireframe"));
    wireframe->setObjectName(QStringLiteral("threeDWireframeAction"));
    wireframe->setCheckable(true);
    QAction *follow = bar->addAction(QStringLiteral("Follow Object"));
    follow->setObjectName(QStringLiteral("threeDFollowAction"));
    follow->setCheckable(true);
    QAction *fitPath = bar->addAction(QStringLiteral("Fit Path"));
    fitPath->setObjectName(QStringLiteral("threeDFitPathAction"));
    QAction *fitLevel = bar->addAction(QStringLiteral("Fit Level"));
    fitLevel->setObjectName(QStringLiteral("threeDFitLevelAction"));
    // The tooltip repeats the action's short name; the longer explanation goes to the status tip.
    const auto describe = [](QAction *action, const QString &tip) {
        action->setToolTip(action->text());
        action->setStatusTip(tip);
    };
    describe(wireframe, QStringLiteral("Draws the level's outlines instead of its walls"));
    describe(follow, QStringLiteral("Follows the object from behind as it plays"));
    describe(fitPath, QStringLiteral("Turns and zooms the view to show the whole path"));
    describe(fitLevel, QStringLiteral("Turns and zooms the view to show the whole level"));
    connect(wireframe, &QAction::toggled, m_canvas, &ThreeDViewCanvas::setWireframe);
    connect(follow, &QAction::toggled, m_canvas, &ThreeDViewCanvas::setChasing);
    // Unchecking the action calls setChasing(false), which does not emit chasingStopped(), so the
    // two connections cannot go round in a loop. When the action is already unchecked, nothing
    // happens.
    connect(m_canvas, &ThreeDViewCanvas::chasingStopped, follow,
            [follow] { follow->setChecked(false); });
    connect(fitPath, &QAction::triggered, m_canvas, &ThreeDViewCanvas::fitPath);
    connect(fitLevel, &QAction::triggered, m_canvas, &ThreeDViewCanvas::fitLevel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // The stretch of 1 gives the canvas the height the toolbar does not need.
    layout->addWidget(m_canvas, 1);
    resize(560, 420);
}

} // namespace kinora
