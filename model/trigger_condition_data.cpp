#include "model/trigger_condition_data.h"

#include "model/versioned_dali_macro.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <tuple>

namespace {

// Archive versions at which the condition data's layout changed.
constexpr quint16 firstConditionVersionWithDataType = 100;
constexpr quint16 firstConditionVersionWithExtraWord = 136;
constexpr quint16 lastConditionVersionWithExtraWord = 139;
constexpr quint16 firstConditionVersionWithTimelineGroup = 606;
constexpr quint16 firstConditionVersionWithHoldingAtEnd = 699;
constexpr quint16 firstConditionVersionWithScriptText = 526;
constexpr quint16 firstConditionVersionWithWideBus = 704;
constexpr quint16 firstConditionVersionWithBusVariable = 706;
constexpr quint16 firstConditionVersionWithSceneGroup = 620;
constexpr quint16 lastConditionVersionWithSceneGroup = 649;
constexpr quint16 firstConditionVersionWithSceneGroupAgain = 654;
constexpr quint16 firstConditionVersionWithPanelDevice = 618;
constexpr quint16 lastConditionVersionWithShortSerial = 580;
// The astronomical event that stands for a fixed time of day.
constexpr std::uint8_t fixedTimeEvent = 2;

} // namespace

void TriggerConditionData::setType(std::int32_t type)
{
    if (type == m_type)
        return;
    m_ioModule.followTypeChange(m_type == CONDITION_IO_MODULE, type == CONDITION_IO_MODULE);
    m_type = type;
}

bool TriggerConditionData::operator==(const TriggerConditionData& other) const
{
    const auto fields = [](const TriggerConditionData& d) {
        return std::tie(d.m_type, d.timeMask, d.device, d.message, d.text, d.timeline, d.group,
                        d.orHoldingAtEnd, d.scene, d.comparison, d.startEvent, d.endEvent,
                        d.startHour, d.startMinute, d.startOffset, d.endHour, d.endMinute,
                        d.endOffset, d.script, d.input, d.state, d.button, d.values, d.anyMask,
                        d.captureMask, d.low, d.high, d.channel, d.bus, d.busVariable, d.interface,
                        d.powerState, d.dali, d.addressVariable, d.errorCode, d.emergency, d.output,
                        d.serial, d.m_ioModule);
    };
    return fields(*this) == fields(other);
}

void TriggerConditionData::readPeriod(InStream& in)
{
    in >> startEvent >> endEvent;
    if (startEvent == fixedTimeEvent)
        in >> startHour >> startMinute;
    else
        in >> startOffset;
    if (endEvent == fixedTimeEvent)
        in >> endHour >> endMinute;
    else
        in >> endOffset;
}

void TriggerConditionData::writePeriod(OutStream& out) const
{
    out << startEvent << endEvent;
    if (startEvent == fixedTimeEvent)
        out << startHour << startMinute;
    else
        out << startOffset;
    if (endEvent == fixedTimeEvent)
        out << endHour << endMinute;
    else
        out << endOffset;
}

void TriggerConditionData::readBallastErrors(InStream& in)
{
    dali = readVersionedDaliMacro(in);
    in >> addressVariable >> errorCode >> emergency;
}

