#include "model/trigger_data.h"

#include "protocols/dali_macro.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <tuple>

namespace {

// Archive versions at which the trigger data's layout changed.
constexpr quint16 firstVersionWithDataType = 100;
constexpr quint16 firstVersionWithEvaluationScope = 140;
constexpr quint16 lastVersionWithoutScopedIoModules = 141;
constexpr quint16 firstVersionWithTimelineGroup = 603;
constexpr quint16 firstVersionWithIgnoreLoops = 692;
constexpr quint16 firstVersionWithPanelDevice = 618;
constexpr quint16 firstVersionWithTemperatureDevice = 621;
constexpr quint16 firstVersionWithSceneGroup = 620;
constexpr quint16 firstVersionWithoutSceneGroup = 650;
constexpr quint16 lastVersionWithoutSceneGroup = 653;
constexpr quint16 lastVersionWithShortSerial = 580;
constexpr quint16 firstVersionWithWideDaliAddress = 444;
constexpr quint16 lastVersionWithPacked32Ballast = 119;
constexpr quint16 lastVersionWithPacked64Ballast = 176;
constexpr quint16 lastVersionWithPackedPairBallast = 254;
constexpr quint16 lastVersionWithBroadcastByte = 444;

// Corant indicator kinds with values.
constexpr std::uint16_t corantPresetIndicator = 0x4000;
constexpr std::uint16_t corantFirstValueIndicator = 0x4001;
constexpr std::uint16_t corantLastValueIndicator = 0x4005;
// The address a broadcast byte of old ballast-error triggers becomes.
constexpr std::uint16_t daliBroadcastAddress = 320;

} // namespace

TriggerData::TriggerData(const TriggerData& other)
{
    *this = other;
}

TriggerData& TriggerData::operator=(const TriggerData& other)
{
    if (this == &other)
        return *this;
    const std::shared_ptr<IoMTriggerData> own =
        other.m_ioModuleData ? std::make_shared<IoMTriggerData>(*other.m_ioModuleData) : nullptr;
    controller = other.controller;
    evaluationScope = other.evaluationScope;
    timeMask = other.timeMask;
    message = other.message;
    code = other.code;
    midiMessages = other.midiMessages;
    device = other.device;
    timeline = other.timeline;
    group = other.group;
    flag = other.flag;
    ignoreLoops = other.ignoreLoops;
    scene = other.scene;
    event = other.event;
    offsetMinutes = other.offsetMinutes;
    input = other.input;
    state = other.state;
    button = other.button;
    buttonAction = other.buttonAction;
    low = other.low;
    high = other.high;
    mode = other.mode;
    format = other.format;
    bus = other.bus;
    channel = other.channel;
    band = other.band;
    peak = other.peak;
    interface = other.interface;
    eventKind = other.eventKind;
    address = other.address;
    command = other.command;
    powerState = other.powerState;
    errorCode = other.errorCode;
    emergency = other.emergency;
    sourceScheme = other.sourceScheme;
    sourceAddress = other.sourceAddress;
    sourceInstance = other.sourceInstance;
    instanceType = other.instanceType;
    enters = other.enters;
    unit = other.unit;
    active = other.active;
    detected = other.detected;
    connected = other.connected;
    indicatorKind = other.indicatorKind;
    number = other.number;
    space = other.space;
    presetState = other.presetState;
    value = other.value;
    serial = other.serial;
    m_ioModuleData = own;
    m_type = other.m_type;
    return *this;
}

void TriggerData::setType(std::int32_t type)
{
    if (type == m_type)
        return;
    if (m_type == TRIGGER_IO_MODULE)
        m_ioModuleData.reset();
    m_type = type;
    if (m_type == TRIGGER_IO_MODULE)
        m_ioModuleData = std::make_shared<IoMTriggerData>();
}

