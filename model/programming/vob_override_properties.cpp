#include "model/programming/vob_override_properties.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar vobOverridePropertiesRegistrar(
    Vob::OverrideProperties::staticTypeCode(),
    &Archive::newInstance<Vob::OverrideProperties, Archive::ObjectBase>);

constexpr quint16 vobOverridesFirstThirdByte = 170;
constexpr quint16 vobOverridesFirstReference = 171;
constexpr quint16 vobOverridesFirstMode = 187;
constexpr quint16 vobOverridesFirstColour = 196;

} // namespace

namespace Vob {

void OverrideProperties::streamIn(InStream& in)
{
    in >> m_firstByte >> m_secondByte;
    if (in.version >= vobOverridesFirstThirdByte)
        in >> m_thirdByte;
    in >> m_firstNumber >> m_secondNumber >> m_switch;
    if (in.version >= vobOverridesFirstReference) {
        in >> m_referenceId >> m_uuid >> m_text;
        if (in.version >= vobOverridesFirstColour)
            in >> m_colour;
        if (in.version >= vobOverridesFirstMode) {
            quint8 mode = 0;
            in >> mode;
            m_mode = mode;
        }
    }
    in.throwIfFailed();
}

void OverrideProperties::streamOut(OutStream& out) const
{
    out << m_firstByte << m_secondByte << m_thirdByte << m_firstNumber << m_secondNumber << m_switch
        << m_referenceId << m_uuid << m_text << m_colour << static_cast<quint8>(m_mode);
}

OverrideProperties* OverrideProperties::clone() const
{
    auto* copy = new OverrideProperties(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

} // namespace Vob
