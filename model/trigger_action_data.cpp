#include "model/trigger_action_data.h"

#include "model/legacy_streamed_data.h"
#include "model/trigger_type.h"
#include "model/versioned_dali_macro.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <tuple>

namespace {

// Archive versions at which the action data's layout changed.
constexpr quint16 firstActionVersionWithPanelDevice = 618;
constexpr quint16 firstActionVersionWithWideBus = 703;
constexpr quint16 lastActionVersionWithoutDaliColourVariables = 251;
constexpr quint16 firstActionVersionWithDaliValueMask = 253;
constexpr quint16 firstActionVersionWithDaliFadeTimeVariable = 258;
constexpr quint16 firstActionVersionWithDaliXyVariables = 659;
// The value mask of older DALI actions: the level only.
constexpr std::uint8_t daliLevelOnlyMask = 8;
// The controller that runs DALI command actions: the owner of the interface.
constexpr std::int32_t daliActionController = -5;
// Disable-audio-input actions address an audio input device of this kind.
constexpr std::uint8_t audioInputDeviceType = 105;
// The content target code that stands for an adjustment.
constexpr std::uint8_t adjustmentContentTarget = 253;
// Older layouts of the enqueue-trigger, set-page and content-target actions.
constexpr quint16 lastActionVersionWithTriggerNumber = 532;
constexpr quint16 firstActionVersionWithEnqueueOptions = 693;
constexpr quint16 lastActionVersionWithPageText = 4;
constexpr quint16 firstActionVersionWithPageMode = 150;
constexpr std::uint8_t defaultPageMode = 2;
constexpr quint16 lastActionVersionWithCompositionId = 84;
constexpr quint16 lastActionVersionWithoutTransitionPath = 64;
constexpr quint16 lastActionVersionWithTransitionPlaceholder = 70;
constexpr quint16 lastActionVersionWithSkippedTransitionWords = 99;
constexpr quint32 noStoredObject = 0xFFFFFFFFu;
// Start actions up to this version release nothing first and carry these defaults.
constexpr quint16 lastActionVersionWithoutStartRelease = 460;
constexpr std::uint32_t defaultStartReleaseFade = 200;
constexpr std::uint8_t defaultStartTimelineReleaseFlags = 17;
constexpr std::uint8_t defaultStartSceneReleaseFlags = 18;
// Release-all layouts.
constexpr quint16 firstActionVersionWithReleaseFlags = 9;
constexpr quint16 firstActionVersionWithReleaseGroup = 11;
constexpr quint16 lastActionVersionWithImplicitReleaseKinds = 130;
constexpr std::uint8_t releaseTimelinesAndScenes = 0x03;
constexpr std::uint8_t releaseByGroupFlags = 0x0C;
// Scene actions up to this version run on any controller.
constexpr quint16 lastActionVersionWithSceneOnAnyController = 60;
constexpr quint16 firstActionVersionWithPositionKind = 585;
constexpr quint16 firstActionVersionWithScriptText = 526;
constexpr quint16 firstActionVersionWithIntensityWords = 197;
constexpr quint16 lastActionVersionWithIntensityWords = 262;
constexpr quint16 firstActionVersionWithColourIntensity = 9;
constexpr quint16 firstActionVersionWithCrossfadePath = 16;
constexpr quint16 firstActionVersionWithColourTemperature = 100;
constexpr quint16 firstActionVersionWithColourComposition = 188;
constexpr quint16 firstActionVersionWithAddressText = 20;
constexpr quint16 firstActionVersionWithOutputVariables = 157;
constexpr quint16 firstActionVersionWithOutputStateByte = 256;
constexpr quint16 firstActionVersionWithChangeTriggers = 52;
constexpr quint16 lastActionVersionWithoutScopedIoModules = 141;

// Values of older layouts go to the load's legacy collector under the id of the action read.
template <class Member, class Value>
void parkLegacyValue(InStream& in, Member LegacyStreamedData::*member, Value value)
{
    if (const auto legacy = LegacyStreamedData::fromStream(in))
        ((*legacy).*member)[LegacyStreamedData::objectIdOf(in)] = value;
}

} // namespace

