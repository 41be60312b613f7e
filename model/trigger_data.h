// What fires a trigger: the event type, the controller on which it is watched, a second
// controller selection and the parameters of the type. The parameters are named fields shared
// by the types that use them (the stream form gives each type's order and widths); the rest stay
// zero. The IO-module part exists exactly while the type is TRIGGER_IO_MODULE, and every copy
// gets its own.
//
// Stored without a tag of its own in the newest layout; older layouts are read by the stream's
// archive version.
#pragma once

#include "model/date_time_mask.h"
#include "model/io_m_trigger_data.h"
#include "model/rd_key.h"
#include "model/serial_string.h"
#include "model/trigger_type.h"

#include "protocols/midi_message.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class InStream;
class OutStream;

class TriggerData
{
public:
    TriggerData() = default;
    TriggerData(const TriggerData& other);
    TriggerData& operator=(const TriggerData& other);
    TriggerData(TriggerData&&) noexcept = default;
    TriggerData& operator=(TriggerData&&) noexcept = default;

    std::int32_t type() const { return m_type; }
    // Nothing happens for the current type; leaving TRIGGER_IO_MODULE drops the IO-module part,
    // entering it makes a fresh one. No other field is reset.
    void setType(std::int32_t type);
    // Null unless the type is TRIGGER_IO_MODULE.
    const std::shared_ptr<IoMTriggerData>& ioModuleData() const { return m_ioModuleData; }

    // The type (from archive version 100 on; older archives keep it in the trigger), the two
    // controller selections and the parameters of the type.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TriggerData& other) const;
    bool operator!=(const TriggerData& other) const { return !(*this == other); }

    std::int32_t controller = CONTROLLER_ANY;
    std::int32_t evaluationScope = CONTROLLER_LOCAL;
    DateTimeMask timeMask;
    SerialString message;
    QString code;
    std::vector<MidiMessage> midiMessages;
    RDKey device;

    // Timeline and scene types.
    std::uint32_t timeline = 0;
    std::uint32_t group = 0;
    std::uint32_t flag = 0;
    bool ignoreLoops = false;
    std::uint32_t scene = 0;
    // Astronomical, lunar and DALI-2 events.
    std::uint16_t event = 0;
    std::int16_t offsetMinutes = 0;
    // Inputs, buttons and ranges.
    std::uint8_t input = 0;
    std::uint8_t state = 0;
    std::uint8_t button = 0;
    std::uint8_t buttonAction = 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    std::uint8_t mode = 0;
    std::uint8_t format = 0;
    std::uint16_t bus = 0;
    std::uint16_t channel = 0;
    std::uint8_t band = 0;
    bool peak = false;
    // DALI.
    std::int32_t interface = 0;
    std::uint8_t eventKind = 0;
    std::uint16_t address = 0;
    std::uint8_t command = 0;
    std::uint8_t powerState = 0;
    std::uint8_t errorCode = 0;
    bool emergency = false;
    std::int32_t sourceScheme = 0;
    std::uint8_t sourceAddress = 0;
    std::uint8_t sourceInstance = 0;
    std::uint16_t instanceType = 0;
    // Touch panels, temperature and states.
    bool enters = false;
    std::uint8_t unit = 0;
    bool active = false;
    bool detected = false;
    bool connected = false;
    // Corant indicators.
    std::uint16_t indicatorKind = 0;
    std::uint32_t number = 0;
    std::uint32_t space = 0;
    std::uint32_t presetState = 0;
    std::uint32_t value = 0;
    // Controller online and offline.
    std::uint32_t serial = 0;

private:
    void readParameters(InStream& in);
    void readTimelineParameters(InStream& in);
    void readDaliParameters(InStream& in);
    void readBallastErrorParameters(InStream& in);
    void readPanelParameters(InStream& in);
    void readDali2Parameters(InStream& in);
    void readDevice(InStream& in, quint16 firstVersion);
    void writeParameters(OutStream& out) const;
    void writeDaliParameters(OutStream& out) const;
    void writeDali2Parameters(OutStream& out) const;

    std::shared_ptr<IoMTriggerData> m_ioModuleData;
    std::int32_t m_type = TRIGGER_NUM_TYPES;
};