bool TriggerData::operator==(const TriggerData& other) const
{
    const auto fields = [](const TriggerData& d) {
        return std::tie(
            d.controller, d.evaluationScope, d.timeMask, d.message, d.code, d.midiMessages,
            d.device, d.timeline, d.group, d.flag, d.ignoreLoops, d.scene, d.event, d.offsetMinutes,
            d.input, d.state, d.button, d.buttonAction, d.low, d.high, d.mode, d.format, d.bus,
            d.channel, d.band, d.peak, d.interface, d.eventKind, d.address, d.command, d.powerState,
            d.errorCode, d.emergency, d.sourceScheme, d.sourceAddress, d.sourceInstance,
            d.instanceType, d.enters, d.unit, d.active, d.detected, d.connected, d.indicatorKind,
            d.number, d.space, d.presetState, d.value, d.serial, d.m_type);
    };
    if (fields(*this) != fields(other))
        return false;
    if (!m_ioModuleData || !other.m_ioModuleData)
        return !m_ioModuleData && !other.m_ioModuleData;
    return *m_ioModuleData == *other.m_ioModuleData;
}

void TriggerData::read(InStream& in)
{
    if (in.version >= firstVersionWithDataType) {
        quint8 readType = 0;
        in >> readType;
        Archive::StreamDetail::checkElement(in);
        setType(readType);
    }
    qint32 readController = 0, readScope = CONTROLLER_LOCAL;
    in >> readController;
    if (in.version >= firstVersionWithEvaluationScope)
        in >> readScope;
    Archive::StreamDetail::checkElement(in);
    controller = readController;
    evaluationScope = readScope;
    readParameters(in);
    Archive::StreamDetail::checkElement(in);
}

void TriggerData::readDevice(InStream& in, quint16 firstVersion)
{
    if (in.version >= firstVersion)
        Archive::readValue(in, device);
}

void TriggerData::readTimelineParameters(InStream& in)
{
    in >> timeline;
    group = 0xFFFFFFFFu;
    if (in.version >= firstVersionWithTimelineGroup)
        in >> group;
    in >> flag;
    ignoreLoops = false;
    if (in.version >= firstVersionWithIgnoreLoops)
        in >> ignoreLoops;
}

void TriggerData::readDaliParameters(InStream& in)
{
    quint32 readInterface = 0;
    in >> readInterface >> eventKind;
    interface = qint32(readInterface);
    if (in.version >= firstVersionWithWideDaliAddress) {
        in >> address;
    } else {
        quint8 shortAddress = 0;
        in >> shortAddress;
        address = shortAddress;
    }
    quint8 first = 0, second = 0;
    switch (eventKind) {
    case 0:
    case 3:
        in >> first >> second;
        low = first;
        high = second;
        break;
    case 1:
        in >> first;
        scene = first;
        break;
    case 2:
    case 4:
        in >> command;
        break;
    default:
        break;
    }
    controller = CONTROLLER_INTERFACE_OWNER;
}

void TriggerData::readBallastErrorParameters(InStream& in)
{
    if (in.version >= firstVersionWithWideDaliAddress) {
        quint32 readInterface = 0;
        in >> readInterface >> address;
        interface = qint32(readInterface);
    } else {
        DaliMacro macro;
        if (in.version <= lastVersionWithPacked32Ballast) {
            quint32 word = 0;
            in >> word;
            macro = DaliMacro::fromPacked32(word);
        } else if (in.version <= lastVersionWithPacked64Ballast) {
            quint64 packed = 0;
            in >> packed;
            macro = DaliMacro::fromPacked64(packed);
        } else if (in.version <= lastVersionWithPackedPairBallast) {
            quint32 word = 0;
            quint64 operand = 0;
            in >> word >> operand;
            macro = DaliMacro::fromPacked(word, operand);
        } else {
            Archive::readValue(in, macro);
        }
        interface = macro.interface() == DaliMacro::none ? -1 : macro.interface();
        address = macro.address();
    }
    in >> errorCode >> emergency;
    if (in.version <= lastVersionWithBroadcastByte && (address & 0xC0u) == 0xC0u)
        address = daliBroadcastAddress;
    controller = CONTROLLER_INTERFACE_OWNER;
}