bool TriggerActionData::storesPageObject(std::uint16_t version)
{
    return (version > lastActionVersionWithPageText && version <= 58) || version == 62 ||
           version == 63;
}

bool TriggerActionData::storesCompositionObject(std::uint16_t version)
{
    return version <= lastActionVersionWithCompositionId;
}

void TriggerActionData::setType(std::int32_t type)
{
    if (type == m_type)
        return;
    m_ioModule.followTypeChange(m_type == ACTION_IO_MODULE, type == ACTION_IO_MODULE);
    m_type = type;
}

bool TriggerActionData::operator==(const TriggerActionData& o) const
{
    const auto common = [](const TriggerActionData& d) {
        return std::tie(d.m_type, d.message, d.text, d.midiMessages, d.idList, d.device,
                        d.controller, d.target, d.targetVariable, d.targetKind, d.releaseFadeTime,
                        d.releaseFlags, d.releaseGroup, d.releaseFirst, d.fadeTime, d.fadeVariable,
                        d.delay, d.delayVariable, d.time, d.timeVariable, d.rate, d.rateVariable,
                        d.positionKind, d.positionVariable, d.positionValue, d.m_ioModule);
    };
    const auto levels = [](const TriggerActionData& d) {
        return std::tie(d.testConditions, d.option1, d.option2, d.option3, d.level, d.levelVariable,
                        d.composition, d.compositionVariable, d.crossfadePath, d.red, d.green,
                        d.blue, d.redVariable, d.greenVariable, d.blueVariable, d.intensity,
                        d.intensityVariable, d.temperature, d.temperatureVariable, d.channelMask,
                        d.slotVariable, d.valueVariable, d.bus, d.busVariable, d.timecodeType,
                        d.format, d.address, d.port, d.addressVariable);
    };
    const auto devices = [](const TriggerActionData& d) {
        return std::tie(d.portVariable, d.protocol, d.persistentBus, d.output, d.state,
                        d.deviceVariable, d.outputVariable, d.stateVariable, d.dali,
                        d.daliAddressVariable, d.daliLevelVariable, d.daliRedVariable,
                        d.daliGreenVariable, d.daliBlueVariable, d.daliWhiteVariable,
                        d.daliAmberVariable, d.daliXVariable, d.daliYVariable, d.daliValueMask,
                        d.daliFadeTimeVariable, d.enabled, d.locked, d.button, d.buttonVariable,
                        d.effect, d.fade, d.setOthersToDefaults, d.slot, d.value);
    };
    const auto rest = [](const TriggerActionData& d) {
        return std::tie(d.executeChangeTriggers, d.captionVariable, d.page, d.pageVariable,
                        d.pageMode, d.brightness, d.brightnessVariable, d.pressed, d.command,
                        d.number, d.numberVariable, d.space, d.spaceVariable, d.contentTarget,
                        d.property, d.propertyValue, d.propertyVariable, d.transitionPath,
                        d.extraVariable, d.extraFlag, d.radius, d.radiusVariable, d.outputKind,
                        d.volume, d.volumeVariable, d.messageVariable, d.logLevel, d.severity,
                        d.interface, d.addressKind, d.instanceKind, d.instance, d.instanceVariable,
                        d.feedbackCommand);
    };
    return common(*this) == common(o) && levels(*this) == levels(o) &&
           devices(*this) == devices(o) && rest(*this) == rest(o);
}

TriggerTimelinePosition TriggerActionData::position() const
{
    TriggerTimelinePosition record;
    record.positionKind = positionKind;
    record.positionVariable = static_cast<std::int16_t>(positionVariable);
    record.positionValue = positionValue;
    return record;
}

void TriggerActionData::setPosition(const TriggerTimelinePosition& record)
{
    positionKind = record.positionKind;
    positionVariable = static_cast<std::uint16_t>(record.positionVariable);
    positionValue = record.positionValue;
}