void TriggerConditionData::readParameters(InStream& in)
{
    switch (m_type) {
    case CONDITION_TIMELINE_RUNNING:
    case CONDITION_TIMELINE_ONSTAGE:
        in >> timeline;
        group = 0xFFFFFFFFu;
        if (in.version >= firstConditionVersionWithTimelineGroup)
            in >> group;
        orHoldingAtEnd = false;
        if (in.version >= firstConditionVersionWithHoldingAtEnd)
            in >> orHoldingAtEnd;
        break;
    case CONDITION_REALTIME:
        Archive::readValue(in, timeMask);
        in >> comparison;
        break;
    case CONDITION_ASTRONOMICAL:
        readPeriod(in);
        break;
    case CONDITION_LUNAR:
        in >> startEvent >> endEvent;
        break;
    case CONDITION_SCRIPT:
        in >> script;
        if (in.version >= firstConditionVersionWithScriptText)
            in >> text;
        break;
    case CONDITION_DIGITAL_INPUT:
        Archive::readValue(in, device);
        in >> input >> state;
        break;
    case CONDITION_HJU_BUTTON:
        Archive::readValue(in, device);
        in >> button >> state;
        break;
    case CONDITION_DIGITAL_WORD:
        Archive::readValue(in, device);
        in >> values >> anyMask >> captureMask;
        break;
    case CONDITION_ANALOG_INPUT:
        Archive::readValue(in, device);
        in >> input >> low >> high;
        break;
    case CONDITION_DMX_INPUT:
        Archive::readValue(in, device);
        in >> channel >> low >> high;
        break;
    case CONDITION_REMOTE_DEVICE_ONLINE:
        Archive::readValue(in, device);
        break;
    case CONDITION_EDMX_PASS_THRU_DETECTED:
        if (in.version >= firstConditionVersionWithWideBus) {
            in >> bus;
        } else {
            quint8 narrow = 0;
            in >> narrow;
            bus = narrow;
        }
        busVariable = noVariable;
        if (in.version >= firstConditionVersionWithBusVariable)
            in >> busVariable;
        break;
    case CONDITION_DALI_BUS_POWER:
        in >> interface >> powerState;
        break;
    case CONDITION_DALI_BALLAST_ERRORS:
        readBallastErrors(in);
        break;
    case CONDITION_SCENE_ONSTAGE:
        in >> scene;
        group = 0xFFFFFFFFu;
        if ((in.version >= firstConditionVersionWithSceneGroup &&
             in.version <= lastConditionVersionWithSceneGroup) ||
            in.version >= firstConditionVersionWithSceneGroupAgain)
            in >> group;
        break;
    case CONDITION_IO_MODULE:
        m_ioModule.data->read(in);
        break;
    case CONDITION_DISABLE_OUTPUT:
        in >> output;
        break;
    case CONDITION_WKR_BUTTON_PRESSED:
        Archive::readValue(in, message);
        if (in.version >= firstConditionVersionWithPanelDevice)
            Archive::readValue(in, device);
        break;
    case CONDITION_CONTROLLER_ONLINE:
        if (in.version <= lastConditionVersionWithShortSerial) {
            quint16 narrow = 0;
            in >> narrow;
            serial = narrow;
        } else {
            in >> serial;
        }
        break;
    default:
        break;
    }
    Archive::StreamDetail::checkElement(in);
}

void TriggerConditionData::read(InStream& in)
{
    if (in.version >= firstConditionVersionWithDataType) {
        quint8 storedType = 0;
        in >> storedType;
        Archive::StreamDetail::checkElement(in);
        setType(storedType);
        if (in.version >= firstConditionVersionWithExtraWord &&
            in.version <= lastConditionVersionWithExtraWord) {
            quint32 dropped = 0;
            in >> dropped;
            Archive::StreamDetail::checkElement(in);
        }
    }
    readParameters(in);
}

void TriggerConditionData::writeParameters(OutStream& out) const
{
    switch (m_type) {
    case CONDITION_TIMELINE_RUNNING:
    case CONDITION_TIMELINE_ONSTAGE:
        out << timeline << group << orHoldingAtEnd;
        break;
    case CONDITION_REALTIME:
        Archive::writeValue(out, timeMask);
        out << comparison;
        break;
    case CONDITION_ASTRONOMICAL:
        writePeriod(out);
        break;
    case CONDITION_LUNAR:
        out << startEvent << endEvent;
        break;
    case CONDITION_SCRIPT:
        out << script << text;
        break;
    case CONDITION_DIGITAL_INPUT:
        Archive::writeValue(out, device);
        out << input << state;
        break;
    case CONDITION_HJU_BUTTON:
        Archive::writeValue(out, device);
        out << button << state;
        break;
    case CONDITION_DIGITAL_WORD:
        Archive::writeValue(out, device);
        out << values << anyMask << captureMask;
        break;
    case CONDITION_ANALOG_INPUT:
        Archive::writeValue(out, device);
        out << input << low << high;
        break;
    case CONDITION_DMX_INPUT:
        Archive::writeValue(out, device);
        out << channel << low << high;
        break;
    case CONDITION_REMOTE_DEVICE_ONLINE:
        Archive::writeValue(out, device);
        break;
    case CONDITION_EDMX_PASS_THRU_DETECTED:
        out << bus << busVariable;
        break;
    case CONDITION_DALI_BUS_POWER:
        out << interface << powerState;
        break;
    case CONDITION_DALI_BALLAST_ERRORS:
        Archive::writeValue(out, dali);
        out << addressVariable << errorCode << emergency;
        break;
    case CONDITION_SCENE_ONSTAGE:
        out << scene << group;
        break;
    case CONDITION_IO_MODULE:
        m_ioModule.data->write(out);
        break;
    case CONDITION_DISABLE_OUTPUT:
        out << output;
        break;
    case CONDITION_WKR_BUTTON_PRESSED:
        Archive::writeValue(out, message);
        Archive::writeValue(out, device);
        break;
    case CONDITION_CONTROLLER_ONLINE:
        out << serial;
        break;
    default:
        break;
    }
}

void TriggerConditionData::write(OutStream& out) const
{
    out << static_cast<quint8>(m_type);
    writeParameters(out);
}