void TriggerData::readPanelParameters(InStream& in)
{
    Archive::readValue(in, message);
    switch (m_type) {
    case TRIGGER_WKR_BUTTON:
        in >> buttonAction;
        break;
    case TRIGGER_WKR_PAGE_CHANGE:
        in >> enters;
        break;
    case TRIGGER_WKR_KEYPAD_CODE:
        in >> code;
        break;
    default:
        break;
    }
    readDevice(in, firstVersionWithPanelDevice);
}

void TriggerData::readDali2Parameters(InStream& in)
{
    quint32 readInterface = 0;
    quint16 first = 0, second = 0;
    in >> readInterface >> sourceScheme >> sourceAddress >> sourceInstance >> first;
    interface = qint32(readInterface);
    if (m_type == TRIGGER_DALI2_BUTTON_EVENT) {
        event = first;
        return;
    }
    in >> second;
    if (m_type == TRIGGER_DALI2_OCCUPANCY_EVENT) {
        event = first;
        instanceType = second;
    } else {
        low = first;
        high = second;
    }
}

void TriggerData::readParameters(InStream& in)
{
    quint8 first = 0, second = 0, third = 0;
    qint16 signedLow = 0, signedHigh = 0;
    switch (m_type) {
    case TRIGGER_TIMELINE_START:
    case TRIGGER_TIMELINE_END:
    case TRIGGER_FLAG:
    case TRIGGER_TIMELINE_RELEASED:
        readTimelineParameters(in);
        break;
    case TRIGGER_REALTIME:
        Archive::readValue(in, timeMask);
        break;
    case TRIGGER_ASTRONOMICAL:
    case TRIGGER_LUNAR:
        in >> first >> offsetMinutes;
        event = first;
        break;
    case TRIGGER_DIGITAL_INPUT:
        Archive::readValue(in, device);
        in >> input >> state;
        break;
    case TRIGGER_HJU_BUTTON:
        Archive::readValue(in, device);
        in >> button >> buttonAction;
        break;
    case TRIGGER_ANALOG_INPUT:
        Archive::readValue(in, device);
        in >> input >> first >> second >> mode;
        low = first;
        high = second;
        break;
    case TRIGGER_SERIAL_INPUT:
        Archive::readValue(in, device);
        in >> format;
        Archive::readValue(in, message);
        break;
    case TRIGGER_ETHERNET_INPUT:
        in >> format;
        Archive::readValue(in, message);
        in >> bus;
        break;
    case TRIGGER_DMX_INPUT:
        in >> channel >> first >> second >> mode;
        low = first;
        high = second;
        break;
    case TRIGGER_MIDI_INPUT:
        Archive::readValue(in, device);
        Archive::readValue(in, midiMessages);
        break;
    case TRIGGER_AUDIO_INPUT:
        Archive::readValue(in, device);
        in >> band >> third >> peak >> first >> second >> mode;
        channel = third;
        low = first;
        high = second;
        break;
    case TRIGGER_DALI_INPUT:
        readDaliParameters(in);
        break;
    case TRIGGER_DALI_BUS_POWER: {
        quint32 readInterface = 0;
        in >> readInterface >> powerState;
        interface = qint32(readInterface);
        controller = CONTROLLER_INTERFACE_OWNER;
        break;
    }
    case TRIGGER_DALI_BALLAST_ERRORS:
        readBallastErrorParameters(in);
        break;
    case TRIGGER_REMOTE_DEVICE_ONLINE:
    case TRIGGER_REMOTE_DEVICE_OFFLINE:
        Archive::readValue(in, device);
        break;
    case TRIGGER_WKR_BUTTON:
    case TRIGGER_WKR_SLIDER_MOVE:
    case TRIGGER_WKR_COLOUR_CHANGE:
    case TRIGGER_WKR_PAGE_CHANGE:
    case TRIGGER_WKR_KEYPAD_CODE:
        readPanelParameters(in);
        break;
    case TRIGGER_TEMPERATURE:
        in >> unit >> signedLow >> signedHigh >> mode;
        low = signedLow;
        high = signedHigh;
        readDevice(in, firstVersionWithTemperatureDevice);
        break;
    case TRIGGER_WKR_INACTIVITY:
        in >> active;
        readDevice(in, firstVersionWithPanelDevice);
        break;
    case TRIGGER_CORANT_INDICATOR:
        in >> indicatorKind;
        if (indicatorKind == corantPresetIndicator)
            in >> number >> space >> presetState;
        else if (indicatorKind >= corantFirstValueIndicator &&
                 indicatorKind <= corantLastValueIndicator)
            in >> number >> value;
        break;
    case TRIGGER_SCENE_STARTED:
    case TRIGGER_SCENE_RELEASED:
        in >> scene;
        group = 0xFFFFFFFFu;
        if (in.version >= firstVersionWithSceneGroup &&
            (in.version < firstVersionWithoutSceneGroup ||
             in.version > lastVersionWithoutSceneGroup))
            in >> group;
        break;
    case TRIGGER_IO_MODULE:
        if (in.version <= lastVersionWithoutScopedIoModules)
            controller = CONTROLLER_NETWORK_PRIMARY;
        m_ioModuleData->read(in);
        break;
    case TRIGGER_LIVE_VIDEO_SIGNAL:
        in >> input;
        break;
    case TRIGGER_DMX_INPUT_STATE:
        in >> detected;
        break;
    case TRIGGER_CLOUD_CONNECTION_STATE:
        in >> connected;
        break;
    case TRIGGER_CONTROLLER_ONLINE:
    case TRIGGER_CONTROLLER_OFFLINE:
        if (in.version <= lastVersionWithShortSerial) {
            quint16 shortSerial = 0;
            in >> shortSerial;
            serial = shortSerial;
        } else {
            in >> serial;
        }
        break;
    case TRIGGER_DALI2_BUTTON_EVENT:
    case TRIGGER_DALI2_OCCUPANCY_EVENT:
    case TRIGGER_DALI2_ILLUMINANCE_EVENT:
        readDali2Parameters(in);
        break;
    default:
        // Startup, soft triggers, the reserved type, no type and types this program does not
        // know carry nothing.
        break;
    }
}

