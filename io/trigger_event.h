// One trigger event: what happened (a timeline started, a script enqueued a trigger, an IO module
// reported something), when, from which device, with a fixed payload area for the per-type data
// and the variables that its source and the matching captured. Events are fixed-size records
// from one process-wide pool, so producing one at playback rate costs no general allocation;
// `new` and `delete` of this class go to that pool.
#pragma once

#include "script/lua/script_variant.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class TriggerData;

class TriggerEvent
{
public:
    static constexpr std::size_t payloadSize = 1032;
    static constexpr std::uint16_t sourceSelectorMask = 0x1FFF;
    static constexpr std::uint16_t targetedFlag = 0x2000;
    static constexpr std::uint16_t testConditionsFlag = 0x4000;
    static constexpr std::uint16_t propagateFlag = 0x8000;
    static constexpr std::int16_t ioModuleBroadcastId = -3;
    static constexpr std::int16_t reservedId = -2;

    TriggerEvent();
    // An event for one trigger: -3 makes an IO-module broadcast, -2 a reserved event; any other
    // id takes its type from the trigger with that id (no type when there is none).
    TriggerEvent(int triggerId, bool testConditions, bool propagate);

    static void* operator new(std::size_t size);
    static void operator delete(void* chunk) noexcept;
    static TriggerEvent* allocate();
    static void release(TriggerEvent* event);

    // True when `incoming` was folded into `queued` and is no longer needed.
    static bool mergeInto(TriggerEvent& queued, const TriggerEvent& incoming);
    // Whether the event fires a trigger with these parameters; fills the captured variables and
    // logs the match. The number is the trigger's user number, for the log lines only.
    static bool matches(TriggerEvent& event, const TriggerData& data, int triggerNumber);

    void appendVariable(const ScriptApi::Variant& value) { variables.push_back(value); }

    bool targeted() const { return (flags & targetedFlag) != 0; }
    bool testConditions() const { return (flags & testConditionsFlag) != 0; }
    bool propagate() const { return (flags & propagateFlag) != 0; }
    std::uint16_t sourceSelector() const { return flags & sourceSelectorMask; }
    void setSourceSelector(std::uint16_t source);

    // Payload fields: a read or write that would pass the payload's end reads zero or does
    // nothing.
    template <typename T> T read(std::size_t offset) const
    {
        T value{};
        if (offset <= payloadSize && sizeof(T) <= payloadSize - offset)
            std::memcpy(&value, payload + offset, sizeof(T));
        return value;
    }
    template <typename T> void write(std::size_t offset, T value)
    {
        if (offset <= payloadSize && sizeof(T) <= payloadSize - offset)
            std::memcpy(payload + offset, &value, sizeof(T));
    }
    std::int16_t triggerId() const { return read<std::int16_t>(0); }
    std::int32_t objectId() const { return read<std::int32_t>(0); }
    void setObjectId(std::int32_t id) { write(0, id); }
    bool loop() const { return read<std::uint8_t>(6) != 0; }
    void setLoop(bool loop) { write<std::uint8_t>(6, loop ? 1 : 0); }
    std::uint16_t flagId() const { return read<std::uint16_t>(4); }
    void setFlagId(std::uint16_t flag) { write(4, flag); }
    std::uint16_t templateIndex() const { return read<std::uint16_t>(0); }
    std::int32_t instanceId() const { return read<std::int32_t>(2); }
    std::int32_t matchId() const { return read<std::int32_t>(6); }
    void setIoModuleEvent(std::uint16_t templateIndex, std::int32_t instanceId,
                          std::int32_t matchId);
    std::uint8_t stateByte() const { return read<std::uint8_t>(0); }
    std::uint32_t serial() const { return read<std::uint32_t>(0); }

    std::int32_t type = 42;
    std::int64_t time = INT64_MAX;
    std::uint8_t sourceKind = 100;
    std::uint8_t sourceNumber = 1;
    std::uint8_t payload[payloadSize];
    std::uint16_t flags = 0xDFFF;
    std::vector<ScriptApi::Variant> variables;
    // Byte strings that came with the event; for touch-panel controls the first is its name.
    std::vector<QByteArray> texts;
};
