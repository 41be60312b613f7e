// The scheduled event the application stores: a scheduled event together with the kind of the
// object it activates (47 a tag, 48 a scene). Kept in typed array 52.
#pragma once

#include "scheduling/event/event.h"

#include "archive/array_id_for_type.h"

#include <cstdint>

namespace Tovik {

class SchedulingEvent : public Scheduling::Event
{
public:
    static constexpr std::uint32_t tagTarget = 47;
    static constexpr std::uint32_t sceneTarget = 48;

    static int staticTypeCode() { return 509; }

    std::uint32_t targetType() const { return m_targetType; }
    void setTargetType(std::uint32_t targetType) { m_targetType = targetType; }

    // The event, then the target kind (archives up to version 377 store none: a tag).
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    SchedulingEvent* clone() const override;

private:
    std::uint32_t m_targetType = tagTarget;
};

} // namespace Tovik

template <> inline Archive::ArrayId getArrayIdForType<Tovik::SchedulingEvent>()
{
    return 52;
}