void TriggerData::write(OutStream& out) const
{
    out << static_cast<quint8>(m_type) << static_cast<qint32>(controller)
        << static_cast<qint32>(evaluationScope);
    writeParameters(out);
}

void TriggerData::writeDaliParameters(OutStream& out) const
{
    out << static_cast<quint32>(interface);
    switch (m_type) {
    case TRIGGER_DALI_INPUT:
        out << eventKind << address;
        if (eventKind == 0 || eventKind == 3)
            out << static_cast<quint8>(low) << static_cast<quint8>(high);
        else if (eventKind == 1)
            out << static_cast<quint8>(scene);
        else if (eventKind == 2 || eventKind == 4)
            out << command;
        break;
    case TRIGGER_DALI_BUS_POWER:
        out << powerState;
        break;
    default:
        out << address << errorCode << emergency;
        break;
    }
}

void TriggerData::writeDali2Parameters(OutStream& out) const
{
    out << static_cast<quint32>(interface) << sourceScheme << sourceAddress << sourceInstance;
    if (m_type == TRIGGER_DALI2_ILLUMINANCE_EVENT)
        out << static_cast<quint16>(low) << static_cast<quint16>(high);
    else if (m_type == TRIGGER_DALI2_OCCUPANCY_EVENT)
        out << event << instanceType;
    else
        out << event;
}

