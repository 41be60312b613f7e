// A condition that a trigger lists: after an event has matched the trigger, every listed
// condition must hold (or, negated, must not) before the trigger's actions run. Kept in typed
// array 17.
#pragma once

#include "model/trigger_condition_data.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class TriggerCondition : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 108; }

    static bool isTimelineCondition(std::int32_t type)
    {
        return type == CONDITION_TIMELINE_RUNNING || type == CONDITION_TIMELINE_ONSTAGE;
    }
    static bool isWkrButtonCondition(std::int32_t type)
    {
        return type == CONDITION_WKR_BUTTON_PRESSED;
    }
    // The controller of a controller-online condition: empty for serial 0 (any controller),
    // else "Controller %1".
    static QString controllerSerialText(std::uint32_t serial);

    std::uint32_t triggerId() const { return m_triggerId; }
    void setTriggerId(std::uint32_t triggerId) { m_triggerId = triggerId; }
    bool negate() const { return m_negate; }
    void setNegate(bool negate) { m_negate = negate; }

    const TriggerConditionData& data() const { return m_data; }
    TriggerConditionData& data() { return m_data; }
    void setData(const TriggerConditionData& data) { m_data = data; }
    std::int32_t type() const { return m_data.type(); }

    // The DALI interface of bus-power (32 bits) and ballast-error conditions (the command
    // record's byte, 255 read as -1); -1 (or no change) for others.
    std::int32_t daliInterfaceId() const;
    void setDaliInterfaceId(std::int32_t interfaceId);
    // The playback group of timeline and scene conditions; -1 (or no change) for others.
    std::int32_t playbackGroupId() const;
    void setPlaybackGroupId(std::int32_t groupId);
    // The IO-module part's type id (0xFFFF without one) and instance (-1 without one).
    std::uint16_t ioModuleTemplateIndex() const;
    std::int32_t ioModuleInstanceId() const;
    void setIoModuleInstanceId(std::int32_t instanceId);

    // The trigger id, the type (archives up to version 99 only), the negation and the data.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TriggerCondition* clone() const override;

private:
    std::uint32_t m_triggerId = Archive::INVALID_OBJECT;
    bool m_negate = false;
    TriggerConditionData m_data;
};

template <> inline Archive::ArrayId getArrayIdForType<TriggerCondition>()
{
    return 17;
}