void TriggerActionData::readPanelDevice(InStream& in)
{
    deviceVariable = noVariable;
    if (in.version >= firstActionVersionWithPanelDevice) {
        Archive::readValue(in, device);
        in >> deviceVariable;
    }
}

// Start actions of older layouts release nothing first; a start scene kept one word there.
void TriggerActionData::readStartRelease(InStream& in)
{
    if (in.version > lastActionVersionWithoutStartRelease) {
        quint32 group = 0;
        in >> releaseFadeTime >> releaseFlags >> group >> releaseFirst;
        releaseGroup = qint32(group);
        return;
    }
    if (m_type == ACTION_START_SCENE) {
        qint32 skipped = 0;
        in >> skipped;
    }
    releaseFadeTime = defaultStartReleaseFade;
    releaseFlags = m_type == ACTION_START_SCENE ? defaultStartSceneReleaseFlags
                                                : defaultStartTimelineReleaseFlags;
    releaseGroup = -1;
    releaseFirst = false;
}

void TriggerActionData::readReleaseAll(InStream& in)
{
    in >> releaseFadeTime;
    releaseFlags = 1;
    if (in.version >= firstActionVersionWithReleaseFlags)
        in >> releaseFlags;
    // Older group selections implied both timelines and scenes.
    if (in.version <= lastActionVersionWithImplicitReleaseKinds &&
        (releaseFlags & releaseByGroupFlags) != 0)
        releaseFlags |= releaseTimelinesAndScenes;
    releaseGroup = -1;
    if (in.version >= firstActionVersionWithReleaseGroup) {
        quint32 group = 0;
        in >> group;
        releaseGroup = qint32(group);
    }
}

// Older layouts hold a value and a variable of a relative position.
void TriggerActionData::readTimelinePosition(InStream& in)
{
    quint32 stored = 0;
    in >> target >> targetVariable;
    if (in.version >= firstActionVersionWithPositionKind) {
        in >> positionKind >> positionVariable >> stored;
    } else {
        in >> stored >> positionVariable;
        positionKind = TriggerTimelinePosition::relativeKind;
    }
    positionValue = qint32(stored);
}

void TriggerActionData::readFixtureColour(InStream& in)
{
    composition = 0;
    compositionVariable = noVariable;
    if (in.version >= firstActionVersionWithColourComposition)
        in >> composition >> compositionVariable;
    in >> targetKind >> target >> targetVariable >> time >> timeVariable;
    crossfadePath = 0;
    if (in.version >= firstActionVersionWithCrossfadePath)
        in >> crossfadePath;
    in >> red >> green >> blue >> redVariable >> greenVariable >> blueVariable;
    intensity = 0;
    intensityVariable = noVariable;
    if (in.version >= firstActionVersionWithColourIntensity)
        in >> intensity >> intensityVariable;
    temperature = 0;
    temperatureVariable = noVariable;
    if (in.version >= firstActionVersionWithColourTemperature)
        in >> temperature >> temperatureVariable;
    in >> channelMask;
}

// Older layouts keep the state as a bool and, older still, no variables and device 0 for 1.
void TriggerActionData::readDigitalOutput(InStream& in)
{
    Archive::readValue(in, device);
    in >> output;
    if (in.version >= firstActionVersionWithOutputStateByte) {
        in >> state;
    } else {
        bool on = false;
        in >> on;
        state = on ? 1 : 0;
    }
    deviceVariable = outputVariable = stateVariable = noVariable;
    if (in.version >= firstActionVersionWithOutputVariables)
        in >> deviceVariable >> outputVariable >> stateVariable;
    else if (device.deviceNumber == 0)
        device.deviceNumber = 1;
}

