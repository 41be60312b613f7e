#include "model/project_provenance.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    projectProvenanceRegistrar(ProjectProvenance::staticTypeCode(),
                               &Archive::newInstance<ProjectProvenance, Archive::ObjectBase>);

} // namespace

void ProjectProvenance::addRecord(const ProvenanceRecord& record)
{
    const std::uint32_t key = lastKey() + 1;
    if (!m_records.empty() && m_records.rbegin()->second == record)
        m_records.erase(std::prev(m_records.end()));
    m_records.emplace(key, record);
}

std::uint32_t ProjectProvenance::lastKey() const
{
    return m_records.empty() ? 0 : m_records.rbegin()->first;
}

void ProjectProvenance::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_records);
}

void ProjectProvenance::streamIn(InStream& in)
{
    Archive::readValue(in, m_records);
}

ProjectProvenance* ProjectProvenance::clone() const
{
    auto* copy = new ProjectProvenance(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
