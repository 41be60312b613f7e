// The look builder: conflicts between look elements of one fixture element and part, release
// cancellation, release chunks, parameters, DALI tables and the conversion into a Look.
#include "build/look_builder.h"

#include "model/programming/compact_time.h"
#include "model/programming/look.h"
#include "model/programming/look_fragment.h"
#include "model/programming/timeline_el_type.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace look_builder_test {

using TimelineBuilder::LookBuilder;

Lkel record(std::uint16_t element, std::uint8_t part, std::uint8_t type, std::uint32_t precedence,
            std::uint16_t value = 0, std::int32_t fade = 0)
{
    Lkel lkel;
    lkel.setElementId(element);
    lkel.setParamIndex(part);
    lkel.setType(type);
    lkel.setSourceNumber(precedence);
    lkel.setValue(value);
    lkel.setFadeTime(fade);
    return lkel;
}

bitvector idSet(std::size_t size, std::initializer_list<std::size_t> ids)
{
    bitvector bits(size);
    for (std::size_t id : ids)
        bits.set(id);
    return bits;
}

// (precedence, value) of the look's elements in order.
std::vector<std::pair<std::uint32_t, std::uint16_t>> held(const Look& look)
{
    std::vector<std::pair<std::uint32_t, std::uint16_t>> result;
    for (const Lkel& lkel : look.lkels)
        result.emplace_back(lkel.getSourceNumber(), lkel.valueBits());
    return result;
}

std::set<std::size_t> idsOf(const std::vector<MaskRun>& runs)
{
    std::set<std::size_t> ids;
    for (const MaskRun& run : runs)
        for (std::size_t bit : Zelkor::setBitIds(run.bits))
            ids.insert(std::size_t(run.bitOffset) + bit);
    return ids;
}

TEST(LookBuilderConflicts, OneElementAndPart)
{
    struct Offer
    {
        std::uint8_t type;
        std::uint32_t precedence;
        std::int32_t length;
    };
    struct Case
    {
        std::string name;
        std::vector<Offer> offers;
        // Indices of the offers that end in the look, in its order.
        std::vector<std::uint16_t> kept;
    };
    const std::uint8_t level = LKEL_LEVEL;
    const std::vector<Case> cases = {
        {"equal precedence replaces", {{level, 3499, 1000}, {level, 3499, 10}}, {1}},
        {"fixture of equal length removes group", {{level, 3499, 1000}, {level, 4094, 1000}}, {1}},
        {"longer fixture removes group", {{level, 3499, 1000}, {level, 4094, 2000}}, {1}},
        {"group after fixture of equal length is rejected",
         {{level, 4094, 1000}, {level, 3499, 1000}},
         {0}},
        {"group after longer fixture is rejected", {{level, 4094, 5000}, {level, 3499, 10}}, {0}},
        {"longer group stays beside shorter fixture",
         {{level, 3499, 5000}, {level, 4094, 1000}},
         {0, 1}},
        {"longer group after shorter fixture stays",
         {{level, 4094, 1000}, {level, 3499, 5000}},
         {1, 0}},
        {"scene reference is not removed",
         {{LKEL_REFERENCE, 3499, 0}, {level, 4094, 1000}},
         {0, 1}},
        {"scene reference does not reject",
         {{LKEL_REFERENCE, 4094, 5000}, {level, 3499, 10}},
         {1, 0}},
        {"transparency does not reject",
         {{LKEL_TRANSPARENCY, 4094, 5000}, {level, 3499, 10}},
         {1, 0}},
        {"text transparency does not reject",
         {{LKEL_TEXT_TRANSPARENCY, 4094, 5000}, {level, 3499, 10}},
         {1, 0}},
        {"transparency does not remove",
         {{level, 3499, 10}, {LKEL_TRANSPARENCY, 4094, 5000}},
         {0, 1}},
        {"transparency is removed", {{LKEL_TRANSPARENCY, 3499, 10}, {level, 4094, 5000}}, {1}},
        {"release is kept below", {{LKEL_RELEASE, 3499, 0}, {level, 4094, 1000}}, {0, 1}},
        {"release is kept above", {{LKEL_RELEASE, 4094, 0}, {level, 3499, 1000}}, {1, 0}},
        {"longer space stays beside shorter group",
         {{level, 1025, 5000}, {level, 3499, 1000}},
         {0, 1}},
        {"a start removes every lower entry it outlasts",
         {{level, 1025, 5000}, {level, 3499, 1000}, {level, 4094, 6000}},
         {2}},
        {"a start removes only the lower entries it outlasts",
         {{level, 1025, 5000}, {level, 3499, 1000}, {level, 4094, 2000}},
         {0, 2}},
    };
    for (const Case& c : cases) {
        LookBuilder builder;
        for (std::size_t at = 0; at < c.offers.size(); ++at) {
            const Offer& offer = c.offers[at];
            const Lkel lkel = record(12, 0, offer.type, offer.precedence, std::uint16_t(at));
            if (offer.type == LKEL_RELEASE)
                builder.addRelease(lkel);
            else
                builder.addStart(lkel, offer.length);
        }
        Look look;
        builder.toLook(look, 0);
        std::vector<std::uint16_t> kept;
        for (const Lkel& lkel : look.lkels)
            kept.push_back(lkel.valueBits());
        EXPECT_EQ(kept, c.kept) << c.name;
        EXPECT_EQ(builder.count(), std::int32_t(c.kept.size())) << c.name;
    }
}

