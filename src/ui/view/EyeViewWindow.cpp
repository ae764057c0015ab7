/*
 * Paints the level as seen from the object, at the set frame or else at the current vertex, under
 * a caption that names which of the two it is. camera() and caption() make the same choice in the
 * same order, so the picture and its text agree. A change of vertices, selection or frame only
 * asks for a repaint, and each paint works out the camera anew. The level's geometry is kept
 * between paints and rebuilt in levelChanged().
 */
#include "ui/view/EyeViewWindow.h"

#include "level/LevelScene.h"
#include "ui/view/LevelSceneGeometry.h"
#include "view/QPainterCanvas.h"
#include "view/SceneImages.h"

#include <QPainter>

namespace kinora {

EyeViewWindow::EyeViewWindow(DocumentModel &model, const LevelModel &level,
                             const ColourScheme &scheme, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_model(model)
    , m_level(level)
    , m_scheme(scheme)
{
    setObjectName(QStringLiteral("eyeView"));
    setWindowTitle(QStringLiteral("Object's-Eye View (the object's heading, not the game's "
                                  "camera)"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(480, 320);
    // It looks from the current vertex.
    connect(&m_model, &DocumentModel::verticesChanged, this, [this] { update(); });
    connect(&m_model, &DocumentModel::selectionChanged, this, [this] { update(); });
    connect(&m_level, &LevelModel::levelChanged, this, &EyeViewWindow::levelChanged);
    levelChanged();
}

void EyeViewWindow::setFrame(std::optional<PathFrame> frame)
{
    m_frame = frame;
    update();
}

void EyeViewWindow::levelChanged()
{
    // The old geometry refers to m_art, which levelSceneGeometry() replaces. It is dropped first,
    // so that it never refers to art that is gone.
    m_geometry = SceneGeometry();
    m_geometry = levelSceneGeometry(m_level, m_art);
    update();
}

std::optional<EyeCamera> EyeViewWindow::camera() const
{
    if (m_frame)
        return EyeCamera::at(m_frame->position, m_frame->orientation);
    const PathDocument &document = m_model.document();
    const int current = m_model.currentIndex();
    // An index outside the path gives no camera, and paintEvent() then shows the caption alone.
    if (current < 0 || current >= document.count())
        return std::nullopt;
    return EyeCamera::at(document.vertex(current));
}

QString EyeViewWindow::caption() const
{
    if (m_frame)
        return eyeViewCaption() + QStringLiteral(", frame %1").arg(m_frame->index);
    const int current = m_model.currentIndex();
    if (current < 0 || current >= m_model.document().count())
        return eyeViewCaption() + QStringLiteral(", no vertex");
    // Vertices count from 0 in the document and from 1 in the caption: index 0 reads "vertex 1".
    return eyeViewCaption() + QStringLiteral(", vertex %1").arg(current + 1);
}

void EyeViewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_scheme.panelColour));
    const std::optional<EyeCamera> eye = camera();
    if (eye) {
        SceneContent content;
        content.level = m_geometry.empty() ? nullptr : &m_geometry;
        content.centreCross = true;
        painter.drawImage(0, 0,
                          renderSceneImage(*eye, content, m_scheme, width(), height(), caption()));
    } else {
        QPainterCanvas canvas(painter);
        canvas.setFontColour(m_scheme.fontColour);
        canvas.textOut(4, 4, caption());
    }
}

} // namespace kinora
