// The placement lists against the walk they replace: the same project played by an engine that
// releases, restacks and removes each playback on the elements it placed play elements on, and by
// one that visits every play fixture element as the engine once did, gives the same channels,
// tick by tick, while timelines loop, end, restart, are edited and removed, overrides come and
// go and fixtures are edited, added and deleted. In the same way the looks a looping timeline
// adds from its plans against the same looks added element by element.
#include "components/lx_engine/playback/command_operand.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/dali_play_param.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param_base.h"
#include "components/lx_engine/playback/playback_base.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/programming/lkel.h"
#include "model/programming/look.h"

#include "engine_test_project.h"
#include "play_element_test_support.h"
#include "recording_output_driver.h"

#include "archive/array_transponder.h"
#include "archive/object_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The walk the placement lists replace: every play fixture element, in the table's order.
PlaybackEngine::PlaybackElementChoice everyElementInTurn(PlaybackEngine& engine)
{
    return [&engine](const PlaybackBase&, bool) {
        std::vector<PlayFixElement*> all;
        engine.playFixElements().forEach(
            [&all](PlayFixElement& element) { all.push_back(&element); });
        return all;
    };
}

// What an engine's play fixture elements hold after a tick: every parameter's output, level and
// current value, and its play elements (owner, key, instance, state, timing), element by element.
std::string placedState(PlaybackEngine& engine)
{
    std::ostringstream text;
    engine.playFixElements().forEach([&text](const PlayFixElement& element) {
        text << "element " << element.objectId() << '\n';
        for (const auto& [function, param] : element.params) {
            text << "  f" << function << " out " << param->output << " level " << param->level
                 << " current " << param->current << ':';
            for (const auto& e : param->elements)
                text << " [" << e->playback.id << ' ' << e->elementKey << '/' << e->lookInstance
                     << " s" << int(e->getState()) << " t" << e->startTime << '+' << e->fadeTime
                     << ']';
            text << '\n';
        }
    });
    return text.str();
}

// placedState with every play element's path, flags and, for a level element, its level and
// effect: all that a look element's initialise sets.
std::string elementState(PlaybackEngine& engine)
{
    std::ostringstream text;
    text << placedState(engine);
    engine.playFixElements().forEach([&text](const PlayFixElement& element) {
        for (const auto& [function, param] : element.params) {
            for (const auto& e : param->elements) {
                text << element.objectId() << " f" << function << " p" << int(e->pathAndState)
                     << " g" << int(e->flags);
                const auto levelState = [&text](const auto* level) {
                    text << " v" << int(level->endVal) << '/' << int(level->startVal) << " x"
                         << level->fxTable << '/' << int(level->fxSize) << '/' << level->period
                         << '/' << level->offset << '/' << level->activeFraction << '/'
                         << int(level->shotsLeft) << '/' << int(level->direction) << '/'
                         << level->style << '/' << int(level->lookup);
                };
                if (const auto* level = dynamic_cast<const LtpPlayEl<std::uint8_t>*>(e.get()))
                    levelState(level);
                else if (const auto* wide = dynamic_cast<const LtpPlayEl<std::uint16_t>*>(e.get()))
                    levelState(wide);
                text << '\n';
            }
        }
    });
    return text.str();
}

Lkel placedLevel(std::uint32_t element, std::uint8_t function, std::uint16_t value,
                 std::int32_t fade, std::uint16_t key)
{
    Lkel e;
    e.setElementId(std::uint16_t(element));
    e.setParamIndex(function);
    e.setType(LKEL_LEVEL);
    e.setValue(value);
    e.setSourceNumber(key);
    e.setFadeTime(fade);
    return e;
}

Lkel withSineEffect(Lkel e)
{
    e.setFxMode(4);
    e.setFxSize(64);
    e.setFxTiming(40, 0, 0);
    return e;
}

Lkel asKind(Lkel e, std::uint8_t type)
{
    e.setType(type);
    return e;
}

// The functions of the three models of the fixture below.
const std::vector<std::uint8_t> colourFunctions = {0, 1, 2, 3, 6, 8};
const std::vector<std::uint8_t> plainFunctions = {0, 8, 9};
const std::vector<std::uint8_t> wideFunctions = {0, 8};

// A level on each function of the fixture element, an effect on every other one.
std::vector<Lkel> wholeElement(std::uint32_t element, const std::vector<std::uint8_t>& functions,
                               std::uint16_t value, std::uint16_t key, std::int32_t delay = 0)
{
    std::vector<Lkel> made;
    for (std::size_t i = 0; i < functions.size(); ++i) {
        Lkel level = placedLevel(element, functions[i], std::uint16_t(value + 10 * i),
                                 std::int32_t(6 + 4 * i), key);
        if (delay != 0)
            level.setDelayTime(delay);
        made.push_back(i % 2 == 0 ? withSineEffect(level) : level);
    }
    return made;
}

