// PlaybackCommand: the record that the flat command interface queues for the engine thread. A
// code and its plain operand fields, plus the operand data the record owns (see
// command_operand.h). Records are moved, never copied, so owned data passes with the record
// into the queue and is destroyed once, with the record, after execution or when the queue is
// emptied.
#pragma once

#include "components/lx_engine/playback/command_operand.h"

#include <cstdint>
#include <memory>

struct PlaybackCommand
{
    // Command codes; those without a name are accepted and have no effect.
    enum Code : std::uint32_t {
        StartTimeline = 0,
        ReleaseTimeline = 1,
        ToggleTimeline = 2,
        PauseTimeline = 3,
        ResumeTimeline = 4,
        SetTimelineRate = 5,
        SetTimelinePosition = 6,
        StartStaticScene = 7,
        ReleaseStaticScene = 8,
        ToggleStaticScene = 9,
        StartOverrideLook = 10,
        ReleaseOverride = 11,
        SetFixtureOverride = 12,
        SetFixturesOverride = 13,
        SetGroupOverride = 14,
        ClearFixtureOverride = 16,
        ClearGroupOverride = 17,
        ReleaseAllInGroup = 19,
        ReleaseAll = 20,
        PauseAllTimelines = 21,
        ResumeAllTimelines = 22,
        SetGroupFader = 23,
        RaiseGroupFader = 24,
        LowerGroupFader = 25,
        StartScene = 30,
        ReleaseScene = 31,
        ActivateTag = 32,
        SetSpaceOverride = 33,
        SetScheduleSuppressed = 34,
        ClearSpaceOverrides = 35,
        SetGroupFaderAlike = 36,
        SyncEngine = 100,
        RestartEngine = 101,
        FreezeTime = 102,
        UnfreezeTime = 103,
        ResetEngine = 104,
        JumpTime = 105,
        SetEngineRate = 106,
        SetSharedTimeBaseVariant = 107,
        SetScheduleDateTime = 108,
        SetOverrideSpace = 110,
        // RestartEngine without the trigger manager's start-up event.
        RestartEngineQuietly = 112,
    };

    PlaybackCommand() = default;
    explicit PlaybackCommand(std::uint32_t code) : code(code) {}
    PlaybackCommand(PlaybackCommand&&) noexcept = default;
    PlaybackCommand& operator=(PlaybackCommand&&) noexcept = default;
    PlaybackCommand(const PlaybackCommand&) = delete;
    PlaybackCommand& operator=(const PlaybackCommand&) = delete;

    // `time` read as two signed 32-bit halves: the first (low) half is also called `slot`, the
    // second (high) half `fade`.
    std::int32_t firstHalf() const { return static_cast<std::int32_t>(time & 0xffffffff); }
    std::int32_t secondHalf() const { return static_cast<std::int32_t>(time >> 32); }
    void setHalves(std::int32_t first, std::int32_t second);
    std::int32_t slot() const { return firstHalf(); }
    std::int32_t fade() const { return secondHalf(); }

    // Byte n (0 = lowest) of a field, for the flag bytes of codes 19, 20, 29, 34 and 109.
    static std::uint8_t byteOf(std::uint64_t field, int n)
    {
        return static_cast<std::uint8_t>(field >> (8 * n));
    }

    // The owned operand when it is of type T, else null.
    template <typename T> T* operandAs() const { return dynamic_cast<T*>(operand.get()); }

    std::uint32_t code = 0;
    std::int64_t time = 0;
    std::uint32_t index = 0;
    std::int32_t value = 0;
    std::int32_t value2 = 0;
    std::int32_t value3 = 0;
    std::uint64_t pointer = 0;
    std::unique_ptr<CommandOperand> operand;
};
