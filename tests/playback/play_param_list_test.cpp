#include "play_el_doubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <vector>

namespace {

using PlayElDoubles::ElementFixture;
using PlayElDoubles::LevelPlayEl;

class ElementListTest : public ElementFixture
{
protected:
    ElementListTest() : param(1, fixture, info, 0, false) {}

    LevelPlayEl* add(PlaybackBase& pb, std::uint16_t key, std::int32_t value,
                     bool transparent = false, bool replace = false, std::uint16_t lookInstance = 0)
    {
        auto element = std::make_unique<LevelPlayEl>(pb, (std::uint32_t(lookInstance) << 16) | key,
                                                     value, transparent);
        LevelPlayEl* raw = element.get();
        param.addElement(std::move(element), replace);
        return raw;
    }

    // The values of the elements from the top.
    std::vector<std::int32_t> values() const
    {
        std::vector<std::int32_t> out;
        for (const auto& element : param.elements)
            out.push_back(static_cast<const LevelPlayEl&>(*element).value);
        return out;
    }

    Parameter info = channel(Parameter::Ltp8Bit);
    PlayParam param;
    int aliveBefore = LevelPlayEl::alive();
};

TEST_F(ElementListTest, HigherPriorityOnTopAndTheNewestFirstAmongEquals)
{
    PlaybackBase& low = addPlayback(1);
    PlaybackBase& high = addPlayback(10);
    PlaybackBase& middle = addPlayback(5);
    PlaybackBase& middle2 = addPlayback(5);
    add(low, 1, 1);
    add(high, 1, 10);
    add(middle, 1, 5);
    add(middle2, 1, 6);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{10, 6, 5, 1}));
    EXPECT_TRUE(param.hasPlaybackElement(middle));
    EXPECT_FALSE(param.hasPlaybackElement(addPlayback(3)));
}

TEST_F(ElementListTest, RestackBringsAPlaybackBackToTheTopOfItsBand)
{
    PlaybackBase& first = addPlayback(5);
    PlaybackBase& second = addPlayback(5);
    add(addPlayback(9), 1, 9);
    add(first, 1, 1);
    add(second, 1, 2);
    add(addPlayback(0), 1, 0);
    ASSERT_EQ(values(), (std::vector<std::int32_t>{9, 2, 1, 0}));
    param.restackPlayback(first);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{9, 1, 2, 0}));
    param.restackPlayback(second);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{9, 2, 1, 0}));
}

TEST_F(ElementListTest, RestackOfAHiddenElementClearsItsContribution)
{
    PlaybackBase& top = addPlayback(5);
    PlaybackBase& below = addPlayback(5);
    LevelPlayEl* hidden = add(below, 1, 1);
    LevelPlayEl* over = add(top, 1, 2);
    hidden->setFlag(PlayEl::Contributed);
    param.currentElement = over;
    param.restackPlayback(below);
    EXPECT_FALSE(hidden->hasFlag(PlayEl::Contributed));
    EXPECT_EQ(values(), (std::vector<std::int32_t>{1, 2}));
}

TEST_F(ElementListTest, ReplaceOverAVisibleContributedElement)
{
    struct Case
    {
        bool transparent;
        std::vector<std::int32_t> values;
    };
    // A transparent element fades over the old one; an opaque one takes its place.
    const Case cases[] = {{true, {2, 1}}, {false, {2}}};
    for (const Case& c : cases) {
        PlaybackBase& pb = addPlayback(0);
        PlayParam list(1, fixture, info, 0, false);
        auto old = std::make_unique<LevelPlayEl>(pb, 7, 1);
        old->setFlag(PlayEl::Contributed);
        list.addElement(std::move(old), true);
        list.addElement(std::make_unique<LevelPlayEl>(pb, 7, 2, c.transparent), true);
        std::vector<std::int32_t> seen;
        for (const auto& element : list.elements)
            seen.push_back(static_cast<const LevelPlayEl&>(*element).value);
        EXPECT_EQ(seen, c.values) << c.transparent;
    }
    EXPECT_EQ(LevelPlayEl::alive(), aliveBefore);
}

