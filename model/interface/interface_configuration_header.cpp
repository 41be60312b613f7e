#include "model/interface/interface_configuration_header.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QChar>

#include <algorithm>

namespace {

const Archive::ModelFactoryRegistrar
    interfaceConfigurationHeaderRegistrar(InterfaceConfigurationHeader::staticTypeCode(),
                                          &Archive::newInstance<InterfaceConfigurationHeader>);

constexpr quint16 lastHeaderVersionWithoutScreenSize = 372;
constexpr quint16 lastHeaderVersionWithSlotText = 101;
constexpr quint16 lastHeaderVersionWithOneFont = 119;
constexpr std::uint32_t noSlotObject = 0xFFFFFFFFu;

} // namespace

void InterfaceConfigurationHeader::setName(const QString& name)
{
    m_name = name;
    m_name.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

void InterfaceConfigurationHeader::setOrientation(std::int32_t orientation)
{
    m_orientation = orientation;
    updateOrientedSize();
}

void InterfaceConfigurationHeader::setScreenSize(std::uint16_t a, std::uint16_t b)
{
    m_screenFirst = std::max(a, b);
    m_screenSecond = std::min(a, b);
    updateOrientedSize();
}

void InterfaceConfigurationHeader::updateOrientedSize()
{
    const bool wide = m_orientation == landscape;
    m_orientedWidth = wide ? m_screenFirst : m_screenSecond;
    m_orientedHeight = wide ? m_screenSecond : m_screenFirst;
}

std::uint32_t InterfaceConfigurationHeader::slotObject(std::int32_t slot) const
{
    const auto found = m_slots.find(slot);
    return found == m_slots.end() ? noSlotObject : found->second;
}

void InterfaceConfigurationHeader::setSlotObject(std::int32_t slot, std::uint32_t objectId)
{
    if (objectId == noSlotObject)
        m_slots.erase(slot);
    else
        m_slots.emplace(slot, objectId);
}

void InterfaceConfigurationHeader::write(OutStream& out) const
{
    out << m_name << static_cast<quint8>(m_orientation) << static_cast<quint16>(m_screenFirst)
        << static_cast<quint16>(m_screenSecond) << static_cast<quint8>(m_slots.size());
    for (const auto& [slot, objectId] : m_slots)
        out << static_cast<quint8>(slot) << static_cast<quint32>(objectId);
}

void InterfaceConfigurationHeader::read(InStream& in)
{
    QString name;
    quint8 orientation = 0;
    in >> name >> orientation;
    quint16 first = m_screenFirst, second = m_screenSecond;
    if (in.version > lastHeaderVersionWithoutScreenSize)
        in >> first >> second;
    Archive::StreamDetail::checkElement(in);
    Slots readSlots;
    if (in.version <= lastHeaderVersionWithSlotText) {
        QString dropped;
        in >> dropped;
    } else if (in.version <= lastHeaderVersionWithOneFont) {
        quint32 font = 0;
        in >> font;
        if (font != noSlotObject)
            readSlots.emplace(0, font);
    } else {
        quint8 count = 0;
        in >> count;
        Archive::StreamDetail::checkElement(in);
        for (quint8 i = 0; i < count; ++i) {
            quint8 slot = 0;
            quint32 objectId = 0;
            in >> slot >> objectId;
            Archive::StreamDetail::checkElement(in);
            // The first entry of a repeated slot wins.
            readSlots.emplace(slot, objectId);
        }
    }
    Archive::StreamDetail::checkElement(in);
    m_name = name;
    m_orientation = orientation;
    m_screenFirst = first;
    m_screenSecond = second;
    m_slots = std::move(readSlots);
    updateOrientedSize();
}

bool InterfaceConfigurationHeader::operator==(const InterfaceConfigurationHeader& other) const
{
    return m_name == other.m_name && m_orientation == other.m_orientation &&
           m_screenFirst == other.m_screenFirst && m_screenSecond == other.m_screenSecond &&
           m_slots == other.m_slots;
}
