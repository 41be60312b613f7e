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

bool addressesNumberedDevice(std::int32_t type)
{
    return type == ACTION_DIGITAL_OUTPUT ||
           (type >= ACTION_SET_HJU_BUTTON_LED && type <= ACTION_LOCK_WKR) ||
           type == ACTION_SET_WKR_BUTTON_PRESSED;
}

// The families of types whose parameters an editor carries over; 0 for a type of its own.
int actionFamily(std::int32_t type)
{
    const auto within = [type](std::int32_t first, std::int32_t last) {
        return type >= first && type <= last;
    };
    if ((within(ACTION_START_TIMELINE, ACTION_RESUME_TIMELINE) &&
         type != ACTION_RELEASE_ALL_TIMELINES) ||
        within(ACTION_SET_TIMELINE_RATE, ACTION_SET_TIMELINE_POSITION))
        return 1;
    if (within(ACTION_SET_INTENSITY, ACTION_DECREASE_INTENSITY))
        return 2;
    if (within(ACTION_SET_FIXTURE_RGB, ACTION_CLEAR_FIXTURE_RGB))
        return 3;
    if (within(ACTION_SERIAL_OUTPUT, ACTION_ETHERNET_OUTPUT))
        return 4;
    if (usesDaliCommandRecord(type))
        return 5;
    if (within(ACTION_START_SCENE, ACTION_TOGGLE_SCENE))
        return 6;
    if (within(ACTION_TRANSITION_CONTENT_TARGET, ACTION_SET_CONTENT_TARGET_BLUR))
        return 7;
    return 0;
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

bool TriggerAction::targetsRemoteDevice(std::int32_t type, const RDKey& device)
{
    if (isWkrAction(type))
        return !device.isControllerItself() && !device.isAnyDevice();
    switch (type) {
    case ACTION_DIGITAL_OUTPUT:
    case ACTION_DISABLE_AUDIO_INPUT:
    case ACTION_SET_HJU_BUTTON_LED:
        return true;
    case ACTION_SERIAL_OUTPUT:
    case ACTION_MIDI_OUTPUT:
        return !device.isControllerItself();
    default:
        return false;
    }
}

bool TriggerAction::sameFamily(std::int32_t a, std::int32_t b)
{
    const int family = actionFamily(a);
    return family != 0 && family == actionFamily(b);
}

TriggerReleaseAll TriggerAction::releaseAll() const
{
    const std::int32_t actionType = type();
    if (actionType != ACTION_START_TIMELINE && actionType != ACTION_RELEASE_ALL_TIMELINES &&
        actionType != ACTION_START_SCENE)
        return TriggerReleaseAll();
    TriggerReleaseAll record;
    record.releaseFadeTime = m_data.releaseFadeTime;
    record.releaseFlags = m_data.releaseFlags;
    record.releaseGroup = m_data.releaseGroup;
    return record;
}

std::uint32_t TriggerAction::deviceVariable() const
{
    constexpr std::uint32_t present = 0x10000;
    return addressesNumberedDevice(type()) ? present + m_data.deviceVariable : 0;
}

std::uint16_t* TriggerAction::deviceVariableRef()
{
    return const_cast<std::uint16_t*>(static_cast<const TriggerAction*>(this)->deviceVariableRef());
}

const std::uint16_t* TriggerAction::deviceVariableRef() const
{
    return addressesNumberedDevice(type()) ? &m_data.deviceVariable : nullptr;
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
    // Nothing changes unless the whole record was read.
    quint32 triggerId = 0;
    in >> triggerId;
    Archive::StreamDetail::checkElement(in);
    TriggerActionData data;
    data.read(in);
    m_triggerId = triggerId;
    m_data = std::move(data);
}

void TriggerAction::streamOut(OutStream& out) const
{
    out << static_cast<quint32>(m_triggerId);
    m_data.write(out);
}

std::uint32_t* TriggerAction::targetGroupRef()
{
    return const_cast<std::uint32_t*>(static_cast<const TriggerAction*>(this)->targetGroupRef());
}

const std::uint32_t* TriggerAction::targetGroupRef() const
{
    constexpr std::uint8_t groupIdTarget = 3;
    const std::int32_t actionType = type();
    const bool groupTargetType =
        actionType >= ACTION_SET_INTENSITY && actionType <= ACTION_CLEAR_FIXTURE_RGB;
    return groupTargetType && m_data.targetKind == groupIdTarget ? &m_data.target : nullptr;
}

TriggerAction* TriggerAction::clone() const
{
    auto* copy = new TriggerAction(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