TEST_F(ElementListTest, AHiddenOrFinishedElementIsReplacedEvenByATransparentOne)
{
    PlaybackBase& top = addPlayback(5);
    PlaybackBase& pb = addPlayback(1);
    LevelPlayEl* over = add(top, 1, 9);
    LevelPlayEl* hidden = add(pb, 3, 1);
    hidden->setFlag(PlayEl::Contributed);
    param.currentElement = over;
    add(pb, 3, 2, true, true);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{9, 2}));

    param.currentElement = nullptr;
    param.elements.back()->setFlag(PlayEl::Contributed);
    param.elements.back()->kill();
    add(pb, 3, 4, true, true);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{9, 4}));
}

TEST_F(ElementListTest, ReplacementKeepsTheElementKeyOrderOfALook)
{
    PlaybackBase& pb = addPlayback(0);
    add(pb, 9, 90, false, false, 4);
    add(pb, 5, 50, false, true, 4);
    add(pb, 2, 20, false, true, 4);
    // Same look instance: lower keys go below higher ones.
    EXPECT_EQ(values(), (std::vector<std::int32_t>{90, 50, 20}));
    add(pb, 5, 51, false, true, 4);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{90, 51, 20}));
}

TEST_F(ElementListTest, AtMostThreeTransparentElementsStayBelowANewOne)
{
    PlaybackBase& pb = addPlayback(0);
    for (int i = 1; i <= 5; ++i) {
        LevelPlayEl* added = add(pb, 4, i, true);
        added->setFlag(PlayEl::Contributed);
    }
    EXPECT_EQ(values(), (std::vector<std::int32_t>{5, 4, 3, 2}));
    EXPECT_EQ(LevelPlayEl::alive(), aliveBefore + 4);
}

TEST_F(ElementListTest, FinishedElementsOfInactivePlaybacksArePrunedBelowANewOne)
{
    PlaybackBase& ended = addPlayback(0);
    PlaybackBase& running = addPlayback(0);
    add(ended, 1, 1)->kill();
    add(running, 1, 2)->kill();
    ended.active = false;
    add(addPlayback(5), 1, 3);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{3, 2}));
}

// presenceOf tells an add that will find nothing to replace or prune (Clear) from one that may,
// and addToClearList then puts the element where addElement puts it: below the higher
// priorities, above the equal and lower ones.
TEST_F(ElementListTest, AnAddToAClearListTakesAddElementsPlace)
{
    PlaybackBase& high = addPlayback(10);
    PlaybackBase& low = addPlayback(1);
    PlaybackBase& adding = addPlayback(5);
    EXPECT_EQ(param.presenceOf(adding), PlayParamBase::Presence::Clear);
    add(high, 1, 10);
    add(low, 1, 1);
    add(addPlayback(5), 1, 5);
    ASSERT_EQ(param.presenceOf(adding), PlayParamBase::Presence::Clear);
    param.addToClearList(std::make_unique<LevelPlayEl>(adding, 1, 6, false));
    EXPECT_EQ(values(), (std::vector<std::int32_t>{10, 6, 5, 1}));
    EXPECT_EQ(param.presenceOf(adding), PlayParamBase::Presence::Placed);
    param.addToClearList(std::make_unique<LevelPlayEl>(addPlayback(0), 1, 0, false));
    EXPECT_EQ(values(), (std::vector<std::int32_t>{10, 6, 5, 1, 0}));
    // An element of an inactive playback may be pruned by an add: the list is not Clear.
    low.active = false;
    EXPECT_EQ(param.presenceOf(addPlayback(3)), PlayParamBase::Presence::Absent);
    EXPECT_EQ(param.presenceOf(adding), PlayParamBase::Presence::Placed);
}

