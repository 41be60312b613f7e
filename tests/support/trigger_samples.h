// Trigger records of every type with every parameter set to something recognisable, shared by
// the trigger, condition and action stream tests.
#pragma once

#include "model/io_m_meta_types.h"
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

#include "protocols/dali_macro.h"
#include "protocols/midi_message.h"

#include "support/stream_bytes.h"

#include <QVariant>

namespace TriggerSamples {

// A trigger of each type with every parameter its type stores set to something recognisable.
inline Trigger sampleTrigger(std::int32_t type)
{
    Trigger trigger;
    trigger.setUserObjectId(UserObjectId(7, QStringLiteral("T")));
    trigger.data().setType(type);
    TriggerData& d = trigger.data();
    d.controller = type == TRIGGER_DALI_INPUT || type == TRIGGER_DALI_BUS_POWER ||
                           type == TRIGGER_DALI_BALLAST_ERRORS
                       ? CONTROLLER_INTERFACE_OWNER
                       : 2;
    d.evaluationScope = 1;
    d.timeline = 5;
    d.group = 6;
    d.flag = 7;
    d.ignoreLoops = true;
    d.timeMask.setTime(8, 30, 0);
    d.event = type == TRIGGER_ASTRONOMICAL || type == TRIGGER_LUNAR ? 3 : 0x1234;
    d.offsetMinutes = -15;
    d.device = RDKey(101, 2);
    d.input = 3;
    d.state = 1;
    d.button = 4;
    d.buttonAction = 2;
    d.low = type == TRIGGER_TEMPERATURE ? -20 : 10;
    d.high = type == TRIGGER_TEMPERATURE ? 300 : 90;
    d.mode = 1;
    d.format = 2;
    d.message = SerialString::fromText(QStringLiteral("GO"));
    d.bus = 3;
    d.channel = type == TRIGGER_AUDIO_INPUT ? 2 : 511;
    d.band = 4;
    d.peak = true;
    d.midiMessages = {MidiMessage(MidiMessage::NoteOn, 1, {60, 100})};
    d.interface = 8;
    d.eventKind = 0;
    d.address = 0x45;
    d.powerState = 2;
    d.errorCode = 3;
    d.emergency = true;
    d.enters = true;
    d.code = QStringLiteral("1234");
    d.unit = 1;
    d.active = true;
    d.indicatorKind = 0x4000;
    d.number = 1;
    d.space = 2;
    d.presetState = 2;
    d.scene = 12;
    d.detected = true;
    d.connected = true;
    d.serial = 123456;
    d.sourceScheme = 2;
    d.sourceAddress = 4;
    d.sourceInstance = 5;
    d.instanceType = 3;
    if (d.ioModuleData()) {
        d.ioModuleData()->typeId = 4;
        d.ioModuleData()->instanceId = 9;
        d.ioModuleData()->propertyValues[QStringLiteral("v")] =
            QVariant::fromValue(IoMVariable(3, 4));
    }
    return trigger;
}

// Distinct values in every parameter field, so that a field a type writes but fails to read
// back (or reads in the wrong order) shows in the comparison.
inline void fillActionParameters(TriggerActionData& d)
{
    d.message = SerialString::fromText(QStringLiteral("msg"));
    d.text = QStringLiteral("text");
    d.midiMessages = {MidiMessage(1, 2, {3, 4})};
    d.device = RDKey(7, 8);
    d.target = 21;
    d.targetVariable = 2;
    d.targetKind = 3;
    d.releaseFadeTime = 300;
    d.releaseFlags = 5;
    d.releaseGroup = 6;
    d.releaseFirst = true;
    d.fadeTime = 150;
    d.fadeVariable = 3;
    d.delay = 70;
    d.delayVariable = 4;
    d.time = 900;
    d.timeVariable = 5;
    d.rate = 0x10000;
    d.rateVariable = 6;
    d.positionKind = 2;
    d.positionVariable = 7;
    d.positionValue = 33;
    d.testConditions = true;
    d.option1 = true;
    d.option3 = true;
    d.level = 40;
    d.levelVariable = 8;
    d.composition = 9;
    d.compositionVariable = 9;
    d.crossfadePath = 2;
    d.red = 10;
    d.green = 11;
    d.blue = 12;
    d.redVariable = 10;
    d.greenVariable = 11;
    d.blueVariable = 12;
    d.intensity = 13;
    d.intensityVariable = 13;
    d.temperature = 14;
    d.temperatureVariable = 14;
    d.channelMask = 0x1F;
    d.slotVariable = 15;
    d.valueVariable = 16;
    d.bus = 3;
    d.busVariable = 17;
    d.timecodeType = 2;
    d.format = 1;
    d.address = 0x7F000001;
    d.port = 5000;
    d.addressVariable = 18;
    d.portVariable = 19;
    d.protocol = 1;
    d.persistentBus = 4;
    d.output = 2;
    d.state = 1;
    d.deviceVariable = 20;
    d.outputVariable = 21;
    d.stateVariable = 22;
    d.dali.setInterface(3);
    d.dali.setAddress(9);
    d.dali.setKind(DaliMacro::RecallScene);
    d.daliAddressVariable = 23;
    d.daliLevelVariable = 24;
    d.daliRedVariable = 25;
    d.daliGreenVariable = 26;
    d.daliBlueVariable = 27;
    d.daliWhiteVariable = 28;
    d.daliAmberVariable = 29;
    d.daliXVariable = 30;
    d.daliYVariable = 31;
    d.daliValueMask = 8;
    d.daliFadeTimeVariable = 32;
    d.enabled = true;
    d.locked = true;
    d.button = 3;
    d.buttonVariable = 33;
    d.effect = 4;
    d.fade = 5;
    d.setOthersToDefaults = true;
    d.slot = 2;
    d.value = -7;
    d.executeChangeTriggers = true;
    d.captionVariable = 34;
    d.page = 6;
    d.pageVariable = 35;
    d.pageMode = 1;
    d.brightness = 80;
    d.brightnessVariable = 36;
    d.pressed = true;
    d.command = 0x8003;
    d.number = 44;
    d.numberVariable = 37;
    d.space = 45;
    d.spaceVariable = 38;
    d.contentTarget = 2;
    d.property = 1;
    d.propertyValue = -100000;
    d.propertyVariable = 39;
    d.transitionPath = 3;
    d.extraVariable = 40;
    d.extraFlag = true;
    d.radius = 12;
    d.radiusVariable = 41;
    d.outputKind = 0x10;
    d.volume = 50;
    d.volumeVariable = 42;
    d.messageVariable = 43;
    d.logLevel = 2;
    d.severity = 1;
    d.interface = 5;
    d.addressKind = 2;
    d.instanceKind = 32;
    d.instance = 6;
    d.instanceVariable = 44;
    d.feedbackCommand = 7;
}

// Distinct values in the condition parameters, in the same way.
inline void fillConditionParameters(TriggerConditionData& d)
{
    d.device = RDKey(3, 4);
    d.message = SerialString::fromText(QStringLiteral("Button"));
    d.text = QStringLiteral("return true");
    d.timeline = 5;
    d.group = 6;
    d.orHoldingAtEnd = true;
    d.scene = 7;
    d.comparison = 1;
    d.startEvent = 2;
    d.endEvent = 1;
    d.startHour = 6;
    d.startMinute = 30;
    d.endOffset = -15;
    d.script = 8;
    d.input = 1;
    d.state = 1;
    d.button = 2;
    d.values = 3;
    d.anyMask = 4;
    d.captureMask = 5;
    d.low = 10;
    d.high = 90;
    d.channel = 511;
    d.bus = 2;
    d.busVariable = 1;
    d.interface = 3;
    d.powerState = 1;
    d.output = 0x40;
    d.serial = 1234;
    if (d.type() == CONDITION_DALI_BALLAST_ERRORS)
        d.dali.setInterface(2);
    if (d.ioModuleData())
        d.ioModuleData()->typeId = 3;
}

// A trigger's own fields as a version stores them, with empty condition and action lists:
// below 300 the name (with a line break, read as a space) and number untagged, the flag from
// 150.
inline QByteArray storedTriggerFields(quint16 version)
{
    StreamBytes::Bytes bytes;
    if (version < 300)
        bytes.text(QStringLiteral("Two\nlines")).text(QString()).u32(2);
    else
        bytes.tag(441).u32(2).text(QStringLiteral("T")).text(QString());
    bytes.u8(0).boolean(true).boolean(true);
    if (version >= 150)
        bytes.boolean(true);
    bytes.block(7, 0).block(7, 0);
    return bytes.bytes();
}

} // namespace TriggerSamples
