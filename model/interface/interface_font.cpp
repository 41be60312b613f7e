#include "model/interface/interface_font.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    interfaceFontRegistrar(InterfaceFont::staticTypeCode(),
                           &Archive::newInstance<InterfaceFont, Archive::ObjectBase>);

constexpr quint16 firstFontVersionWithStoredByte = 120;

} // namespace

void InterfaceFont::streamIn(InStream& in)
{
    QString name, family;
    quint32 number = 0;
    quint8 stored = 0;
    QUuid uuid;
    in >> name >> number;
    if (in.version >= firstFontVersionWithStoredByte)
        in >> stored;
    in >> uuid >> family;
    Archive::StreamDetail::checkElement(in);
    m_name = name;
    m_number = number;
    m_storedByte = stored;
    m_uuid = uuid;
    m_fontFamily = family;
}

void InterfaceFont::streamOut(OutStream& out) const
{
    out << m_name << static_cast<quint32>(m_number) << static_cast<quint8>(m_storedByte) << m_uuid
        << m_fontFamily;
}

InterfaceFont* InterfaceFont::clone() const
{
    auto* copy = new InterfaceFont(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