// A covered playback's new element goes just below the last element of equal priority of what
// covers it. One cover may cover several playbacks, and the answers stay right as the questions
// alternate between them and as their covers change (added, removed, kept, cleared).
TEST_F(ElementListTest, ACoveredPlaybacksPlaceFollowsItsCoversAsTheyChange)
{
    PlaybackBase& cover = addPlayback(5);
    PlaybackBase& other = addPlayback(5);
    PlaybackBase& first = addPlayback(5);
    PlaybackBase& second = addPlayback(5);
    add(addPlayback(1), 1, 1);
    add(cover, 1, 50);
    add(other, 1, 40);
    ASSERT_EQ(values(), (std::vector<std::int32_t>{40, 50, 1}));
    first.addCover(&cover);
    second.addCover(&cover);
    second.addCover(&other);
    const auto placeOf = [this](const PlaybackBase& playback) {
        std::size_t place = 99;
        EXPECT_EQ(param.presenceAndPlace(playback, place), PlayParamBase::Presence::Clear);
        return place;
    };
    struct Step
    {
        const char* what;
        PlaybackBase* changed;
        std::function<void()> change;
        std::size_t first;
        std::size_t second;
    };
    const Step steps[] = {
        {"both covered", &first, [] {}, 2, 2},
        {"other off second", &second, [&] { second.removeCover(&other); }, 2, 2},
        {"cover off second", &second, [&] { second.removeCover(&cover); }, 2, 0},
        {"both on second", &second,
         [&] {
             second.addCover(&other);
             second.addCover(&cover);
         },
         2, 2},
        {"cover off first", &first, [&] { first.removeCover(&cover); }, 0, 2},
        {"other on first", &first, [&] { first.addCover(&other); }, 1, 2},
        {"second keeps other", &second,
         [&] { second.keepCoversIf([&](const PlaybackBase* c) { return c == &other; }); }, 1, 1},
        {"cover on second", &second, [&] { second.addCover(&cover); }, 1, 2},
        {"first cleared", &first, [&] { first.clearCovers(); }, 0, 2},
    };
    for (const Step& step : steps) {
        // The changed playback asks right before and right after its change, and again after
        // the other has asked: no answer may come from marks left by an earlier question.
        placeOf(*step.changed);
        step.change();
        PlaybackBase& unchanged = step.changed == &first ? second : first;
        const auto expected = [&](const PlaybackBase& playback) {
            return &playback == &first ? step.first : step.second;
        };
        EXPECT_EQ(placeOf(*step.changed), expected(*step.changed)) << step.what;
        EXPECT_EQ(placeOf(unchanged), expected(unchanged)) << step.what;
        EXPECT_EQ(placeOf(*step.changed), expected(*step.changed)) << step.what;
        // The add without presence test takes the same place.
        PlayParam copy(1, fixture, info, 0, false);
        for (PlaybackBase* owner : {&cover, &other})
            copy.addElement(std::make_unique<LevelPlayEl>(*owner, 1, 0), false);
        copy.addElement(std::make_unique<LevelPlayEl>(second, 1, 7), false);
        EXPECT_EQ(&copy.elements[step.second]->playback, &second) << step.what;
    }
}

TEST_F(ElementListTest, ReleaseWithoutFadeKillsTheFirstAndErasesTheOthers)
{
    PlaybackBase& pb = addPlayback(0);
    PlaybackBase& other = addPlayback(0);
    add(other, 1, 100)->setFlag(PlayEl::Contributed);
    for (std::uint16_t key : {3, 2, 1})
        add(pb, key, key)->setFlag(PlayEl::Contributed);
    ASSERT_EQ(values(), (std::vector<std::int32_t>{3, 2, 1, 100}));
    param.releasePlayback(pb, 1000, 0);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{3, 100}));
    EXPECT_EQ(param.elements.front()->getState(), PlayEl::Finished);
    EXPECT_EQ(param.elements.back()->getState(), PlayEl::Normal);
    EXPECT_EQ(LevelPlayEl::alive(), aliveBefore + 2);
}