std::vector<Lkel> joined(const std::vector<std::vector<Lkel>>& parts)
{
    std::vector<Lkel> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The release of a key over fixture elements, with its fade.
struct Release
{
    std::uint16_t key;
    std::int32_t fade;
    std::vector<std::uint32_t> elements;
};

// A cue of its time, look elements, key releases and look fade.
struct HeldCue
{
    std::int32_t time;
    std::vector<Lkel> elements;
    std::vector<Release> releases;
    std::uint16_t lookFade = 30;
};

class PlaybackPlacementsTest : public EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineProjectTest::SetUp();
        colourModel = addModel({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {6, 0}, {8, 0}});
        plainModel = addModel({{0, 0}, {8, 0}, {9, 0}});
        wideModel = addModel({{0, 0}, {8, 0}}, 0, true);
    }
    void TearDown() override
    {
        watchers.clear();
        indexed.reset();
        walking.reset();
        EngineProjectTest::TearDown();
    }

    // Both engines load the project and follow its edits; the walking one visits every element.
    void load()
    {
        indexed = std::make_unique<PlaybackEngine>();
        walking = std::make_unique<PlaybackEngine>();
        if (releasesNotHeld)
            walking->setLoopReleasesHeld(false);
        else
            walking->setPlaybackElementChoice(everyElementInTurn(*walking));
        for (PlaybackEngine* engine : engines()) {
            engine->loadProgramming(QStringLiteral("/nonexistent"), false);
            PlayTest::installDefaultTables(*engine);
        }
        for (Archive::ArrayId arrayId : {2u, 3u, 5u, 6u, 14u, 15u, 19u, 30u}) {
            auto watcher = std::make_unique<Archive::ArrayTransponder>(arrayId, dbId);
            watcher->callback = [this](const Archive::ArrayChangeSignal& change) {
                for (PlaybackEngine* engine : engines())
                    engine->onArrayChanged(change.arrayId, *change.changes);
            };
            watchers.push_back(std::move(watcher));
        }
    }

    std::vector<PlaybackEngine*> engines() { return {indexed.get(), walking.get()}; }

    // One loop iteration of both engines: tick, the edit's changes, the commands; then the two
    // must hold the same.
    void step(const std::function<void(PlaybackEngine&)>& commands = {})
    {
        now += 6;
        for (PlaybackEngine* engine : engines()) {
            if (engine == walking.get() && walkingWithoutPlans)
                changeTable(*engine);
            engine->tick(now);
            engine->onEditEnded();
            engine->applyPendingChanges();
            if (commands)
                commands(*engine);
        }
        // The first tick that differs is reported; the ones after it would only repeat it.
        const auto state = walkingWithoutPlans || releasesNotHeld ? elementState : placedState;
        if (!diverged && state(*indexed) != state(*walking)) {
            diverged = true;
            ADD_FAILURE() << "at " << now << ", with the lists:\n"
                          << state(*indexed)
                          << (releasesNotHeld ? "releasing at once:\n" : "walking every element:\n")
                          << state(*walking);
        }
        ++steps;
    }

    // An element put into the engine's last slot and taken out again: a change of its table, so
    // that no look plan of the engine holds and every look is added element by element.
    static void changeTable(PlaybackEngine& engine)
    {
        constexpr std::int64_t lastSlot = PlaybackEngine::PlayFixElementTable::capacity - 1;
        engine.playFixElements().set(
            lastSlot,
            std::make_unique<PlayFixElement>(engine, Archive::ConstObjectPtr<FixtureElement>()));
        engine.playFixElements().remove(lastSlot);
    }

    // Both engines load the project, start timelines 1 to count together and take steps more.
    void loadAndPlay(std::uint32_t count, int steps)
    {
        load();
        step([count](PlaybackEngine& engine) {
            for (std::uint32_t t = 1; t <= count; ++t)
                run(engine, PlaybackCommand::StartTimeline, t);
        });
        for (int i = 0; i < steps; ++i)
            step();
    }

    // One command to both engines in a step, then steps more.
    void commandThenStep(std::uint32_t code, std::uint32_t index, int steps,
                         std::int32_t value = 0x7fffffff)
    {
        step([=](PlaybackEngine& engine) { run(engine, code, index, value); });
        for (int i = 0; i < steps; ++i)
            step();
    }

    static void run(PlaybackEngine& engine, std::uint32_t code, std::uint32_t index,
                    std::int32_t value = 0x7fffffff, std::int64_t time = -1)
    {
        PlaybackCommand command(code);
        command.index = index;
        command.value = value;
        command.time = time >= 0 ? time : engine.getEngineTime();
        engine.processCommand(command);
    }

    // The cue list and a timeline of it, with the flags and priority, both committed as id.
    void commitTimeline(const Archive::ObjectPtr<Cuelist>& list, Archive::ObjectId id,
                        std::uint32_t flags, std::int16_t priority)
    {
        addCommitted(list, id);
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setUserObjectId(UserObjectId(id + 1, QStringLiteral("Timeline")));
        timeline->options().flags = flags;
        timeline->options().value1 = priority;
        addCommitted(timeline, id);
    }

    // A cue list of cues (time, look elements) and its timeline with the flags and priority.
    void addPlayedTimeline(Archive::ObjectId id,
                           const std::vector<std::pair<std::int32_t, std::vector<Lkel>>>& cues,
                           std::uint32_t flags, std::int16_t priority = 0)
    {
        auto list = Archive::ObjectPtr<Cuelist>::create();
        list->cues() = cuesOf(cues);
        commitTimeline(list, id, flags, priority);
    }

    // Fixtures of the models, one element each, patched one after another on one universe; the
    // elements' ids, the fixtures' in fixtures where asked.
    std::vector<std::uint32_t>
    addPatched(const std::vector<std::pair<Archive::ObjectId, std::uint16_t>>& modelsAndChannels,
               std::vector<Archive::ObjectId>* fixtures = nullptr)
    {
        std::vector<std::uint32_t> elements;
        std::vector<PatchRecord> patch;
        for (std::size_t f = 0; f < modelsAndChannels.size(); ++f) {
            Archive::ObjectId fixture = Archive::INVALID_OBJECT;
            elements.push_back(addFixture(modelsAndChannels[f].first, std::uint32_t(f + 1),
                                          Fixture::notDali, &fixture)
                                   .at(0));
            if (fixtures != nullptr)
                fixtures->push_back(fixture);
            patch.emplace_back(elements.back(), 0, std::uint16_t(f * 8),
                               modelsAndChannels[f].second);
        }
        addUniverse(addController(), OutputDriverType::ArtNet, 1, patch);
        return elements;
    }

    // A timeline of the cues (with their key releases) and its priority and flags.
    void addTimelineOfCues(Archive::ObjectId id, const std::vector<HeldCue>& cues,
                           std::int16_t priority, std::uint32_t flags)
    {
        auto list = Archive::ObjectPtr<Cuelist>::create();
        for (const HeldCue& held : cues) {
            Cue cue(held.time);
            cue.look.lkels = held.elements;
            cue.look.setFadeTime(held.lookFade);
            for (const Release& release : held.releases) {
                const std::uint32_t offset =
                    *std::min_element(release.elements.begin(), release.elements.end()) / 64 * 64;
                bitvector bits(256);
                for (const std::uint32_t element : release.elements)
                    bits.set(element - offset);
                cue.look.addReleaseRun(release.key, release.fade, std::int32_t(offset), bits);
            }
            list->cues().push_back(cue);
        }
        commitTimeline(list, id, flags, priority);
    }

    // A looping timeline of each case's cues and priority; all start together and play for the
    // steps.
    struct LoopingCase
    {
        const char* what;
        std::vector<std::pair<std::int32_t, std::vector<Lkel>>> cues;
        std::int16_t priority;
    };
    void playLoopingCases(const std::vector<LoopingCase>& cases, int steps)
    {
        for (std::size_t i = 0; i < cases.size(); ++i)
            addPlayedTimeline(Archive::ObjectId(i + 1), cases[i].cues, TimelinePlayback::loopFlag,
                              cases[i].priority);
        loadAndPlay(std::uint32_t(cases.size()), steps);
    }

    static Cuelist::Cues cuesOf(const std::vector<std::pair<std::int32_t, std::vector<Lkel>>>& cues)
    {
        Cuelist::Cues made;
        for (const auto& [time, elements] : cues) {
            Cue cue(time);
            cue.look.lkels = elements;
            cue.look.setFadeTime(30);
            made.push_back(cue);
        }
        return made;
    }

    OutputTest::RecordingDriverFactory drivers;
    std::unique_ptr<PlaybackEngine> indexed;
    std::unique_ptr<PlaybackEngine> walking;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> watchers;
    Archive::ObjectId colourModel = Archive::INVALID_OBJECT;
    Archive::ObjectId plainModel = Archive::INVALID_OBJECT;
    Archive::ObjectId wideModel = Archive::INVALID_OBJECT;
    std::int64_t now = 0;
    bool diverged = false;
    int steps = 0;
    // The walking engine adds every look element by element (changeTable before each tick).
    bool walkingWithoutPlans = false;
    // The second engine visits what the first does but makes a loop point's releases at once.
    bool releasesNotHeld = false;
};

} // namespace

