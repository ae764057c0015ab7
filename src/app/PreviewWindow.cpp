/*
 * Plays a path frame by frame and keeps the controls, the readout and the frames to draw in step
 * with the playback. The timer and most controls change m_playback and then call showPlayback(),
 * which brings the widgets into line with it. A change of the path or of the frame options goes
 * through resample(), which replaces the sampler and the frame count together. frameChanged() is
 * emitted only when the shown frame differs from the last one or m_framesStale is set, so a tick
 * within the same frame costs no repaint.
 */
#include "app/PreviewWindow.h"

#include "common/Error.h"
#include "view/PreviewOverlay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QShowEvent>
#include <QSlider>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

// Both the first entry of the rate chooser and the text chooseRate() compares with, so the two
// cannot drift apart.
const QString GameDefaultRate = QStringLiteral("Game default");
// FRAME_RATE values offered besides the game's default; any other can be typed.
constexpr int PresetRates[] = {8, 10, 12, 15, 24, 30};
// Between a preset's FRAME_RATE value and the rate it plays: "30 → 36.41 fps".
constexpr QChar RateArrow(0x2192);
// The slider's positions: a path of more frames moves it in steps of several frames.
constexpr std::int64_t SliderPositions = 1000000000;

// The key is only named in the tooltip here; buildControls() makes the shortcut that reacts to it,
// so a changed key must be changed in both places. Without a focus policy, a click leaves the
// keyboard focus where it was.
QToolButton *makeButton(QWidget *parent, const char *name, QStyle::StandardPixmap picture,
                        const QString &hint, const QKeySequence &key)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(parent->style()->standardIcon(picture));
    button->setToolTip(hint + QStringLiteral(" (") + key.toString(QKeySequence::NativeText)
                       + QLatin1Char(')'));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

// The clock callback reads m_wallClock, which is started before anything is asked of the playback.
// The controls must exist before resample(), because that ends in showPlayback(), which writes to
// them.
PreviewWindow::PreviewWindow(DocumentModel &model, QWidget *parent)
    : QWidget(parent, Qt::Tool)
    , m_model(&model)
    , m_playback([this] { return m_wallClock.nsecsElapsed(); })
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(QStringLiteral("Preview Motion"));
    m_wallClock.start();
    // Qt's default coarse timer may stray from its interval by some percent; ticks are only
    // milliseconds apart here.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &PreviewWindow::advance);
    buildControls();
    connect(&model, &DocumentModel::verticesChanged, this, &PreviewWindow::resample);
    resample();
}

PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::buildControls()
{
    m_firstButton = makeButton(this, "firstFrameButton", QStyle::SP_MediaSkipBackward,
                               QStringLiteral("First Frame"), QKeySequence(Qt::Key_Home));
    m_backButton = makeButton(this, "stepBackButton", QStyle::SP_MediaSeekBackward,
                              QStringLiteral("One Frame Back"), QKeySequence(Qt::Key_Comma));
    m_playButton = makeButton(this, "playButton", QStyle::SP_MediaPlay,
                              QStringLiteral("Play/Pause"), QKeySequence(Qt::Key_Space));
    m_forwardButton = makeButton(this, "stepForwardButton", QStyle::SP_MediaSeekForward,
                                 QStringLiteral("One Frame Forward"), QKeySequence(Qt::Key_Period));
    m_lastButton = makeButton(this, "lastFrameButton", QStyle::SP_MediaSkipForward,
                              QStringLiteral("Last Frame"), QKeySequence(Qt::Key_End));

    m_frameSlider = new QSlider(Qt::Horizontal, this);
    m_frameSlider->setObjectName(QStringLiteral("frameSlider"));
    m_frameSlider->setMinimumWidth(240);

    m_loopCheck = new QCheckBox(QStringLiteral("Loop"), this);
    m_loopCheck->setObjectName(QStringLiteral("loopCheck"));

    m_rateCombo = new QComboBox(this);
    m_rateCombo->setObjectName(QStringLiteral("rateCombo"));
    m_rateCombo->setEditable(true);
    // A typed rate is used without being added to the list of presets.
    m_rateCombo->setInsertPolicy(QComboBox::NoInsert);
    m_rateCombo->addItem(GameDefaultRate);
    // Each preset is a FRAME_RATE value, labelled with the rate the game plays for it.
    for (const int rate : PresetRates)
        m_rateCombo->addItem(
            QString::number(rate) + QLatin1Char(' ') + RateArrow + QLatin1Char(' ')
            + QString::number(FrameRate::fromScriptRate(rate).framesPerSecond(), 'f', 2)
            + QStringLiteral(" fps"));
    m_rateCombo->setToolTip(QStringLiteral("The game's rate, or a FRAME_RATE value"));
    auto *rateCaption = new QLabel(QStringLiteral("&Rate:"), this);
    rateCaption->setBuddy(m_rateCombo);
    m_rateLabel = new QLabel(this);
    m_rateLabel->setObjectName(QStringLiteral("rateLabel"));
    m_rateError = new QLabel(this);
    m_rateError->setObjectName(QStringLiteral("rateError"));
    m_rateError->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_rateError->setWordWrap(true);
    m_rateError->hide();

    m_readout = new QLabel(this);
    m_readout->setObjectName(QStringLiteral("readoutLabel"));
    m_readout->setTextFormat(Qt::PlainText);
    m_skippedLabel = new QLabel(this);
    m_skippedLabel->setObjectName(QStringLiteral("skippedLabel"));
    m_jointsLabel = new QLabel(this);
    m_jointsLabel->setObjectName(QStringLiteral("jointsLabel"));

    auto *buttons = new QHBoxLayout;
    for (QToolButton *button :
         {m_firstButton, m_backButton, m_playButton, m_forwardButton, m_lastButton})
        buttons->addWidget(button);
    buttons->addSpacing(8);
    buttons->addWidget(m_loopCheck);
    buttons->addStretch(1);
    auto *rateRow = new QHBoxLayout;
    rateRow->addWidget(rateCaption);
    rateRow->addWidget(m_rateCombo);
    rateRow->addWidget(m_rateLabel);
    rateRow->addStretch(1);
    auto *status = new QHBoxLayout;
    status->addWidget(m_skippedLabel);
    status->addStretch(1);
    status->addWidget(m_jointsLabel);
    auto *column = new QVBoxLayout(this);
    column->addLayout(buttons);
    column->addWidget(m_frameSlider);
    column->addWidget(m_readout);
    column->addLayout(rateRow);
    column->addWidget(m_rateError);
    column->addLayout(status);

    connect(m_firstButton, &QToolButton::clicked, this, &PreviewWindow::showFirstFrame);
    connect(m_backButton, &QToolButton::clicked, this, &PreviewWindow::stepBack);
    connect(m_playButton, &QToolButton::clicked, this, &PreviewWindow::togglePlaying);
    connect(m_forwardButton, &QToolButton::clicked, this, &PreviewWindow::stepForward);
    connect(m_lastButton, &QToolButton::clicked, this, &PreviewWindow::showLastFrame);
    // Reached only by the user's moves: showPlayback() blocks the slider's signals while it sets
    // the position itself.
    connect(m_frameSlider, &QSlider::valueChanged, this,
            [this](int position) { seek(sliderFrame(position)); });
    connect(m_loopCheck, &QCheckBox::toggled, this, &PreviewWindow::setLoops);
    connect(m_rateCombo, &QComboBox::activated, this,
            [this](int index) { chooseRate(m_rateCombo->itemText(index)); });
    // A typed rate takes effect on Return, not at each keystroke, so a half-typed number is not
    // reported as an error.
    connect(m_rateCombo->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { chooseRate(m_rateCombo->currentText()); });

    // The keys work wherever the focus is in the window, but the rate field keeps the
    // characters typed into it.
    const std::pair<QKeySequence, void (PreviewWindow::*)()> keys[] = {
        {QKeySequence(Qt::Key_Space), &PreviewWindow::togglePlaying},
        {QKeySequence(Qt::Key_Comma), &PreviewWindow::stepBack},
        {QKeySequence(Qt::Key_Period), &PreviewWindow::stepForward},
        {QKeySequence(Qt::Key_Home), &PreviewWindow::showFirstFrame},
        {QKeySequence(Qt::Key_End), &PreviewWindow::showLastFrame},
    };
    for (const auto &[key, slot] : keys) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, slot);
    }
    // showPlayback() does not touch this label, so it gets its first text here and later ones from
    // chooseRate().
    m_rateLabel->setText(rateDescription(m_playback.rate()));
}

