// Trigger conditions, trigger actions and trigger scripts: stored forms by archive version,
// round trips of every type and the accessors the usage tracker reads.
#include "model_stream_support.h"
#include "support/trigger_samples.h"

#include "model/trigger_action.h"
#include "model/trigger_condition.h"
#include "model/trigger_script.h"

#include "archive/registry.h"

#include <map>
#include <memory>

using namespace ModelTest;
using namespace TriggerSamples;

namespace {

template <class T> std::unique_ptr<T> readTriggerRecord(const QByteArray& bytes, quint16 version)
{
    auto record = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { record->streamIn(in); }));
    return record;
}

template <class T> QByteArray triggerRecordBytes(const T& record)
{
    return writeBytes([&](OutStream& out) { record.streamOut(out); });
}

TriggerCondition conditionOfType(std::int32_t type)
{
    TriggerCondition condition;
    condition.setTriggerId(12);
    condition.data().setType(type);
    return condition;
}

TriggerAction actionOfType(std::int32_t type)
{
    TriggerAction action;
    action.setTriggerId(12);
    action.data().setType(type);
    action.setController(4);
    return action;
}

} // namespace

TEST(TriggerConditionTest, NewConditionDefaults)
{
    TriggerCondition condition;
    EXPECT_EQ(condition.triggerId(), Archive::INVALID_OBJECT);
    EXPECT_FALSE(condition.negate());
    EXPECT_EQ(condition.type(), CONDITION_NUM_TYPES);
    EXPECT_EQ(condition.daliInterfaceId(), -1);
    EXPECT_EQ(condition.playbackGroupId(), -1);
    EXPECT_EQ(condition.ioModuleTemplateIndex(), IoMTriggerData::noType);
    EXPECT_EQ(condition.ioModuleInstanceId(), -1);
}

TEST(TriggerConditionTest, TimelineRunningBytesAndOlderVersions)
{
    TriggerCondition condition = conditionOfType(CONDITION_TIMELINE_RUNNING);
    condition.setNegate(true);
    condition.data().timeline = 5;
    condition.data().group = 6;
    condition.data().orHoldingAtEnd = true;
    const QByteArray current =
        Bytes().u32(12).boolean(true).u8(0).u32(5).u32(6).boolean(true).bytes();
    EXPECT_EQ(triggerRecordBytes(condition), current);
    EXPECT_EQ(readTriggerRecord<TriggerCondition>(current, currentVersion)->data(),
              condition.data());
    EXPECT_EQ(condition.playbackGroupId(), 6);

    const auto v605 = readTriggerRecord<TriggerCondition>(
        Bytes().u32(12).boolean(false).u8(0).u32(5).bytes(), 605);
    EXPECT_EQ(v605->playbackGroupId(), -1);
    EXPECT_FALSE(v605->data().orHoldingAtEnd);
    const auto v698 = readTriggerRecord<TriggerCondition>(
        Bytes().u32(12).boolean(false).u8(1).u32(5).u32(9).bytes(), 698);
    EXPECT_EQ(v698->data().group, 9u);
    EXPECT_FALSE(v698->data().orHoldingAtEnd);
}

TEST(TriggerConditionTest, ExtraWordOfVersions136To139IsSkippedAndNotWritten)
{
    const auto read = readTriggerRecord<TriggerCondition>(
        Bytes().u32(3).boolean(false).u8(22).u32(0xDEAD).u16(17).bytes(), 137);
    EXPECT_EQ(read->data().serial, 17u);
    EXPECT_EQ(triggerRecordBytes(*read), Bytes().u32(3).boolean(false).u8(22).u32(17).bytes());
    // Version 99 and older lead with the type before the negation.
    const auto v99 = readTriggerRecord<TriggerCondition>(
        Bytes().u32(3).u8(18).boolean(true).u16(0x20).bytes(), 99);
    EXPECT_EQ(v99->type(), CONDITION_DISABLE_OUTPUT);
    EXPECT_TRUE(v99->negate());
    EXPECT_EQ(v99->data().output, 0x20);
}

