#pragma once

#include "document/DocumentModel.h"
#include "document/FrameSampler.h"
#include "editing/SurfaceInput.h"
#include "level/LevelModel.h"
#include "level/ObjectModel.h"
#include "ui/view/DrawingSurface.h"
#include "view/ColourScheme.h"
#include "view/SurfaceLayers.h"
#include "view/ViewState.h"

#include <QFrame>
#include <QImage>
#include <QRect>

#include <memory>
#include <optional>
#include <vector>

class QScrollBar;

namespace kinora {

class UserPrompt;

// The top view of a document window: the drawing surface with its scroll bars, the ViewState
// they show, the picture's kept layers, and the surface's pointer and keys (a SurfaceInput, which
// chooses the tool). It follows the window's DocumentModel and LevelModel: changed vertices, the
// selection and the add mode repaint it, and once a change is complete the scroll bars reach
// every point of the path and of the level.
//
// While the preview shows a frame, the surface is a cached picture of the scene with the object
// and its trail drawn over it, and a new frame repaints only the rectangle they cover. Anything
// that changes what the surface shows asks for its repaint through requestRepaint() or
// repaintNow(), which drop that picture, never through the surface's own update().
class TopViewWidget : public QFrame, private SurfaceClient
{
    Q_OBJECT

public:
    TopViewWidget(VertexEditor &editor, LevelModel &level, const ColourScheme &scheme,
                  StatusPanels &status, UserPrompt &prompt, QWidget *parent = nullptr);
    ~TopViewWidget() override;

    DrawingSurface *surface() const { return m_surface; }
    const ViewState &view() const { return m_view; }
    const SurfaceLayers &layers() const { return m_layers; }
    SurfaceInput &input() { return *m_input; }

    // A fresh view at the surface's size.
    void startFresh();
    // The view commands; each repaints when the picture moved.
    void zoomIn();
    void zoomOut();
    void resetView();
    void toggleGrid();
    void increaseGridSpacing();
    void decreaseGridSpacing();
    // Zoom and scroll so that the path, or the level's walls on the drawn layer, fill the
    // surface. A fit asked for before the surface has its final size is done again by the first
    // paint at another size, within that paint.
    void fitPath();
    void fitLevel();

    // A key of the window (outside its vertex panel); true when it was handled.
    bool windowKeyPressed(int key, Qt::KeyboardModifiers modifiers);

    // Frames to mark (a check's problems); they go when the path changes.
    void setMarkedFrames(std::vector<PathFrame> frames);
    const std::vector<PathFrame> &markedFrames() const { return m_markedFrames; }
    // The object's model, drawn at the preview's frame in place of its marker; none: the
    // marker. It must outlive its use here.
    void setObjectModel(const ObjectModel *model);
    // The preview's frames (a short trail, the current frame last), or none when the preview
    // shows no frame.
    void showPreviewFrames(std::optional<std::vector<PathFrame>> frames);
    // The colour scheme changed: the frame and the surface take its panel and font colours.
    void applyColours();

    // Repaint requests: later (as the platform coalesces them), or at once.
    void requestRepaint();
    void repaintNow();

signals:
    // The surface's menu is asked for at `at` (global coordinates) while the tool has no use for
    // the request (Add Vertex ends on it instead).
    void menuRequested(const QPoint &at);

private:
    enum class PendingFit { None, Path, Level };

    // SurfaceClient
    void paintSurface(QPainter &painter) override;
    void pointerMoved(const PointerEvent &event) override;
    void buttonPressed(const PointerEvent &event) override;
    void buttonReleased(const PointerEvent &event) override;
    void clicked() override;
    void doubleClicked() override;
    bool keyPressed(QKeyEvent &event) override;
    void wheelTurned(int angleDelta, const PointerEvent &event) override;

    void resizeEvent(QResizeEvent *event) override;

    // Runs a handler through the error guard; the scroll bars show the view's positions
    // afterwards.
    void runInput(const std::function<void()> &handler);
    // Fits the view; true when the picture moved.
    bool fit(PendingFit kind);
    void fitAndRemember(PendingFit kind);
    // The whole picture: grid, level, path and rubber band.
    void paintScene(QPainter &painter);
    // The cached scene with the preview's object at the last of `frames` drawn over it.
    void paintPreview(QPainter &painter, const std::vector<PathFrame> &frames);
    void verticesChanged();
    void levelChanged();
    // The scroll bars reach every point of the path and of the level, with a margin.
    void updateScrollExtent();
    // The path's extent, found once per change of its vertices.
    const WorldBounds &currentPathExtent();
    // The scroll bars show the view's scroll positions again after a command moved them.
    void syncScrollBars();
    void layOut();

    DocumentModel &m_model;
    LevelModel &m_level;
    const ColourScheme &m_scheme;
    UserPrompt &m_prompt;
    ViewState m_view;
    SurfaceLayers m_layers;
    std::unique_ptr<SurfaceInput> m_input;
    std::vector<PathFrame> m_markedFrames;
    const ObjectModel *m_objectModel = nullptr;
    std::optional<WorldBounds> m_pathExtent;
    PendingFit m_pendingFit = PendingFit::None;
    QSize m_fittedSurfaceSize;

    // The preview: its frames while it shows one, the scene under its object while valid, and
    // where the object was drawn last.
    std::optional<std::vector<PathFrame>> m_previewFrames;
    QImage m_scenePicture;
    bool m_scenePictureValid = false;
    QRect m_previewBounds;

    DrawingSurface *m_surface = nullptr;
    QFrame *m_hScrollPanel = nullptr;
    QScrollBar *m_hScrollBar = nullptr;
    QFrame *m_vScrollPanel = nullptr;
    QScrollBar *m_vScrollBar = nullptr;
};

} // namespace kinora