void PreviewWindow::setFrameOptions(FrameOptions options)
{
    m_options = options;
    resample();
}

void PreviewWindow::setClock(FramePlayback::Clock clock)
{
    m_playback.setClock(std::move(clock));
}

bool PreviewWindow::showsFrame() const
{
    return isVisible() && m_playback.frameCount() > 0;
}

// Replaces the sampler, since the old one was built from the former vertices or options. The
// QPointer becomes null once the model is destroyed; the preview then has no sampler and no
// frames, which disables the slider and the play button.
void PreviewWindow::resample()
{
    if (m_model) {
        m_sampler = std::make_unique<FrameSampler>(m_model->document().vertexList(), m_options);
        m_playback.setFrameCount(m_sampler->frameCount());
    } else {
        m_sampler.reset();
        m_playback.setFrameCount(0);
    }
    m_jointsLabel->setText(m_options.jointsOnce ? QStringLiteral("Each joint once")
                                                : QStringLiteral("Each joint twice"));
    m_jointsLabel->setToolTip(QStringLiteral("As the VUE export writes the frames"));
    m_framesStale = true; // new frames, even where the index stayed
    showPlayback();
}

// The controls are updated at every call, the readout and the drawn frames only when they changed.
// The signal comes last, so a listener that calls frames() or readout() gets the new state.
void PreviewWindow::showPlayback()
{
    const std::int64_t count = m_playback.frameCount();
    const std::int64_t current = m_playback.currentFrame();
    {
        // Both setRange() and setValue() can emit valueChanged, which would call seek() and come
        // back here. On a very long path the position is rounded, so that seek could even move the
        // playback to another frame.
        const QSignalBlocker block(m_frameSlider);
        m_frameSlider->setRange(0, count > 0 ? sliderPosition(count - 1) : 0);
        m_frameSlider->setValue(sliderPosition(current));
        // A page is about one second of frames, at most up to the last index and at least 1. At
        // 36.41 frames per second it is 36 on a path of 100 frames, 9 on a path of 10 and 1 on a
        // path of a single frame.
        m_frameSlider->setPageStep(std::max(
            1,
            sliderPosition(std::min<std::int64_t>(
                count - 1, static_cast<std::int64_t>(m_playback.rate().framesPerSecond())))));
    }
    m_frameSlider->setEnabled(count > 0);
    const bool playing = m_playback.isPlaying();
    m_playButton->setIcon(
        style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playButton->setEnabled(count > 0);
    m_skippedLabel->setText(skippedText());
    // Must stand before the early return below: pausing leaves the frame as it is, and the timer
    // would otherwise go on ticking.
    startOrStopTimer();

    const bool drawn = isVisible() && count > 0 && m_sampler;
    // Hiding the window counts as a change of frame, to -1. If frame 12 was shown, the comparison
    // fails, m_frames is emptied and frameChanged() lets the document window remove the object.
    const std::int64_t shown = drawn ? current : -1;
    if (shown == m_shownFrame && !m_framesStale)
        return;
    // Stored before the signal, so a listener that leads back here without moving the playback
    // ends at the return above.
    m_shownFrame = shown;
    m_framesStale = false;
    m_frames = drawn ? previewFrames(*m_sampler, current) : std::vector<PathFrame>();
    m_readout->setText(readout());
    emit frameChanged();
}

QString PreviewWindow::readout() const
{
    if (m_playback.frameCount() == 0 || !m_sampler)
        return playbackReadout(PathFrame(), 0, m_playback.rate());
    // The last of m_frames is the current frame, after its trail. While the window is hidden
    // m_frames is empty, so the frame is sampled directly and the readout still has its text.
    const PathFrame frame
        = m_frames.empty() ? m_sampler->frame(m_playback.currentFrame()) : m_frames.back();
    return playbackReadout(frame, m_playback.frameCount(), m_playback.rate());
}

QString PreviewWindow::skippedText() const
{
    const std::int64_t skipped = m_playback.skippedFrames();
    return groupedNumber(skipped)
        + (skipped == 1 ? QStringLiteral(" frame skipped") : QStringLiteral(" frames skipped"));
}

// Called from each showPlayback(), so it also picks up a new rate during playback.
void PreviewWindow::startOrStopTimer()
{
    if (!m_playback.isPlaying()) {
        m_timer.stop();
        return;
    }
    // Ticks at twice the frame rate, so a frame is shown at most half a frame late.
    const int interval
        = std::max(1, static_cast<int>(std::floor(500.0 / m_playback.rate().framesPerSecond())));
    // Starting a running timer begins its interval anew, so it is left alone while the interval is
    // the same.
    if (!m_timer.isActive() || m_timer.interval() != interval)
        m_timer.start(interval);
}

// QSlider counts in int while frames are 64-bit. Up to 1000000000 frames the position is the frame
// itself, and a negative index, as for an empty path, becomes 0. Beyond that it is scaled: with a
// last frame of 4000000000, frame 2000000000 stands at position 500000000.
int PreviewWindow::sliderPosition(std::int64_t frame) const
{
    const std::int64_t last = m_playback.frameCount() - 1;
    if (last < SliderPositions)
        return static_cast<int>(std::max<std::int64_t>(frame, 0));
    return static_cast<int>(std::llround(static_cast<double>(frame) / static_cast<double>(last)
                                         * static_cast<double>(SliderPositions)));
}

// The inverse of sliderPosition(), exact only while positions equal frames. With a last frame of
// 4000000000 each position is 4 frames: frame 5 gives position 1, which leads back to frame 4.
std::int64_t PreviewWindow::sliderFrame(int position) const
{
    const std::int64_t last = m_playback.frameCount() - 1;
    if (last < SliderPositions)
        return position;
    return std::llround(static_cast<double>(position) / static_cast<double>(SliderPositions)
                        * static_cast<double>(last));
}

void PreviewWindow::togglePlaying()
{
    m_playback.togglePlaying();
    showPlayback();
}

void PreviewWindow::stepBack()
{
    m_playback.step(-1);
    showPlayback();
}

void PreviewWindow::stepForward()
{
    m_playback.step(1);
    showPlayback();
}

void PreviewWindow::showFirstFrame()
{
    m_playback.first();
    showPlayback();
}

void PreviewWindow::showLastFrame()
{
    m_playback.last();
    showPlayback();
}

void PreviewWindow::seek(std::int64_t index)
{
    m_playback.seek(index);
    showPlayback();
}

void PreviewWindow::setLoops(bool loop)
{
    m_playback.setLoops(loop);
    // The check box's toggled signal calls this slot, so it is blocked while the box is set to
    // match a call from elsewhere.
    const QSignalBlocker block(m_loopCheck);
    m_loopCheck->setChecked(loop);
}

void PreviewWindow::chooseRate(const QString &text)
{
    try {
        // A preset's label, or its FRAME_RATE value alone: the value stands before the arrow.
        const QString trimmed = text.section(RateArrow, 0, 0).trimmed();
        // An Error thrown while parsing skips setRate(), so the former rate stays in force and the
        // label below still shows it.
        const FrameRate rate = trimmed.compare(GameDefaultRate, Qt::CaseInsensitive) == 0
            ? FrameRate()
            : parseScriptRate(trimmed);
        m_playback.setRate(rate);
        m_rateError->hide();
        m_rateError->clear();
    } catch (const Error &error) {
        m_rateError->setText(QString::fromStdString(error.what()));
        m_rateError->show();
    }
    m_rateLabel->setText(rateDescription(m_playback.rate()));
    m_framesStale = true; // the readout's times change with the rate
    showPlayback();
}

// With two ticks to a frame, many ticks find the same frame, and showPlayback() returns early.
void PreviewWindow::advance()
{
    m_playback.advance();
    showPlayback();
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Nothing is kept in m_frames while the window is hidden, so they are made anew even if the
    // index has not moved.
    m_framesStale = true;
    showPlayback();
}

void PreviewWindow::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, as when the window is minimised. The widget
    // still counts as visible then, and playback goes on.
    if (event->spontaneous())
        return;
    m_playback.pause();
    // Stops the timer, empties the drawn frames and announces it, as isVisible() is already false
    // here.
    showPlayback();
}

} // namespace kinora
