// Function states and their look elements: the round trips, the release element and the
// effect fields.
#include "editor/dmx_cache.h"
#include "editor/function_state.h"
#include "editor/function_states.h"
#include "editor/lkel_set.h"

#include "model/programming/lkel.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

TEST(FunctionStateTest, NewStateHasNoValueAndNoFlags)
{
    const FunctionState state;
    EXPECT_EQ(state.value, 0xFFFF);
    EXPECT_EQ(state.flags, 0);
    EXPECT_EQ(state.effect, 0);
    EXPECT_EQ(state.spreadMode, 0);
}

TEST(FunctionStateTest, ValueWithoutEffectRoundTripsWithEveryEffectFieldZero)
{
    Lkel source;
    source.setElementId(17);
    source.setParamIndex(15);
    source.setValue(200);
    source.setXfadePath(9);
    FunctionState state;
    state.fromLkel(source);
    EXPECT_EQ(state.flags, FunctionState::InLook);
    EXPECT_EQ(state.value, 200);
    EXPECT_EQ(state.option, 9);

    Lkel written;
    written.setFxSize(77); // cleared by the write
    state.toLkel(17, 15, written);
    EXPECT_EQ(written.getElementId(), 17);
    EXPECT_EQ(written.getParamIndex(), 15);
    EXPECT_EQ(written.valueBits(), 200);
    EXPECT_EQ(written.getXfadePath(), 9);
    EXPECT_EQ(written.getType(), LKEL_LEVEL);
    EXPECT_EQ(written.effectWord(), 0u);
    EXPECT_EQ(written.getData(), 0u);
}

TEST(FunctionStateTest, ReleaseElementSetsOnlyTheReleaseFlag)
{
    FunctionState state;
    state.value = 44;
    state.effect = 3;
    Lkel release;
    makeReleaseLkel(12, 8, release);
    EXPECT_EQ(release.getType(), LKEL_RELEASE);
    EXPECT_EQ(release.getElementId(), 12);
    EXPECT_EQ(release.getParamIndex(), 8);
    state.fromLkel(release);
    EXPECT_EQ(state.flags, FunctionState::Released);
    EXPECT_EQ(state.value, 44);
    EXPECT_EQ(state.effect, 3);
}

TEST(FunctionStateTest, EffectFieldsRoundTrip)
{
    FunctionState state;
    state.value = 128;
    state.flags = FunctionState::InLook | FunctionState::HasEffect;
    state.effect = 5;
    state.effectSize = 0x4000;
    state.period = 800;
    state.offset = 200;
    state.length = 400;
    state.spreadMode = 2;
    state.steps = 3;
    state.firstSwitch = 1;
    state.thirdSwitch = 1;
    Lkel lkel;
    state.toLkel(3, 8, lkel);
    EXPECT_EQ(lkel.getFxFlags(), 0x11);
    FunctionState read;
    read.fromLkel(lkel);
    EXPECT_EQ(read, state);
}

TEST(FunctionStateTest, EffectSizeOfFullScaleOrMoreIsWrittenAs255)
{
    for (const std::int32_t size : {0xFFFF, 0x10000, 0x7FFFFFFF}) {
        FunctionState state;
        state.effect = 1;
        state.effectSize = size;
        Lkel lkel;
        state.toLkel(1, 0, lkel);
        EXPECT_EQ(lkel.getFxSize(), 255) << size;
    }
    FunctionState state;
    state.effect = 1;
    state.effectSize = 0xFF00;
    Lkel lkel;
    state.toLkel(1, 0, lkel);
    EXPECT_EQ(lkel.getFxSize(), 255);
    state.effectSize = 0x8000;
    state.toLkel(1, 0, lkel);
    EXPECT_EQ(lkel.getFxSize(), 128);
}

