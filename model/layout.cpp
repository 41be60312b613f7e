#include "model/layout.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    layoutRegistrar(Layout::staticTypeCode(), &Archive::newInstance<Layout, Archive::ObjectBase>);

// From this archive version the user id is tagged and the layout names its space.
constexpr quint16 firstVersionWithLayoutSpace = 300;

} // namespace

void Layout::streamOut(OutStream& out) const
{
    Archive::writeValue(out, m_userId);
    Archive::writeValue(out, m_properties);
    out << static_cast<quint32>(m_spaceId);
}

void Layout::streamIn(InStream& in)
{
    if (in.version < firstVersionWithLayoutSpace) {
        quint32 number = 0;
        QString name;
        in >> number >> name;
        Archive::StreamDetail::checkElement(in);
        m_userId = UserObjectId(number, name);
    } else {
        Archive::readValue(in, m_userId);
    }
    Archive::readValue(in, m_properties);
    if (in.version >= firstVersionWithLayoutSpace) {
        quint32 space = 0;
        in >> space;
        Archive::StreamDetail::checkElement(in);
        m_spaceId = space;
    }
}

Layout* Layout::clone() const
{
    auto* copy = new Layout(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
