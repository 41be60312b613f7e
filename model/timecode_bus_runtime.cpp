#include "model/timecode_bus_runtime.h"

#include "model/timecode_buses.h"

#include "zelkor_core/clocks.h"

#include "archive/database.h"
#include "archive/object_access.h"

#include <optional>
#include <type_traits>

namespace {

// Trivially destructible storage: nothing is destroyed at process exit, so an engine that is
// itself destroyed then (and stops its thread) still finds the runtime, or its absence.
static_assert(std::is_trivially_destructible_v<TimecodeBusRuntime>);
std::optional<TimecodeBusRuntime> runtimeStorage;

TimecodeBusRuntime* runtimeInstance()
{
    return runtimeStorage ? &*runtimeStorage : nullptr;
}

} // namespace

void TimecodeBusRuntime::create()
{
    if (runtimeStorage)
        return;
    runtimeStorage.emplace();
    reset();
}

void TimecodeBusRuntime::destroy()
{
    runtimeStorage.reset();
}

bool TimecodeBusRuntime::exists()
{
    return runtimeStorage.has_value();
}

void TimecodeBusRuntime::reset()
{
    TimecodeBusRuntime* runtime = runtimeInstance();
    if (runtime == nullptr)
        return;
    for (int i = 0; i < timecodeBusCount; ++i)
        runtime->m_timecode[i].reset(i);
    for (int i = 0; i < audioBusCount; ++i)
        runtime->m_audio[i].reset(i);
    loadSettings();
}

void TimecodeBusRuntime::loadSettings()
{
    TimecodeBusRuntime* runtime = runtimeInstance();
    if (runtime == nullptr || Archive::Database::find(0) == nullptr)
        return;
    const Archive::ConstObjectPtr<TimecodeBuses> buses =
        Archive::findObject<TimecodeBuses>(TimecodeBuses::singletonId);
    if (!buses)
        return;
    for (int i = 0; i < timecodeBusCount; ++i) {
        const auto index = static_cast<std::size_t>(i);
        runtime->m_timecode[index].setSettings(
            static_cast<std::int32_t>(buses->jumpFrames(index)),
            static_cast<std::int32_t>(buses->freewheelFrames(index)));
    }
}

TimecodeBusInput* TimecodeBusRuntime::timecodeInput(int bus)
{
    TimecodeBusRuntime* runtime = runtimeInstance();
    if (runtime == nullptr || bus < 0 || bus >= timecodeBusCount)
        return nullptr;
    return &runtime->m_timecode[static_cast<std::size_t>(bus)];
}

AudioBusInput* TimecodeBusRuntime::audioInput(int audio)
{
    TimecodeBusRuntime* runtime = runtimeInstance();
    if (runtime == nullptr || audio < 0 || audio >= audioBusCount)
        return nullptr;
    return &runtime->m_audio[static_cast<std::size_t>(audio)];
}

void TimecodeBusRuntime::receiveFrame(int bus, const TimecodeBusInput::ReceivedTimecode& timecode)
{
    receiveFrame(bus, timecode, millisecondsSinceStart());
}

void TimecodeBusRuntime::receiveFrame(int bus, const TimecodeBusInput::ReceivedTimecode& timecode,
                                      std::int64_t now)
{
    if (TimecodeBusInput* input = timecodeInput(bus))
        input->receiveTimecode(timecode, now);
}

void TimecodeBusRuntime::tickAll()
{
    tickAll(millisecondsSinceStart());
}

void TimecodeBusRuntime::tickAll(std::int64_t now)
{
    for (int bus = 0; bus < timecodeBusCount; ++bus) {
        if (TimecodeBusInput* input = timecodeInput(bus))
            input->tick(now);
    }
}

void TimecodeBusRuntime::setEnabled(int busNumber, bool enabled)
{
    if (TimecodeBusInput* input = timecodeInput(busNumber - firstTimecodeBus))
        input->enabled = enabled ? 1 : 0;
    else if (AudioBusInput* audio = audioInput(busNumber - firstAudioBus))
        audio->enabled = enabled ? 1 : 0;
}

std::uint8_t TimecodeBusRuntime::state(int bus)
{
    const TimecodeBusInput* input = timecodeInput(bus);
    return input ? input->state : static_cast<std::uint8_t>(TimecodeBusInput::Idle);
}

std::int32_t TimecodeBusRuntime::type(int bus)
{
    const TimecodeBusInput* input = timecodeInput(bus);
    return input ? input->type : static_cast<std::int32_t>(TimecodeBusInput::Unknown);
}

int TimecodeBusRuntime::frameRate(int bus)
{
    return TimecodeBusInput::framesPerSecond(type(bus));
}

TimecodeBusInput::Timecode TimecodeBusRuntime::timecode(int bus)
{
    const TimecodeBusInput* input = timecodeInput(bus);
    return input ? input->timecode() : TimecodeBusInput::Timecode{0, 0, 0, 0};
}

std::uint8_t TimecodeBusRuntime::audioLevel(int audio, int band, int channel, int bandSet)
{
    const AudioBusInput* input = audioInput(audio);
    return input ? input->level(band, channel, bandSet) : 0;
}

AudioBusInput::Bands TimecodeBusRuntime::readAudioBands(int audio)
{
    const AudioBusInput* input = audioInput(audio);
    return input ? input->bands() : AudioBusInput::Bands{};
}

void TimecodeBusRuntime::writeAudioBands(int audio, const AudioBusInput::Bands& bands)
{
    if (AudioBusInput* input = audioInput(audio))
        input->writeBands(bands);
}
