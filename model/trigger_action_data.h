// What a trigger action does: its type, the controller that runs it and the parameters of the
// type. The parameters are named fields shared by the types that use them (the stream form
// gives each type's order and widths); the rest stay zero. A parameter that may come from a
// captured variable of the firing event has a companion ending in Variable: the 0-based
// variable index, 0xFFFF when the fixed value applies. The IO-module part exists exactly while
// the type is ACTION_IO_MODULE, and every copy gets its own.
//
// Stored without a tag of its own: the type, the controller, then the parameters of the type.
// Older layouts name some objects by a number or id the current one does not hold: enqueue-
// trigger actions up to version 532 (the trigger's number), set-page actions from version 5 to 58
// and of 62 and 63 (the page's id) and content-target actions up to version 84 (the
// composition's id). The reader leaves those to the load's `LegacyStreamedData` for the upgrade.
#pragma once

#include "model/io_m_trigger_data_slot.h"
#include "model/rd_key.h"
#include "model/serial_string.h"
#include "model/trigger_action_type.h"
#include "model/trigger_timeline_position.h"

#include "protocols/dali_macro.h"
#include "protocols/midi_message.h"

#include <QString>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class InStream;
class OutStream;

class TriggerActionData
{
public:
    static constexpr std::uint16_t noVariable = 0xFFFF;

    // Archive versions whose set-page actions name the page by its object id, and whose
    // content-target actions name the composition by its object id: the reader parks those ids
    // in the load's legacy collector and the upgrade converts every version parked.
    static bool storesPageObject(std::uint16_t version);
    static bool storesCompositionObject(std::uint16_t version);