TEST_F(PlaybackPlacementsTest, TheListsGiveTheChannelsOfAWalkOfEveryElement)
{
    std::vector<Archive::ObjectId> fixtures(6);
    std::vector<std::uint32_t> e;
    for (std::uint32_t f = 0; f < fixtures.size(); ++f)
        e.push_back(
            addFixture(f < 4 ? colourModel : plainModel, f + 1, Fixture::notDali, &fixtures[f])
                .at(0));
    Archive::ObjectId daliFixture = Archive::INVALID_OBJECT;
    const std::uint32_t dali = addFixture(plainModel, 20, 1, &daliFixture).at(0);
    const Archive::ObjectId controller = addController();
    std::vector<PatchRecord> patch;
    for (std::size_t i = 0; i < e.size(); ++i)
        patch.emplace_back(e[i], 0, std::uint16_t(i * 8), std::uint16_t(i < 4 ? 6 : 3));
    addUniverse(controller, OutputDriverType::ArtNet, 1, patch);
    addUniverse(controller, OutputDriverType::Dali, 2, {PatchRecord(dali, 0, 3, 1)});

    // 1 loops over three cues with effects; 2 ends and releases, above 1 on the shared element;
    // 3 loops and keeps its last look, on the DALI element too; 4 is deleted while it plays; 5,
    // of 1's priority on one of its channels, is edited while it plays; 6 holds at its end.
    addPlayedTimeline(1,
                      {{0,
                        {withSineEffect(placedLevel(e[0], 0, 200, 20, 1)),
                         placedLevel(e[1], 1, 120, 10, 2), placedLevel(e[2], 0, 90, 0, 3)}},
                       {50,
                        {placedLevel(e[0], 0, 40, 15, 1),
                         asKind(placedLevel(e[1], 1, 250, 25, 2), LKEL_TRANSPARENCY)}},
                       {120, {placedLevel(e[2], 0, 160, 40, 3)}}},
                      TimelinePlayback::loopFlag);
    addPlayedTimeline(2,
                      {{0, {placedLevel(e[2], 0, 255, 30, 1), placedLevel(e[3], 2, 70, 0, 2)}},
                       {80, {withSineEffect(placedLevel(e[3], 2, 180, 20, 2))}}},
                      0, 5);
    addPlayedTimeline(3,
                      {{0, {placedLevel(e[3], 0, 100, 12, 1), placedLevel(dali, 0, 140, 20, 2)}},
                       {60, {placedLevel(e[4], 8, 30, 0, 3), placedLevel(dali, 0, 60, 10, 2)}}},
                      TimelinePlayback::loopFlag | TimelinePlayback::keepAtEndFlag);
    addPlayedTimeline(4,
                      {{0, {placedLevel(e[4], 0, 222, 18, 1), placedLevel(e[5], 9, 111, 0, 2)}},
                       {40, {placedLevel(e[5], 0, 77, 9, 3)}}},
                      TimelinePlayback::loopFlag, -2);
    addPlayedTimeline(5,
                      {{0, {placedLevel(e[0], 0, 66, 6, 1), placedLevel(e[5], 0, 180, 30, 2)}},
                       {70, {placedLevel(e[0], 0, 120, 6, 1)}}},
                      TimelinePlayback::loopFlag);
    addPlayedTimeline(6,
                      {{0, {placedLevel(e[1], 0, 150, 10, 1)}},
                       {30, {placedLevel(e[1], 0, 50, 10, 1), placedLevel(dali, 8, 90, 0, 2)}}},
                      TimelinePlayback::holdAtEndFlag);
    auto scene = Archive::ObjectPtr<StaticScene>::create();
    scene->setUserObjectId(UserObjectId(1, QStringLiteral("Scene")));
    scene->look().lkels = {placedLevel(e[0], 6, 240, 20, 1), placedLevel(e[4], 0, 99, 0, 2),
                           placedLevel(dali, 0, 33, 0, 3)};
    scene->look().setFadeTime(20);
    const Archive::ObjectId sceneId = addCommitted(scene);

    load();
    for (std::uint32_t t = 1; t <= 6; ++t)
        step([t](PlaybackEngine& engine) { run(engine, PlaybackCommand::StartTimeline, t); });
    for (int i = 0; i < 60; ++i)
        step();
    // Restarted with a fade while it plays, timeline 1 comes back on top of 5, of the same
    // priority.
    commandThenStep(PlaybackCommand::StartTimeline, 1, 10);
    step([&](PlaybackEngine& engine) {
        run(engine, PlaybackCommand::StartStaticScene, std::uint32_t(sceneId));
        UserApi::OverrideData values;
        values.intensity = 0x8000;
        values.red = 0x4000;
        values.fade = 20;
        PlaybackCommand override(PlaybackCommand::SetFixtureOverride);
        override.operand =
            std::make_unique<FixtureOverrideRecord>(std::int32_t(fixtures[1]), values);
        engine.processCommand(override);
    });
    for (int i = 0; i < 40; ++i)
        step();
    // Restarts and releases by command, a released override.
    step([](PlaybackEngine& engine) {
        run(engine, PlaybackCommand::StartTimeline, 2);
        run(engine, PlaybackCommand::ReleaseTimeline, 1, 25);
        run(engine, PlaybackCommand::ClearFixtureOverride, 1, 15);
    });
    for (int i = 0; i < 30; ++i)
        step();
    step([](PlaybackEngine& engine) { run(engine, PlaybackCommand::StartTimeline, 1, 0); });
    // Timeline 4 goes while it plays; timeline 5 gets other cues and a higher priority.
    remove<Cuelist>(4);
    step();
    edit<Cuelist>(5, [&e](Cuelist& list) {
        list.cues() = cuesOf(
            {{0, {placedLevel(e[2], 0, 10, 5, 1)}}, {45, {placedLevel(e[3], 1, 210, 15, 2)}}});
    });
    commandThenStep(PlaybackCommand::StartTimeline, 5, 20);
    edit<Timeline>(5, [](Timeline& timeline) { timeline.options().value1 = 8; });
    for (int i = 0; i < 20; ++i)
        step();
    // A fixture deleted under its playbacks, one made anew with another model, one added.
    remove<Fixture>(fixtures[5]);
    step();
    edit<Fixture>(fixtures[4], [this](Fixture& fixture) { fixture.changeModel(colourModel); });
    step();
    addFixture(colourModel, 9);
    step([sceneId](PlaybackEngine& engine) {
        run(engine, PlaybackCommand::StartTimeline, 6);
        run(engine, PlaybackCommand::ReleaseStaticScene, std::uint32_t(sceneId), 100);
    });
    for (int i = 0; i < 60; ++i)
        step();
    // Releases by command during long releases (the shorter one wins), then everything stopped
    // while the elements still fade out.
    step([sceneId](PlaybackEngine& engine) {
        run(engine, PlaybackCommand::StartStaticScene, std::uint32_t(sceneId));
        run(engine, PlaybackCommand::ReleaseTimeline, 3, 150);
        run(engine, PlaybackCommand::ReleaseTimeline, 5, 150);
    });
    for (int i = 0; i < 10; ++i)
        step();
    step([sceneId](PlaybackEngine& engine) {
        run(engine, PlaybackCommand::ReleaseStaticScene, std::uint32_t(sceneId), 200);
        run(engine, PlaybackCommand::ReleaseTimeline, 5, 20);
    });
    for (int i = 0; i < 5; ++i)
        step();
    step([sceneId](PlaybackEngine& engine) {
        run(engine, PlaybackCommand::ReleaseStaticScene, std::uint32_t(sceneId), 0);
        PlaybackCommand releaseAll(PlaybackCommand::ReleaseAll);
        releaseAll.index = 0x101;
        engine.processCommand(releaseAll);
    });
    for (int i = 0; i < 5; ++i)
        step();
    step([](PlaybackEngine& engine) {
        PlaybackCommand restart(PlaybackCommand::RestartEngine);
        engine.processCommand(restart);
    });
    for (int i = 0; i < 20; ++i)
        step();
}

