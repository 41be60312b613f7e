#include "model/programming/vob_panorama_content_instance.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar vobPanoramaContentInstanceRegistrar(
    Vob::PanoramaContentInstance::staticTypeCode(),
    &Archive::newInstance<Vob::PanoramaContentInstance, Archive::ObjectBase>);

constexpr quint16 vobContentFirstUuid = 152;
constexpr quint16 vobContentFirstFlag = 300;

} // namespace

namespace Vob {

void PanoramaContentInstance::streamIn(InStream& in)
{
    for (std::uint32_t& id : m_objectIds)
        in >> id;
    if (in.version >= vobContentFirstUuid)
        in >> m_uuid;
    in >> m_kind >> m_position;
    for (std::uint16_t& value : m_values16)
        in >> value;
    in >> m_value32;
    if (in.version >= vobContentFirstFlag)
        in >> m_flag;
    in.throwIfFailed();
}

void PanoramaContentInstance::streamOut(OutStream& out) const
{
    for (std::uint32_t id : m_objectIds)
        out << id;
    out << m_uuid << m_kind << m_position;
    for (std::uint16_t value : m_values16)
        out << value;
    out << m_value32 << m_flag;
}

PanoramaContentInstance* PanoramaContentInstance::clone() const
{
    auto* copy = new PanoramaContentInstance(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