// The variables of the DALI command actions; older streams hold fewer of them.
void TriggerActionData::readDaliVariables(InStream& in)
{
    in >> daliAddressVariable >> daliLevelVariable;
    daliRedVariable = daliGreenVariable = daliBlueVariable = noVariable;
    daliWhiteVariable = daliAmberVariable = noVariable;
    if (in.version > lastActionVersionWithoutDaliColourVariables)
        in >> daliRedVariable >> daliGreenVariable >> daliBlueVariable >> daliWhiteVariable >>
            daliAmberVariable;
    daliXVariable = daliYVariable = noVariable;
    if (in.version >= firstActionVersionWithDaliXyVariables)
        in >> daliXVariable >> daliYVariable;
    daliValueMask = daliLevelOnlyMask;
    if (in.version >= firstActionVersionWithDaliValueMask)
        in >> daliValueMask;
    daliFadeTimeVariable = noVariable;
    if (in.version >= firstActionVersionWithDaliFadeTimeVariable)
        in >> daliFadeTimeVariable;
}

void TriggerActionData::readContentTargetTail(InStream& in)
{
    in >> property;
    if (property == 2 || property == 3) {
        qint16 narrow = 0;
        in >> narrow >> propertyVariable;
        propertyValue = narrow;
    } else if (property == 1) {
        in >> propertyValue >> propertyVariable;
    }
    // Before the transition path two words stood in its place, then before it.
    quint16 skipped = 0;
    transitionPath = 0;
    fadeVariable = noVariable;
    if (in.version > lastActionVersionWithoutTransitionPath &&
        in.version <= lastActionVersionWithSkippedTransitionWords)
        in >> skipped >> skipped;
    if (in.version > lastActionVersionWithTransitionPlaceholder)
        in >> transitionPath >> fadeVariable;
    in >> fadeTime >> delayVariable >> delay >> extraVariable >> extraFlag;
}

// Content-target actions up to version 84 name their composition by its object id.
void TriggerActionData::readContentTargetComposition(InStream& in)
{
    if (!storesCompositionObject(in.version)) {
        in >> composition;
    } else {
        quint32 compositionId = 0;
        in >> compositionId;
        Archive::StreamDetail::checkElement(in);
        if (compositionId != noStoredObject)
            parkLegacyValue(in, &LegacyStreamedData::actionCompositions, compositionId);
        composition = 0;
    }
    in >> compositionVariable;
}

void TriggerActionData::readEnqueueTrigger(InStream& in)
{
    if (in.version > lastActionVersionWithTriggerNumber) {
        in >> target;
    } else {
        // The trigger by its number: the upgrade finds the trigger's id.
        quint16 number = 0;
        in >> number;
        Archive::StreamDetail::checkElement(in);
        parkLegacyValue(in, &LegacyStreamedData::actionTriggerNumbers, std::uint16_t(number));
        target = noStoredObject;
    }
    in >> targetVariable >> testConditions;
    option1 = option2 = option3 = false;
    if (in.version >= firstActionVersionWithEnqueueOptions)
        in >> option1 >> option2 >> option3;
}

void TriggerActionData::readSetPage(InStream& in)
{
    page = 0;
    if (in.version <= lastActionVersionWithPageText) {
        SerialString dropped;
        Archive::readValue(in, dropped);
        pageVariable = 0;
    } else if (storesPageObject(in.version)) {
        quint32 pageId = 0;
        in >> pageId >> pageVariable;
        Archive::StreamDetail::checkElement(in);
        if (pageId != noStoredObject)
            parkLegacyValue(in, &LegacyStreamedData::actionInterfacePages, std::uint32_t(pageId));
    } else {
        in >> page >> pageVariable;
    }
    pageMode = defaultPageMode;
    if (in.version >= firstActionVersionWithPageMode)
        in >> pageMode;
    readPanelDevice(in);
}

void TriggerActionData::writeContentTargetTail(OutStream& out) const
{
    out << property;
    if (property == 2 || property == 3)
        out << static_cast<qint16>(propertyValue) << propertyVariable;
    else if (property == 1)
        out << propertyValue << propertyVariable;
    out << transitionPath << fadeVariable << fadeTime << delayVariable << delay << extraVariable
        << extraFlag;
}

