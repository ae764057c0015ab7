#pragma once

#include "document/DocumentModel.h"
#include "document/FrameRate.h"
#include "document/FrameSampler.h"
#include "editing/FramePlayback.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QToolButton;

namespace kinora {

// "Preview Motion": a tool window of a document window that plays its path as the game will,
// one frame of the VUE export after the other at the game's frame rate. The document window
// draws the object at the current frame with a short trail (frames()) and repaints that part of
// its surface whenever frameChanged() is emitted.
//
// Playback is driven by a timer checked against a monotonic clock, so a slow repaint makes the
// preview skip frames rather than slow the scene down; the frames skipped since Play are shown.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    PreviewWindow(DocumentModel &model, QWidget *parent);
    ~PreviewWindow() override;

    // The frames as the export writes them with these options (each joint once or twice).
    void setFrameOptions(FrameOptions options);
    FrameOptions frameOptions() const { return m_options; }

    const FramePlayback &playback() const { return m_playback; }
    std::int64_t currentFrame() const { return m_playback.currentFrame(); }
    std::int64_t frameCount() const { return m_playback.frameCount(); }
    const FrameRate &rate() const { return m_playback.rate(); }
    // The clock playback reads, nanoseconds on a monotonic clock (tests give their own).
    void setClock(FramePlayback::Clock clock);

    // True while the window is shown and the path has frames: the document window then draws
    // the object.
    bool showsFrame() const;
    // The current frame last, after up to PreviewTrailFrames before it; empty when showsFrame()
    // is false.
    const std::vector<PathFrame> &frames() const { return m_frames; }

    // The text of the readout and of the skipped frames, as shown.
    QString readout() const;
    QString skippedText() const;

public slots:
    void togglePlaying();
    void stepBack();
    void stepForward();
    void showFirstFrame();
    void showLastFrame();
    void seek(std::int64_t index);
    void setLoops(bool loop);
    // The rate chooser's text: "Game default", a preset or a typed FRAME_RATE value. A text that
    // is no rate the game can play is reported beside the chooser and the rate stays.
    void chooseRate(const QString &text);
    // The timer's tick: shows the frame the clock has reached.
    void advance();

signals:
    // The current frame, the frames of the path or whether they are drawn changed.
    void frameChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildControls();
    // A new sampler after a change of the path or of the options.
    void resample();
    // The controls, the readout and the drawn frames follow the playback.
    void showPlayback();
    void startOrStopTimer();
    int sliderPosition(std::int64_t frame) const;
    std::int64_t sliderFrame(int position) const;

    QPointer<DocumentModel> m_model;
    FrameOptions m_options;
    std::unique_ptr<FrameSampler> m_sampler;
    QElapsedTimer m_wallClock;
    FramePlayback m_playback;
    QTimer m_timer;
    std::vector<PathFrame> m_frames;
    // The frame whose readout and drawing are shown (-1: none), and whether they must be made
    // anew although the frame is the same.
    std::int64_t m_shownFrame = -1;
    bool m_framesStale = true;

    QToolButton *m_firstButton = nullptr;
    QToolButton *m_backButton = nullptr;
    QToolButton *m_playButton = nullptr;
    QToolButton *m_forwardButton = nullptr;
    QToolButton *m_lastButton = nullptr;
    QSlider *m_frameSlider = nullptr;
    QCheckBox *m_loopCheck = nullptr;
    QComboBox *m_rateCombo = nullptr;
    QLabel *m_rateLabel = nullptr;
    QLabel *m_rateError = nullptr;
    QLabel *m_readout = nullptr;
    QLabel *m_skippedLabel = nullptr;
    QLabel *m_jointsLabel = nullptr;
};

} // namespace kinora