    std::int32_t type() const { return m_type; }
    // Nothing happens for the current type; leaving ACTION_IO_MODULE drops the IO-module part,
    // entering it makes a fresh one. No other field is reset.
    void setType(std::int32_t type);
    // Null unless the type is ACTION_IO_MODULE.
    const std::shared_ptr<IoMTriggerData>& ioModuleData() const { return m_ioModule.data; }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TriggerActionData& other) const;
    bool operator!=(const TriggerActionData& other) const { return !(*this == other); }

    // The position fields of a set-timeline-position action as one record (no variable is
    // 0xFFFF here, -1 there).
    TriggerTimelinePosition position() const;
    void setPosition(const TriggerTimelinePosition& position);

    SerialString message;
    QString text;
    std::vector<MidiMessage> midiMessages;
    // Not stored; copied with the record.
    std::list<std::int32_t> idList;
    RDKey device;
    // The controller that runs the action (a controller id or a special value -7 to -1).
    std::int32_t controller = -2;

    // The timeline, scene, trigger or script the action names, or the target of intensity and
    // colour actions (for a content target its code in the low byte).
    std::uint32_t target = 0;
    std::uint16_t targetVariable = noVariable;
    // 0 fixture number, 1 fixture id, 2 group number, 3 group id, 4 content target.
    std::uint8_t targetKind = 0;
    // What a start action releases first, and what release-all releases.
    std::uint32_t releaseFadeTime = 0;
    std::uint8_t releaseFlags = 0;
    std::int32_t releaseGroup = -1;
    bool releaseFirst = false;
    // Timing.
    std::int32_t fadeTime = 0;
    std::uint16_t fadeVariable = noVariable;
    std::int32_t delay = 0;
    std::uint16_t delayVariable = noVariable;
    std::int32_t time = 0;
    std::uint16_t timeVariable = noVariable;
    // Timeline rate (16.16) and position.
    std::uint32_t rate = 0;
    std::uint16_t rateVariable = noVariable;
    std::uint8_t positionKind = 0;
    std::uint16_t positionVariable = noVariable;
    std::int32_t positionValue = 0;
    // Enqueue trigger.
    bool testConditions = false;
    bool option1 = false;
    bool option2 = false;
    bool option3 = false;
    // Levels and colours.
    std::int32_t level = 0;
    std::uint16_t levelVariable = noVariable;
    std::uint16_t composition = 0;
    std::uint16_t compositionVariable = noVariable;
    std::uint16_t crossfadePath = 0;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint16_t redVariable = noVariable;
    std::uint16_t greenVariable = noVariable;
    std::uint16_t blueVariable = noVariable;
    std::uint8_t intensity = 0;
    std::uint16_t intensityVariable = noVariable;
    std::uint8_t temperature = 0;
    std::uint16_t temperatureVariable = noVariable;
    std::uint8_t channelMask = 0;
    // Text slots, timecode and outputs.
    std::uint16_t slotVariable = noVariable;
    std::uint16_t valueVariable = noVariable;
    std::uint32_t bus = 0;
    std::uint16_t busVariable = noVariable;
    std::uint8_t timecodeType = 0;
    std::uint8_t format = 0;
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    std::uint16_t addressVariable = noVariable;
    std::uint16_t portVariable = noVariable;
    std::uint8_t protocol = 0;
    std::uint8_t persistentBus = 255;
    std::uint8_t output = 255;
    std::uint8_t state = 0;
    std::uint16_t deviceVariable = noVariable;
    std::uint16_t outputVariable = noVariable;
    std::uint16_t stateVariable = noVariable;
    // DALI command actions.
    DaliMacro dali;
    std::uint16_t daliAddressVariable = noVariable;
    std::uint16_t daliLevelVariable = noVariable;
    std::uint16_t daliRedVariable = noVariable;
    std::uint16_t daliGreenVariable = noVariable;
    std::uint16_t daliBlueVariable = noVariable;
    std::uint16_t daliWhiteVariable = noVariable;
    std::uint16_t daliAmberVariable = noVariable;
    std::uint16_t daliXVariable = noVariable;
    std::uint16_t daliYVariable = noVariable;
    std::uint8_t daliValueMask = 0;
    std::uint16_t daliFadeTimeVariable = noVariable;
    // Panels and devices.
    bool enabled = false;
    bool locked = false;
    std::uint8_t button = 0;
    std::uint16_t buttonVariable = noVariable;
    std::uint8_t effect = 0;
    std::uint8_t fade = 0;
    bool setOthersToDefaults = false;
    std::uint8_t slot = 0;
    std::int32_t value = 0;
    bool executeChangeTriggers = false;
    std::uint16_t captionVariable = noVariable;
    std::uint16_t page = 0;
    std::uint16_t pageVariable = noVariable;
    std::uint8_t pageMode = 0;
    std::int8_t brightness = -1;
    std::uint16_t brightnessVariable = noVariable;
    bool pressed = false;
    // Corant actions.
    std::uint16_t command = 0;
    std::uint32_t number = 0;
    std::uint16_t numberVariable = noVariable;
    std::uint32_t space = 0;
    std::uint16_t spaceVariable = noVariable;
    // Content targets (code 253 an adjustment).
    std::uint8_t contentTarget = 0;
    std::uint16_t property = 0;
    std::int32_t propertyValue = 0;
    std::uint16_t propertyVariable = noVariable;
    std::uint16_t transitionPath = 0;
    std::uint16_t extraVariable = noVariable;
    bool extraFlag = false;
    std::uint16_t radius = 0;
    std::uint16_t radiusVariable = noVariable;
    // Outputs, volume and messages.
    std::uint16_t outputKind = 0;
    std::int8_t volume = -1;
    std::uint16_t volumeVariable = noVariable;
    std::uint16_t messageVariable = noVariable;
    std::uint8_t logLevel = 0;
    std::uint8_t severity = 0;
    // DALI-2 feedback.
    std::uint32_t interface = 0;
    std::int32_t addressKind = 0;
    std::uint8_t instanceKind = 0;
    std::uint8_t instance = 0;
    std::uint16_t instanceVariable = noVariable;
    std::uint8_t feedbackCommand = 0;

private:
    void readParameters(InStream& in);
    void readPanelDevice(InStream& in);
    void readStartRelease(InStream& in);
    void readReleaseAll(InStream& in);
    void readTimelinePosition(InStream& in);
    void readFixtureColour(InStream& in);
    void readDigitalOutput(InStream& in);
    void readDaliVariables(InStream& in);
    void readContentTargetTail(InStream& in);
    void readContentTargetComposition(InStream& in);
    void readEnqueueTrigger(InStream& in);
    void readSetPage(InStream& in);
    void writeParameters(OutStream& out) const;
    void writeContentTargetTail(OutStream& out) const;

    IoMTriggerDataSlot m_ioModule;
    std::int32_t m_type = ACTION_NUM_TYPES;
};
