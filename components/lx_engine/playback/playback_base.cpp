#include "components/lx_engine/playback/playback_base.h"

#include "components/lx_engine/playback/fixed_point.h"
#include "components/lx_engine/playback/playback_engine.h"

#include <algorithm>

PlaybackBase::PlaybackBase(PlaybackEngine& engine, std::int32_t id) : id(id), m_engine(engine) {}

PlaybackBase::~PlaybackBase() = default;

void PlaybackBase::stop()
{
    active = false;
    kill();
}

void PlaybackBase::kill()
{
    m_engine.removePlaybackElements(*this);
}

void PlaybackBase::updateTime()
{
    time = heldTime = m_engine.getEngineTime() - timeOffset;
    position = positionAt(time);
}

void PlaybackBase::release(std::int32_t position, std::int32_t, std::int32_t fade, bool, bool)
{
    m_engine.releasePlaybackElements(*this, position, fade);
}

void PlaybackBase::refresh()
{
    updateTime();
    onstage.store(activeThisTick, std::memory_order_relaxed);
    activeThisTick = false;
    const std::int64_t clock = isRealTime() ? m_engine.getNow() : position.load();
    fxTimer.elapsed = static_cast<std::int32_t>(clock - fxTimer.start);
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [](const std::unique_ptr<VideoTimer>& t) { return t->users <= 0; }),
                 timers.end());
    for (const auto& timer : timers)
        timer->elapsed = std::max(0, position - timer->start);
}

void PlaybackBase::resetTimeBase()
{
    rate = 0x10000;
    positionOffset = 0;
    timeOffset = 0;
    startTime = 0;
    refresh();
}

void PlaybackBase::setRate(std::int32_t newRate)
{
    if (timeSource() != 0)
        return;
    const std::int64_t d = static_cast<std::int32_t>(time - startTime);
    positionOffset += static_cast<std::int32_t>(scaleFixed(rate, d) - scaleFixed(newRate, d));
    rate = newRate;
}

std::int32_t PlaybackBase::positionAt(std::int64_t t) const
{
    const std::int64_t d = static_cast<std::int32_t>(t - startTime);
    return static_cast<std::int32_t>(scaleFixed(rate, d) + positionOffset);
}

std::int64_t PlaybackBase::timeAtPosition(std::int32_t p) const
{
    const std::int64_t divisor = rate == 0 ? 1 : rate.load();
    std::int64_t q = (std::int64_t(p - positionOffset) * 0x10000) / divisor;
    if (!m_engine.sharedTimeBase())
        q += timeSourceOffset();
    return q + timeOffset + startTime;
}

std::int64_t PlaybackBase::engineTimeForPosition(std::int32_t p) const
{
    return timeSource() != 0 ? m_engine.getEngineTime() : timeAtPosition(p);
}

void PlaybackBase::releaseAt(std::int64_t t, std::int32_t fade)
{
    release(positionAt(t - timeOffset), 0, fade, false, true);
}

void PlaybackBase::addCover(const PlaybackBase* cover)
{
    if (cover == nullptr || cover == this || stacksBelowOf(cover))
        return;
    m_stacksBelow.push_back(cover);
    m_coversMarkedAs = 0;
}

void PlaybackBase::removeCover(const PlaybackBase* cover)
{
    m_stacksBelow.erase(std::remove(m_stacksBelow.begin(), m_stacksBelow.end(), cover),
                        m_stacksBelow.end());
    m_coversMarkedAs = 0;
}

void PlaybackBase::clearCovers()
{
    m_stacksBelow.clear();
    m_coversMarkedAs = 0;
}

std::atomic<std::uint64_t> PlaybackBase::s_lastCoverMark{0};

std::uint64_t PlaybackBase::markCoversAnew() const
{
    const std::uint64_t mark = s_lastCoverMark.fetch_add(1, std::memory_order_relaxed) + 1;
    for (const PlaybackBase* cover : m_stacksBelow)
        cover->m_coverMark = mark;
    m_coversMarkedAs = mark;
    return mark;
}