void TriggerActionData::readParameters(InStream& in)
{
    quint8 byte = 0;
    qint8 signedByte = 0;
    quint32 word = 0;
    quint16 halfWord = 0;
    switch (m_type) {
    case ACTION_START_TIMELINE:
    case ACTION_START_SCENE:
        in >> target >> targetVariable;
        readStartRelease(in);
        break;
    case ACTION_RELEASE_TIMELINE:
    case ACTION_TOGGLE_TIMELINE:
    case ACTION_RELEASE_SCENE:
    case ACTION_TOGGLE_SCENE:
        in >> target >> targetVariable >> word;
        fadeTime = qint32(word);
        break;
    case ACTION_RELEASE_ALL_TIMELINES:
        readReleaseAll(in);
        break;
    case ACTION_PAUSE_TIMELINE:
    case ACTION_RESUME_TIMELINE:
        in >> target >> targetVariable;
        break;
    case ACTION_SET_TIMELINE_RATE:
        in >> target >> targetVariable >> rate >> rateVariable;
        break;
    case ACTION_SET_TIMELINE_POSITION:
        readTimelinePosition(in);
        break;
    case ACTION_ENQUEUE_TRIGGER:
        readEnqueueTrigger(in);
        break;
    case ACTION_RUN_SCRIPT:
        in >> target;
        if (in.version >= firstActionVersionWithScriptText)
            in >> text;
        break;
    case ACTION_SET_INTENSITY:
    case ACTION_INCREASE_INTENSITY:
    case ACTION_DECREASE_INTENSITY:
        if (in.version >= firstActionVersionWithIntensityWords &&
            in.version <= lastActionVersionWithIntensityWords) {
            in >> halfWord >> halfWord;
            controller = CONTROLLER_ANY;
        }
        in >> targetKind >> target >> targetVariable >> signedByte >> levelVariable >> fadeTime >>
            fadeVariable >> delay >> delayVariable;
        level = signedByte;
        break;
    case ACTION_SET_FIXTURE_RGB:
    case ACTION_CLEAR_FIXTURE_RGB:
        readFixtureColour(in);
        break;
    case ACTION_SET_TEXT_SLOT:
        Archive::readValue(in, message);
        in >> slotVariable >> valueVariable >> text;
        break;
    case ACTION_SET_TIMECODE:
        in >> byte >> timecodeType >> time;
        bus = byte;
        break;
    case ACTION_SERIAL_OUTPUT:
        Archive::readValue(in, device);
        in >> format;
        Archive::readValue(in, message);
        break;
    case ACTION_ETHERNET_OUTPUT:
        in >> format;
        Archive::readValue(in, message);
        in >> address;
        if (in.version >= firstActionVersionWithAddressText)
            in >> text;
        in >> port >> addressVariable >> portVariable >> protocol >> persistentBus;
        break;
    case ACTION_MIDI_OUTPUT:
        Archive::readValue(in, device);
        Archive::readValue(in, midiMessages);
        break;
    case ACTION_DIGITAL_OUTPUT:
        readDigitalOutput(in);
        break;
    case ACTION_SET_DALI_LEVEL:
    case ACTION_RECALL_DALI_SCENE:
    case ACTION_DALI_COMMAND:
    case ACTION_START_DALI_EMERGENCY_TEST:
    case ACTION_STOP_DALI_EMERGENCY_TEST:
    case ACTION_MARK_DALI_BALLAST_FIXED:
        dali = readVersionedDaliMacro(in);
        readDaliVariables(in);
        controller = daliActionController;
        break;
    case ACTION_DISABLE_AUDIO_INPUT:
        in >> byte >> enabled;
        device.deviceType = audioInputDeviceType;
        device.deviceNumber = byte;
        break;
    case ACTION_SET_HJU_BUTTON_LED:
        Archive::readValue(in, device);
        in >> deviceVariable >> button >> buttonVariable >> byte >> levelVariable >> effect >>
            fade >> setOthersToDefaults;
        level = byte;
        break;
    case ACTION_SET_WKR_CONTROL_VALUE:
        Archive::readValue(in, message);
        in >> slot >> slotVariable >> value >> valueVariable;
        executeChangeTriggers = false;
        if (in.version >= firstActionVersionWithChangeTriggers)
            in >> executeChangeTriggers;
        readPanelDevice(in);
        break;
    case ACTION_SET_WKR_CONTROL_STATE:
        Archive::readValue(in, message);
        in >> text >> stateVariable;
        readPanelDevice(in);
        break;
    case ACTION_SET_WKR_CAPTION:
        Archive::readValue(in, message);
        in >> text >> captionVariable;
        readPanelDevice(in);
        break;
    case ACTION_SET_WKR_PAGE:
        readSetPage(in);
        break;
    case ACTION_DISABLE_WKR:
        in >> enabled;
        readPanelDevice(in);
        break;
    case ACTION_LOCK_WKR:
        in >> locked;
        readPanelDevice(in);
        break;
    case ACTION_SET_SCREEN_BRIGHTNESS:
        in >> brightness >> brightnessVariable;
        deviceVariable = fadeVariable = noVariable;
        fadeTime = 0;
        if (in.version >= firstActionVersionWithPanelDevice) {
            Archive::readValue(in, device);
            in >> deviceVariable >> halfWord >> fadeVariable;
            fadeTime = halfWord;
        }
        break;
    case ACTION_TOGGLE_EDMX_PASS_THRU:
        in >> enabled;
        if (in.version >= firstActionVersionWithWideBus) {
            in >> bus >> busVariable;
        } else {
            in >> byte;
            bus = byte;
            busVariable = noVariable;
        }
        break;
    case ACTION_CORANT_ACTION:
        in >> command >> number >> numberVariable >> space >> spaceVariable >> byte >>
            levelVariable >> word >> timeVariable;
        level = byte;
        time = qint32(word);
        break;
    case ACTION_TRANSITION_CONTENT_TARGET:
        readContentTargetComposition(in);
        in >> contentTarget;
        readContentTargetTail(in);
        break;
    case ACTION_SET_CONTENT_TARGET_BLUR:
        readContentTargetComposition(in);
        in >> contentTarget >> radius >> radiusVariable >> fadeTime >> fadeVariable >> delay >>
            delayVariable;
        break;
    case ACTION_IO_MODULE:
        if (in.version <= lastActionVersionWithoutScopedIoModules)
            controller = CONTROLLER_NETWORK_PRIMARY;
        m_ioModule.data->read(in);
        break;
    case ACTION_DISABLE_OUTPUT:
        in >> outputKind >> enabled;
        break;
    case ACTION_LEGACY_CONTENT_TARGET:
        in >> byte >> compositionVariable;
        composition = byte;
        contentTarget = adjustmentContentTarget;
        readContentTargetTail(in);
        setType(ACTION_TRANSITION_CONTENT_TARGET);
        break;
    case ACTION_SET_VOLUME:
        in >> volume >> volumeVariable;
        break;
    case ACTION_LOG_MESSAGE:
        Archive::readValue(in, message);
        in >> messageVariable >> logLevel;
        break;
    case ACTION_CLOUD_ALERT:
        Archive::readValue(in, message);
        in >> severity >> messageVariable;
        break;
    case ACTION_RUN_CLOUD_TASK:
        Archive::readValue(in, message);
        in >> text;
        break;
    case ACTION_SET_WKR_BUTTON_PRESSED:
        Archive::readValue(in, message);
        in >> pressed;
        readPanelDevice(in);
        break;
    case ACTION_DALI2_SET_FEEDBACK:
        in >> interface >> addressKind >> byte >> addressVariable >> instanceKind >> instance >>
            instanceVariable >> feedbackCommand;
        address = byte;
        break;
    default:
        break;
    }
    Archive::StreamDetail::checkElement(in);
}

