#include "model/programming/preset_template_state.h"

#include "../model_stream_support.h"

#include <gtest/gtest.h>

#include <initializer_list>

using ModelTest::Bytes;

namespace {

PresetTemplateState stateWithIds(std::initializer_list<PresetTemplates::PresetTemplateId> ids)
{
    PresetTemplateState state;
    std::uint32_t number = 1;
    for (const auto id : ids)
        state.templateIds[presetUuidFromNumber(number++)] = id;
    return state;
}

} // namespace

TEST(PresetTemplateIds, BuiltInUuidOfANumber)
{
    EXPECT_EQ(presetUuidFromNumber(5),
              QUuid(QStringLiteral("{00000030-0000-8000-8000-000000000005}")));
    EXPECT_EQ(presetUuidFromNumber(0x12345678).toRfc4122().toHex().toStdString(),
              "00000030000080008000000012345678");
    EXPECT_EQ(presetUuidFromNumber(0xFFFFFFFFu),
              QUuid(QStringLiteral("{00000030-0000-8000-8000-0000ffffffff}")));
}

TEST(PresetTemplateIds, NumberOfABuiltInUuid)
{
    EXPECT_EQ(presetNumberFromUuid(presetUuidFromNumber(5)), 5);
    EXPECT_EQ(presetNumberFromUuid(presetUuidFromNumber(70000)), 70000);
    // Only the first four bytes mark a built-in template; the bytes between do not matter.
    EXPECT_EQ(presetNumberFromUuid(QUuid(QStringLiteral("{00000030-1234-5678-9abc-def000000007}"))),
              7);
    EXPECT_EQ(presetNumberFromUuid(QUuid(QStringLiteral("{00000031-0000-8000-8000-000000000005}"))),
              -1);
    EXPECT_EQ(presetNumberFromUuid(QUuid()), -1);
    const QUuid random = QUuid(QStringLiteral("{6f1c2a4e-9b3d-4e8f-a1b2-c3d4e5f60718}"));
    EXPECT_EQ(presetNumberFromUuid(random), -1);
}

TEST(PresetTemplateIds, NextFreeKey)
{
    struct Case
    {
        std::initializer_list<PresetTemplates::PresetTemplateId> ids;
        PresetTemplates::PresetTemplateId next;
    };
    const Case cases[] = {
        {{}, 0},
        {{3, 7}, 8},
        {{0}, 1},
        {{0xFFFF}, 0},
        {{0xFFFE}, 0xFFFF},
        // The wrap lands on a used 0: the lowest unused id instead.
        {{0, 0xFFFF}, 1},
        {{0, 1, 2, 5, 0xFFFF}, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(nextFreePresetKey(stateWithIds(c.ids)), c.next);
}

TEST(PresetTemplateIds, NextFreeKeyWhenEveryIdIsTaken)
{
    PresetTemplateState state;
    for (std::uint32_t id = 0; id <= 0xFFFF; ++id)
        state.templateIds[presetUuidFromNumber(id)] = PresetTemplates::PresetTemplateId(id);
    EXPECT_EQ(nextFreePresetKey(state), 0);
}

TEST(PresetTemplateState, StreamIsAMapOfUuidAndId)
{
    PresetTemplateState state = stateWithIds({4, 0x1234});
    const QByteArray bytes = ModelTest::writeBytes([&](OutStream& out) { state.streamOut(out); });
    const QByteArray expected = Bytes()
                                    .block(8, 2)
                                    .uuid(presetUuidFromNumber(1))
                                    .u16(4)
                                    .uuid(presetUuidFromNumber(2))
                                    .u16(0x1234)
                                    .bytes();
    EXPECT_EQ(bytes.toHex().toStdString(), expected.toHex().toStdString());
    EXPECT_EQ(*ModelTest::objectRoundTrip(state), state);
    EXPECT_EQ(*ModelTest::textRoundTrip(state), state);
}

TEST(PresetTemplateState, ReadingReplacesTheMapAndARepeatedUuidKeepsTheLastId)
{
    const QUuid a = presetUuidFromNumber(9);
    const QByteArray bytes = Bytes().block(8, 2).uuid(a).u16(1).uuid(a).u16(2).bytes();
    PresetTemplateState state = stateWithIds({5, 6, 7});
    EXPECT_TRUE(ModelTest::readBytes(bytes, ModelTest::currentVersion,
                                     [&](InStream& in) { state.streamIn(in); }));
    EXPECT_EQ(state.templateIds, (PresetTemplateState::TemplateIds{{a, 2}}));
}

TEST(PresetTemplateState, TruncatedStreamFails)
{
    const QByteArray bytes = Bytes().block(8, 2).uuid(presetUuidFromNumber(1)).u16(1).bytes();
    PresetTemplateState state;
    EXPECT_THROW(ModelTest::readBytes(bytes, ModelTest::currentVersion,
                                      [&](InStream& in) { state.streamIn(in); }),
                 std::runtime_error);
}

TEST(PresetTemplateState, CloneKeepsTheMapWithoutTheId)
{
    PresetTemplateState state = stateWithIds({1, 2});
    state.id = 3;
    std::unique_ptr<PresetTemplateState> copy(state.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(*copy, state);
    EXPECT_EQ(copy->typeCode(), 502);
}