TEST(TriggerConditionTest, EdmxBusWidthAndVariableByVersion)
{
    const auto v703 = readTriggerRecord<TriggerCondition>(
        Bytes().u32(1).boolean(false).u8(12).u8(4).bytes(), 703);
    EXPECT_EQ(v703->data().bus, 4u);
    EXPECT_EQ(v703->data().busVariable, 0xFFFF);
    const auto v705 = readTriggerRecord<TriggerCondition>(
        Bytes().u32(1).boolean(false).u8(12).u32(70000).bytes(), 705);
    EXPECT_EQ(v705->data().bus, 70000u);
    EXPECT_EQ(v705->data().busVariable, 0xFFFF);
    const auto v706 = readTriggerRecord<TriggerCondition>(
        Bytes().u32(1).boolean(false).u8(12).u32(2).u16(5).bytes(), 706);
    EXPECT_EQ(v706->data().busVariable, 5);
}

TEST(TriggerConditionTest, SceneGroupOnlyInItsVersionRanges)
{
    struct Case
    {
        quint16 version;
        bool hasGroup;
    };
    for (const Case c : {Case{619, false}, Case{620, true}, Case{649, true}, Case{650, false},
                         Case{653, false}, Case{654, true}}) {
        SCOPED_TRACE(c.version);
        Bytes bytes;
        bytes.u32(1).boolean(false).u8(15).u32(8);
        if (c.hasGroup)
            bytes.u32(3);
        const auto read = readTriggerRecord<TriggerCondition>(bytes.bytes(), c.version);
        EXPECT_EQ(read->data().scene, 8u);
        EXPECT_EQ(read->playbackGroupId(), c.hasGroup ? 3 : -1);
    }
}

TEST(TriggerConditionTest, DaliInterfaceOfBusPowerAndBallastErrors)
{
    TriggerCondition power = conditionOfType(CONDITION_DALI_BUS_POWER);
    power.setDaliInterfaceId(300);
    EXPECT_EQ(power.daliInterfaceId(), 300);
    TriggerCondition errors = conditionOfType(CONDITION_DALI_BALLAST_ERRORS);
    EXPECT_EQ(errors.daliInterfaceId(), -1);
    errors.setDaliInterfaceId(0x107);
    EXPECT_EQ(errors.daliInterfaceId(), 7);
    errors.data().addressVariable = 2;
    errors.data().errorCode = 3;
    errors.data().emergency = true;
    const auto read =
        readTriggerRecord<TriggerCondition>(triggerRecordBytes(errors), currentVersion);
    EXPECT_EQ(read->data(), errors.data());
    // Up to version 119 the command record is a packed 32-bit word (interface in bits 0-7).
    const auto v119 = readTriggerRecord<TriggerCondition>(Bytes()
                                                              .u32(1)
                                                              .boolean(false)
                                                              .u8(14)
                                                              .u32(0x00000004)
                                                              .u16(0xFFFF)
                                                              .u8(1)
                                                              .boolean(false)
                                                              .bytes(),
                                                          119);
    EXPECT_EQ(v119->daliInterfaceId(), 4);
    TriggerCondition other = conditionOfType(CONDITION_LUNAR);
    other.setDaliInterfaceId(4);
    EXPECT_EQ(other.daliInterfaceId(), -1);
}

