// Cue lists: default cues, ordered lookups, the stored forms old and new, and deep clones.
#include "model/programming/cuelist.h"

#include "model/model_stream_support.h"

#include "archive/stream_containers.h"

#include <gtest/gtest.h>

using ModelTest::Bytes;

namespace {

Cuelist numbered(std::initializer_list<std::int32_t> numbers)
{
    Cuelist list;
    for (std::int32_t number : numbers)
        list.insertCueBefore(list.end(), number);
    return list;
}

} // namespace

TEST(Cuelist, DefaultCue)
{
    Cuelist list;
    EXPECT_EQ(list.id, Archive::INVALID_OBJECT);
    EXPECT_EQ(list.insertCue(-1), 0u);
    const Cue& cue = list.cues().at(0);
    EXPECT_EQ(cue.number, 2147483647);
    EXPECT_TRUE(cue.macros.empty());
    EXPECT_EQ(cue.look.getFadeTime(), 200);
    EXPECT_EQ(list.insertCue(5), 1u) << "past the count appends";
    EXPECT_EQ(list.insertCue(0), 0u);
    EXPECT_EQ(list.cues().size(), 3u);
}

TEST(Cuelist, LowerBoundAndIndexAtOrBefore)
{
    Cuelist list = numbered({10, 20, 30});
    EXPECT_EQ(list.lowerBound(15)->number, 20);
    EXPECT_EQ(list.lowerBound(20)->number, 20);
    EXPECT_EQ(list.lowerBound(31), list.end());
    const struct
    {
        std::int32_t number;
        std::int32_t index;
    } cases[] = {{5, -1}, {10, 0}, {19, 0}, {20, 1}, {1000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(list.indexAtOrBefore(c.number), c.index) << c.number;
    EXPECT_EQ(Cuelist().indexAtOrBefore(0), -1);
    const auto inserted = list.insertCueBefore(list.lowerBound(15), 15);
    EXPECT_EQ(inserted->number, 15);
    EXPECT_EQ(list.indexAtOrBefore(15), 1);
    list.eraseCue(inserted);
    list.removeCue(0);
    EXPECT_EQ(list.cues().front().number, 20);
}

TEST(Cuelist, RoundTripAndDeepClone)
{
    Cuelist list = numbered({1, 2});
    list.cues()[0].macros.emplace_back(1, 44);
    list.cues()[0].macros.emplace_back(5, 0);
    list.cues()[0].macros.back().daliMacro()->setAddress(3);
    const auto copy = ModelTest::objectRoundTrip(list);
    EXPECT_EQ(copy->cues(), list.cues());
    const std::unique_ptr<Cuelist> clone(list.clone());
    clone->cues()[0].macros[1].daliMacro()->setAddress(9);
    clone->cues()[1].number = 7;
    EXPECT_EQ(list.cues()[0].macros[1].daliMacro()->address(), 3);
    EXPECT_EQ(list.cues()[1].number, 2);
}

TEST(Cuelist, Version90CuesHoldBareMacros)
{
    // An empty look of version 90: elements, three settings, sequences and fragments.
    const QByteArray look =
        Bytes().tag(173).block(6, 0).u16(0).u16(0).u16(0).block(6, 0).block(6, 0).bytes();
    const quint32 word = 0x2A000B01u;
    Bytes b;
    b.block(6, 1).tag(174).raw(look).i32(99).u16(2).u16(1).u32(44).u16(5).u32(word).i32(12);
    Cuelist list;
    EXPECT_TRUE(ModelTest::readBytes(b.bytes(), 90, [&](InStream& in) { list.streamIn(in); }));
    ASSERT_EQ(list.cues().size(), 1u);
    const Cue& cue = list.cues()[0];
    EXPECT_EQ(cue.number, 12);
    ASSERT_EQ(cue.macros.size(), 2u);
    EXPECT_EQ(cue.macros[0].value(), 44u);
    ASSERT_NE(cue.macros[1].daliMacro(), nullptr);
    EXPECT_EQ(*cue.macros[1].daliMacro(), DaliMacro::fromPacked32(word));
}

TEST(Cuelist, ShortStreamKeepsTheCuesReadAndReservesNothing)
{
    Bytes b;
    b.block(6, 0x7FFFFFFF);
    Cuelist list;
    EXPECT_FALSE(ModelTest::readBytes(b.bytes(), ModelTest::currentVersion, [&](InStream& in) {
        try {
            list.streamIn(in);
        } catch (const std::exception&) {
        }
    }));
    EXPECT_LE(list.cues().size(), 1u);
}

TEST(CuelistDeathTest, RemoveBeyondTheCountIsAnAssertion)
{
    Cuelist list = numbered({1});
    EXPECT_DEATH(list.removeCue(1), "Assert: 'cueIdx < cues.size\\(\\)' is FALSE");
}