TEST(LookBuilderConflicts, SlotsByElementAndPartAndFrameReferences)
{
    LookBuilder builder;
    builder.addStart(record(5, 1, LKEL_LEVEL, 4094, 1), 100);
    builder.addStart(record(5, 0, LKEL_LEVEL, 3499, 2), 100);
    builder.addStart(record(2, 0, LKEL_LEVEL, 3499, 3), 100);
    // Frame references compete by precedence alone, whatever their element and part.
    builder.addStart(record(0x7B, 9, LKEL_PIXEL_MATRIX, 1634, 4), 100);
    builder.addStart(record(0x10, 3, LKEL_PIXEL_MATRIX, 1634, 5), 100);
    builder.addStart(record(0x10, 3, LKEL_PIXEL_MATRIX, 1500, 6), 100);
    Look look;
    builder.toLook(look, 0);
    const std::vector<std::pair<std::uint32_t, std::uint16_t>> expected = {
        {1500, 6}, {1634, 5}, {3499, 3}, {3499, 2}, {4094, 1}};
    EXPECT_EQ(held(look), expected);
    EXPECT_EQ(LookBuilder::slotKey(record(3, 2, LKEL_LEVEL, 7)), 3u * 32768u + 2u + 32768u);
    EXPECT_EQ(LookBuilder::slotKey(record(0xFFFF, 0xFF, LKEL_REFERENCE, 7)),
              0xFFFFu * 32768u + 0xFFu + 32768u);
    EXPECT_EQ(LookBuilder::slotKey(record(3, 2, LKEL_PIXEL_MATRIX, 1634)), 1634u);
}