// A DALI parameter left without elements keeps its level until some playback is removed: the
// walk of every element sets it back to its default then, whichever playback it was, and the
// lists do the same.
TEST_F(PlaybackPlacementsTest, ARemovalSetsEmptyDaliParametersBackAsTheWalkDid)
{
    const std::uint32_t dali = addFixture(plainModel, 1, 1).at(0);
    addFixture(plainModel, 2);
    load();
    for (PlaybackEngine* engine : engines()) {
        auto* element = dynamic_cast<DaliPlayFixElement*>(engine->playFixElement(dali));
        ASSERT_NE(element, nullptr);
        PlayParamBase& param = *element->param(0);
        Look look;
        look.lkels = {placedLevel(dali, 0, 180, 0, 1)};
        engine->overridePlayback(0)->addLook(look, 0, -1, 0, false, false);
        engine->tick(now + 6);
        ASSERT_FALSE(param.elements.empty());
        // The element goes without a removal; the level stays.
        param.eraseElement(0);
        const std::uint16_t held = param.level;
        ASSERT_NE(held, param.info->defaultValue);
        // Another playback, which never touched the DALI element, is removed.
        engine->overridePlayback(2)->kill();
        EXPECT_EQ(param.level, param.info->defaultValue) << (engine == walking.get());
    }
}

// A list holds the elements its playback placed play elements on and nothing else; it forgets
// an element that goes away and, after a removal, the elements it no longer holds anything on;
// a playback that goes away leaves no trace on the elements.
TEST_F(PlaybackPlacementsTest, AListFollowsItsPlaybacksElements)
{
    const std::uint32_t a = addFixture(colourModel, 1).at(0);
    const std::uint32_t b = addFixture(colourModel, 2).at(0);
    const std::uint32_t c = addFixture(colourModel, 3).at(0);
    load();
    PlaybackEngine& engine = *indexed;
    auto playback = std::make_unique<PlaybackBase>(engine, 7);
    Look look;
    look.lkels = {placedLevel(a, 0, 100, 0, 1), placedLevel(a, 1, 100, 0, 2),
                  placedLevel(c, 0, 100, 0, 3)};
    playback->addLook(look, 0, -1, 0, false, false);
    const auto listed = [&playback]() {
        std::vector<std::int32_t> ids;
        for (const PlayFixElement* element : playback->placements.elements())
            ids.push_back(element->objectId());
        return ids;
    };
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{std::int32_t(a), std::int32_t(c)}));
    EXPECT_TRUE(engine.playFixElement(b)->placedBy.empty());

    engine.playFixElements().remove(c);
    EXPECT_EQ(listed(), (std::vector<std::int32_t>{std::int32_t(a)}));

    // A release without a fade erases the elements at once: the list empties.
    engine.releasePlaybackElements(*playback, 0, 0);
    engine.tick(6);
    playback->kill();
    EXPECT_TRUE(listed().empty());
    EXPECT_TRUE(engine.playFixElement(a)->placedBy.empty());

    playback->addLook(look, 0, -1, 0, false, false);
    ASSERT_EQ(engine.playFixElement(a)->placedBy.size(), 1u);
    playback.reset();
    EXPECT_TRUE(engine.playFixElement(a)->placedBy.empty());
}

// A release reaches every element the playback placed play elements on before it, also those
// placed since its last release.
TEST_F(PlaybackPlacementsTest, AReleaseReachesWhatWasPlacedSinceTheLastOne)
{
    const std::uint32_t a = addFixture(colourModel, 1).at(0);
    const std::uint32_t b = addFixture(colourModel, 2).at(0);
    load();
    PlaybackEngine& engine = *indexed;
    auto playback = std::make_unique<PlaybackBase>(engine, 7);
    const auto state = [&engine](std::uint32_t element) {
        const PlayParamBase& param = *engine.playFixElement(element)->param(0);
        return param.elements.empty() ? -1 : int(param.elements[0]->getState());
    };
    const auto placeAndRelease = [&](std::uint32_t element, std::uint16_t key, std::int32_t t) {
        Look look;
        look.lkels = {placedLevel(element, 0, 100, 0, key)};
        playback->addLook(look, 0, -1, 0, false, false);
        engine.tick(t + 6);
        engine.releasePlaybackElements(*playback, 0, 50);
    };
    placeAndRelease(a, 1, 0);
    EXPECT_EQ(state(a), PlayEl::Releasing);
    placeAndRelease(b, 2, 6);
    EXPECT_EQ(state(b), PlayEl::Releasing);
    playback.reset();
}

// Looping timelines add their cues' looks again each round from the plans they keep: tick by
// tick the same play elements, with the same paths, flags, levels and effects, as the same looks
// added element by element, from the first round (colours up from dark) on, while an effect's
// phase moves from round to round, a cue list is edited between two rounds, a fixture changes
// its model, the patch changes and a fixture is deleted under its timeline.
TEST_F(PlaybackPlacementsTest, LookPlansGiveTheElementsOfLooksAddedElementByElement)
{
    walkingWithoutPlans = true;
    std::vector<Archive::ObjectId> fixtures(6);
    std::vector<std::uint32_t> e;
    for (std::uint32_t f = 0; f < fixtures.size(); ++f) {
        const Archive::ObjectId model = f < 3 ? colourModel : f < 5 ? plainModel : wideModel;
        e.push_back(addFixture(model, f + 1, Fixture::notDali, &fixtures[f]).at(0));
    }
    const Archive::ObjectId controller = addController();
    std::vector<PatchRecord> patch;
    for (std::size_t i = 0; i < e.size(); ++i)
        patch.emplace_back(e[i], 0, std::uint16_t(i * 8), std::uint16_t(i < 3 ? 6 : i < 5 ? 3 : 4));
    const Archive::ObjectId universe = addUniverse(controller, OutputDriverType::ArtNet, 1, patch);

    const auto withPath = [](Lkel element, std::uint8_t path) {
        element.setXfadePath(path);
        return element;
    };
    // 1: effects of a period the loop is no multiple of, the channels' default path and function
    // paths, colours of an element started from dark; 2: a missing function, functions out of
    // order (the later one passed over) and an element id without fixture element; 3: a look
    // with a transparent element, added element by element.
    addPlayedTimeline(1,
                      {{0,
                        {withSineEffect(placedLevel(e[0], 0, 200, 20, 1)),
                         withPath(withSineEffect(placedLevel(e[0], 1, 120, 10, 1)), 0),
                         withPath(placedLevel(e[0], 2, 90, 10, 1), 9),
                         withPath(withSineEffect(placedLevel(e[0], 8, 60, 0, 1)), 12),
                         placedLevel(e[1], 0, 255, 30, 2), placedLevel(e[1], 3, 40, 30, 2)}},
                       {42, {placedLevel(e[0], 0, 30, 12, 1), placedLevel(e[1], 3, 210, 5, 2)}},
                       {70, {}}},
                      TimelinePlayback::loopFlag);
    addPlayedTimeline(2,
                      {{0,
                        {placedLevel(e[3], 0, 150, 10, 1), placedLevel(e[3], 7, 99, 0, 1),
                         placedLevel(e[3], 9, 80, 6, 1), placedLevel(e[3], 8, 70, 6, 1),
                         placedLevel(1000, 0, 10, 0, 2), placedLevel(e[4], 8, 33, 4, 3)}},
                       {54, {placedLevel(e[3], 0, 20, 10, 1)}}},
                      TimelinePlayback::loopFlag, 3);
    addPlayedTimeline(3,
                      {{0,
                        {placedLevel(e[2], 0, 180, 8, 1),
                         asKind(placedLevel(e[2], 1, 250, 25, 1), LKEL_TRANSPARENCY)}},
                       {36, {placedLevel(e[2], 0, 90, 8, 1)}}},
                      TimelinePlayback::loopFlag);

    // 4: 16-bit channels, a level with an effect and one taken down to dark in the second cue.
    addPlayedTimeline(4,
                      {{0,
                        {withSineEffect(placedLevel(e[5], 0, 0xC000, 14, 1)),
                         placedLevel(e[5], 8, 0x1234, 6, 1)}},
                       {40, {placedLevel(e[5], 0, 0, 10, 1), placedLevel(e[5], 8, 0xFFFF, 10, 1)}},
                       {64, {}}},
                      TimelinePlayback::loopFlag);

    loadAndPlay(4, 50);
    // Another level on the first cue between two rounds: the next round plays it.
    edit<Cuelist>(1, [&e](Cuelist& list) {
        list.cues()[0].look.lkels[0].setValue(77);
        list.cues()[0].look.lkels.push_back(placedLevel(e[2], 3, 66, 10, 3));
    });
    const auto level = [&e](PlaybackEngine& engine) {
        const PlayParamBase* intensity = engine.playFixElement(e[0])->param(0);
        const auto* element = dynamic_cast<const LtpPlayEl<std::uint8_t>*>(
            intensity->elements.empty() ? nullptr : intensity->elements[0].get());
        return element != nullptr ? int(element->endVal) : -1;
    };
    bool edited = false;
    for (int i = 0; i < 30; ++i) {
        step();
        edited = edited || level(*indexed) == 77;
    }
    EXPECT_TRUE(edited);
    // A fixture of another model, a changed patch, a fixture deleted under its timeline.
    edit<Fixture>(fixtures[3], [this](Fixture& fixture) { fixture.changeModel(colourModel); });
    for (int i = 0; i < 30; ++i)
        step();
    edit<Universe>(universe, [&e](Universe& patched) {
        patched.addPatchRecord(PatchRecord(e[4], 0, 100, 3));
    });
    for (int i = 0; i < 30; ++i)
        step();
    remove<Fixture>(fixtures[0]);
    for (int i = 0; i < 30; ++i)
        step();
    // Restarted with a fade of its own: the looks' fades give way to it.
    commandThenStep(PlaybackCommand::StartTimeline, 2, 30, 40);
    EXPECT_GT(steps, 200);
}

