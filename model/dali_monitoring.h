// The monitored state of the control gear on one DALI bus: a record per short address, for
// ordinary gear (`BallastData`) or emergency gear (`EmergencyBallastData`, IEC 62386-202), each
// turning its state into a status text, and the bus's container of 64 records with its test
// settings and test times (`InterfaceData`). Made only through the registry (codes 213, 215 and
// 216) and their stream forms.
#pragma once

#include "model/dali_test_schedule.h"

#include "zelkor_core/date_time.h"

#include "archive/polymorphic_slot.h"

#include <QString>

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <set>

class InStream;
class OutStream;

namespace DaliMonitoring {

class AbstractBallastData
{
public:
    enum Kind { ControlGear = 0, EmergencyGear = 1 };

    static int staticTypeCode() { return 214; }

    virtual void streamIn(InStream& in) = 0;
    virtual void streamOut(OutStream& out) const = 0;
    virtual int typeCode() const = 0;
    virtual ~AbstractBallastData();
    virtual int kind() const = 0;
    // "Communication Error" alone, or the texts of the gear status bits joined by ", ".
    virtual QString statusText() const;

    bool communicationError = false;
    std::uint8_t gearStatus = 0;

protected:
    AbstractBallastData() = default;
    AbstractBallastData(const AbstractBallastData&) = default;
    AbstractBallastData& operator=(const AbstractBallastData&) = default;
};

class BallastData : public AbstractBallastData
{
public:
    static int staticTypeCode() { return 215; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    int kind() const override { return ControlGear; }
    // The base text, "OK" when it is empty.
    QString statusText() const override;
};

class EmergencyBallastData : public AbstractBallastData
{
public:
    static int staticTypeCode() { return 216; }
    static constexpr std::uint8_t emergencyModeFlag = 0x04;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    int kind() const override { return EmergencyGear; }
    // The base text, then the running and pending tests; "Emergency" in emergency mode, else
    // "OK" when nothing else is said.
    QString statusText() const override;
    // "Function/Duration", "Function", "Duration" or "Unknown" by failure bits 0 and 1.
    QString failedTestText() const;
    // The failures of bits 2-6 joined by ", ".
    QString failureText() const;

    DateTime firstTime;
    DateTime secondTime;
    std::uint8_t failureFlags = 0;
    std::uint8_t testFlags = 0;
    bool emergencyFlag = false;
    std::uint8_t emergencyValue1 = 0;
    std::uint16_t emergencyValue2 = 0;
    std::uint8_t emergencyValue3 = 0;
    std::uint16_t emergencyValue4 = 0;
    std::uint8_t emergencyValue5 = 255;
    // Not stored; bit 2: the gear runs in emergency mode.
    std::uint8_t modeFlags = 0;
};

class InterfaceData
{
public:
    static constexpr int staticTypeCode() { return 213; }
    static constexpr std::size_t addressCount = 64;
    using Records = std::array<std::unique_ptr<AbstractBallastData>, addressCount>;

    InterfaceData() = default;
    InterfaceData(const InterfaceData&) = delete;
    InterfaceData& operator=(const InterfaceData&) = delete;

    // Null for an empty address or one of 64 or more.
    const AbstractBallastData* record(std::size_t address) const;
    void setRecord(std::size_t address, std::unique_ptr<AbstractBallastData> record);
    // The addresses whose record is of that kind.
    std::set<std::uint8_t> addressesOfKind(int kind) const;

    // 64 record slots (null: tag 18), the two address sets, the flags, both schedules, the
    // times and values and the time list. Reading takes at most 64 records.
    void write(OutStream& out) const;
    void read(InStream& in);

    std::set<std::uint8_t> firstAddresses;
    std::set<std::uint8_t> secondAddresses;
    bool firstFlag = false;
    bool secondFlag = false;
    DaliTestSchedule functionTestSchedule;
    DaliTestSchedule durationTestSchedule;
    std::array<DateTime, 4> times;
    std::uint8_t firstValue = 0;
    std::uint8_t secondValue = 0;
    std::uint8_t thirdValue = 0;
    bool thirdFlag = false;
    std::uint8_t fourthValue = 0;
    DateTime lastTime;
    std::list<DateTime> timeList;

private:
    void readRecords(InStream& in);

    Records m_records;
};

} // namespace DaliMonitoring

template <> struct Archive::RegistryRootOf<DaliMonitoring::AbstractBallastData>
{
    static constexpr RegistryRoot value = RegistryRoot::BallastData;
};
