// Orlume outputs and scenes: the assignment rules, both stored forms of the outputs, the
// scene map and the taggable scene.
#include "model_stream_support.h"

#include "model/orlume_outputs.h"
#include "model/orlume_scene.h"
#include "model/orlume_scenes.h"

#include <memory>

using namespace ModelTest;

namespace {

const OrlumeOutputTarget lampTarget(1, 40);
const OrlumeOutputTarget fanTarget(2, 7);
const OrlumeOutputTarget pumpTarget(1, 3);

std::vector<OrlumeOutputs::Assignment> assignmentsOf(const OrlumeOutputs& outputs)
{
    return outputs.assignments();
}

} // namespace

TEST(OrlumeOutputsTest, AssigningMovesATargetAndKeepsTheOrder)
{
    OrlumeOutputs outputs;
    outputs.assign(3, lampTarget);
    outputs.assign(3, pumpTarget);
    outputs.assign(1, fanTarget);
    outputs.assign(4, OrlumeOutputTarget(0, 9)); // kind 0: nothing
    EXPECT_EQ(assignmentsOf(outputs), (std::vector<OrlumeOutputs::Assignment>{
                                          {1, fanTarget}, {3, pumpTarget}, {3, lampTarget}}));
    outputs.assign(5, lampTarget);
    EXPECT_EQ(outputs.outputOf(lampTarget), std::optional<std::uint8_t>(5));
    EXPECT_EQ(outputs.targetCount(3), 1u);
    EXPECT_EQ(outputs.targetCount(5), 1u);
    EXPECT_EQ(outputs.targetCount(9), 0u);
    EXPECT_FALSE(outputs.outputOf(OrlumeOutputTarget(1, 41)).has_value());

    outputs.assign(5, fanTarget);
    const OrlumeOutputs::Range five = outputs.targetsOf(5);
    ASSERT_EQ(five.second - five.first, 2);
    EXPECT_EQ(five.first->target, lampTarget);
    EXPECT_EQ(outputs.indexWithin(fanTarget, 5), std::optional<std::ptrdiff_t>(1));
    EXPECT_EQ(outputs.indexWithin(lampTarget, 5), std::optional<std::ptrdiff_t>(0));
    EXPECT_FALSE(outputs.indexWithin(OrlumeOutputTarget(3, 3), 5).has_value());

    EXPECT_TRUE(outputs.anyTarget([](const OrlumeOutputTarget& t) { return t.kind == 2; }));
    outputs.removeTargetsIf([](const OrlumeOutputTarget& t) { return t.kind == 2; });
    EXPECT_FALSE(outputs.anyTarget([](const OrlumeOutputTarget& t) { return t.kind == 2; }));
    outputs.removeTarget(pumpTarget);
    EXPECT_EQ(assignmentsOf(outputs), (std::vector<OrlumeOutputs::Assignment>{{5, lampTarget}}));
    outputs.clear();
    EXPECT_TRUE(outputs.assignments().empty());
}

TEST(OrlumeOutputsTest, CurrentFormIsAVectorOfPairs)
{
    OrlumeOutputs outputs;
    outputs.assign(2, lampTarget);
    outputs.assign(0, fanTarget);
    const QByteArray expected = Bytes()
                                    .block(6, 2)
                                    .tag(16)
                                    .u8(0)
                                    .tag(651)
                                    .u8(2)
                                    .u32(7)
                                    .tag(16)
                                    .u8(2)
                                    .tag(651)
                                    .u8(1)
                                    .u32(40)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { outputs.streamOut(out); }), expected);
    EXPECT_EQ(objectRoundTrip(outputs)->assignments(), outputs.assignments());
    EXPECT_EQ(textRoundTrip(outputs)->assignments(), outputs.assignments());
    std::unique_ptr<OrlumeOutputs> clone(outputs.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->assignments(), outputs.assignments());
}

TEST(OrlumeOutputsTest, Version600HoldsOneTargetPerOutput)
{
    Bytes bytes;
    bytes.block(34, 18);
    for (quint32 i = 0; i < 18; ++i) {
        const bool used = i == 2 || i == 9 || i == 17; // 17 lies past the outputs
        bytes.tag(651).u8(used ? 4 : 0).u32(used ? 100 + i : 0xFFFFFFFFu);
    }
    OrlumeOutputs outputs;
    ASSERT_TRUE(readBytes(bytes.bytes(), 600, [&](InStream& in) { outputs.streamIn(in); }));
    EXPECT_EQ(assignmentsOf(outputs),
              (std::vector<OrlumeOutputs::Assignment>{{2, OrlumeOutputTarget(4, 102)},
                                                      {9, OrlumeOutputTarget(4, 109)}}));
}

TEST(OrlumeOutputsTest, ClaimedCountBeyondTheStreamIsRefused)
{
    OrlumeOutputs outputs;
    for (quint16 version : {quint16(600), currentVersion}) {
        const QByteArray bytes = Bytes().block(version == 600 ? 34 : 6, 0xFFFFFFFFu).bytes();
        EXPECT_EQ(errorOf([&] {
                      readBytes(bytes, version, [&](InStream& in) { outputs.streamIn(in); });
                  }),
                  "Error reading from file")
            << version;
    }
}

TEST(OrlumeScenesTest, OutputsBySceneSet)
{
    OrlumeScenes scenes;
    EXPECT_EQ(scenes.outputOf(3), 16);
    bitvector set(10);
    set.set(3);
    set.set(8);
    EXPECT_FALSE(scenes.anyAssigned(set));
    scenes.setOutput(set, 4);
    EXPECT_EQ(scenes.outputOf(3), 4);
    EXPECT_EQ(scenes.outputOf(8), 4);
    EXPECT_TRUE(scenes.anyAssigned(set));
    scenes.setOutput(set, 17);
    EXPECT_EQ(scenes.outputOf(3), 4);
    bitvector only8(10);
    only8.set(8);
    scenes.setOutput(only8, 16);
    EXPECT_EQ(scenes.outputOf(8), 16);
    EXPECT_FALSE(scenes.anyAssigned(only8));

    const QByteArray expected = Bytes().block(8, 1).u32(3).u8(4).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { scenes.streamOut(out); }), expected);
    EXPECT_EQ(objectRoundTrip(scenes)->sceneOutputs(), scenes.sceneOutputs());
    EXPECT_EQ(textRoundTrip(scenes)->sceneOutputs(), scenes.sceneOutputs());
    std::unique_ptr<OrlumeScenes> clone(scenes.clone());
    EXPECT_EQ(clone->sceneOutputs(), scenes.sceneOutputs());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
}

TEST(OrlumeSceneTest, StoredAsATaggableObject)
{
    OrlumeScene scene;
    scene.setTag(3, true);
    scene.id = 8;
    TaggableObject plain;
    plain.setTag(3, true);
    EXPECT_EQ(writeBytes([&](OutStream& out) { scene.streamOut(out); }),
              writeBytes([&](OutStream& out) { plain.streamOut(out); }));
    EXPECT_EQ(scene.typeCode(), 690);
    std::unique_ptr<OrlumeScene> clone(scene.clone());
    EXPECT_TRUE(clone->hasTag(3));
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_TRUE(objectRoundTrip(scene)->hasTag(3));
}