TEST(LookBuilderReleases, StartsCancelPendingReleases)
{
    struct Case
    {
        std::string name;
        Lkel start;
        // Members left under 4094 / fade 50, 4094 / fade 100, 3499 / fade 50 and 1634.
        std::set<std::size_t> at4094Fade50, at4094Fade100, at3499, at1634;
    };
    const std::vector<Case> cases = {
        {"intensity start", record(12, 0, LKEL_LEVEL, 4094), {13}, {}, {12}, {12}},
        {"cyan start", record(12, 1, LKEL_LEVEL, 4094), {12, 13}, {12}, {12}, {12}},
        {"start of another precedence",
         record(12, 0, LKEL_LEVEL, 4000),
         {12, 13},
         {12},
         {12},
         {12}},
        {"element beyond a set", record(40, 0, LKEL_LEVEL, 4094), {12, 13}, {12}, {12}, {12}},
        {"frame reference", record(12, 0, LKEL_PIXEL_MATRIX, 1634), {12, 13}, {12}, {12}, {}},
    };
    for (const Case& c : cases) {
        LookBuilder builder;
        builder.addReleaseSet(4094, 50, idSet(20, {12, 13}));
        builder.addReleaseSet(4094, 100, idSet(20, {12}));
        builder.addReleaseSet(3499, 50, idSet(20, {12}));
        builder.addReleaseSet(1634, 10, idSet(20, {12}));
        builder.addStart(c.start, 100);
        Look look;
        builder.toLook(look, 0);
        const auto members = [&](std::uint32_t precedence, std::int32_t fade) {
            const auto byPrecedence = look.releaseMap.find(precedence);
            if (byPrecedence == look.releaseMap.end())
                return std::set<std::size_t>();
            const auto byFade = byPrecedence->second.find(fade);
            return byFade == byPrecedence->second.end() ? std::set<std::size_t>()
                                                        : idsOf(byFade->second);
        };
        EXPECT_EQ(members(4094, 50), c.at4094Fade50) << c.name;
        EXPECT_EQ(members(4094, 100), c.at4094Fade100) << c.name;
        EXPECT_EQ(members(3499, 50), c.at3499) << c.name;
        EXPECT_EQ(members(1634, 10), c.at1634) << c.name;
    }
}

TEST(LookBuilderReleases, FrameReferenceRemovesEveryFadeOfItsPrecedence)
{
    LookBuilder builder;
    builder.addReleaseSet(1634, 10, idSet(20, {1}));
    builder.addReleaseSet(1634, 20, idSet(20, {2}));
    builder.addStart(record(0, 0, LKEL_PIXEL_MATRIX, 1634), 0);
    EXPECT_EQ(builder.releases().count(1634), 0u);
}

TEST(LookBuilderReleases, ReleaseRecordsAreStoredOncePerPrecedence)
{
    LookBuilder builder;
    builder.addRelease(record(4, 0, LKEL_RELEASE, 4094, 1));
    builder.addRelease(record(4, 0, LKEL_RELEASE, 4094, 2));
    builder.addStart(record(4, 0, LKEL_LEVEL, 3499, 3), 100);
    builder.addRelease(record(4, 0, LKEL_RELEASE, 3499, 4));
    Look look;
    builder.toLook(look, 0);
    const std::vector<std::pair<std::uint32_t, std::uint16_t>> expected = {{3499, 3}, {4094, 1}};
    EXPECT_EQ(held(look), expected);
    EXPECT_EQ(builder.count(), 2);
}

TEST(LookBuilderReleases, SetsOfOneKeyMergeWithoutLosingMembers)
{
    LookBuilder builder;
    builder.addReleaseSet(4094, 50, idSet(2000, {1500, 7}));
    // A smaller set offered later keeps the earlier members beyond its size.
    builder.addReleaseSet(4094, 50, idSet(4, {3}));
    builder.addReleaseSet(4094, 50, idSet(2100, {2050}));
    const bitvector& stored = builder.releases().at(4094).at(50);
    EXPECT_EQ(stored.size(), 2100u);
    std::set<std::size_t> ids;
    for (std::size_t id : Zelkor::setBitIds(stored))
        ids.insert(id);
    EXPECT_EQ(ids, (std::set<std::size_t>{3, 7, 1500, 2050}));
}