TEST(TriggerConditionTest, IoModulePartIsFreshAfterLeavingTheType)
{
    TriggerCondition condition = conditionOfType(CONDITION_IO_MODULE);
    ASSERT_NE(condition.data().ioModuleData(), nullptr);
    condition.data().ioModuleData()->typeId = 4;
    condition.setIoModuleInstanceId(9);
    EXPECT_EQ(condition.ioModuleTemplateIndex(), 4);
    EXPECT_EQ(condition.ioModuleInstanceId(), 9);
    const auto read =
        readTriggerRecord<TriggerCondition>(triggerRecordBytes(condition), currentVersion);
    EXPECT_EQ(read->ioModuleInstanceId(), 9);
    // A clone has its own IO-module part.
    std::unique_ptr<TriggerCondition> copy(condition.clone());
    copy->setIoModuleInstanceId(1);
    EXPECT_EQ(condition.ioModuleInstanceId(), 9);
    condition.data().setType(CONDITION_SCRIPT);
    EXPECT_EQ(condition.data().ioModuleData(), nullptr);
    condition.data().setType(CONDITION_IO_MODULE);
    EXPECT_EQ(condition.ioModuleTemplateIndex(), IoMTriggerData::noType);
    EXPECT_EQ(condition.ioModuleInstanceId(), -1);
}

TEST(TriggerConditionTest, EveryTypeRoundTrips)
{
    for (std::int32_t type = 0; type <= CONDITION_NUM_TYPES; ++type) {
        SCOPED_TRACE(type);
        TriggerCondition condition = conditionOfType(type);
        fillConditionParameters(condition.data());
        const QByteArray bytes = triggerRecordBytes(condition);
        const auto read = readTriggerRecord<TriggerCondition>(bytes, currentVersion);
        EXPECT_EQ(triggerRecordBytes(*read), bytes);
        EXPECT_EQ(read->type(), type);
    }
}

