#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/playback_engine.h"

#include "engine_test_project.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Event = PlaybackAPI::GroupFaderChangeEvent;

// Collects the fader events posted to the application object.
class EventCatcher : public QObject
{
public:
    EventCatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~EventCatcher() override { QCoreApplication::instance()->removeEventFilter(this); }

    struct Seen
    {
        std::uint8_t kind;
        Event::Bits changed;
        std::array<std::uint16_t, Event::spaceCount> levels;
    };

    std::vector<Seen> take()
    {
        QCoreApplication::sendPostedEvents(QCoreApplication::instance(), Event::eventType());
        std::vector<Seen> seen;
        seen.swap(events);
        return seen;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() && event->type() == Event::eventType()) {
            const auto* change = static_cast<const Event*>(event);
            events.push_back({change->kind, change->changed, change->levels});
            return true;
        }
        return false;
    }

private:
    std::vector<Seen> events;
};

// Attaches a space's masters to a fixed list of elements and logs the fader calls.
class FaderSpaceEngine : public AbstractSpaceEngine
{
public:
    void startScene(unsigned int, int, long long) override {}
    void releaseScene(unsigned int, int, long long) override {}
    explicit FaderSpaceEngine(std::vector<std::uint32_t> elements) : elements(std::move(elements))
    {
    }
    void load() override {}
    void clear() override {}
    void initialiseGroupFader(std::uint8_t, GroupFader&,
                              const std::function<void(std::uint32_t)>& attach) override
    {
        for (std::uint32_t id : elements)
            attach(id);
    }
    void cleanupGroupFader(std::uint8_t, GroupFader&,
                           const std::function<void(std::uint32_t)>& detach) override
    {
        for (std::uint32_t id : elements)
            detach(id);
    }
    void clearGroupFaders() override { ++clears; }
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>& spaces) override
    {
        changed.push_back(spaces);
        if (onChanged)
            onChanged();
    }
    std::vector<std::uint32_t> elements;
    int clears = 0;
    std::vector<boost::dynamic_bitset<std::uint64_t>> changed;
    std::function<void()> onChanged;
};

constexpr GroupFaderKey groupKey = GroupFaderKeys::forGroup(12);
constexpr GroupFaderKey spaceKey = GroupFaderKeys::forSpace(4);

class GroupFaderTest : public EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineProjectTest::SetUp();
        Archive::ObjectId fixture = 0;
        groupElements = addFixture(addModel({{0, 0}, {1, 0}}), 1, Fixture::notDali, &fixture);
        spaceElements = addFixture(addModel({{0, 0}}), 2);
        addGroup(12, 1, {FixOrGroupKey::fixture(fixture)});
        auto spaces = std::make_unique<FaderSpaceEngine>(spaceElements);
        spaceEngine = spaces.get();
        engine.setSpaceEngine(std::move(spaces));
        engine.loadProgramming(QStringLiteral("/p"), false);
        events.take();
    }

    const GroupFader* fader(GroupFaderKey key)
    {
        const auto it = engine.groupFaderTable().find(key);
        return it == engine.groupFaderTable().end() ? nullptr : &it->second;
    }
    std::size_t masterCount(std::uint32_t elementId)
    {
        return engine.playFixElement(elementId)->masters.size();
    }

    EventCatcher events;
    PlaybackEngine engine;
    FaderSpaceEngine* spaceEngine = nullptr;
    std::vector<std::uint32_t> groupElements;
    std::vector<std::uint32_t> spaceElements;
};

// A fade to half over 100 starting at 1000: halfway at 1050, there from 1100; an event of kind
// 1 on every tick up to the arrival, none once settled below full.
TEST_F(GroupFaderTest, FadeStepsToTargetAndReportsEveryTickUntilArrival)
{
    engine.setGroupFader(groupKey, 1000, 0x8000, 100, 0);
    ASSERT_NE(fader(groupKey), nullptr);
    EXPECT_EQ(fader(groupKey)->users, std::int32_t(groupElements.size()));
    EXPECT_EQ(engine.playFixElement(groupElements.front())->masters.front(), fader(groupKey));

    const struct
    {
        std::int64_t now;
        std::int32_t current;
        std::size_t events;
    } steps[] = {{1000, 0x10000, 1},
                 {1050, 0xC000, 1},
                 {1100, 0x8000, 1},
                 {1160, 0x8000, 0},
                 {1220, 0x8000, 0}};
    for (const auto& step : steps) {
        engine.stepGroupFaders(step.now);
        EXPECT_EQ(fader(groupKey)->current, step.current) << step.now;
        const auto seen = events.take();
        ASSERT_EQ(seen.size(), step.events) << step.now;
        if (!seen.empty()) {
            EXPECT_EQ(seen[0].kind, GroupFaderKeys::groupKind);
            EXPECT_TRUE(seen[0].changed.test(12));
            EXPECT_EQ(seen[0].changed.count(), 1u);
        }
    }
    EXPECT_EQ(engine.groupFaderLevelPercent(groupKey), 50);
}

