/*
 * Works out which frame of a path to show from the time passed on a clock, and builds the texts
 * that go with it. anchor() ties the current frame to the clock's present moment, and advance()
 * adds the frames due since then. Starting, or changing the clock, frame count, rate or position
 * while playing, anchors again so that no elapsed time counts twice. The free functions write
 * frame numbers and rates as text and parse a typed rate.
 */
#include "editing/FramePlayback.h"

#include "common/Error.h"
#include "common/NumberText.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace kinora {

FramePlayback::FramePlayback(Clock clock)
    : m_clock(std::move(clock))
{ }

void FramePlayback::setClock(Clock clock)
{
    m_clock = std::move(clock);
    if (m_playing)
        anchor();
}

void FramePlayback::setFrameCount(std::int64_t count)
{
    m_count = std::max<std::int64_t>(count, 0);
    // Without frames m_count - 1 is -1; the inner max keeps the upper bound at 0, because
    // std::clamp needs its bounds in order.
    m_current = std::clamp<std::int64_t>(m_current, 0, std::max<std::int64_t>(m_count - 1, 0));
    if (m_count == 0)
        m_playing = false;
    if (m_playing)
        anchor();
}

void FramePlayback::play()
{
    if (m_count == 0 || m_playing)
        return;
    // Without looping, a start on the last frame would end at the first advance() with nothing new
    // shown.
    if (!m_loop && m_current == m_count - 1)
        m_current = 0;
    m_playing = true;
    m_skipped = 0;
    m_played = 0;
    anchor();
}

void FramePlayback::pause()
{
    m_playing = false;
}

void FramePlayback::togglePlaying()
{
    if (m_playing)
        pause();
    else
        play();
}

void FramePlayback::setLoops(bool loop)
{
    m_loop = loop;
}

void FramePlayback::setRate(const FrameRate &rate)
{
    // A new anchor keeps the frames already played at the old rate: after 10 s at 10 fps from
    // frame 0, a change to 20 fps goes on from 100 instead of jumping to 200.
    m_rate = rate;
    if (m_playing)
        anchor();
}

void FramePlayback::seek(std::int64_t index)
{
    if (m_count == 0)
        return;
    m_current = std::clamp<std::int64_t>(index, 0, m_count - 1);
    if (m_playing)
        anchor();
}

void FramePlayback::step(std::int64_t delta)
{
    pause();
    if (m_count == 0)
        return;
    // Held within the frames, compared so that no sum can overflow.
    if (delta < 0)
        m_current = delta <= -m_current ? 0 : m_current + delta;
    else
        m_current = delta >= m_count - 1 - m_current ? m_count - 1 : m_current + delta;
}

void FramePlayback::anchor()
{
    m_anchorTime = m_clock();
    m_anchorFrame = m_current;
    m_shownFrame = m_current;
}

bool FramePlayback::advance()
{
    if (!m_playing || m_count == 0)
        return false;
    const double seconds = static_cast<double>(m_clock() - m_anchorTime) / 1e9;
    const double due = std::floor(std::max(seconds, 0.0) * m_rate.framesPerSecond());
    // Far beyond any path: held where the count cannot overflow.
    const double limit = static_cast<double>(std::numeric_limits<std::int64_t>::max()) / 4.0;
    // Counted from the anchor and not from the last tick, so rounding down does not add up.
    // Anchored at frame 5 with 10 fps, 0.35 s makes 3 frames due and the target 8; if 5 was shown
    // last, 6 and 7 count as skipped.
    std::int64_t target = m_anchorFrame + static_cast<std::int64_t>(std::min(due, limit));
    if (!m_loop && target >= m_count - 1) {
        target = m_count - 1;
        m_playing = false;
    }
    if (target <= m_shownFrame)
        return false;
    m_skipped += target - m_shownFrame - 1;
    ++m_played;
    m_shownFrame = target;
    // With 10 frames a looping target of 23 shows frame 3. A jump by whole rounds lands on the
    // same frame and returns false.
    const std::int64_t shown = m_loop ? target % m_count : target;
    const bool moved = shown != m_current;
    m_current = shown;
    return moved;
}

QString groupedNumber(std::int64_t value)
{
    // Negating as unsigned is defined even for the smallest 64-bit value, whose magnitude
    // std::int64_t cannot hold.
    const auto magnitude = static_cast<unsigned long long>(value);
    const QString digits = QString::number(value < 0 ? 0ULL - magnitude : magnitude);
    QString text;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += QLatin1Char(',');
        text += digits[i];
    }
    return value < 0 ? QLatin1Char('-') + text : text;
}

QString playbackReadout(const PathFrame &frame, std::int64_t frameCount, const FrameRate &rate)
{
    if (frameCount <= 0)
        return QStringLiteral("no frames");
    const QString dot = QStringLiteral(" \u00B7 ");
    return QStringLiteral("frame ") + groupedNumber(frame.index + 1) + QStringLiteral(" / ")
        + groupedNumber(frameCount) + dot + QStringLiteral("leg ") + QString::number(frame.leg)
        + dot + QString::number(rate.seconds(frame.index + 1), 'f', 2) + QStringLiteral(" s / ")
        + QString::number(rate.seconds(frameCount), 'f', 2) + QStringLiteral(" s");
}

FrameRate parseScriptRate(const QString &text)
{
    QString number = text.trimmed();
    if (number.endsWith(QStringLiteral("fps"), Qt::CaseInsensitive))
        number = number.chopped(3).trimmed();
    const QByteArray bytes = number.toLatin1();
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The number must take up the whole text, so trailing characters are refused, and so is "fps"
    // alone, which leaves nothing.
    if (bytes.isEmpty() || wellFormedNumberLength(view) != view.size())
        throw Error("'" + text.toStdString() + "' is not a frame rate");
    return FrameRate::fromScriptRate(strToFloatLenient(view));
}

QString rateDescription(const FrameRate &rate)
{
    return QString::number(rate.framesPerSecond(), 'f', 2) + QStringLiteral(" fps (")
        + QString::number(rate.delayTicks())
        + (rate.delayTicks() == 1 ? QStringLiteral(" tick)") : QStringLiteral(" ticks)"));
}

} // namespace kinora
