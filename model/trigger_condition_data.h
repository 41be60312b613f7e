// What a trigger condition tests: its type and the parameters of the type. The parameters are
// named fields shared by the types that use them (the stream form gives each type's order and
// widths); the rest stay zero. The IO-module part exists exactly while the type is
// CONDITION_IO_MODULE, and every copy gets its own.
//
// Stored without a tag of its own: the type, then the parameters of the type.
#pragma once

#include "model/date_time_mask.h"
#include "model/io_m_trigger_data_slot.h"
#include "model/rd_key.h"
#include "model/serial_string.h"
#include "model/trigger_condition_type.h"

#include "protocols/dali_macro.h"

#include <QString>

#include <cstdint>
#include <memory>

class InStream;
class OutStream;

class TriggerConditionData
{
public:
    static constexpr std::uint16_t noVariable = 0xFFFF;

    std::int32_t type() const { return m_type; }
    // Nothing happens for the current type; leaving CONDITION_IO_MODULE drops the IO-module
    // part, entering it makes a fresh one. No other field is reset.
    void setType(std::int32_t type);
    // Null unless the type is CONDITION_IO_MODULE.
    const std::shared_ptr<IoMTriggerData>& ioModuleData() const { return m_ioModule.data; }

    // The type (from archive version 100 on; older archives keep it in the condition) and the
    // parameters of the type.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const TriggerConditionData& other) const;
    bool operator!=(const TriggerConditionData& other) const { return !(*this == other); }

    DateTimeMask timeMask;
    RDKey device;
    SerialString message;
    QString text;

    // Timelines and scenes (-1 any).
    std::uint32_t timeline = 0;
    std::uint32_t group = 0;
    bool orHoldingAtEnd = false;
    std::uint32_t scene = 0;
    // Real time, astronomical and lunar periods.
    std::uint8_t comparison = 0;
    std::uint8_t startEvent = 0;
    std::uint8_t endEvent = 0;
    std::uint8_t startHour = 0;
    std::uint8_t startMinute = 0;
    std::int16_t startOffset = 0;
    std::uint8_t endHour = 0;
    std::uint8_t endMinute = 0;
    std::int16_t endOffset = 0;
    // The trigger script (-1: run `text`).
    std::uint32_t script = 0;
    // Inputs, buttons and ranges.
    std::uint8_t input = 0;
    std::uint8_t state = 0;
    std::uint8_t button = 0;
    std::uint8_t values = 0;
    std::uint8_t anyMask = 0;
    std::uint8_t captureMask = 0;
    std::uint8_t low = 0;
    std::uint8_t high = 0;
    std::uint16_t channel = 0;
    // eDMX pass-through bus (0 any) or the variable that gives it.
    std::uint32_t bus = 0;
    std::uint16_t busVariable = noVariable;
    // DALI.
    std::uint32_t interface = 0;
    std::uint8_t powerState = 0;
    DaliMacro dali;
    std::uint16_t addressVariable = noVariable;
    std::uint8_t errorCode = 0;
    bool emergency = false;
    // The output kind flag of disable-output conditions.
    std::uint16_t output = 0;
    // Controller online (0 any controller).
    std::uint32_t serial = 0;

private:
    void readParameters(InStream& in);
    void readPeriod(InStream& in);
    void readBallastErrors(InStream& in);
    void writeParameters(OutStream& out) const;
    void writePeriod(OutStream& out) const;

    IoMTriggerDataSlot m_ioModule;
    std::int32_t m_type = CONDITION_NUM_TYPES;
};