TEST_F(GroupFaderTest, DelayHoldsTheStartLevel)
{
    engine.setGroupFader(groupKey, 1000, 0, 100, 200);
    for (std::int64_t now : {900, 1000, 1199}) {
        engine.stepGroupFaders(now);
        EXPECT_EQ(fader(groupKey)->current, 0x10000) << now;
    }
    engine.stepGroupFaders(1250);
    EXPECT_EQ(fader(groupKey)->current, 0x8000);
    engine.stepGroupFaders(1300);
    EXPECT_EQ(fader(groupKey)->current, 0);
}

// Back at full the fader is the same as none: detached, erased and announced once.
TEST_F(GroupFaderTest, ReturningToFullRemovesTheFader)
{
    engine.setGroupFader(groupKey, 0, 0x8000, 0, 0);
    engine.stepGroupFaders(10);
    events.take();

    engine.setGroupFader(groupKey, 20, 0x10000, 0, 0);
    engine.stepGroupFaders(20);
    EXPECT_EQ(fader(groupKey), nullptr);
    EXPECT_EQ(masterCount(groupElements.front()), 0u);
    EXPECT_EQ(events.take().size(), 1u);
    engine.stepGroupFaders(80);
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(engine.groupFaderLevelPercent(groupKey), 100);
}

// Targets after set, raise and lower on an existing fader at 0x8000 and on a missing one.
TEST_F(GroupFaderTest, RaiseAndLowerMoveTheTargetWithinRange)
{
    using Op = void (PlaybackEngine::*)(GroupFaderKey, std::int64_t, std::int32_t, std::int32_t,
                                        std::int32_t);
    const struct
    {
        const char* name;
        Op op;
        bool existing;
        std::int32_t amount;
        std::int32_t target; // -1: no fader
    } cases[] = {
        {"raise", &PlaybackEngine::raiseGroupFader, true, 0x4000, 0xC000},
        {"raise past full", &PlaybackEngine::raiseGroupFader, true, 0x20000, 0x10000},
        {"raise missing", &PlaybackEngine::raiseGroupFader, false, 0x4000, -1},
        {"lower", &PlaybackEngine::lowerGroupFader, true, 0x2000, 0x6000},
        {"lower past zero", &PlaybackEngine::lowerGroupFader, true, 0x9000, 0},
        {"lower missing", &PlaybackEngine::lowerGroupFader, false, 0x4000, 0xC000},
        {"lower missing past zero", &PlaybackEngine::lowerGroupFader, false, 0x18000, 0},
    };
    for (const auto& c : cases) {
        engine.clearGroupFaders();
        if (c.existing) {
            engine.setGroupFader(groupKey, 0, 0x8000, 0, 0);
            engine.stepGroupFaders(0);
        }
        (engine.*c.op)(groupKey, 500, c.amount, 100, 0);
        const GroupFader* record = fader(groupKey);
        if (c.target < 0) {
            EXPECT_EQ(record, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(record->target, c.target) << c.name;
        EXPECT_EQ(record->start, c.existing ? 0x8000 : 0x10000) << c.name;
        EXPECT_EQ(record->startTime, 500) << c.name;
        EXPECT_EQ(record->fadeTime, 100) << c.name;
        EXPECT_EQ(masterCount(groupElements.front()), 1u) << c.name;
    }
}

TEST_F(GroupFaderTest, KindTwoKeysAreIgnored)
{
    const GroupFaderKey ignored = (7u << 24) | GroupFaderKeys::ignoredKind;
    engine.setGroupFader(ignored, 0, 0x8000, 0, 0);
    engine.lowerGroupFader(ignored, 0, 0x4000, 0, 0);
    engine.raiseGroupFader(ignored, 0, 0x4000, 0, 0);
    EXPECT_TRUE(engine.groupFaderTable().empty());
}

// Space masters attach through the space engine and report 30 bits with their 16-bit levels.
TEST_F(GroupFaderTest, SpaceMastersReportBitsAndLevels)
{
    engine.setGroupFader(spaceKey, 0, 0x8000, 100, 0);
    engine.setGroupFader(groupKey, 0, 0x4000, 0, 0);
    EXPECT_EQ(masterCount(spaceElements.front()), 1u);
    engine.stepGroupFaders(50);

    const auto seen = events.take();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].kind, GroupFaderKeys::groupKind);
    EXPECT_EQ(seen[1].kind, GroupFaderKeys::spaceKind);
    EXPECT_EQ(seen[1].changed.size(), 30u);
    EXPECT_EQ(seen[1].changed.count(), 1u);
    EXPECT_TRUE(seen[1].changed.test(4));
    EXPECT_EQ(seen[1].levels[4], 49151); // (0xC000 x 0xffff + 0x8000) >> 16
    EXPECT_EQ(seen[1].levels[3], 0);
    ASSERT_EQ(spaceEngine->changed.size(), 1u);
    EXPECT_EQ(spaceEngine->changed[0], seen[1].changed);

    engine.setGroupFader(spaceKey, 60, 0x10000, 0, 0);
    engine.stepGroupFaders(60);
    EXPECT_EQ(fader(spaceKey), nullptr);
    EXPECT_EQ(masterCount(spaceElements.front()), 0u);
}