TEST_F(ElementListTest, ReleaseOfANeverContributedElementKillsIt)
{
    PlaybackBase& pb = addPlayback(0);
    add(pb, 1, 1);
    param.releasePlayback(pb, 1000, 100);
    ASSERT_EQ(param.elements.size(), 1u);
    EXPECT_EQ(param.elements.front()->getState(), PlayEl::Finished);
}

TEST_F(ElementListTest, ReleaseFadesVisibleElementsAndDropsHiddenOnes)
{
    PlaybackBase& top = addPlayback(5);
    PlaybackBase& pb = addPlayback(0);
    LevelPlayEl* visible = add(pb, 2, 2);
    LevelPlayEl* over = add(top, 1, 9);
    visible->setFlag(PlayEl::Contributed);
    param.releasePlayback(pb, 1000, 100);
    EXPECT_EQ(visible->getState(), PlayEl::Releasing);
    EXPECT_EQ(visible->startTime, 1000);

    PlaybackBase& hiddenPlayback = addPlayback(0);
    LevelPlayEl* hidden = add(hiddenPlayback, 2, 3);
    hidden->setFlag(PlayEl::Contributed);
    param.currentElement = over;
    param.releasePlayback(hiddenPlayback, 1000, 100);
    EXPECT_FALSE(hidden->hasFlag(PlayEl::Contributed));
    EXPECT_EQ(hidden->getState(), PlayEl::Finished);
}

TEST_F(ElementListTest, ReleaseElementKeyReleasesOnlyThatKey)
{
    PlaybackBase& pb = addPlayback(0);
    for (std::uint16_t key : {3, 2, 1})
        add(pb, key, key)->setFlag(PlayEl::Contributed);
    param.releaseElementKey(pb, 500, 2, 50);
    EXPECT_EQ(param.elements[0]->getState(), PlayEl::Normal);
    EXPECT_EQ(param.elements[1]->getState(), PlayEl::Releasing);
    EXPECT_EQ(param.elements[2]->getState(), PlayEl::Normal);
}

TEST_F(ElementListTest, RemovePlaybackDestroysEachElementOnceAndForgetsReferences)
{
    PlaybackBase& pb = addPlayback(0);
    PlaybackBase& other = addPlayback(9);
    LevelPlayEl* kept = add(other, 1, 100);
    add(pb, 2, 2);
    LevelPlayEl* owner = add(pb, 1, 1);
    param.ownerElement = owner;
    param.delayedElement = owner;
    param.currentElement = owner;
    param.removePlayback(pb);
    EXPECT_EQ(values(), (std::vector<std::int32_t>{100}));
    EXPECT_EQ(LevelPlayEl::alive(), aliveBefore + 1);
    EXPECT_EQ(param.ownerElement, nullptr);
    EXPECT_EQ(param.delayedElement, nullptr);
    // The refresh marker moves to the element above, never to a destroyed one.
    EXPECT_EQ(param.currentElement, kept);
}

TEST_F(ElementListTest, DestroyingTheParameterDestroysItsElements)
{
    {
        PlayParam list(1, fixture, info, 0, false);
        PlaybackBase& pb = addPlayback(0);
        for (std::uint16_t key = 0; key < 5; ++key)
            list.addElement(std::make_unique<LevelPlayEl>(pb, key, key), false);
        EXPECT_EQ(LevelPlayEl::alive(), aliveBefore + 5);
    }
    EXPECT_EQ(LevelPlayEl::alive(), aliveBefore);
}