TEST(TriggerActionTest, NewActionDefaults)
{
    TriggerAction action;
    EXPECT_EQ(action.triggerId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(action.type(), ACTION_NUM_TYPES);
    EXPECT_EQ(action.controller(), -2);
    EXPECT_EQ(action.daliInterfaceId(), -1);
    EXPECT_EQ(action.ioModuleInstanceId(), -1);
    EXPECT_EQ(triggerRecordBytes(action), Bytes().u32(0xFFFFFFFFu).u8(57).i32(-2).bytes());
}

TEST(TriggerActionTest, StartTimelineBytes)
{
    TriggerAction action = actionOfType(ACTION_START_TIMELINE);
    TriggerActionData& d = action.data();
    d.target = 3;
    d.releaseFadeTime = 200;
    d.releaseFlags = 17;
    d.releaseGroup = -1;
    const QByteArray bytes = Bytes()
                                 .u32(12)
                                 .u8(0)
                                 .i32(4)
                                 .u32(3)
                                 .u16(0xFFFF)
                                 .u32(200)
                                 .u8(17)
                                 .u32(0xFFFFFFFFu)
                                 .boolean(false)
                                 .bytes();
    EXPECT_EQ(triggerRecordBytes(action), bytes);
    EXPECT_EQ(readTriggerRecord<TriggerAction>(bytes, currentVersion)->data(), d);
}

TEST(TriggerActionTest, PositionFromVariableStoresThePlaceholder)
{
    TriggerAction action = actionOfType(ACTION_SET_TIMELINE_POSITION);
    action.data().target = 2;
    action.data().positionKind = 0;
    action.data().positionVariable = 1;
    action.data().positionValue = 1234;
    const QByteArray bytes =
        Bytes().u32(12).u8(9).i32(4).u32(2).u16(0xFFFF).u8(0).u16(1).u32(0x7FFFFFFF).bytes();
    EXPECT_EQ(triggerRecordBytes(action), bytes);
    EXPECT_EQ(readTriggerRecord<TriggerAction>(bytes, currentVersion)->data().positionValue,
              0x7FFFFFFF);
    action.data().positionKind = 1;
    EXPECT_EQ(triggerRecordBytes(action),
              Bytes().u32(12).u8(9).i32(4).u32(2).u16(0xFFFF).u8(1).u16(1).u32(0xFFFF).bytes());
}

TEST(TriggerActionTest, DaliActionsRunOnTheInterfaceOwner)
{
    TriggerAction action = actionOfType(ACTION_DALI_COMMAND);
    action.setDaliInterfaceId(6);
    EXPECT_EQ(action.daliInterfaceId(), 6);
    const auto read = readTriggerRecord<TriggerAction>(triggerRecordBytes(action), currentVersion);
    EXPECT_EQ(read->controller(), -5);
    EXPECT_EQ(read->daliInterfaceId(), 6);
    action.setDaliInterfaceId(-1);
    EXPECT_EQ(action.daliInterfaceId(), -1);
    TriggerAction feedback = actionOfType(ACTION_DALI2_SET_FEEDBACK);
    feedback.setDaliInterfaceId(70000);
    EXPECT_EQ(feedback.daliInterfaceId(), 70000);
    EXPECT_TRUE(TriggerAction::isDaliAction(ACTION_DALI2_SET_FEEDBACK));
    EXPECT_FALSE(TriggerAction::isDaliAction(ACTION_DISABLE_AUDIO_INPUT));
    EXPECT_TRUE(TriggerAction::isWkrAction(ACTION_SET_WKR_BUTTON_PRESSED));
    EXPECT_FALSE(TriggerAction::isWkrAction(ACTION_TOGGLE_EDMX_PASS_THRU));
}

// Block 403 of a default DALI record as a stream of the version holds it: before version 534
// without the curve byte that follows the tag and the first four bytes.
static QByteArray daliBlockAt(quint16 version)
{
    QByteArray block = writeBytes([](OutStream& out) { Archive::writeValue(out, DaliMacro()); });
    if (version < 534)
        block.remove(6, 1);
    return block;
}

TEST(TriggerActionTest, OlderDaliActionsHoldFewerVariables)
{
    struct Case
    {
        quint16 version;
        int colourVariables; // red, green, blue, white, amber
        bool xy;
        bool mask;
        bool fadeTime;
    };
    const Case cases[] = {{251, 0, false, false, false}, {252, 5, false, false, false},
                          {253, 5, false, true, false},  {258, 5, false, true, true},
                          {658, 5, false, true, true},   {659, 5, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // A packed word and operand (up to 254) or block 403, then the variables by version.
        Bytes bytes;
        bytes.u32(1).u8(ACTION_SET_DALI_LEVEL).i32(-2);
        if (c.version <= 254)
            bytes.u32(0x00000004).u64(0);
        else
            bytes.raw(daliBlockAt(c.version));
        bytes.u16(1).u16(2);
        for (int i = 0; i < c.colourVariables; ++i)
            bytes.u16(quint16(3 + i));
        if (c.xy)
            bytes.u16(8).u16(9);
        if (c.mask)
            bytes.u8(0x1F);
        if (c.fadeTime)
            bytes.u16(10);
        const auto read = readTriggerRecord<TriggerAction>(bytes.bytes(), c.version);
        const TriggerActionData& d = read->data();
        EXPECT_EQ(read->controller(), -5);
        EXPECT_EQ(d.daliAddressVariable, 1);
        EXPECT_EQ(d.daliLevelVariable, 2);
        EXPECT_EQ(d.daliRedVariable, c.colourVariables ? 3 : 0xFFFF);
        EXPECT_EQ(d.daliAmberVariable, c.colourVariables ? 7 : 0xFFFF);
        EXPECT_EQ(d.daliXVariable, c.xy ? 8 : 0xFFFF);
        EXPECT_EQ(d.daliYVariable, c.xy ? 9 : 0xFFFF);
        EXPECT_EQ(d.daliValueMask, c.mask ? 0x1F : 8);
        EXPECT_EQ(d.daliFadeTimeVariable, c.fadeTime ? 10 : 0xFFFF);
    }
}

TEST(TriggerActionTest, LegacyContentTargetBecomesATransition)
{
    const QByteArray bytes = Bytes()
                                 .u32(1)
                                 .u8(48)
                                 .i32(-2)
                                 .u8(4)
                                 .u16(0xFFFF)
                                 .u16(2)
                                 .i16(-30)
                                 .u16(0xFFFF)
                                 .u16(1)
                                 .u16(0xFFFF)
                                 .i32(100)
                                 .u16(0xFFFF)
                                 .i32(0)
                                 .u16(0xFFFF)
                                 .boolean(false)
                                 .bytes();
    const auto read = readTriggerRecord<TriggerAction>(bytes, currentVersion);
    EXPECT_EQ(read->type(), ACTION_TRANSITION_CONTENT_TARGET);
    EXPECT_EQ(read->data().contentTarget, 253);
    EXPECT_EQ(read->data().composition, 4);
    EXPECT_EQ(read->data().propertyValue, -30);
    EXPECT_EQ(read->data().fadeTime, 100);
}

// An action read at the version with a legacy collector, as the loader of action 30 reads it.
std::unique_ptr<TriggerAction> readOldAction(const QByteArray& bytes, quint16 version,
                                             const std::shared_ptr<LegacyStreamedData>& legacy)
{
    auto action = std::make_unique<TriggerAction>();
    EXPECT_TRUE(readBytes(
        bytes, version, [&](InStream& in) { action->streamIn(in); }, legacy, 30))
        << version;
    return action;
}

TEST(TriggerActionTest, OldEnqueueActionsNameTheTriggerByNumber)
{
    struct Case
    {
        quint16 version;
        bool number;
        bool options;
    };
    for (const Case& c : {Case{10, true, false}, Case{532, true, false}, Case{533, false, false},
                          Case{692, false, false}, Case{693, false, true}}) {
        SCOPED_TRACE(c.version);
        Bytes bytes;
        bytes.u32(1).u8(ACTION_ENQUEUE_TRIGGER).i32(-2);
        if (c.number)
            bytes.u16(17);
        else
            bytes.u32(44);
        bytes.u16(3).boolean(true);
        if (c.options)
            bytes.boolean(true).boolean(false).boolean(true);
        auto legacy = std::make_shared<LegacyStreamedData>();
        const auto read = readOldAction(bytes.bytes(), c.version, legacy);
        const TriggerActionData& d = read->data();
        EXPECT_EQ(d.target, c.number ? 0xFFFFFFFFu : 44u);
        EXPECT_EQ(d.targetVariable, 3);
        EXPECT_TRUE(d.testConditions);
        EXPECT_EQ(d.option1, c.options);
        EXPECT_FALSE(d.option2);
        EXPECT_EQ(d.option3, c.options);
        using Numbers = std::map<std::uint32_t, std::uint16_t>;
        EXPECT_EQ(legacy->actionTriggerNumbers, (c.number ? Numbers{{30, 17}} : Numbers{}));
    }
}

TEST(TriggerActionTest, OldSetPageActionsNameThePageById)
{
    struct Case
    {
        quint16 version;
        int form; // 0 byte string, 1 page id, 2 page number
        bool mode;
        bool device;
    };
    const Case cases[] = {{4, 0, false, false},  {5, 1, false, false},  {58, 1, false, false},
                          {59, 2, false, false}, {61, 2, false, false}, {62, 1, false, false},
                          {63, 1, false, false}, {64, 2, false, false}, {149, 2, false, false},
                          {150, 2, true, false}, {617, 2, true, false}, {618, 2, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        Bytes bytes;
        bytes.u32(1).u8(ACTION_SET_WKR_PAGE).i32(-2);
        if (c.form == 0)
            bytes.raw(writeBytes([](OutStream& out) {
                Archive::writeValue(out, SerialString::fromText(QStringLiteral("P1")));
            }));
        else if (c.form == 1)
            bytes.u32(71).u16(5);
        else
            bytes.u16(9).u16(5);
        if (c.mode)
            bytes.u8(1);
        if (c.device)
            bytes.tag(162).u8(111).u8(2).u16(4);
        auto legacy = std::make_shared<LegacyStreamedData>();
        const auto read = readOldAction(bytes.bytes(), c.version, legacy);
        const TriggerActionData& d = read->data();
        EXPECT_EQ(d.page, c.form == 2 ? 9 : 0);
        EXPECT_EQ(d.pageVariable, c.form == 0 ? 0 : 5);
        EXPECT_EQ(d.pageMode, c.mode ? 1 : 2);
        using Pages = std::map<std::uint32_t, std::uint32_t>;
        EXPECT_EQ(legacy->actionInterfacePages, (c.form == 1 ? Pages{{30, 71}} : Pages{}));
    }
    // No page stored: nothing to convert.
    auto legacy = std::make_shared<LegacyStreamedData>();
    readOldAction(Bytes().u32(1).u8(ACTION_SET_WKR_PAGE).i32(-2).u32(0xFFFFFFFFu).u16(0).bytes(),
                  40, legacy);
    EXPECT_TRUE(legacy->actionInterfacePages.empty());
}

TEST(TriggerActionTest, OldContentTargetActionsNameTheCompositionById)
{
    struct Case
    {
        quint16 version;
        bool compositionId;
        int transitionWords; // 0 none, 2 skipped only, 4 skipped then the pair, 1 the pair
    };
    const Case cases[] = {{20, true, 0},  {64, true, 0},  {65, true, 2},
                          {70, true, 2},  {71, true, 4},  {84, true, 4},
                          {85, false, 4}, {99, false, 4}, {100, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        for (std::int32_t type :
             {ACTION_TRANSITION_CONTENT_TARGET, ACTION_SET_CONTENT_TARGET_BLUR}) {
            Bytes bytes;
            bytes.u32(1).u8(quint8(type)).i32(-2);
            if (c.compositionId)
                bytes.u32(61);
            else
                bytes.u16(6);
            bytes.u16(0xFFFF).u8(1);
            if (type == ACTION_SET_CONTENT_TARGET_BLUR) {
                bytes.u16(12).u16(0xFFFF).i32(300).u16(0xFFFF).i32(40).u16(0xFFFF);
            } else {
                bytes.u16(2).i16(-30).u16(0xFFFF);
                if (c.transitionWords == 2 || c.transitionWords == 4)
                    bytes.u16(0xAAAA).u16(0xBBBB);
                if (c.transitionWords == 1 || c.transitionWords == 4)
                    bytes.u16(3).u16(7);
                bytes.i32(300).u16(0xFFFF).i32(40).u16(0xFFFF).boolean(true);
            }
            auto legacy = std::make_shared<LegacyStreamedData>();
            const auto read = readOldAction(bytes.bytes(), c.version, legacy);
            const TriggerActionData& d = read->data();
            EXPECT_EQ(d.composition, c.compositionId ? 0 : 6);
            EXPECT_EQ(d.contentTarget, 1);
            EXPECT_EQ(d.fadeTime, 300);
            EXPECT_EQ(d.delay, 40);
            if (type == ACTION_TRANSITION_CONTENT_TARGET) {
                const bool pair = c.transitionWords == 1 || c.transitionWords == 4;
                EXPECT_EQ(d.propertyValue, -30);
                EXPECT_EQ(d.transitionPath, pair ? 3 : 0);
                EXPECT_EQ(d.fadeVariable, pair ? 7 : 0xFFFF);
                EXPECT_TRUE(d.extraFlag);
            } else {
                EXPECT_EQ(d.radius, 12);
            }
            using Compositions = std::map<std::uint32_t, std::uint32_t>;
            EXPECT_EQ(legacy->actionCompositions,
                      (c.compositionId ? Compositions{{30, 61}} : Compositions{}));
        }
    }
}

TEST(TriggerActionTest, OldActionsWithoutACollectorDropTheirOldReferences)
{
    const auto read = readTriggerRecord<TriggerAction>(
        Bytes().u32(1).u8(ACTION_ENQUEUE_TRIGGER).i32(-2).u16(17).u16(3).boolean(false).bytes(),
        400);
    EXPECT_EQ(read->data().target, 0xFFFFFFFFu);
}

TEST(TriggerActionTest, DisableAudioInputAddressesAnAudioDevice)
{
    const auto read = readTriggerRecord<TriggerAction>(
        Bytes().u32(1).u8(29).i32(-2).u8(3).boolean(true).bytes(), currentVersion);
    EXPECT_EQ(read->data().device, RDKey(105, 3));
    EXPECT_TRUE(read->data().enabled);
}

TEST(TriggerActionTest, ToggleEdmxBusIsAByteUpTo702)
{
    const auto v702 = readTriggerRecord<TriggerAction>(
        Bytes().u32(1).u8(38).i32(-2).boolean(true).u8(2).bytes(), 702);
    EXPECT_EQ(v702->data().bus, 2u);
    EXPECT_EQ(v702->data().busVariable, 0xFFFF);
}

TEST(TriggerActionTest, EveryTypeRoundTripsItsParameters)
{
    for (std::int32_t type = 0; type <= ACTION_NUM_TYPES; ++type) {
        SCOPED_TRACE(type);
        TriggerAction action = actionOfType(type);
        fillActionParameters(action.data());
        // DALI command actions always run on the interface's owner.
        if (TriggerAction::isDaliAction(type) && type != ACTION_DALI2_SET_FEEDBACK)
            action.setController(-5);
        const QByteArray bytes = triggerRecordBytes(action);
        const auto read = readTriggerRecord<TriggerAction>(bytes, currentVersion);
        EXPECT_EQ(triggerRecordBytes(*read), bytes);
        const std::int32_t expectedType =
            type == ACTION_LEGACY_CONTENT_TARGET ? ACTION_TRANSITION_CONTENT_TARGET : type;
        EXPECT_EQ(read->type(), expectedType);
        std::unique_ptr<TriggerAction> copy(action.clone());
        EXPECT_EQ(copy->data(), action.data());
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
}

TEST(TriggerScriptTest, StoredFormsByVersion)
{
    TriggerScript script;
    script.setUserObjectId(UserObjectId(4, QStringLiteral("Dusk")));
    script.setSource(QStringLiteral("return 1"));
    const QByteArray current = Bytes()
                                   .tag(441)
                                   .u32(4)
                                   .text(QStringLiteral("Dusk"))
                                   .text(QStringLiteral("return 1"))
                                   .bytes();
    EXPECT_EQ(triggerRecordBytes(script), current);
    const auto read = readTriggerRecord<TriggerScript>(current, currentVersion);
    EXPECT_EQ(read->userObjectId(), script.userObjectId());
    EXPECT_EQ(read->source(), script.source());

    const auto v299 = readTriggerRecord<TriggerScript>(
        Bytes().text(QStringLiteral("Two\nLines")).u32(5).text(QStringLiteral("x")).bytes(), 299);
    EXPECT_EQ(v299->userObjectId().name(), QStringLiteral("Two Lines"));
    EXPECT_EQ(v299->number(), 5u);
    const auto v69 = readTriggerRecord<TriggerScript>(Bytes()
                                                          .text(QStringLiteral("Old"))
                                                          .u32(6)
                                                          .text(QStringLiteral("y"))
                                                          .value(QByteArray("compiled"))
                                                          .bytes(),
                                                      69);
    EXPECT_EQ(
        triggerRecordBytes(*v69),
        Bytes().tag(441).u32(6).text(QStringLiteral("Old")).text(QStringLiteral("y")).bytes());
}

TEST(TriggerRecordsTest, RegistryMakesEachClass)
{
    for (int code : {108, 109, 187}) {
        SCOPED_TRACE(code);
        const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->typeCode(), code);
        object->id = 4;
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        EXPECT_EQ(copy->typeCode(), code);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
    EXPECT_EQ(getArrayIdForType<TriggerCondition>(), 17u);
    EXPECT_EQ(getArrayIdForType<TriggerAction>(), 18u);
    EXPECT_EQ(getArrayIdForType<TriggerScript>(), 29u);
}