void TriggerData::writeParameters(OutStream& out) const
{
    switch (m_type) {
    case TRIGGER_TIMELINE_START:
    case TRIGGER_TIMELINE_END:
    case TRIGGER_FLAG:
    case TRIGGER_TIMELINE_RELEASED:
        out << timeline << group << flag << ignoreLoops;
        break;
    case TRIGGER_REALTIME:
        Archive::writeValue(out, timeMask);
        break;
    case TRIGGER_ASTRONOMICAL:
    case TRIGGER_LUNAR:
        out << static_cast<quint8>(event) << offsetMinutes;
        break;
    case TRIGGER_DIGITAL_INPUT:
        Archive::writeValue(out, device);
        out << input << state;
        break;
    case TRIGGER_HJU_BUTTON:
        Archive::writeValue(out, device);
        out << button << buttonAction;
        break;
    case TRIGGER_ANALOG_INPUT:
        Archive::writeValue(out, device);
        out << input << static_cast<quint8>(low) << static_cast<quint8>(high) << mode;
        break;
    case TRIGGER_SERIAL_INPUT:
        Archive::writeValue(out, device);
        out << format;
        Archive::writeValue(out, message);
        break;
    case TRIGGER_ETHERNET_INPUT:
        out << format;
        Archive::writeValue(out, message);
        out << bus;
        break;
    case TRIGGER_DMX_INPUT:
        out << channel << static_cast<quint8>(low) << static_cast<quint8>(high) << mode;
        break;
    case TRIGGER_MIDI_INPUT:
        Archive::writeValue(out, device);
        Archive::writeValue(out, midiMessages);
        break;
    case TRIGGER_AUDIO_INPUT:
        Archive::writeValue(out, device);
        out << band << static_cast<quint8>(channel) << peak << static_cast<quint8>(low)
            << static_cast<quint8>(high) << mode;
        break;
    case TRIGGER_DALI_INPUT:
    case TRIGGER_DALI_BUS_POWER:
    case TRIGGER_DALI_BALLAST_ERRORS:
        writeDaliParameters(out);
        break;
    case TRIGGER_REMOTE_DEVICE_ONLINE:
    case TRIGGER_REMOTE_DEVICE_OFFLINE:
        Archive::writeValue(out, device);
        break;
    case TRIGGER_WKR_BUTTON:
    case TRIGGER_WKR_SLIDER_MOVE:
    case TRIGGER_WKR_COLOUR_CHANGE:
    case TRIGGER_WKR_PAGE_CHANGE:
    case TRIGGER_WKR_KEYPAD_CODE:
        Archive::writeValue(out, message);
        if (m_type == TRIGGER_WKR_BUTTON)
            out << buttonAction;
        else if (m_type == TRIGGER_WKR_PAGE_CHANGE)
            out << enters;
        else if (m_type == TRIGGER_WKR_KEYPAD_CODE)
            out << code;
        Archive::writeValue(out, device);
        break;
    case TRIGGER_TEMPERATURE:
        out << unit << static_cast<qint16>(low) << static_cast<qint16>(high) << mode;
        Archive::writeValue(out, device);
        break;
    case TRIGGER_WKR_INACTIVITY:
        out << active;
        Archive::writeValue(out, device);
        break;
    case TRIGGER_CORANT_INDICATOR:
        out << indicatorKind;
        if (indicatorKind == corantPresetIndicator)
            out << number << space << presetState;
        else if (indicatorKind >= corantFirstValueIndicator &&
                 indicatorKind <= corantLastValueIndicator)
            out << number << value;
        break;
    case TRIGGER_SCENE_STARTED:
    case TRIGGER_SCENE_RELEASED:
        out << scene << group;
        break;
    case TRIGGER_IO_MODULE:
        m_ioModuleData->write(out);
        break;
    case TRIGGER_LIVE_VIDEO_SIGNAL:
        out << input;
        break;
    case TRIGGER_DMX_INPUT_STATE:
        out << detected;
        break;
    case TRIGGER_CLOUD_CONNECTION_STATE:
        out << connected;
        break;
    case TRIGGER_CONTROLLER_ONLINE:
    case TRIGGER_CONTROLLER_OFFLINE:
        out << serial;
        break;
    case TRIGGER_DALI2_BUTTON_EVENT:
    case TRIGGER_DALI2_OCCUPANCY_EVENT:
    case TRIGGER_DALI2_ILLUMINANCE_EVENT:
        writeDali2Parameters(out);
        break;
    default:
        break;
    }
}