TEST(LkelSetTest, OneElementPerElementAndFunctionInLookOrder)
{
    LkelSet set;
    Lkel a;
    a.setElementId(5);
    a.setParamIndex(2);
    a.setValue(1);
    Lkel b = a;
    b.setValue(2);
    Lkel c;
    c.setElementId(5);
    c.setParamIndex(1);
    Lkel d;
    d.setElementId(4);
    d.setParamIndex(9);
    set.insertOrReplace(a);
    set.insertOrReplace(c);
    set.insertOrReplace(d);
    set.insertOrReplace(b);
    ASSERT_EQ(set.size(), 3u);
    auto it = set.begin();
    EXPECT_EQ(it->getElementId(), 4);
    ++it;
    EXPECT_EQ(it->getParamIndex(), 1);
    ++it;
    EXPECT_EQ(it->valueBits(), 2);
}

// Elements appended after the last go on the end; one equal to the last replaces it there.
TEST(LkelSetTest, AppendingInOrderStillReplacesTheLastElement)
{
    LkelSet set;
    const auto lkel = [](std::uint16_t element, std::uint8_t function, std::uint16_t value) {
        Lkel l;
        l.setElementId(element);
        l.setParamIndex(function);
        l.setValue(value);
        return l;
    };
    set.insertOrReplace(lkel(1, 0, 10));
    set.insertOrReplace(lkel(1, 3, 11));
    set.insertOrReplace(lkel(2, 0, 12));
    set.insertOrReplace(lkel(2, 0, 13));
    set.insertOrReplace(lkel(1, 2, 14));
    std::vector<std::uint16_t> values;
    for (const Lkel& l : set)
        values.push_back(l.valueBits());
    EXPECT_EQ(values, (std::vector<std::uint16_t>{10, 14, 11, 13}));
}

// The states of one element answer as a map: ascending whatever the order they were added in,
// one per function (a second add keeps the first), a missing function found nowhere.
TEST(FunctionStatesTest, AnswersAsAMapOfFunctionIds)
{
    FunctionStates states;
    FunctionState first;
    first.value = 1;
    FunctionState second;
    second.value = 2;
    EXPECT_TRUE(states.emplace(8, first).second);
    EXPECT_TRUE(states.emplace(0, second).second);
    EXPECT_TRUE(states.emplace(9, second).second);
    EXPECT_TRUE(states.emplace(3, first).second);
    const auto again = states.emplace(8, second);
    EXPECT_FALSE(again.second);
    EXPECT_EQ(again.first->second.value, 1);
    std::vector<std::int32_t> ids;
    for (const auto& [functionId, state] : states)
        ids.push_back(functionId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{0, 3, 8, 9}));
    EXPECT_EQ(states.at(9).value, 2);
    EXPECT_EQ(states.count(3), 1u);
    EXPECT_EQ(states.count(4), 0u);
    EXPECT_EQ(states.find(4), states.end());
    EXPECT_EQ(states.find(10), states.end());
    EXPECT_THROW(states.at(1), std::out_of_range);
    const FunctionStates& constant = states;
    EXPECT_EQ(constant.find(0)->second.value, 2);
}

// The DMX cache's entries in the same block map: an element reached by id is made once, fixtures
// whose element ids come out of order still walk ascending, and each entry keeps its states.
TEST(FunctionStatesTest, CacheEntriesMadeOutOfOrderWalkAscending)
{
    DmxCache cache;
    for (const std::int32_t element : {40, 7, 300, 8})
        cache.entries[element].states.emplace(0, FunctionState());
    cache.entries[7].untouched = false;
    cache.entries[7].states.emplace(3, FunctionState());
    std::vector<std::int32_t> ids;
    for (const auto& [elementId, entry] : cache.entries)
        ids.push_back(elementId);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 8, 40, 300}));
    EXPECT_FALSE(cache.entries.at(7).untouched);
    EXPECT_EQ(cache.entries.at(7).states.size(), 2u);
    EXPECT_TRUE(cache.entries.at(300).untouched);
}

} // namespace