// A looping timeline renews each channel's element in place from its plan only where the remake
// would give the same; elsewhere the element is made as the look added element by element makes
// it. Tick by tick both engines hold the same elements, for each case of the table at once.
TEST_F(PlaybackPlacementsTest, LookPlansRenewInPlaceOnlyWhereTheRemakeGivesTheSame)
{
    walkingWithoutPlans = true;
    std::vector<std::uint32_t> e;
    const std::vector<std::pair<Archive::ObjectId, std::uint16_t>> modelsAndChannels = {
        {colourModel, 6}, {colourModel, 6}, {plainModel, 3}, {wideModel, 4},
        {colourModel, 6}, {colourModel, 6}, {colourModel, 6}};
    for (const auto& [model, channels] : modelsAndChannels)
        e.push_back(addFixture(model, std::uint32_t(e.size() + 1), Fixture::notDali).at(0));
    const Archive::ObjectId controller = addController();
    std::vector<PatchRecord> patch;
    for (std::size_t i = 0; i < e.size(); ++i)
        patch.emplace_back(e[i], 0, std::uint16_t(i * 8), modelsAndChannels[i].second);
    addUniverse(controller, OutputDriverType::ArtNet, 1, patch);

    const auto delayed = [](Lkel element, std::int32_t delay) {
        element.setDelayTime(delay);
        return element;
    };
    const auto waved = [&e](std::size_t fixture, std::uint8_t function, std::int32_t offset) {
        Lkel element = withSineEffect(placedLevel(e[fixture], function, 200, 6, 1));
        element.setFxTiming(40, offset, 0);
        return element;
    };
    const std::vector<LoopingCase> cases = {
        {"levels (8 and 16 bits, with an effect) led at some loop points by the next case's",
         {{0,
           {placedLevel(e[0], 0, 200, 10, 1), withSineEffect(placedLevel(e[0], 1, 90, 6, 1)),
            placedLevel(e[0], 8, 40, 0, 1), withSineEffect(placedLevel(e[3], 0, 0x9000, 8, 1)),
            placedLevel(e[3], 8, 0x2000, 0, 1)}},
          {48, {}}},
         0},
        {"a higher playback over the first case's channels for a part of its own rounds",
         {{0,
           {placedLevel(e[0], 0, 120, 4, 1), placedLevel(e[0], 8, 250, 4, 1),
            placedLevel(e[3], 0, 0x4000, 4, 1), placedLevel(e[1], 0, 140, 4, 1)}},
          {30, {}}},
         5},
        {"colours whose start kind moves from round to round: their intensity at the loop "
         "point dark in some rounds and held by the higher playback in others",
         {{0,
           {placedLevel(e[1], 0, 180, 8, 1), placedLevel(e[1], 1, 200, 12, 1),
            placedLevel(e[1], 2, 90, 12, 1), placedLevel(e[1], 3, 30, 12, 1)}},
          {40, {placedLevel(e[1], 0, 0, 0, 1)}},
          {64, {}}},
         0},
        {"delayed elements, renewed while a delay still holds back the element before",
         {{0,
           {delayed(placedLevel(e[2], 0, 150, 20, 1), 12),
            delayed(withSineEffect(placedLevel(e[2], 8, 70, 10, 1)), 30),
            placedLevel(e[2], 9, 60, 0, 1)}},
          {24, {}}},
         0},
        {"a wave: one effect at another offset on each channel, the loop a multiple of its period",
         {{0, {waved(4, 0, 0), waved(4, 1, 10), waved(4, 2, 20), waved(4, 3, 30)}}, {80, {}}},
         0},
        {"the same wave with its phase moving from round to round",
         {{0, {waved(5, 0, 0), waved(5, 1, 10), waved(5, 2, 20), waved(5, 3, 30)}}, {30, {}}},
         0},
        {"the same wave with its phase taking every value of the period in turn",
         {{0, {waved(6, 0, 0), waved(6, 1, 10), waved(6, 2, 20), waved(6, 3, 30)}}, {13, {}}},
         0},
    };
    playLoopingCases(cases, 160);
    EXPECT_FALSE(diverged);
}