// The fader commands reach the table through command execution; reset empties it.
TEST_F(GroupFaderTest, CommandsSetRaiseLowerAndResetClears)
{
    const auto run = [this](std::uint32_t code, std::int32_t value) {
        PlaybackCommand command(code);
        command.index = groupKey;
        command.time = 300;
        command.value = value;
        command.value2 = 40;
        command.value3 = 5;
        engine.processCommand(command);
    };
    run(PlaybackCommand::SetGroupFader, 0x8000);
    EXPECT_EQ(fader(groupKey)->target, 0x8000);
    EXPECT_EQ(fader(groupKey)->delay, 5);
    run(PlaybackCommand::RaiseGroupFader, 0x1000);
    EXPECT_EQ(fader(groupKey)->target, 0x9000);
    run(PlaybackCommand::LowerGroupFader, 0x3000);
    EXPECT_EQ(fader(groupKey)->target, 0x6000);
    run(PlaybackCommand::SetGroupFaderAlike, 0x2000);
    EXPECT_EQ(fader(groupKey)->target, 0x2000);
    EXPECT_EQ(fader(groupKey)->fadeTime, 40);
    engine.setGroupFader(spaceKey, 0, 0, 0, 0);

    run(PlaybackCommand::ResetEngine, 0);
    EXPECT_TRUE(engine.groupFaderTable().empty());
    EXPECT_EQ(masterCount(groupElements.front()), 0u);
    EXPECT_EQ(masterCount(spaceElements.front()), 0u);
    EXPECT_EQ(spaceEngine->clears, 1);
}

// The tick steps the faders at its engine time, before the elements read their levels.
TEST_F(GroupFaderTest, TickStepsFadersAtEngineTime)
{
    engine.setGroupFader(groupKey, 0, 0x8000, 100, 0);
    engine.tick(50);
    EXPECT_EQ(fader(groupKey)->current, 0xC000);
    EXPECT_EQ(events.take().size(), 1u);
    engine.tick(100);
    EXPECT_EQ(fader(groupKey)->current, 0x8000);
    EXPECT_EQ(engine.playFixElement(groupElements.front())->masters.front()->current, 0x8000);
}

// Every engine tick (6 centisecs) from the request to the arrival posts one event of kind 1,
// whose bit set has one bit per Group slot; the ticks after it post none.
TEST_F(GroupFaderTest, EveryTickOfAFadeIsAnnouncedUntilItArrives)
{
    engine.setGroupFader(groupKey, 1000, 0x8000, 100, 0);
    std::int64_t now = 1000;
    int ticks = 0;
    for (;; now += 6) {
        engine.stepGroupFaders(now);
        ++ticks;
        const auto seen = events.take();
        ASSERT_EQ(seen.size(), 1u) << now;
        EXPECT_EQ(seen[0].changed.size(), Archive::arrayIdLimit(getArrayIdForType<Group>()));
        if (fader(groupKey)->current == 0x8000)
            break;
    }
    // The first tick at or after 1100 arrives.
    EXPECT_EQ(now, 1102);
    EXPECT_EQ(ticks, 18);
    for (int tick = 0; tick < 5; ++tick) {
        now += 6;
        engine.stepGroupFaders(now);
        EXPECT_TRUE(events.take().empty()) << now;
    }
}

