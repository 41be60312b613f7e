#include "model/kinet_power_supply.h"

#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QChar>

namespace {

const Archive::ModelFactoryRegistrar
    kinetPowerSupplyRegistrar(KinetPowerSupply::staticTypeCode(),
                              &Archive::newInstance<KinetPowerSupply, Archive::ObjectBase>);

} // namespace

KinetPowerSupply::KinetPowerSupply(const KinetPowerSupplyType& type, std::uint32_t ipAddress)
    : m_type(type), m_ipAddress(ipAddress)
{
}

void KinetPowerSupply::setNote(const QString& note)
{
    m_note = note;
    m_note.replace(QChar(0x0A), QChar(0x20));
}

void KinetPowerSupply::streamOut(OutStream& out) const
{
    m_type.write(out);
    out << static_cast<quint32>(m_ipAddress);
    Archive::writeValue(out, m_userId);
    out << m_note;
}

void KinetPowerSupply::streamIn(InStream& in)
{
    m_type = KinetPowerSupplyType();
    if (in.version >= 100) {
        m_type.read(in);
    } else {
        quint32 oldType = 0;
        in >> oldType;
        Archive::StreamDetail::checkElement(in);
        if (const auto legacy = LegacyStreamedData::fromStream(in))
            legacy->kinetPowerSupplyTypes[LegacyStreamedData::objectIdOf(in)] =
                static_cast<std::int32_t>(oldType);
    }
    quint32 address = 0;
    in >> address;
    Archive::StreamDetail::checkElement(in);
    m_ipAddress = address;
    if (in.version >= 300) {
        Archive::readValue(in, m_userId);
    } else {
        quint16 number = 0;
        QString name;
        in >> number >> name;
        Archive::StreamDetail::checkElement(in);
        m_userId = UserObjectId(number, name);
    }
    QString note;
    in >> note;
    Archive::StreamDetail::checkElement(in);
    m_note = note;
}

KinetPowerSupply* KinetPowerSupply::clone() const
{
    auto* copy = new KinetPowerSupply(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