// A planned colour takes the path of each round's start kind: up from dark where its intensity is
// dark at the loop point, level to level where a higher playback holds it up, down to dark where
// the look takes the intensity out, for every kind of path (the channel's default, linear, the
// start and end paths, a function path, with and without an effect whose phase moves from round
// to round) and both widths. Tick by tick the engine with plans holds the same elements as the
// one that adds every look element by element.
TEST_F(PlaybackPlacementsTest, LookPlansFollowTheStartKindFromRoundToRound)
{
    walkingWithoutPlans = true;
    const Archive::ObjectId wideColourModel =
        addModel({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, FixtureModelElement::ColourMixing, true);
    std::vector<std::uint32_t> e;
    for (const Archive::ObjectId model : {colourModel, colourModel, wideColourModel})
        e.push_back(addFixture(model, std::uint32_t(e.size() + 1), Fixture::notDali).at(0));
    const Archive::ObjectId controller = addController();
    std::vector<PatchRecord> patch;
    for (std::size_t i = 0; i < e.size(); ++i)
        patch.emplace_back(e[i], 0, std::uint16_t(i * 8), std::uint16_t(i < 2 ? 6 : 8));
    addUniverse(controller, OutputDriverType::ArtNet, 1, patch);

    const auto withPath = [](Lkel element, std::uint8_t path) {
        element.setXfadePath(path);
        return element;
    };
    const auto colours = [&withPath](std::uint32_t element, std::uint16_t scale) {
        return std::vector<Lkel>{
            placedLevel(element, 0, std::uint16_t(180 * scale), 8, 1),
            withPath(withSineEffect(placedLevel(element, 1, std::uint16_t(200 * scale), 12, 1)), 0),
            withPath(placedLevel(element, 2, std::uint16_t(90 * scale), 12, 1), 2),
            withPath(placedLevel(element, 3, std::uint16_t(30 * scale), 12, 1), 9)};
    };
    std::vector<Lkel> linear = colours(e[0], 1);
    linear[2].setXfadePath(1);
    std::vector<Lkel> toDark = colours(e[1], 1);
    toDark[0].setValue(0);
    toDark[3].setXfadePath(3);
    const std::vector<LoopingCase> cases = {
        {"8-bit colours, their intensity dark at some loop points and held at others",
         {{0, linear}, {40, {placedLevel(e[0], 0, 0, 0, 1)}}, {64, {}}},
         0},
        {"16-bit colours, the same",
         {{0, colours(e[2], 257)}, {40, {placedLevel(e[2], 0, 0, 0, 1)}}, {64, {}}},
         0},
        {"colours of a look that takes its intensity down to dark, and up in the next cue",
         {{0, toDark}, {30, {placedLevel(e[1], 0, 150, 6, 1)}}, {56, {}}},
         0},
        {"a higher playback holding the intensities up for a part of its rounds",
         {{0,
           {placedLevel(e[0], 0, 140, 0, 2), placedLevel(e[1], 0, 120, 0, 2),
            placedLevel(e[2], 0, 0x7000, 0, 2)}},
          {50,
           {placedLevel(e[0], 0, 0, 0, 2), placedLevel(e[1], 0, 0, 0, 2),
            placedLevel(e[2], 0, 0, 0, 2)}},
          {100, {}}},
         5},
    };
    playLoopingCases(cases, 250);
    EXPECT_FALSE(diverged);
}

// A plan keeps each fixture element's run beside its entries: every run begins at its own entry
// however the look's runs lie, also where a run records no entry (every function missing on
// the fixture element, an element id without fixture element), where one fixture element has two
// runs in one look, where the intensity begins or follows a run and where the runs alternate
// widths. Tick by tick the engine with plans holds the same elements as the one that adds every
// look element by element.
TEST_F(PlaybackPlacementsTest, LookPlansBeginEachFixtureElementsRunAtItsEntry)
{
    walkingWithoutPlans = true;
    std::vector<std::uint32_t> e;
    for (const Archive::ObjectId model :
         {colourModel, colourModel, plainModel, wideModel, plainModel})
        e.push_back(addFixture(model, std::uint32_t(e.size() + 1), Fixture::notDali).at(0));
    const Archive::ObjectId controller = addController();
    std::vector<PatchRecord> patch;
    const std::vector<std::uint16_t> widths = {6, 6, 3, 4, 3};
    for (std::size_t i = 0; i < e.size(); ++i)
        patch.emplace_back(e[i], 0, std::uint16_t(i * 8), widths[i]);
    addUniverse(controller, OutputDriverType::ArtNet, 1, patch);

    const std::vector<LoopingCase> cases = {
        {"a first run with no entry (functions the element lacks), then an element id without "
         "fixture element, then the colours with an effect whose phase moves each round",
         {{0,
           {placedLevel(e[4], 1, 90, 4, 1), placedLevel(e[4], 2, 80, 4, 1),
            placedLevel(1000, 0, 10, 0, 1), placedLevel(e[0], 0, 200, 10, 1),
            withSineEffect(placedLevel(e[0], 1, 120, 6, 1)), placedLevel(e[0], 3, 40, 6, 1)}},
          {46, {}}},
         0},
        {"one fixture element in two runs of the look, the runs alternating widths, the "
         "intensity of the second run after its other functions' run ended, a last run's "
         "colour up from dark with its intensity",
         {{0,
           {placedLevel(e[2], 8, 70, 8, 2), placedLevel(e[3], 0, 0x8000, 8, 2),
            withSineEffect(placedLevel(e[3], 8, 0x3000, 4, 2)), placedLevel(e[2], 0, 160, 8, 2),
            placedLevel(e[2], 9, 30, 0, 2), placedLevel(e[1], 0, 150, 8, 2),
            placedLevel(e[1], 2, 90, 12, 2)}},
          {34, {placedLevel(e[2], 0, 0, 4, 2), placedLevel(e[1], 0, 0, 4, 2)}},
          {52, {}}},
         0},
        {"a last run with no entry after the runs with entries, over the first case's",
         {{0,
           {placedLevel(e[0], 0, 150, 6, 3), placedLevel(e[0], 1, 60, 6, 3),
            placedLevel(e[4], 3, 20, 0, 3)}},
          {28, {}}},
         4},
    };
    playLoopingCases(cases, 200);
    EXPECT_FALSE(diverged);
}

// A timeline's loop point holds back the releases of its last cue and of its end until its
// restart renews the channels in place, and makes them where the restart does not (a channel
// shared with another playback, a fixture element the restart does not reach whole, a restart
// later than the loop point, a restart whose plan no longer holds or whose look releases keys
// itself, key releases on elements the timeline never placed). Tick by tick the engine that
// holds them has the same elements as one that makes them at once.
TEST_F(PlaybackPlacementsTest, HeldLoopReleasesGiveWhatReleasingAtOnceGives)
{
    releasesNotHeld = true;
    std::vector<Archive::ObjectId> fixtures;
    const std::vector<std::uint32_t> e = addPatched({{colourModel, 6},
                                                     {colourModel, 6},
                                                     {plainModel, 3},
                                                     {colourModel, 6},
                                                     {plainModel, 3},
                                                     {wideModel, 4},
                                                     {colourModel, 6},
                                                     {plainModel, 3}},
                                                    &fixtures);
    const auto whole = [&e](std::size_t f, const std::vector<std::uint8_t>& functions,
                            std::uint16_t value, std::uint16_t key) {
        return wholeElement(e[f], functions, value, key);
    };
    const auto addTimeline = [this](Archive::ObjectId id, const std::vector<HeldCue>& cues,
                                    std::int16_t priority) {
        addTimelineOfCues(id, cues, priority, TimelinePlayback::loopFlag);
    };

    // 1: whole fixture elements of both widths renewed in place, its end releasing one key over
    // them and over one it never placed; its second cue puts a second element of its own on one
    // channel and takes the first one's place on another. 2, higher, over two functions of 1's
    // first element and a third one from its second cue: its restart does not reach the element
    // whole, and 1's channels there are shared. 3, lower, on 1's
    // plain element: shared channels. 4 restarts after its loop point. 5 releases keys of two
    // fades at its end, and its first cue releases a key itself. 6 keeps its levels in its
    // last cue: nothing held.
    addTimeline(1,
                {{0,
                  joined({whole(0, colourFunctions, 100, 1), whole(2, plainFunctions, 80, 1),
                          whole(5, wideFunctions, 9, 1)}),
                  {}},
                 {20,
                  {placedLevel(e[0], 1, 44, 6, 2), placedLevel(e[5], 0, 0x3000, 4, 2)},
                  {{1, 0, {e[5]}}}},
                 {40, {}, {{1, 20, {e[0], e[2], e[5], e[6]}}}}},
                0);
    addTimeline(2,
                {{0, {placedLevel(e[0], 0, 220, 8, 1), placedLevel(e[0], 8, 30, 8, 1)}, {}},
                 {12, {placedLevel(e[0], 2, 90, 5, 1)}, {}},
                 {25, {}, {{1, 10, {e[0]}}}}},
                5);
    addTimeline(3, {{0, whole(2, plainFunctions, 150, 2), {}}, {33, {}, {{2, 15, {e[2]}}}}}, -3);
    addTimeline(4, {{10, whole(3, colourFunctions, 60, 1), {}}, {50, {}, {{1, 25, {e[3]}}}}}, 0);
    addTimeline(5,
                {{0, whole(7, plainFunctions, 120, 1), {{9, 5, {e[7]}}}},
                 {36, {}, {{1, 10, {e[7]}}, {3, 40, {e[7], e[4]}}}}},
                0);
    addTimeline(6,
                {{0, whole(1, colourFunctions, 70, 1), {}},
                 {30, whole(1, colourFunctions, 20, 1), {}},
                 {45, {}, {{1, 12, {e[1]}}}}},
                0);

    loadAndPlay(6, 80);
    // A level of 1's first cue edited between two rounds: its plan no longer holds.
    edit<Cuelist>(1, [](Cuelist& list) { list.cues()[0].look.lkels[1].setValue(33); });
    for (int i = 0; i < 40; ++i)
        step();
    // Released by command and started again, a fixture of another model under 1.
    commandThenStep(PlaybackCommand::ReleaseTimeline, 1, 10, 20);
    commandThenStep(PlaybackCommand::StartTimeline, 1, 40);
    edit<Fixture>(fixtures[2], [this](Fixture& fixture) { fixture.changeModel(colourModel); });
    for (int i = 0; i < 40; ++i)
        step();
    EXPECT_FALSE(diverged);
    EXPECT_GT(steps, 200);
}

// The loop points that are not the common one: the end reached while in the last cue, releases
// of no fade, an intensity taken to dark, a transparency, a timeline below that ends and stays
// finished, several loop points in one tick, a restart with a fade, a position set and a pause.
// Tick by tick the engine that holds the releases has the same elements as one that makes them
// at once.
TEST_F(PlaybackPlacementsTest, HeldLoopReleasesAtFastAndOddLoopPoints)
{
    releasesNotHeld = true;
    const std::vector<std::uint32_t> e = addPatched({{colourModel, 6},
                                                     {colourModel, 6},
                                                     {plainModel, 3},
                                                     {wideModel, 4},
                                                     {colourModel, 6},
                                                     {plainModel, 3}});
    const auto whole = [&e](std::size_t f, const std::vector<std::uint8_t>& functions,
                            std::uint16_t value, std::uint16_t key, std::int32_t delay = 0) {
        return wholeElement(e[f], functions, value, key, delay);
    };
    const auto addTimeline = [this](Archive::ObjectId id, const std::vector<HeldCue>& cues,
                                    std::int16_t priority, std::uint32_t flags) {
        addTimelineOfCues(id, cues, priority, flags);
    };
    const std::uint32_t loop = TimelinePlayback::loopFlag;
    // 1: one cue, its end reached while in its last cue.
    addTimeline(1, {{10, whole(0, colourFunctions, 100, 1), {}}}, 0, loop);
    // 2: intensity to dark in its second cue, a transparency, releases of fade 0 at its end.
    Lkel dark = placedLevel(e[1], 0, 0, 0, 1);
    addTimeline(2,
                {{0, whole(1, colourFunctions, 90, 1, 4), {}},
                 {15, {dark, asKind(placedLevel(e[1], 8, 200, 10, 3), LKEL_TRANSPARENCY)}, {}},
                 {33, {}, {{1, 0, {e[1], e[2]}}, {3, 0, {e[1]}}}, 0}},
                0, loop);
    // 3: below 2 on the same element, not looping, its last cue empty and of no fade.
    addTimeline(3, {{0, whole(1, colourFunctions, 40, 5), {}}, {20, {}, {}, 0}}, -4, 0);
    // 4: 16-bit and plain elements, its intensity dark at the start; later five times as fast.
    Lkel wideDark = placedLevel(e[3], 0, 0, 5, 1);
    addTimeline(4,
                {{0,
                  joined({{wideDark, withSineEffect(placedLevel(e[3], 8, 0x1234, 5, 1))},
                          whole(5, plainFunctions, 50, 1)}),
                  {}},
                 {7, {placedLevel(e[3], 0, 0x8000, 3, 1)}, {}},
                 {12, {}, {{1, 6, {e[3], e[5]}}}}},
                0, loop);
    // 5: a second key on its own channels, and a channel of 1 below it; paused and resumed.
    addTimeline(
        5,
        {{0, joined({whole(4, colourFunctions, 30, 1), {placedLevel(e[0], 1, 10, 0, 7)}}), {}},
         {9, {placedLevel(e[4], 1, 60, 0, 2), placedLevel(e[4], 2, 61, 0, 2)}, {}},
         {21, {}, {{2, 8, {e[4]}}, {1, 0, {e[4], e[0]}}}}},
        -1, loop);

    loadAndPlay(5, 60);
    commandThenStep(PlaybackCommand::SetTimelineRate, 4, 30, 0x50000);
    commandThenStep(PlaybackCommand::StartTimeline, 2, 30, 20);
    commandThenStep(PlaybackCommand::SetTimelinePosition, 2, 10, 30);
    step([](PlaybackEngine& engine) { run(engine, PlaybackCommand::StartTimeline, 3); });
    commandThenStep(PlaybackCommand::PauseTimeline, 5, 10);
    commandThenStep(PlaybackCommand::ResumeTimeline, 5, 60);
    EXPECT_FALSE(diverged);
}

namespace {

// Random projects: fixtures of three models (with a DALI one at times), three to five timelines of
// whole and partial fixture elements, keys, fades (of none too), delays, effects, paths and
// transparencies, last cues that only release, timelines that keep their end or do not loop, and
// a static scene; commands and edits at random while they play (starts with a fade, releases,
// rates that pass several loop points in one tick, positions, pauses, the scene, an override,
// model changes, cue edits). One seed a case.
class HeldReleasesOverRandomProjects : public PlaybackPlacementsTest,
                                       public ::testing::WithParamInterface<unsigned>
{
};

} // namespace

TEST_P(HeldReleasesOverRandomProjects, GiveWhatReleasingAtOnceGives)
{
    releasesNotHeld = true;
    const unsigned seed = GetParam();
    std::mt19937 rng(seed);
    const auto pick = [&rng](int n) { return int(rng() % unsigned(n)); };
    const int fixtureCount = 4 + pick(4);
    std::vector<Archive::ObjectId> fixtures(static_cast<std::size_t>(fixtureCount));
    std::vector<std::uint32_t> e;
    std::vector<int> kinds;
    const Archive::ObjectId controller = addController();
    std::vector<PatchRecord> patch;
    std::uint16_t at = 0;
    for (int f = 0; f < fixtureCount; ++f) {
        const int kind = pick(3);
        kinds.push_back(kind);
        const Archive::ObjectId model = kind == 0   ? colourModel
                                        : kind == 1 ? plainModel
                                                    : wideModel;
        e.push_back(
            addFixture(model, std::uint32_t(f + 1), Fixture::notDali, &fixtures[std::size_t(f)])
                .at(0));
        const std::uint16_t n = kind == 0 ? 6 : kind == 1 ? 3 : 4;
        patch.emplace_back(e.back(), 0, at, n);
        at = std::uint16_t(at + 8);
    }
    addUniverse(controller, OutputDriverType::ArtNet, 1, patch);
    if (pick(2) == 0) {
        const std::uint32_t dali = addFixture(plainModel, 40, 1).at(0);
        addUniverse(controller, OutputDriverType::Dali, 2, {PatchRecord(dali, 0, 3, 1)});
        e.push_back(dali);
        kinds.push_back(1);
        fixtures.push_back(Archive::INVALID_OBJECT);
    }
    const int allCount = int(e.size());
    const std::vector<std::vector<std::uint8_t>> functionsOf = {colourFunctions, plainFunctions,
                                                                wideFunctions};
    const auto randomLook = [&](bool allowTransparent, bool forceWhole) {
        std::vector<Lkel> made;
        std::vector<int> order(static_cast<std::size_t>(allCount));
        for (int i = 0; i < allCount; ++i)
            order[std::size_t(i)] = i;
        std::shuffle(order.begin(), order.end(), rng);
        const int used = forceWhole ? 1 + pick(3) : 1 + pick(allCount);
        for (int k = 0; k < used; ++k) {
            const int f = order[std::size_t(k)];
            const auto& functions = functionsOf[std::size_t(kinds[std::size_t(f)])];
            const bool whole = forceWhole || pick(3) != 0;
            const std::uint16_t key = std::uint16_t(1 + pick(3));
            for (std::uint8_t function : functions) {
                if (!whole && pick(2) == 0)
                    continue;
                const bool wide = kinds[std::size_t(f)] == 2;
                std::uint16_t value = std::uint16_t(pick(4) == 0 ? 0 : pick(wide ? 0xFFFF : 256));
                static const int fades[] = {0, 3, 10, 25};
                Lkel level =
                    placedLevel(e[std::size_t(f)], function, value, fades[pick(4)],
                                !forceWhole && pick(4) == 0 ? std::uint16_t(1 + pick(3)) : key);
                if (pick(5) == 0)
                    level.setDelayTime(5 * (1 + pick(2)));
                if (pick(3) == 0)
                    level = withSineEffect(level);
                if (pick(6) == 0)
                    level.setXfadePath(std::uint8_t(pick(12)));
                if (allowTransparent && pick(8) == 0)
                    level = asKind(level, LKEL_TRANSPARENCY);
                made.push_back(level);
            }
        }
        return made;
    };
    const int timelineCount = 3 + pick(3);
    for (int t = 1; t <= timelineCount; ++t) {
        auto list = Archive::ObjectPtr<Cuelist>::create();
        const int cueCount = 2 + pick(3);
        std::int32_t time = pick(3) == 0 ? pick(8) : 0;
        for (int c = 0; c < cueCount; ++c) {
            Cue cue(time);
            const bool last = c == cueCount - 1;
            if (!last || pick(4) == 0)
                cue.look.lkels = randomLook(c > 0, c == 0 && pick(5) != 0);
            static const int lookFades[] = {0, 10, 30};
            cue.look.setFadeTime(std::uint16_t(lookFades[pick(3)]));
            if (last || pick(4) == 0) {
                const int releases = pick(4);
                for (int r = 0; r < releases; ++r) {
                    bitvector bits(256);
                    for (int f = 0; f < allCount; ++f)
                        if (pick(2) == 0)
                            bits.set(e[std::size_t(f)] - e[0] / 64 * 64);
                    static const int rf[] = {0, 5, 20};
                    cue.look.addReleaseRun(std::uint32_t(1 + pick(3)), rf[pick(3)],
                                           std::int32_t(e[0] / 64 * 64), bits);
                }
            }
            list->cues().push_back(cue);
            time += 3 + pick(20);
        }
        addCommitted(list, Archive::ObjectId(t));
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setUserObjectId(UserObjectId(std::uint32_t(t + 1), QStringLiteral("Timeline")));
        std::uint32_t flags = pick(6) == 0 ? 0 : TimelinePlayback::loopFlag;
        if (pick(8) == 0)
            flags |= TimelinePlayback::keepAtEndFlag;
        timeline->options().flags = flags;
        timeline->options().value1 = std::int16_t(pick(5) - 2);
        addCommitted(timeline, Archive::ObjectId(t));
    }
    auto scene = Archive::ObjectPtr<StaticScene>::create();
    scene->setUserObjectId(UserObjectId(1, QStringLiteral("Scene")));
    scene->look().lkels = randomLook(false, false);
    scene->look().setFadeTime(20);
    const Archive::ObjectId sceneId = addCommitted(scene);
    load();
    step([timelineCount](PlaybackEngine& engine) {
        for (int t = 1; t <= timelineCount; ++t)
            run(engine, PlaybackCommand::StartTimeline, std::uint32_t(t));
    });
    for (int i = 0; i < 300 && !diverged; ++i) {
        if (pick(12) != 0) {
            step();
            continue;
        }
        if (pick(4) == 0) {
            const int which = pick(5);
            if (which == 0) {
                step([sceneId](PlaybackEngine& engine) {
                    run(engine, PlaybackCommand::StartStaticScene, std::uint32_t(sceneId));
                });
            } else if (which == 1) {
                const std::int32_t fade = pick(40);
                step([sceneId, fade](PlaybackEngine& engine) {
                    run(engine, PlaybackCommand::ReleaseStaticScene, std::uint32_t(sceneId), fade);
                });
            } else if (which == 2) {
                const std::size_t f = std::size_t(pick(fixtureCount));
                const Archive::ObjectId model = pick(2) ? colourModel : plainModel;
                kinds[f] = model == colourModel ? 0 : 1;
                edit<Fixture>(fixtures[f],
                              [model](Fixture& fixture) { fixture.changeModel(model); });
                step();
            } else if (which == 3) {
                const std::uint32_t t = std::uint32_t(1 + pick(timelineCount));
                const std::uint16_t v = std::uint16_t(pick(256));
                edit<Cuelist>(t, [v](Cuelist& list) {
                    if (!list.cues().empty() && !list.cues()[0].look.lkels.empty())
                        list.cues()[0].look.lkels[0].setValue(v);
                });
                step();
            } else {
                const std::size_t f = std::size_t(pick(fixtureCount));
                const std::int32_t fade = pick(30);
                const Archive::ObjectId fixtureId = fixtures[f];
                step([fixtureId, fade](PlaybackEngine& engine) {
                    UserApi::OverrideData values;
                    values.intensity = 0x8000;
                    values.red = 0x4000;
                    values.fade = fade;
                    PlaybackCommand override(PlaybackCommand::SetFixtureOverride);
                    override.operand =
                        std::make_unique<FixtureOverrideRecord>(std::int32_t(fixtureId), values);
                    engine.processCommand(override);
                });
            }
            continue;
        }
        const std::uint32_t t = std::uint32_t(1 + pick(timelineCount));
        const int what = pick(7);
        const std::int32_t arg = what == 0   ? (pick(2) ? 0x7fffffff : pick(30))
                                 : what == 1 ? pick(40)
                                 : what == 2 ? std::int32_t(0x8000 + pick(0x40000))
                                 : what == 3 ? pick(60)
                                             : 0;
        // The first four take the argument; pause, resume and the plain start take none.
        static constexpr std::uint32_t codes[] = {
            PlaybackCommand::StartTimeline,   PlaybackCommand::ReleaseTimeline,
            PlaybackCommand::SetTimelineRate, PlaybackCommand::SetTimelinePosition,
            PlaybackCommand::PauseTimeline,   PlaybackCommand::ResumeTimeline,
            PlaybackCommand::StartTimeline};
        const std::int32_t value = what <= 3 ? arg : 0x7fffffff;
        step([t, what, value](PlaybackEngine& engine) { run(engine, codes[what], t, value); });
    }
    EXPECT_FALSE(diverged) << "seed " << seed;
}

INSTANTIATE_TEST_SUITE_P(Seeds, HeldReleasesOverRandomProjects, ::testing::Range(1u, 41u));