TEST(LookBuilderReleases, ChunksOfTheReleaseSets)
{
    struct Chunk
    {
        std::int32_t firstId;
        std::size_t bits;
        std::set<std::size_t> members;
    };
    struct Case
    {
        std::set<std::size_t> members;
        std::vector<Chunk> chunks;
    };
    const std::vector<Case> cases = {
        {{3, 5, 300}, {{0, 64, {3, 5}}, {256, 64, {44}}}},
        {{3, 131}, {{0, 192, {3, 131}}}},
        {{3, 132}, {{0, 64, {3}}, {128, 64, {4}}}},
        {{63, 64}, {{0, 128, {63, 64}}}},
        {{1000}, {{960, 64, {40}}}},
        {{0, 100, 200, 300, 700}, {{0, 320, {0, 100, 200, 300}}, {640, 64, {60}}}},
    };
    for (const Case& c : cases) {
        LookBuilder builder;
        bitvector set(1100);
        for (std::size_t id : c.members)
            set.set(id);
        builder.addReleaseSet(4094, 30, set);
        Look look;
        builder.toLook(look, 0);
        const std::vector<MaskRun>& runs = look.releaseMap.at(4094).at(30);
        ASSERT_EQ(runs.size(), c.chunks.size()) << *c.members.begin();
        for (std::size_t at = 0; at < runs.size(); ++at) {
            EXPECT_EQ(runs[at].bitOffset, c.chunks[at].firstId);
            EXPECT_EQ(runs[at].bits.size(), c.chunks[at].bits);
            std::set<std::size_t> bits;
            for (std::size_t bit : Zelkor::setBitIds(runs[at].bits))
                bits.insert(bit);
            EXPECT_EQ(bits, c.chunks[at].members);
        }
    }
}

TEST(LookBuilderConversion, EmptyBuilderGivesEmptyLookWithMinimumFade)
{
    for (std::int32_t minimumFade : {0, 250, 9000}) {
        LookBuilder builder;
        Look look;
        look.appendLkel(record(1, 0, LKEL_LEVEL, 1));
        look.addFragment(LookFragment());
        builder.toLook(look, minimumFade);
        Look expected;
        expected.setFadeTime(minimumFade);
        EXPECT_EQ(look, expected) << minimumFade;
        EXPECT_EQ(look.fadeTime, compactTimeEncode(minimumFade));
    }
}

TEST(LookBuilderConversion, FadeIsTheLongestHeld)
{
    struct Case
    {
        std::string name;
        std::int32_t lkelFade, releaseFade, parameterFade, minimumFade, expected;
        bool releaseHasMembers;
    };
    const std::vector<Case> cases = {
        {"look element", 400, 100, 50, 0, 400, true},
        {"release set", 100, 700, 50, 0, 700, true},
        {"empty release set does not count", 100, 700, 50, 0, 100, false},
        {"parameter", 100, 200, 900, 0, 900, true},
        {"minimum", 100, 200, 300, 1000, 1000, true},
    };
    for (const Case& c : cases) {
        LookBuilder builder;
        builder.addStart(record(3, 0, LKEL_LEVEL, 4094, 0, c.lkelFade), 100);
        builder.addReleaseSet(3499, c.releaseFade,
                              c.releaseHasMembers ? idSet(10, {2}) : idSet(10, {}));
        builder.setTargetParameter(FixOrGroupKey::group(4), TimelineEl(), 500,
                                   std::uint32_t(c.parameterFade));
        Look look;
        builder.toLook(look, c.minimumFade);
        EXPECT_EQ(look.getFadeTime(), c.expected) << c.name;
        EXPECT_EQ(look.releaseMap.empty(), !c.releaseHasMembers) << c.name;
    }
}