// A replacing add made in the storage of the element it takes the place of (a timeline's loop
// point) must leave the list as the add itself does: the renewal is offered exactly where the
// add puts the new element in one element's place, and the list, the refresh marker, the
// references and the pruning below come out alike.
TEST_F(ElementListTest, ARenewalInPlaceLeavesTheListAsTheReplacingAddDoes)
{
    struct Entry
    {
        bool own;
        std::uint16_t key;
        std::uint16_t look;
        bool finished;
    };
    struct Case
    {
        const char* name;
        std::vector<Entry> entries; // from the top
        int marker;                 // index of the refresh marker, -1 for none
        bool renewable;
        std::size_t position;
    };
    constexpr std::uint16_t key = 1;
    constexpr std::uint16_t look = 7;
    const Case cases[] = {
        {"alone", {{true, key, 3, false}}, -1, true, 0},
        {"below another playback", {{false, key, 3, false}, {true, key, 3, false}}, -1, true, 1},
        {"passed the marker", {{false, key, 3, false}, {true, key, 3, false}}, 0, true, 1},
        {"other key only", {{true, 2, 3, false}}, -1, false, 0},
        {"none of its own", {{false, key, 3, false}}, -1, false, 0},
        {"below a greater key of the new look",
         {{true, 9, look, false}, {true, key, 3, false}},
         -1,
         true,
         1},
        {"below an element of another look",
         {{true, 9, 3, false}, {true, key, 3, false}},
         -1,
         false,
         0},
        {"finished ones below are pruned",
         {{false, key, 3, false}, {true, key, 3, false}, {true, key, 2, true}},
         0,
         true,
         1},
        {"marker on the renewed element",
         {{false, key, 3, false}, {true, key, 3, false}},
         1,
         true,
         1},
    };
    for (const Case& c : cases) {
        PlaybackBase& pb = addPlayback(0);
        PlaybackBase& other = addPlayback(0);
        const auto build = [&](PlayParam& list) {
            std::int32_t value = 10;
            for (const Entry& e : c.entries) {
                auto element = std::make_unique<LevelPlayEl>(
                    e.own ? pb : other, (std::uint32_t(e.look) << 16) | e.key, value++);
                element->setFlag(PlayEl::Contributed);
                if (e.finished)
                    element->kill();
                list.elements.push_back(std::move(element));
            }
            list.currentElement =
                c.marker < 0 ? nullptr : list.elements[std::size_t(c.marker)].get();
            list.ownerElement = list.delayedElement = list.elements.back().get();
        };
        const auto state = [](const PlayParam& list) {
            std::vector<std::int32_t> out;
            for (const auto& element : list.elements)
                out.push_back(static_cast<const LevelPlayEl&>(*element).value);
            int marker = -1;
            for (std::size_t i = 0; i < list.elements.size(); ++i)
                marker = list.elements[i].get() == list.currentElement ? int(i) : marker;
            out.push_back(marker);
            out.push_back(list.ownerElement == nullptr);
            out.push_back(list.delayedElement == nullptr);
            return out;
        };
        const std::uint32_t id = (std::uint32_t(look) << 16) | key;

        PlayParam added(1, fixture, info, 0, false);
        build(added);
        added.addElement(std::make_unique<LevelPlayEl>(pb, id, 99), true);

        PlayParam renewed(1, fixture, info, 0, false);
        build(renewed);
        PlayParamBase::Renewal renewal;
        PlayEl* old = renewed.findRenewable(pb, key, look, renewal);
        EXPECT_EQ(old != nullptr, c.renewable) << c.name;
        if (old == nullptr)
            continue;
        EXPECT_EQ(renewal.position, c.position) << c.name;
        renewed.beginRenewal(pb, renewal);
        auto* storage = static_cast<LevelPlayEl*>(old);
        storage->~LevelPlayEl();
        ::new (static_cast<void*>(storage)) LevelPlayEl(pb, id, 99);
        renewed.endRenewal(renewal, *storage);
        EXPECT_EQ(state(renewed), state(added)) << c.name;
    }
    EXPECT_EQ(LevelPlayEl::alive(), aliveBefore);
}

TEST_F(ElementListTest, ANullElementIsIgnored)
{
    param.addElement(nullptr, true);
    EXPECT_TRUE(param.elements.empty());
}

} // namespace