void TriggerActionData::read(InStream& in)
{
    quint8 storedType = 0;
    qint32 storedController = 0;
    in >> storedType >> storedController;
    Archive::StreamDetail::checkElement(in);
    setType(storedType);
    controller = storedController;
    if (in.version <= lastActionVersionWithSceneOnAnyController &&
        (m_type == ACTION_START_SCENE || m_type == ACTION_RELEASE_SCENE ||
         m_type == ACTION_TOGGLE_SCENE))
        controller = CONTROLLER_ANY;
    readParameters(in);
}

void TriggerActionData::writeParameters(OutStream& out) const
{
    switch (m_type) {
    case ACTION_START_TIMELINE:
    case ACTION_START_SCENE:
        out << target << targetVariable << releaseFadeTime << releaseFlags
            << static_cast<quint32>(releaseGroup) << releaseFirst;
        break;
    case ACTION_RELEASE_TIMELINE:
    case ACTION_TOGGLE_TIMELINE:
    case ACTION_RELEASE_SCENE:
    case ACTION_TOGGLE_SCENE:
        out << target << targetVariable << static_cast<quint32>(fadeTime);
        break;
    case ACTION_RELEASE_ALL_TIMELINES:
        out << releaseFadeTime << releaseFlags << static_cast<quint32>(releaseGroup);
        break;
    case ACTION_PAUSE_TIMELINE:
    case ACTION_RESUME_TIMELINE:
        out << target << targetVariable;
        break;
    case ACTION_SET_TIMELINE_RATE:
        out << target << targetVariable << rate << rateVariable;
        break;
    case ACTION_SET_TIMELINE_POSITION: {
        // A position taken from a variable stores a placeholder value by kind.
        quint32 stored = static_cast<quint32>(positionValue);
        if (positionKind != 2 && positionVariable != noVariable)
            stored = positionKind == 0 ? 0x7FFFFFFFu : 0xFFFFu;
        out << target << targetVariable << positionKind << positionVariable << stored;
        break;
    }
    case ACTION_ENQUEUE_TRIGGER:
        out << target << targetVariable << testConditions << option1 << option2 << option3;
        break;
    case ACTION_RUN_SCRIPT:
        out << target << text;
        break;
    case ACTION_SET_INTENSITY:
    case ACTION_INCREASE_INTENSITY:
    case ACTION_DECREASE_INTENSITY:
        out << targetKind << target << targetVariable << static_cast<qint8>(level) << levelVariable
            << fadeTime << fadeVariable << delay << delayVariable;
        break;
    case ACTION_SET_FIXTURE_RGB:
    case ACTION_CLEAR_FIXTURE_RGB:
        out << composition << compositionVariable << targetKind << target << targetVariable << time
            << timeVariable << crossfadePath << red << green << blue << redVariable << greenVariable
            << blueVariable << intensity << intensityVariable << temperature << temperatureVariable
            << channelMask;
        break;
    case ACTION_SET_TEXT_SLOT:
        Archive::writeValue(out, message);
        out << slotVariable << valueVariable << text;
        break;
    case ACTION_SET_TIMECODE:
        out << static_cast<quint8>(bus) << timecodeType << time;
        break;
    case ACTION_SERIAL_OUTPUT:
        Archive::writeValue(out, device);
        out << format;
        Archive::writeValue(out, message);
        break;
    case ACTION_ETHERNET_OUTPUT:
        out << format;
        Archive::writeValue(out, message);
        out << address << text << port << addressVariable << portVariable << protocol
            << persistentBus;
        break;
    case ACTION_MIDI_OUTPUT:
        Archive::writeValue(out, device);
        Archive::writeValue(out, midiMessages);
        break;
    case ACTION_DIGITAL_OUTPUT:
        Archive::writeValue(out, device);
        out << output << state << deviceVariable << outputVariable << stateVariable;
        break;
    case ACTION_SET_DALI_LEVEL:
    case ACTION_RECALL_DALI_SCENE:
    case ACTION_DALI_COMMAND:
    case ACTION_START_DALI_EMERGENCY_TEST:
    case ACTION_STOP_DALI_EMERGENCY_TEST:
    case ACTION_MARK_DALI_BALLAST_FIXED:
        Archive::writeValue(out, dali);
        out << daliAddressVariable << daliLevelVariable << daliRedVariable << daliGreenVariable
            << daliBlueVariable << daliWhiteVariable << daliAmberVariable << daliXVariable
            << daliYVariable << daliValueMask << daliFadeTimeVariable;
        break;
    case ACTION_DISABLE_AUDIO_INPUT:
        out << device.deviceNumber << enabled;
        break;
    case ACTION_SET_HJU_BUTTON_LED:
        Archive::writeValue(out, device);
        out << deviceVariable << button << buttonVariable << static_cast<quint8>(level)
            << levelVariable << effect << fade << setOthersToDefaults;
        break;
    case ACTION_SET_WKR_CONTROL_VALUE:
        Archive::writeValue(out, message);
        out << slot << slotVariable << value << valueVariable << executeChangeTriggers;
        Archive::writeValue(out, device);
        out << deviceVariable;
        break;
    case ACTION_SET_WKR_CONTROL_STATE:
        Archive::writeValue(out, message);
        out << text << stateVariable;
        Archive::writeValue(out, device);
        out << deviceVariable;
        break;
    case ACTION_SET_WKR_CAPTION:
        Archive::writeValue(out, message);
        out << text << captionVariable;
        Archive::writeValue(out, device);
        out << deviceVariable;
        break;
    case ACTION_SET_WKR_PAGE:
        out << page << pageVariable << pageMode;
        Archive::writeValue(out, device);
        out << deviceVariable;
        break;
    case ACTION_DISABLE_WKR:
    case ACTION_LOCK_WKR:
        out << (m_type == ACTION_LOCK_WKR ? locked : enabled);
        Archive::writeValue(out, device);
        out << deviceVariable;
        break;
    case ACTION_SET_SCREEN_BRIGHTNESS:
        out << brightness << brightnessVariable;
        Archive::writeValue(out, device);
        out << deviceVariable << static_cast<quint16>(fadeTime) << fadeVariable;
        break;
    case ACTION_TOGGLE_EDMX_PASS_THRU:
        out << enabled << bus << busVariable;
        break;
    case ACTION_CORANT_ACTION:
        out << command << number << numberVariable << space << spaceVariable
            << static_cast<quint8>(level) << levelVariable << static_cast<quint32>(time)
            << timeVariable;
        break;
    case ACTION_TRANSITION_CONTENT_TARGET:
    case ACTION_LEGACY_CONTENT_TARGET:
        out << composition << compositionVariable << contentTarget;
        writeContentTargetTail(out);
        break;
    case ACTION_SET_CONTENT_TARGET_BLUR:
        out << composition << compositionVariable << contentTarget << radius << radiusVariable
            << fadeTime << fadeVariable << delay << delayVariable;
        break;
    case ACTION_IO_MODULE:
        m_ioModule.data->write(out);
        break;
    case ACTION_DISABLE_OUTPUT:
        out << outputKind << enabled;
        break;
    case ACTION_SET_VOLUME:
        out << volume << volumeVariable;
        break;
    case ACTION_LOG_MESSAGE:
        Archive::writeValue(out, message);
        out << messageVariable << logLevel;
        break;
    case ACTION_CLOUD_ALERT:
        Archive::writeValue(out, message);
        out << severity << messageVariable;
        break;
    case ACTION_RUN_CLOUD_TASK:
        Archive::writeValue(out, message);
        out << text;
        break;
    case ACTION_SET_WKR_BUTTON_PRESSED:
        Archive::writeValue(out, message);
        out << pressed;
        Archive::writeValue(out, device);
        out << deviceVariable;
        break;
    case ACTION_DALI2_SET_FEEDBACK:
        out << interface << addressKind << static_cast<quint8>(address) << addressVariable
            << instanceKind << instance << instanceVariable << feedbackCommand;
        break;
    default:
        break;
    }
}

void TriggerActionData::write(OutStream& out) const
{
    // The legacy content-target type is written in its newest form.
    const std::int32_t storedType =
        m_type == ACTION_LEGACY_CONTENT_TARGET ? ACTION_TRANSITION_CONTENT_TARGET : m_type;
    out << static_cast<quint8>(storedType) << static_cast<qint32>(controller);
    writeParameters(out);
}
