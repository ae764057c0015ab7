#pragma once

#include "document/DocumentModel.h"
#include "document/FrameSampler.h"
#include "level/LevelModel.h"
#include "level/LevelScene.h"
#include "level/ObjectModel.h"
#include "view/ColourScheme.h"
#include "view/SceneCamera.h"
#include "view/SceneRenderer.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QAction;

namespace kinora {

// The picture of the 3D view: the level (solid, textured when its art was found, or as
// wireframe), the path with its vertices and the object at the preview's frame with its trail,
// seen from a free camera. Dragging orbits, the wheel zooms at the pointer, the middle button
// pans; a click on a vertex selects it through the document.
class ThreeDViewCanvas : public QWidget
{
    Q_OBJECT

public:
    ThreeDViewCanvas(DocumentModel &model, const LevelModel &level, const ColourScheme &scheme,
                     QWidget *parent = nullptr);

    // The preview's frames, the current one last; empty when the preview shows none.
    void setFrames(std::vector<PathFrame> frames);
    // The object's model, or none for the heading marker; it must outlive its use here.
    void setModel(const ObjectModel *model);
    void setWireframe(bool on);
    // While on and a frame is shown, the camera follows the object from behind.
    void setChasing(bool on);
    bool chasing() const { return m_chasing; }
    void fitPath();
    void fitLevel();
    // The level was read anew: its surfaces and art are found again.
    void levelChanged();

    const SceneCamera &camera() const { return m_camera; }
    const SceneGeometry &sceneGeometry() const { return m_geometry; }
    // The camera that draws the picture now: the chase camera while it follows the object.
    SceneCamera shownCamera() const;
    // Each image of the level's art that is missing or damaged.
    const QStringList &artProblems() const { return m_art.problems; }
    QImage picture() const;

signals:
    // The user moved the camera by hand while it followed the object.
    void chasingStopped();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    EyePoint pivot() const;
    void fitBox(EyePoint min, EyePoint max);
    bool pathBox(EyePoint &min, EyePoint &max) const;
    void stopChasing();

    DocumentModel &m_model;
    const LevelModel &m_level;
    const ColourScheme &m_scheme;
    LevelArt m_art;
    SceneGeometry m_geometry;
    SceneCamera m_camera;
    std::vector<PathFrame> m_frames;
    const ObjectModel *m_model3d = nullptr;
    bool m_wireframe = false;
    bool m_chasing = false;
    bool m_fitted = false;
    QPointF m_pressPoint;
    QPointF m_lastPoint;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    bool m_dragged = false;
};

// The 3D view as a tool window of a document window: its picture under a row of buttons for the
// wireframe, following the object, Fit Path and Fit Level.
class ThreeDViewWindow : public QWidget
{
    Q_OBJECT

public:
    ThreeDViewWindow(DocumentModel &model, const LevelModel &level, const ColourScheme &scheme,
                     QWidget *parent = nullptr);

    ThreeDViewCanvas &canvas() { return *m_canvas; }
    void setFrames(std::vector<PathFrame> frames) { m_canvas->setFrames(std::move(frames)); }
    void setModel(const ObjectModel *model) { m_canvas->setModel(model); }

private:
    ThreeDViewCanvas *m_canvas;
};

} // namespace kinora
