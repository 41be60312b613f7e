// Stand-in parameter records for the preset value tests, each with the stored layout its type
// has, so that the tests give the same answers once the real records are registered: a double
// is attached only to a type that has no record yet. Type 990 is a test-only code.
#pragma once

#include "model/programming/preset_parameter_record.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"

#include <array>
#include <cstdint>
#include <memory>

namespace PresetTest {

constexpr std::int32_t testRecordType = 990;

// Copy, compare and stream for a record of plain fields read and written in member order.
template <class Derived> class PlainRecord : public PresetParameterRecord
{
public:
    std::unique_ptr<PresetParameterRecord> clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    bool equals(const PresetParameterRecord& other) const override
    {
        return static_cast<const Derived&>(*this).fields() ==
               static_cast<const Derived&>(other).fields();
    }
};

// The colour record of White and Colour: a colour, the period pair, three uint16, a uint32, a
// uint8 and two uint16.
class ColourLayoutRecord : public PlainRecord<ColourLayoutRecord>
{
public:
    std::array<quint8, 6> colour{{0, 0, 0, 255, 128, 0x18}};
    bool periodMode = false;
    quint32 periodOrCount = 0;
    quint16 shape = 0, second = 0, third = 0;
    quint32 word = 0;
    quint8 flag = 0;
    quint16 last1 = 0, last2 = 0;

    auto fields() const
    {
        return std::make_tuple(colour, periodMode, periodOrCount, shape, second, third, word, flag,
                               last1, last2);
    }
    void read(InStream& in) override
    {
        for (quint8& byte : colour)
            in >> byte;
        in >> periodMode >> periodOrCount >> shape >> second >> third >> word >> flag >> last1 >>
            last2;
    }
    void write(OutStream& out) const override
    {
        for (quint8 byte : colour)
            out << byte;
        out << periodMode << periodOrCount << shape << second << third << word << flag << last1
            << last2;
    }
    void mergeMixed(const PresetParameterRecord&) override {}
    void applyDefined(const PresetParameterRecord&) override {}
};

// The recording record: recording id, the period pair (default count 1) and two int32.
class RecordingLayoutRecord : public PlainRecord<RecordingLayoutRecord>
{
public:
    quint32 recording = 0xFFFFFFFFu;
    bool periodMode = false;
    quint32 periodOrCount = 1;
    qint32 a = 0, b = 0;

    auto fields() const { return std::make_tuple(recording, periodMode, periodOrCount, a, b); }
    void read(InStream& in) override { in >> recording >> periodMode >> periodOrCount >> a >> b; }
    void write(OutStream& out) const override
    {
        out << recording << periodMode << periodOrCount << a << b;
    }
    void mergeMixed(const PresetParameterRecord&) override {}
    void applyDefined(const PresetParameterRecord&) override {}
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        const auto& o = static_cast<const RecordingLayoutRecord&>(other);
        return recording != o.recording || a != o.a || b != o.b;
    }
    std::int32_t recordingId() const override { return std::int32_t(recording); }
};

// The test type: one uint16 with the mixed marker 0xFFFF and one that only shapes frames.
class CounterRecord : public PlainRecord<CounterRecord>
{
public:
    quint16 count = 7;
    quint16 shaping = 0;

    auto fields() const { return std::make_tuple(count, shaping); }
    void read(InStream& in) override { in >> count >> shaping; }
    void write(OutStream& out) const override { out << count << shaping; }
    void mergeMixed(const PresetParameterRecord& other) override
    {
        const auto& o = static_cast<const CounterRecord&>(other);
        if (count != o.count)
            count = 0xFFFF;
        if (shaping != o.shaping)
            shaping = 0xFFFF;
    }
    void applyDefined(const PresetParameterRecord& merged) override
    {
        const auto& m = static_cast<const CounterRecord&>(merged);
        if (m.count != 0xFFFF)
            count = m.count;
        if (m.shaping != 0xFFFF)
            shaping = m.shaping;
    }
    bool frameArrayDiffers(const PresetParameterRecord& other) const override
    {
        return shaping != static_cast<const CounterRecord&>(other).shaping;
    }
};

inline void attachIfMissing(std::int32_t type, PresetParameterRecords::Factory factory)
{
    if (!PresetParameterRecords::hasRecord(type))
        PresetParameterRecords::registerRecord(type, factory);
}

// Attaches the doubles to the types that have no record yet (once per test program).
inline void ensureRecordDoubles()
{
    static const bool attached = [] {
        attachIfMissing(8, &PresetParameterRecords::makeRecord<ColourLayoutRecord>);
        attachIfMissing(11, &PresetParameterRecords::makeRecord<ColourLayoutRecord>);
        attachIfMissing(15, &PresetParameterRecords::makeRecord<RecordingLayoutRecord>);
        attachIfMissing(testRecordType, &PresetParameterRecords::makeRecord<CounterRecord>);
        return true;
    }();
    (void)attached;
}

} // namespace PresetTest
