// The RDM test schedules of the project: per replication an optional schedule for the RDM test
// of its fixtures. Archives before version 604 knew one schedule only; it is kept under the
// replication id -1. One object per project, object id 21 of the singleton array.
#pragma once

#include "scheduling/test_schedule.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>
#include <map>
#include <optional>

class RdmProjectProperties : public Archive::ObjectBase
{
public:
    using Schedules = std::map<std::uint32_t, std::optional<TestSchedule>>;

    static constexpr Archive::ObjectId singletonId = 21;
    // The key of the one schedule of older archives.
    static constexpr std::uint32_t singleScheduleKey = 0xFFFFFFFFu;

    static int staticTypeCode() { return 654; }

    const Schedules& schedules() const { return m_schedules; }
    // Empty when the replication has no entry or its entry holds no schedule.
    std::optional<TestSchedule> schedule(std::uint32_t replicationId) const;
    // Creates or replaces the entry.
    void setSchedule(std::uint32_t replicationId, const TestSchedule& schedule);
    // An entry without a schedule, unless the replication has one.
    void addReplication(std::uint32_t replicationId);
    bool hasSchedule(std::uint32_t replicationId) const;
    bool hasReplication(std::uint32_t replicationId) const;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    RdmProjectProperties* clone() const override;

private:
    Schedules m_schedules;
};

template <> inline Archive::ArrayId getArrayIdForType<RdmProjectProperties>()
{
    return 0;
}
