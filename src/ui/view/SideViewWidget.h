#pragma once

#include "document/DocumentModel.h"
#include "document/FrameRate.h"
#include "editing/SideViewInput.h"
#include "level/LevelBackdrop.h"
#include "level/ObjectModel.h"
#include "view/ColourScheme.h"
#include "view/SideView.h"
#include "view/SpeedStrip.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace kinora {

// The side view of a document window, below its top view: the path along its distance with Y up
// over the floors and ceilings of the level's sectors. It follows the window's DocumentModel
// (repainting on every change and bringing the selected vertex into view); a vertex is selected
// by a click and its height dragged (Ctrl: whole units, Escape: back). The wheel scrolls Y,
// Ctrl with the wheel zooms it about the pointer.
class SideViewWidget : public QWidget
{
    Q_OBJECT

public:
    SideViewWidget(DocumentModel &model, const LevelBackdrop &backdrop, const ColourScheme &scheme,
                   QWidget *parent = nullptr);

    // Frames to mark (a check's problems) and the preview's frame, if any.
    void setMarkedFrames(std::vector<PathFrame> frames);
    void setCurrentFrame(std::optional<PathFrame> frame);
    // The object's model, drawn at the preview's frame in place of its marker; none: the
    // marker. It must outlive its use here.
    void setModel(const ObjectModel *model);
    // The rate and frames the strip of speed along the bottom follows (the preview's, else the
    // default rate and the export's frames).
    void setFrameTiming(const FrameRate &rate, FrameOptions options);
    // The level was read anew: the bands are found again and the heights fitted.
    void levelChanged();
    // Zoom and centre that show the path's heights and the sectors under it; while the view is
    // hidden, once it is shown.
    void fitHeights();

    const SideViewScale &scale() const { return m_scale; }
    const SideViewLayout &layout();
    const SideViewInput &input() const { return *m_input; }
    // The marked frames and the preview's frame, as drawn.
    const SideViewMarks &marks() const { return m_marks; }
    // The strip of speed, found again only after the vertices or the timing changed.
    const SpeedStrip &speedStrip();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void documentChanged();
    void followSelection(int index);
    // The fit itself, without a repaint.
    void fitScale();

    DocumentModel &m_model;
    const LevelBackdrop &m_backdrop;
    const ColourScheme &m_scheme;
    SideViewScale m_scale;
    std::vector<double> m_lengths;
    std::unique_ptr<SideViewLayout> m_layout; // rebuilt when the document or level changed
    std::unique_ptr<SideViewInput> m_input;
    SideViewMarks m_marks;
    FrameRate m_rate;
    FrameOptions m_frameOptions;
    std::optional<SpeedStrip> m_speedStrip;
    const ObjectModel *m_objectModel = nullptr;
    bool m_fitted = false;
    // Asked for while the view was hidden.
    bool m_fitPending = false;
    // Zoomed or scrolled by the wheel since the heights were last fitted: a new size of the view
    // then keeps the zoom instead of fitting anew.
    bool m_scaledByHand = false;
};

} // namespace kinora
