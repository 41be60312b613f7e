#include "model/trigger_condition.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>

namespace {

const Archive::ModelFactoryRegistrar
    triggerConditionRegistrar(TriggerCondition::staticTypeCode(),
                              &Archive::newInstance<TriggerCondition, Archive::ObjectBase>);

constexpr quint16 lastConditionVersionWithLeadingType = 99;

bool hasConditionPlaybackGroup(std::int32_t type)
{
    return TriggerCondition::isTimelineCondition(type) || type == CONDITION_SCENE_ONSTAGE;
}

} // namespace

QString TriggerCondition::controllerSerialText(std::uint32_t serial)
{
    if (serial == 0)
        return QString();
    return QCoreApplication::translate("QObject", "Controller %1").arg(serial);
}

std::int32_t TriggerCondition::daliInterfaceId() const
{
    if (m_data.type() == CONDITION_DALI_BUS_POWER)
        return std::int32_t(m_data.interface);
    if (m_data.type() == CONDITION_DALI_BALLAST_ERRORS)
        return m_data.dali.interface() == DaliMacro::none ? -1 : m_data.dali.interface();
    return -1;
}

void TriggerCondition::setDaliInterfaceId(std::int32_t interfaceId)
{
    if (m_data.type() == CONDITION_DALI_BUS_POWER)
        m_data.interface = std::uint32_t(interfaceId);
    else if (m_data.type() == CONDITION_DALI_BALLAST_ERRORS)
        m_data.dali.setInterface(static_cast<std::uint8_t>(interfaceId));
}

std::int32_t TriggerCondition::playbackGroupId() const
{
    return hasConditionPlaybackGroup(m_data.type()) ? std::int32_t(m_data.group) : -1;
}

void TriggerCondition::setPlaybackGroupId(std::int32_t groupId)
{
    if (hasConditionPlaybackGroup(m_data.type()))
        m_data.group = std::uint32_t(groupId);
}

std::uint16_t TriggerCondition::ioModuleTemplateIndex() const
{
    return m_data.ioModuleData() ? m_data.ioModuleData()->typeId : IoMTriggerData::noType;
}

std::int32_t TriggerCondition::ioModuleInstanceId() const
{
    return m_data.ioModuleData() ? std::int32_t(m_data.ioModuleData()->instanceId) : -1;
}

void TriggerCondition::setIoModuleInstanceId(std::int32_t instanceId)
{
    if (m_data.ioModuleData())
        m_data.ioModuleData()->instanceId = std::uint32_t(instanceId);
}

void TriggerCondition::streamIn(InStream& in)
{
    // Nothing changes unless the whole record was read.
    quint32 triggerId = 0;
    in >> triggerId;
    Archive::StreamDetail::checkElement(in);
    TriggerConditionData data;
    if (in.version <= lastConditionVersionWithLeadingType) {
        quint8 type = 0;
        in >> type;
        Archive::StreamDetail::checkElement(in);
        data.setType(type);
    }
    bool negate = false;
    in >> negate;
    Archive::StreamDetail::checkElement(in);
    data.read(in);
    m_triggerId = triggerId;
    m_negate = negate;
    m_data = std::move(data);
}

void TriggerCondition::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_triggerId) << m_negate;
    m_data.write(out);
}

TriggerCondition* TriggerCondition::clone() const
{
    auto* copy = new TriggerCondition(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
