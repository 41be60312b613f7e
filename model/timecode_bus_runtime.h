// The process-wide runtime of the timecode and audio inputs: twelve timecode buses (numbers
// 100-111, indices 0-11) and four audio buses (numbers 200-203, indices 0-3). The playback
// engine creates it when it starts and destroys it after its thread has ended; its tick runs
// tickAll. Every operation is safe without an instance (no effect; state 0, type 4,
// 00:00:00:00, level 0), and indices outside their ranges answer the same. No locking: call
// from the playback thread, or while it does not run.
#pragma once

#include "model/audio_bus_input.h"
#include "model/timecode_bus_input.h"

#include <array>
#include <cstdint>

class TimecodeBusRuntime
{
public:
    static constexpr int timecodeBusCount = 12;
    static constexpr int audioBusCount = 4;
    static constexpr int firstTimecodeBus = 100;
    static constexpr int firstAudioBus = 200;

    // Creates and resets the instance when there is none.
    static void create();
    static void destroy();
    static bool exists();

    // Initial inputs, then the project's settings.
    static void reset();
    // Jump and freewheel frames of each bus from the project's TimecodeBuses (database 0);
    // without a project or the object, the initial 15 and 15.
    static void loadSettings();

    static void receiveFrame(int bus, const TimecodeBusInput::ReceivedTimecode& timecode);
    // The same at a given millisecond count (the runtime's own callers pass
    // millisecondsSinceStart()).
    static void receiveFrame(int bus, const TimecodeBusInput::ReceivedTimecode& timecode,
                             std::int64_t now);
    static void tickAll();
    static void tickAll(std::int64_t now);
    // Bus numbers 100-111 and 200-203; other numbers are ignored.
    static void setEnabled(int busNumber, bool enabled);

    static std::uint8_t state(int bus);
    static std::int32_t type(int bus);
    static int frameRate(int bus);
    static TimecodeBusInput::Timecode timecode(int bus);

    static std::uint8_t audioLevel(int audio, int band, int channel, int bandSet);
    static AudioBusInput::Bands readAudioBands(int audio);
    static void writeAudioBands(int audio, const AudioBusInput::Bands& bands);

private:
    static TimecodeBusInput* timecodeInput(int bus);
    static AudioBusInput* audioInput(int audio);

    std::array<TimecodeBusInput, timecodeBusCount> m_timecode;
    std::array<AudioBusInput, audioBusCount> m_audio;
};
