// Damaged trigger streams: every record cut at each byte, counts raised to 0xFFFFFFFF, unknown
// types and stray mask bits. A damaged record gives the clean read error, allocates nothing by
// a count it found and leaves the object it was read into as it was.
#include "model_stream_support.h"
#include "support/trigger_samples.h"

#include "model/trigger_script.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

using namespace ModelTest;
using namespace TriggerSamples;

namespace {

// The largest single allocation while tracking is on.
std::atomic<bool> trackingAllocations{false};
std::atomic<std::size_t> largestAllocation{0};

void* allocate(std::size_t size)
{
    if (trackingAllocations.load(std::memory_order_relaxed)) {
        std::size_t seen = largestAllocation.load(std::memory_order_relaxed);
        while (size > seen && !largestAllocation.compare_exchange_weak(seen, size)) {
        }
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

// Counts may be as large as they like; no read may allocate more than this at once (QString
// reads text in steps of a million characters).
constexpr std::size_t allocationLimit = std::size_t(4) << 20;

template <class T> QByteArray recordBytes(const T& record)
{
    return writeBytes([&](OutStream& out) { record.streamOut(out); });
}

// Reads the bytes into the witness and answers the error; the witness must stay as it was.
template <class T>
std::string damagedReadError(const QByteArray& bytes, quint16 version, T& witness)
{
    const QByteArray before = recordBytes(witness);
    std::string error;
    largestAllocation = 0;
    trackingAllocations = true;
    try {
        readBytes(bytes, version, [&](InStream& in) { witness.streamIn(in); });
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    trackingAllocations = false;
    EXPECT_LE(largestAllocation.load(), allocationLimit);
    EXPECT_EQ(recordBytes(witness), before) << "the witness changed";
    return error;
}

template <class T> void expectEveryCutFails(const QByteArray& bytes, quint16 version, T& witness)
{
    for (int cut = 0; cut < bytes.size(); ++cut)
        ASSERT_EQ(damagedReadError(bytes.left(cut), version, witness), "Error reading from file")
            << "cut at " << cut << " of " << bytes.size();
}

TriggerCondition sampleCondition(std::int32_t type)
{
    TriggerCondition condition;
    condition.setTriggerId(3);
    condition.data().setType(type);
    fillConditionParameters(condition.data());
    return condition;
}

TriggerAction sampleAction(std::int32_t type)
{
    TriggerAction action;
    action.setTriggerId(3);
    action.data().setType(type);
    fillActionParameters(action.data());
    return action;
}

} // namespace

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

// The nothrow forms too: the standard library's temporary buffers (std::stable_sort) come from
// them and go back through the plain operator delete, which must free what they allocated.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

TEST(TriggerHostileStreamTest, NewestFormsCutAtEveryByte)
{
    Trigger triggerWitness = sampleTrigger(TRIGGER_WKR_KEYPAD_CODE);
    for (std::int32_t type = 0; type <= TRIGGER_NUM_TYPES; ++type) {
        SCOPED_TRACE(type);
        Trigger trigger = sampleTrigger(type);
        trigger.setComment(QStringLiteral("note"));
        trigger.insertCondition(4, -1);
        trigger.insertAction(5, -1);
        expectEveryCutFails(recordBytes(trigger), currentVersion, triggerWitness);
    }
    TriggerCondition conditionWitness = sampleCondition(CONDITION_SCRIPT);
    for (std::int32_t type = 0; type <= CONDITION_NUM_TYPES; ++type) {
        SCOPED_TRACE(type);
        expectEveryCutFails(recordBytes(sampleCondition(type)), currentVersion, conditionWitness);
    }
    TriggerAction actionWitness = sampleAction(ACTION_ETHERNET_OUTPUT);
    for (std::int32_t type = 0; type <= ACTION_NUM_TYPES; ++type) {
        SCOPED_TRACE(type);
        if (type != ACTION_LEGACY_CONTENT_TARGET)
            expectEveryCutFails(recordBytes(sampleAction(type)), currentVersion, actionWitness);
    }
    TriggerScript scriptWitness;
    scriptWitness.setSource(QStringLiteral("return 2"));
    TriggerScript script;
    script.setUserObjectId(UserObjectId(3, QStringLiteral("S")));
    script.setSource(QStringLiteral("return 1"));
    expectEveryCutFails(recordBytes(script), currentVersion, scriptWitness);
}

TEST(TriggerHostileStreamTest, OlderFormsCutAtEveryByte)
{
    const QByteArray noPattern = Bytes().tag(164).block(6, 0).block(6, 0).bytes();
    const QByteArray device = Bytes().tag(162).u8(101).u8(0).bytes();
    struct Case
    {
        const char* what;
        quint16 version;
        int record;
        QByteArray bytes;
    };
    enum { TriggerRecord, ConditionRecord, ActionRecord, ScriptRecord };
    const Case cases[] = {
        {"trigger with its type first", 99, TriggerRecord,
         Bytes()
             .u8(TRIGGER_SCENE_STARTED)
             .text(QStringLiteral("Old"))
             .text(QStringLiteral("c"))
             .u32(3)
             .u8(0)
             .boolean(true)
             .boolean(true)
             .block(7, 1)
             .u32(4)
             .block(7, 0)
             .i32(5)
             .u32(8)
             .bytes()},
        {"ballast errors as a packed word", 119, TriggerRecord,
         Bytes()
             .text(QStringLiteral("Old"))
             .text(QString())
             .u32(3)
             .u8(0)
             .boolean(true)
             .boolean(true)
             .block(7, 0)
             .block(7, 0)
             .u8(TRIGGER_DALI_BALLAST_ERRORS)
             .i32(5)
             .u32(0x00450003)
             .u8(1)
             .boolean(false)
             .bytes()},
        {"condition with its extra word", 137, ConditionRecord,
         Bytes().u32(1).boolean(true).u8(CONDITION_TIMELINE_RUNNING).u32(9).u32(5).bytes()},
        {"condition with its type first", 99, ConditionRecord,
         Bytes().u32(1).u8(CONDITION_WKR_BUTTON_PRESSED).boolean(false).raw(noPattern).bytes()},
        {"start scene with its skipped word", 460, ActionRecord,
         Bytes().u32(1).u8(ACTION_START_SCENE).i32(-2).u32(4).u16(0xFFFF).i32(0).bytes()},
        {"digital output without variables", 156, ActionRecord,
         Bytes().u32(1).u8(ACTION_DIGITAL_OUTPUT).i32(-2).raw(device).u8(1).boolean(true).bytes()},
        {"colour without composition", 99, ActionRecord,
         Bytes()
             .u32(1)
             .u8(ACTION_SET_FIXTURE_RGB)
             .i32(-2)
             .u8(1)
             .u32(21)
             .u16(2)
             .i32(500)
             .u16(0xFFFF)
             .u16(4)
             .u8(1)
             .u8(2)
             .u8(3)
             .u16(0xFFFF)
             .u16(0xFFFF)
             .u16(0xFFFF)
             .u8(60)
             .u16(2)
             .u8(15)
             .bytes()},
        {"script with its byte array", 69, ScriptRecord,
         Bytes()
             .text(QStringLiteral("S"))
             .u32(2)
             .text(QStringLiteral("x"))
             .value(QByteArray("abc"))
             .bytes()},
    };
    Trigger trigger = sampleTrigger(TRIGGER_TIMELINE_START);
    TriggerCondition condition = sampleCondition(CONDITION_DMX_INPUT);
    TriggerAction action = sampleAction(ACTION_LOG_MESSAGE);
    TriggerScript script;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole record reads.
        switch (c.record) {
        case TriggerRecord:
            EXPECT_TRUE(
                readBytes(c.bytes, c.version, [](InStream& in) { Trigger().streamIn(in); }));
            expectEveryCutFails(c.bytes, c.version, trigger);
            break;
        case ConditionRecord:
            EXPECT_TRUE(readBytes(c.bytes, c.version,
                                  [](InStream& in) { TriggerCondition().streamIn(in); }));
            expectEveryCutFails(c.bytes, c.version, condition);
            break;
        case ActionRecord:
            EXPECT_TRUE(
                readBytes(c.bytes, c.version, [](InStream& in) { TriggerAction().streamIn(in); }));
            expectEveryCutFails(c.bytes, c.version, action);
            break;
        default:
            EXPECT_TRUE(
                readBytes(c.bytes, c.version, [](InStream& in) { TriggerScript().streamIn(in); }));
            expectEveryCutFails(c.bytes, c.version, script);
            break;
        }
    }
}

TEST(TriggerHostileStreamTest, HugeCountsFailWithoutAllocating)
{
    // The probe sees allocations.
    largestAllocation = 0;
    trackingAllocations = true;
    std::vector<char> probe;
    probe.reserve(5000);
    trackingAllocations = false;
    ASSERT_GE(largestAllocation.load(), 5000u);
    // Each record with one count raised to 0xFFFFFFFF where its stream ends.
    const QByteArray huge = Bytes().u32(0xFFFFFFFFu).bytes();
    // The trigger's fields up to its lists.
    const QByteArray fields = storedTriggerFields(currentVersion);
    const QByteArray triggerHead = fields.left(fields.size() - 12);
    const QByteArray noIds = Bytes().block(7, 0).block(7, 0).bytes();
    const QByteArray device = Bytes().tag(162).u8(101).u8(0).bytes();
    struct Case
    {
        const char* what;
        bool trigger;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"condition ids", true, triggerHead + Bytes().tag(7).raw(huge).bytes()},
        {"action ids", true, triggerHead + Bytes().block(7, 0).tag(7).raw(huge).bytes()},
        {"message bytes", true,
         triggerHead + noIds +
             Bytes()
                 .u8(TRIGGER_ETHERNET_INPUT)
                 .i32(-2)
                 .i32(-6)
                 .u8(0)
                 .tag(164)
                 .tag(6)
                 .raw(huge)
                 .bytes()},
        {"message wildcards", true,
         triggerHead + noIds +
             Bytes()
                 .u8(TRIGGER_SERIAL_INPUT)
                 .i32(-2)
                 .i32(-6)
                 .raw(device)
                 .u8(0)
                 .tag(164)
                 .block(6, 0)
                 .tag(6)
                 .raw(huge)
                 .bytes()},
        {"MIDI messages", true,
         triggerHead + noIds +
             Bytes().u8(TRIGGER_MIDI_INPUT).i32(-2).i32(-6).raw(device).tag(6).raw(huge).bytes()},
        {"MIDI message bytes", true,
         triggerHead + noIds +
             Bytes()
                 .u8(TRIGGER_MIDI_INPUT)
                 .i32(-2)
                 .i32(-6)
                 .raw(device)
                 .block(6, 1)
                 .tag(163)
                 .u8(1)
                 .u8(1)
                 .tag(6)
                 .raw(huge)
                 .bytes()},
        {"IO-module properties", true,
         triggerHead + noIds +
             Bytes().u8(TRIGGER_IO_MODULE).i32(-2).i32(-6).u16(1).u32(2).tag(8).raw(huge).bytes()},
        {"action MIDI messages", false,
         Bytes().u32(1).u8(ACTION_MIDI_OUTPUT).i32(-2).raw(device).tag(6).raw(huge).bytes()},
        {"action message", false,
         Bytes().u32(1).u8(ACTION_LOG_MESSAGE).i32(-2).tag(164).tag(6).raw(huge).bytes()},
        {"action IO-module properties", false,
         Bytes().u32(1).u8(ACTION_IO_MODULE).i32(-2).u16(1).u32(2).tag(8).raw(huge).bytes()},
    };
    Trigger trigger = sampleTrigger(TRIGGER_MIDI_INPUT);
    TriggerAction action = sampleAction(ACTION_MIDI_OUTPUT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = c.trigger ? damagedReadError(c.bytes, currentVersion, trigger)
                                            : damagedReadError(c.bytes, currentVersion, action);
        EXPECT_EQ(error, "Error reading from file");
    }
    // The condition's IO-module part and message.
    TriggerCondition condition = sampleCondition(CONDITION_IO_MODULE);
    EXPECT_EQ(damagedReadError(Bytes()
                                   .u32(1)
                                   .boolean(false)
                                   .u8(CONDITION_IO_MODULE)
                                   .u16(1)
                                   .u32(2)
                                   .tag(8)
                                   .raw(huge)
                                   .bytes(),
                               currentVersion, condition),
              "Error reading from file");
    EXPECT_EQ(damagedReadError(Bytes()
                                   .u32(1)
                                   .boolean(false)
                                   .u8(CONDITION_WKR_BUTTON_PRESSED)
                                   .tag(164)
                                   .tag(6)
                                   .raw(huge)
                                   .bytes(),
                               currentVersion, condition),
              "Error reading from file");
}

TEST(TriggerHostileStreamTest, UnknownTypesCarryNoParameters)
{
    const QByteArray triggerBytes =
        storedTriggerFields(currentVersion) + Bytes().u8(200).i32(-2).i32(-6).bytes();
    Trigger trigger;
    EXPECT_TRUE(
        readBytes(triggerBytes, currentVersion, [&](InStream& in) { trigger.streamIn(in); }));
    EXPECT_EQ(trigger.data().type(), 200);
    EXPECT_EQ(recordBytes(trigger), triggerBytes);

    const QByteArray conditionBytes = Bytes().u32(1).boolean(true).u8(99).bytes();
    TriggerCondition condition;
    EXPECT_TRUE(
        readBytes(conditionBytes, currentVersion, [&](InStream& in) { condition.streamIn(in); }));
    EXPECT_EQ(condition.type(), 99);
    EXPECT_EQ(recordBytes(condition), conditionBytes);

    const QByteArray actionBytes = Bytes().u32(1).u8(120).i32(4).bytes();
    TriggerAction action;
    EXPECT_TRUE(readBytes(actionBytes, currentVersion, [&](InStream& in) { action.streamIn(in); }));
    EXPECT_EQ(action.type(), 120);
    EXPECT_EQ(recordBytes(action), actionBytes);
}

TEST(TriggerHostileStreamTest, MaskBitsBeyondEachSetAreIgnored)
{
    DateTimeMask mask;
    mask.setTime(8, 30, 15);
    mask.setDate(2030, 6, 1);
    mask.setWeekday(3, true, true);
    const QByteArray bytes = writeBytes([&](OutStream& out) { mask.write(out); });
    // The last byte of each set and the bits of it that lie beyond the set.
    struct Case
    {
        int byte;
        quint8 beyond;
    };
    const Case cases[] = {{7, 0xF0},  {15, 0xF0}, {18, 0x00}, {19, 0x80},
                          {23, 0x80}, {25, 0xF0}, {38, 0xF0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        QByteArray stray = bytes;
        stray[c.byte] = char(quint8(stray.at(c.byte)) | c.beyond);
        DateTimeMask read;
        EXPECT_TRUE(readBytes(stray, currentVersion, [&](InStream& in) { read.read(in); }));
        EXPECT_EQ(read, mask);
    }
}
