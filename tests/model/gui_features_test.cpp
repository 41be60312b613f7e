#include "model_stream_support.h"

#include "model/gui_features.h"
#include "model/resource_keys.h"

#include "archive/registry.h"

#include <set>

using namespace ModelTest;

namespace {

std::unique_ptr<GuiFeatures> readFeatures(const QByteArray& bytes)
{
    auto features = std::make_unique<GuiFeatures>();
    EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { features->streamIn(in); }));
    return features;
}

} // namespace

TEST(GuiFeaturesTest, DefaultsOfEveryFeature)
{
    const GuiFeatures features;
    EXPECT_EQ(features.typeCode(), 100);
    EXPECT_EQ(features.states().size(), 50u);
    const std::set<int> enabled{14, 15, 19, 24, 27, 49};
    const std::set<int> disabled{18, 20, 23, 28, 30, 31, 34, 35, 40, 41, 42, 43, 44, 45, 46};
    for (int feature = 0; feature < 50; ++feature) {
        const int expected = enabled.count(feature)    ? GuiFeatures::Enabled
                             : disabled.count(feature) ? GuiFeatures::Disabled
                                                       : GuiFeatures::Auto;
        EXPECT_EQ(features.state(feature), expected) << feature;
    }
    EXPECT_EQ(features.state(50), GuiFeatures::Disabled);
}

TEST(GuiFeaturesTest, FreshObjectWritesFiftyPairs)
{
    const GuiFeatures features;
    Bytes expected;
    expected.u8(50);
    for (int feature = 0; feature < 50; ++feature)
        expected.u8(quint8(feature)).u8(quint8(GuiFeatures::defaultState(feature)));
    const QByteArray bytes = writeBytes([&](OutStream& out) { features.streamOut(out); });
    EXPECT_EQ(bytes, expected.bytes());
    EXPECT_EQ(bytes.mid(1, 2), Bytes().u8(0).u8(1).bytes());
    EXPECT_EQ(bytes.right(2), Bytes().u8(49).u8(2).bytes());
}

TEST(GuiFeaturesTest, ReadingMergesIntoTheDefaults)
{
    EXPECT_EQ(*readFeatures(Bytes().u8(0).bytes()), GuiFeatures());
    const auto features =
        readFeatures(Bytes().u8(4).u8(19).u8(1).u8(13).u8(1).u8(5).u8(2).u8(60).u8(1).bytes());
    EXPECT_EQ(features->state(19), GuiFeatures::Disabled);
    EXPECT_EQ(features->state(13), GuiFeatures::Auto);
    EXPECT_EQ(features->state(5), GuiFeatures::Enabled);
    EXPECT_EQ(features->state(60), GuiFeatures::Auto);
    EXPECT_EQ(features->state(14), GuiFeatures::Enabled);
    const QByteArray written = writeBytes([&](OutStream& out) { features->streamOut(out); });
    EXPECT_EQ(quint8(written.at(0)), 51);
    EXPECT_EQ(written.right(2), Bytes().u8(60).u8(1).bytes());
}

TEST(GuiFeaturesTest, SetStateOnlyChangesStoredFeatures)
{
    GuiFeatures features;
    features.setState(70, 2);
    EXPECT_EQ(features.state(70), 0);
    EXPECT_EQ(features.states().size(), 50u);
    features.setState(6, GuiFeatures::Enabled);
    EXPECT_EQ(features.state(6), GuiFeatures::Enabled);
    EXPECT_NE(features, GuiFeatures());
    std::unique_ptr<GuiFeatures> copy(features.clone());
    EXPECT_EQ(*copy, features);
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
}

TEST(GuiFeaturesTest, NeverWritesMorePairsThanItsCountHolds)
{
    Bytes stored;
    stored.u8(206);
    for (int feature = 50; feature < 256; ++feature)
        stored.u8(quint8(feature)).u8(2);
    const auto features = readFeatures(stored.bytes());
    EXPECT_EQ(features->states().size(), 256u);
    const QByteArray written = writeBytes([&](OutStream& out) { features->streamOut(out); });
    EXPECT_EQ(quint8(written.at(0)), 255);
    EXPECT_EQ(written.size(), 1 + 2 * 255);
    // The highest unknown number is the one left out.
    EXPECT_EQ(written.right(2), Bytes().u8(254).u8(2).bytes());
    EXPECT_EQ(readFeatures(written)->states().size(), 255u);
}

TEST(ResourceKeysTest, LookupsAndStreamForm)
{
    ResourceKeys keys;
    EXPECT_EQ(keys.typeCode(), 211);
    keys.setKeys(
        {{1, QStringLiteral("logo")}, {5, QStringLiteral("Logo")}, {9, QStringLiteral("logo")}});
    EXPECT_EQ(keys.nameFor(5), QStringLiteral("Logo"));
    EXPECT_TRUE(keys.nameFor(6).isNull());
    EXPECT_TRUE(keys.nameFor(0xFFFFFFFFu).isNull());
    EXPECT_EQ(keys.keysFor(QStringLiteral("logo")), (std::set<std::uint32_t>{1, 9}));
    EXPECT_TRUE(keys.keysFor(QStringLiteral("none")).empty());

    const QByteArray bytes = writeBytes([&](OutStream& out) { keys.streamOut(out); });
    EXPECT_EQ(bytes, Bytes()
                         .u32(0)
                         .block(8, 3)
                         .u32(1)
                         .text(QStringLiteral("logo"))
                         .u32(5)
                         .text(QStringLiteral("Logo"))
                         .u32(9)
                         .text(QStringLiteral("logo"))
                         .bytes());
    ResourceKeys read;
    read.setKeys({{2, QStringLiteral("old")}});
    EXPECT_TRUE(readBytes(Bytes()
                              .u32(77)
                              .block(8, 2)
                              .u32(3)
                              .text(QStringLiteral("a"))
                              .u32(3)
                              .text(QStringLiteral("b"))
                              .bytes(),
                          currentVersion, [&](InStream& in) { read.streamIn(in); }));
    EXPECT_EQ(read.keys(), (ResourceKeys::Keys{{3, QStringLiteral("b")}}));
}

TEST(GuiFeaturesTest, RegisteredClasses)
{
    for (int code : {100, 211}) {
        std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(code);
        ASSERT_TRUE(made) << code;
        EXPECT_EQ(made->typeCode(), code);
    }
}
