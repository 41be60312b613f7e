#include "model/rdm_project_properties.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <utility>

namespace {

const Archive::ModelFactoryRegistrar
    rdmProjectPropertiesRegistrar(RdmProjectProperties::staticTypeCode(),
                                  &Archive::newInstance<RdmProjectProperties, Archive::ObjectBase>);

} // namespace

std::optional<TestSchedule> RdmProjectProperties::schedule(std::uint32_t replicationId) const
{
    const auto it = m_schedules.find(replicationId);
    return it == m_schedules.end() ? std::nullopt : it->second;
}

void RdmProjectProperties::setSchedule(std::uint32_t replicationId, const TestSchedule& schedule)
{
    m_schedules[replicationId] = schedule;
}

void RdmProjectProperties::addReplication(std::uint32_t replicationId)
{
    m_schedules.emplace(replicationId, std::nullopt);
}

bool RdmProjectProperties::hasSchedule(std::uint32_t replicationId) const
{
    const auto it = m_schedules.find(replicationId);
    return it != m_schedules.end() && it->second.has_value();
}

bool RdmProjectProperties::hasReplication(std::uint32_t replicationId) const
{
    return m_schedules.count(replicationId) != 0;
}

void RdmProjectProperties::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_schedules);
}

void RdmProjectProperties::streamIn(InStream& in)
{
    Schedules schedules;
    if (in.version >= 604) {
        Archive::readValue(in, schedules);
    } else {
        std::optional<TestSchedule> single;
        Archive::readValue(in, single);
        schedules.emplace(singleScheduleKey, single);
    }
    m_schedules = std::move(schedules);
}

RdmProjectProperties* RdmProjectProperties::clone() const
{
    auto* copy = new RdmProjectProperties(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
