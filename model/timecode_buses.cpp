#include "model/timecode_buses.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include "zelkor_core/assertions.h"

namespace {

const Archive::ModelFactoryRegistrar
    timecodeBusesRegistrar(TimecodeBuses::staticTypeCode(),
                           &Archive::newInstance<TimecodeBuses, Archive::ObjectBase>);

constexpr unsigned timecodeResetFrames = 5;

} // namespace

TimecodeBuses::TimecodeBuses() : m_settings(busCount) {}

void TimecodeBuses::markUsed(std::size_t index)
{
    if (index >= busCount)
        return;
    if (m_settings[index].isUsed)
        reportError("Logic error: 'settings[index].isUsed' is TRUE", __LINE__,
                    ZelkorDetail::sourcePath(__FILE__));
    m_settings[index].isUsed = true;
}

void TimecodeBuses::markUnused(std::size_t index)
{
    if (index >= busCount)
        return;
    if (!m_settings[index].isUsed)
        reportError("Logic error: 'settings[index].isUsed' is FALSE", __LINE__,
                    ZelkorDetail::sourcePath(__FILE__));
    m_settings[index].isUsed = false;
}

bool TimecodeBuses::isUsed(std::size_t index) const
{
    return index >= busCount || m_settings[index].isUsed;
}

unsigned TimecodeBuses::freewheelFrames(std::size_t index) const
{
    return index < busCount ? m_settings[index].freewheelFrames : 0;
}

unsigned TimecodeBuses::jumpFrames(std::size_t index) const
{
    return index < busCount ? m_settings[index].jumpFrames : 0;
}

void TimecodeBuses::setFreewheelFrames(std::size_t index, unsigned frames)
{
    if (index < busCount)
        m_settings[index].freewheelFrames = std::uint16_t(frames & 0xFFFFu);
}

void TimecodeBuses::setJumpFrames(std::size_t index, unsigned frames)
{
    if (index < busCount)
        m_settings[index].jumpFrames = std::uint16_t(frames & 0xFFFFu);
}

void TimecodeBuses::reset()
{
    for (std::size_t i = 0; i < busCount; ++i) {
        m_settings[i].isUsed = false;
        m_settings[i].freewheelFrames = timecodeResetFrames;
        m_settings[i].jumpFrames = timecodeResetFrames;
    }
}

void TimecodeBuses::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_settings);
}

// As many entries as stored, then free entries up to twelve.
void TimecodeBuses::streamIn(InStream& in)
{
    Archive::readValue(in, m_settings);
    if (m_settings.size() < busCount)
        m_settings.resize(busCount);
}

TimecodeBuses* TimecodeBuses::clone() const
{
    auto* copy = new TimecodeBuses(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
