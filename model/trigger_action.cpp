#include "model/trigger_action.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    triggerActionRegistrar(TriggerAction::staticTypeCode(),
                           &Archive::newInstance<TriggerAction, Archive::ObjectBase>);

bool usesDaliCommandRecord(std::int32_t type)
{
    return (type >= ACTION_SET_DALI_LEVEL && type <= ACTION_STOP_DALI_EMERGENCY_TEST) ||
           type == ACTION_MARK_DALI_BALLAST_FIXED;
}

} // namespace

bool TriggerAction::isDaliAction(std::int32_t type)
{
    return usesDaliCommandRecord(type) || type == ACTION_DALI2_SET_FEEDBACK;
}

bool TriggerAction::isWkrAction(std::int32_t type)
{
    return (type >= ACTION_SET_WKR_CONTROL_VALUE && type <= ACTION_LOCK_WKR) ||
           type == ACTION_SET_WKR_BUTTON_PRESSED;
}

std::int32_t TriggerAction::daliInterfaceId() const
{
    if (usesDaliCommandRecord(m_data.type()))
        return m_data.dali.interface() == DaliMacro::none ? -1 : m_data.dali.interface();
    if (m_data.type() == ACTION_DALI2_SET_FEEDBACK)
        return std::int32_t(m_data.interface);
    return -1;
}

void TriggerAction::setDaliInterfaceId(std::int32_t interfaceId)
{
    if (usesDaliCommandRecord(m_data.type()))
        m_data.dali.setInterface(static_cast<std::uint8_t>(interfaceId));
    else if (m_data.type() == ACTION_DALI2_SET_FEEDBACK)
        m_data.interface = std::uint32_t(interfaceId);
}

std::uint16_t TriggerAction::ioModuleTemplateIndex() const
{
    return m_data.ioModuleData() ? m_data.ioModuleData()->typeId : IoMTriggerData::noType;
}

std::int32_t TriggerAction::ioModuleInstanceId() const
{
    return m_data.ioModuleData() ? std::int32_t(m_data.ioModuleData()->instanceId) : -1;
}

void TriggerAction::setIoModuleInstanceId(std::int32_t instanceId)
{
    if (m_data.ioModuleData())
        m_data.ioModuleData()->instanceId = std::uint32_t(instanceId);
}

void TriggerAction::streamIn(InStream& in)
{
    quint32 triggerId = 0;
    in >> triggerId;
    Archive::StreamDetail::checkElement(in);
    m_triggerId = triggerId;
    m_data.read(in);
}

void TriggerAction::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_triggerId);
    m_data.write(out);
}

TriggerAction* TriggerAction::clone() const
{
    auto* copy = new TriggerAction(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