TEST(LookBuilderConversion, TargetParametersSequencesAndTables)
{
    LookBuilder builder;
    TimelineEl element;
    element.linkedRows = {FixOrGroupKey::group(4), FixOrGroupKey::group(9),
                          FixOrGroupKey::fixture(2)};
    element.xfadePath = 3;
    builder.setTargetParameter(FixOrGroupKey::group(9), element, 100, 20);
    builder.setTargetParameter(FixOrGroupKey::group(4), TimelineEl(), 1, 2);
    // Overwritten whole.
    builder.setTargetParameter(FixOrGroupKey::group(4), element, 300, 40);
    LookSequence first;
    first.append(1, 10);
    LookSequence second;
    second.append(2, 20);
    EXPECT_EQ(builder.addSequence(first), 0);
    EXPECT_EQ(builder.addSequence(second), 1);
    DaliEl low;
    low.set(DaliEl::Level, 10);
    DaliEl high;
    high.set(DaliEl::Level, 200);
    high.setFadeTimeCode(7);
    DaliEl lower;
    lower.set(DaliEl::Level, 1);
    builder.offerKeyedTable(8, 1, DaliEl(low));
    builder.offerKeyedTable(8, 5, DaliEl(high));  // higher priority replaces
    builder.offerKeyedTable(8, 5, DaliEl(lower)); // equal priority does not
    builder.offerKeyedTable(8, 2, DaliEl(lower)); // lower priority does not
    builder.offerKeyedTable(3, 0, DaliEl(low));
    Look look;
    builder.toLook(look, 0);

    ASSERT_EQ(look.fragments.size(), 2u);
    EXPECT_EQ(look.fragments[0].first, 300);
    EXPECT_EQ(look.fragments[0].second, 40);
    EXPECT_EQ(look.fragments[0].element.linkedRows,
              (std::set<FixOrGroupKey>{FixOrGroupKey::group(4)}));
    EXPECT_EQ(look.fragments[0].element.xfadePath, 3);
    EXPECT_EQ(look.fragments[1].first, 100);
    EXPECT_EQ(look.fragments[1].element.linkedRows,
              (std::set<FixOrGroupKey>{FixOrGroupKey::group(9)}));
    EXPECT_EQ(look.sequences, (std::vector<LookSequence>{first, second}));
    EXPECT_EQ(look.daliEls, (std::map<std::uint32_t, DaliEl>{{3, low}, {8, high}}));
}

TEST(LookBuilderSeeding, LookRoundTripsThroughTheBuilder)
{
    Look base;
    base.appendLkel(record(2, 0, LKEL_LEVEL, 4094, 9, 30));
    base.appendLkel(record(2, 1, LKEL_LEVEL, 4094, 8, 30));
    base.appendLkel(record(6, 0xFF, LKEL_REFERENCE, 3499, 4, 0));
    // Release runs of one key at two offsets: ids 3, 5 and 300.
    base.addReleaseRun(3499, 60, 0, idSet(64, {3, 5}));
    base.addReleaseRun(3499, 60, 256, idSet(64, {44}));
    LookFragment fragment;
    fragment.first = 500;
    fragment.second = 45;
    fragment.element.linkedRows = {FixOrGroupKey::group(7)};
    // Preset values compare equal only when they have a type.
    fragment.element.setType(ColourPresetType);
    base.addFragment(fragment);
    LookSequence sequence;
    sequence.append(0, 1);
    base.addSequence(sequence);
    DaliEl dali;
    dali.set(DaliEl::Level, 3);
    base.setDaliEl(2, DaliEl(dali));
    base.setFadeTime(60);

    LookBuilder builder;
    builder.seedFromLook(base);
    EXPECT_EQ(builder.count(), 3);
    Look rebuilt;
    builder.toLook(rebuilt, 0);
    EXPECT_EQ(rebuilt.lkels, base.lkels);
    EXPECT_EQ(rebuilt.releaseMap, base.releaseMap);
    EXPECT_EQ(rebuilt.fragments, base.fragments);
    EXPECT_EQ(rebuilt.sequences, base.sequences);
    EXPECT_EQ(rebuilt.fadeTime, base.fadeTime);
    // DALI tables are offered separately.
    EXPECT_TRUE(rebuilt.daliEls.empty());
}

TEST(LookBuilderSeeding, SeededRecordsYieldToLongerOffers)
{
    Look base;
    base.appendLkel(record(2, 0, LKEL_LEVEL, 3499, 1));
    LookBuilder builder;
    builder.seedFromLook(base);
    // Taken-over records have length 0: a more specific start of any length removes them.
    builder.addStart(record(2, 0, LKEL_LEVEL, 4094, 2), 0);
    Look look;
    builder.toLook(look, 0);
    ASSERT_EQ(look.lkels.size(), 1u);
    EXPECT_EQ(look.lkels[0].valueBits(), 2);
}

} // namespace look_builder_test