// The 16-bit levels of the master events, (v x 0xffff + 0x8000) >> 16, and the level query in
// percent, (v x 100 + 0x8000) / 65536 truncated.
TEST_F(GroupFaderTest, LevelsAreReportedAs16BitValuesAndPercent)
{
    const struct
    {
        std::int32_t level;
        std::uint16_t eventLevel;
        std::int32_t percent;
    } cases[] = {{0, 0, 0},           {0x147, 327, 0},     {0x28F, 655, 1},     {0x4000, 16384, 25},
                 {0x8000, 32768, 50}, {0xC000, 49151, 75}, {0xFFFF, 65534, 100}};
    for (const auto& c : cases) {
        engine.setGroupFader(spaceKey, 0, c.level, 0, 0);
        engine.stepGroupFaders(0);
        const auto seen = events.take();
        ASSERT_EQ(seen.size(), 1u) << c.level;
        EXPECT_EQ(seen[0].levels[4], c.eventLevel) << c.level;
        EXPECT_EQ(engine.groupFaderLevelPercent(spaceKey), c.percent) << c.level;
    }
    // Back at full the last event carries 65535 before the master goes.
    engine.setGroupFader(spaceKey, 0, 0x10000, 0, 0);
    engine.stepGroupFaders(0);
    const auto last = events.take();
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].levels[4], 65535);
    EXPECT_EQ(engine.groupFaderLevelPercent(spaceKey), 100);
}

// Kinds other than 1, 2 and 3 are stored and fade but attach to nothing and post no event.
TEST_F(GroupFaderTest, OtherKindsFadeWithoutAttachingOrEvents)
{
    const GroupFaderKey other = (12u << 16) | 5u;
    engine.setGroupFader(other, 0, 0x8000, 100, 0);
    ASSERT_NE(fader(other), nullptr);
    EXPECT_EQ(fader(other)->users, 0);
    engine.stepGroupFaders(50);
    EXPECT_EQ(fader(other)->current, 0xC000);
    EXPECT_TRUE(events.take().empty());
    EXPECT_EQ(masterCount(groupElements.front()), 0u);
    EXPECT_TRUE(spaceEngine->changed.empty());
}

// A fader that goes leaves no element pointing to it, also one that left the group after the
// fader was attached.
TEST_F(GroupFaderTest, ARemovedFaderLeavesNoHolderBehind)
{
    engine.setGroupFader(groupKey, 0, 0x8000, 0, 0);
    engine.stepGroupFaders(0);
    ASSERT_EQ(masterCount(groupElements.front()), 1u);
    {
        Archive::EditTransaction transaction(dbId);
        auto group = Archive::editObject<Group>(12, dbId);
        group->removeMember(group->members().front());
        transaction.commit();
    }
    ASSERT_TRUE(engine.groupFixtureElements(12).empty());

    engine.setGroupFader(groupKey, 10, 0x10000, 0, 0);
    engine.stepGroupFaders(10);
    EXPECT_EQ(fader(groupKey), nullptr);
    for (std::uint32_t id : groupElements)
        EXPECT_EQ(masterCount(id), 0u) << id;
}

// The space engine hears of changed masters after the fader lock is released, so it may read
// the levels.
TEST_F(GroupFaderTest, MastersChangedIsCalledWithoutTheFaderLock)
{
    bool lockFree = false;
    spaceEngine->onChanged = [&] {
        std::thread probe([&] {
            lockFree = engine.faderMutex().try_lock();
            if (lockFree)
                engine.faderMutex().unlock();
        });
        probe.join();
    };
    engine.setGroupFader(spaceKey, 0, 0x8000, 0, 0);
    engine.stepGroupFaders(0);
    ASSERT_EQ(spaceEngine->changed.size(), 1u);
    EXPECT_TRUE(lockFree);
}

} // namespace
