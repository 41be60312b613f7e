// The playback engine's hot paths: posting commands into the queue of a running engine,
// executing commands that walk every playback slot (the engine drains its queue with them), the
// per-tick refresh of one channel with its play element, and the refresh of one play fixture
// element among 2,000; whole ticks of the project at every capacity limit (and at a quarter and
// a half of it), sent through the real output drivers, with its 500 timelines looping together
// or in turn, also with its 30 spaces playing scenes, 800 tags being re-evaluated and a day of
// 1,000 events, beside a plain loop computing as many faded sine values; the element skew of one
// pixel; the fader step with every group and space master fading; one tag activation with its
// re-evaluation of every space; one minute's step of the schedule clock over a day of 1,000
// scheduled events; a tick of 30 spaces playing scenes.
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/controller_outputs.h"
#include "components/lx_engine/playback/dali_play_fix_element.h"
#include "components/lx_engine/playback/element_skew.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/group_fader_change_event.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/schedule_engine.h"
#include "components/lx_engine/playback/space_engine.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"

#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/tag_engine.h"
#include "components/lx_engine/playback/timeline_playback.h"
#include "model/controller.h"
#include "model/custom_tag_set.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/parameter.h"
#include "model/patch_point_data.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/fx_table.h"
#include "model/programming/lkel.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "model/rotary_dial_tag_set.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/universe.h"

#include "output/dmx_output_event.h"
#include "output/live_output_frame.h"
#include "output/output_drivers.h"
#include "output/output_live.h"

#include "scheduling/scheduling_event.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "support/main_loop_pass.h"
#include "tests/playback/engine_arrays.h"
#include "tests/playback/engine_doubles.h"
#include "tests/playback/tag_test_project.h"
#include "tests/support/fixed_sun_times.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// A timeline that starts without cues: the command path without a cue walk.
class BenchTimeline : public TimelinePlayback
{
public:
    using TimelinePlayback::TimelinePlayback;
    void start(std::int64_t time, std::int32_t) override
    {
        startTime = heldTime = time;
        active = hasStarted = cueRunning = true;
    }
};

// Posting from another thread while the engine thread drains every 60 ms.
void BM_PostCommand(benchmark::State& state)
{
    PlaybackEngine engine;
    engine.start();
    for (auto _ : state) {
        PlaybackCommand command(PlaybackCommand::SyncEngine);
        command.operand = std::make_unique<ValueBlockOperand>(std::vector<std::int32_t>(7, 0));
        engine.postCommand(command, false);
    }
    engine.stop();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PostCommand);

// Commands as the drain executes them, over 500 timelines: start, pause, resume, release all.
void BM_ProcessCommands(benchmark::State& state)
{
    PlaybackEngine engine;
    for (int id = 0; id < 500; ++id)
        engine.timelines().set(id, std::make_unique<BenchTimeline>(engine, id));
    engine.tick(100);
    std::int64_t processed = 0;
    for (auto _ : state) {
        for (std::uint32_t code : {0u, 3u, 4u, 5u}) {
            for (std::uint32_t index = 0; index < 500; index += 7) {
                PlaybackCommand command(code);
                command.index = index;
                command.value = code == 5 ? 0x10000 : 0x7fffffff;
                engine.processCommand(command);
                ++processed;
            }
        }
        PlaybackCommand releaseAll(PlaybackCommand::ReleaseAll);
        releaseAll.index = 0x101;
        engine.processCommand(releaseAll);
        ++processed;
    }
    state.SetItemsProcessed(processed);
}
BENCHMARK(BM_ProcessCommands);

// The fader step of one tick with every group slot fading and all 30 space masters fading,
// including delivery of the two change events to the application object.
void BM_StepFadingFaders(benchmark::State& state)
{
    static const Archive::ArrayDefinition definitions[] = {
        {5, 0xBFFFFFFFu, QStringLiteral("group"), 3000}, {-1, 0, QString(), 0}};
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("fader bench");
    const int dbId = Archive::Database::create(settings, definitions, -1);
    Archive::Database::setDefaultId(dbId);
    {
        PlaybackEngine engine;
        const std::uint32_t groups = Archive::arrayIdLimit(getArrayIdForType<Group>());
        // Fades far longer than the run, so that every fader fades on every tick.
        for (std::uint32_t id = 1; id < groups; ++id)
            engine.setGroupFader(GroupFaderKeys::forGroup(id), 0, 0, 0x7fffffff, 0);
        for (std::uint8_t space = 0; space < 30; ++space)
            engine.setGroupFader(GroupFaderKeys::forSpace(space), 0, 0, 0x7fffffff, 0);
        std::int64_t now = 0;
        for (auto _ : state) {
            engine.stepGroupFaders(now += 6);
            // The fader notices reach the application object.
            BenchMainLoop::deliverPostedEvents();
        }
        state.counters["faders"] = double(engine.groupFaderTable().size());
        state.SetItemsProcessed(state.iterations() * std::int64_t(engine.groupFaderTable().size()));
    }
    Archive::Database::destroy(dbId);
    Archive::Database::setDefaultId(-1);
}
BENCHMARK(BM_StepFadingFaders);

// The engine's default crossfade paths and FX tables.
void installCurves(PlaybackEngine& engine)
{
    for (int id = 0; id < CrossfadePath::defaultCount; ++id)
        engine.setCrossfadePath(
            id, Archive::ConstObjectPtr<CrossfadePath>(
                    std::make_shared<CrossfadePath>(CrossfadePath::defaultPath(id))));
    for (int id = 0; id < FxTable::defaultCount; ++id)
        engine.setFxTable(id, Archive::ConstObjectPtr<FxTable>(
                                  std::make_shared<FxTable>(FxTable::defaultTable(id))));
}

// One channel of the width T holding an element of class E (over a plain level for a
// transparent one), refreshed tick after tick while its fade and effect run.
template <class E, class T> void refreshElement(benchmark::State& state, bool withFx)
{
    PlaybackEngine engine;
    installCurves(engine);
    PlaybackBase playback(engine, 1);
    PlayFixElement fixture(engine, {});
    Parameter record;
    record.type = sizeof(T) == 2 ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
    record.ranges.emplace_back(0, sizeof(T) == 2 ? 0xFFFF : 0xFF);
    PlayParam param(1, fixture, record, 0, false);

    AddLookData data;
    data.elementFade = 400;
    constexpr bool transparent = !std::is_same<E, LtpPlayEl<T>>::value;
    if (transparent) {
        Lkel below;
        below.setValue(0x4000);
        auto level = std::make_unique<LtpPlayEl<T>>(playback, 1, &playback.fxTimer);
        level->initialise(below, param, data);
        param.addElement(std::move(level), false);
    }
    Lkel look;
    look.setType(transparent ? LKEL_TRANSPARENCY : LKEL_LEVEL);
    look.setValue(0xC000);
    look.setXfadePath(4);
    if (withFx) {
        look.setFxMode(4); // sine
        look.setFxSize(64);
        look.setFxTiming(100, 0, 0);
    }
    auto element = std::make_unique<E>(playback, 2, &playback.fxTimer);
    element->initialise(look, param, data);
    param.addElement(std::move(element), false);

    std::int32_t now = 0;
    for (auto _ : state) {
        // Within the fade for 400 ticks, then at the level; the effect runs throughout.
        now = now < 800 ? now + 1 : 0;
        playback.position = now;
        playback.fxTimer.elapsed = now;
        param.refresh(fixture);
        benchmark::DoNotOptimize(param.output);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_PlayElementRefreshLtp8(benchmark::State& state)
{
    refreshElement<LtpPlayEl<std::uint8_t>, std::uint8_t>(state, false);
}
BENCHMARK(BM_PlayElementRefreshLtp8);

void BM_PlayElementRefreshLtp16(benchmark::State& state)
{
    refreshElement<LtpPlayEl<std::uint16_t>, std::uint16_t>(state, false);
}
BENCHMARK(BM_PlayElementRefreshLtp16);

void BM_PlayElementRefreshLtp8Fx(benchmark::State& state)
{
    refreshElement<LtpPlayEl<std::uint8_t>, std::uint8_t>(state, true);
}
BENCHMARK(BM_PlayElementRefreshLtp8Fx);

void BM_PlayElementRefreshTransparent(benchmark::State& state)
{
    refreshElement<TransparencyLtpPlayEl<std::uint8_t>, std::uint8_t>(state, true);
}
BENCHMARK(BM_PlayElementRefreshTransparent);

// The functions of every bench fixture element.
constexpr std::uint32_t benchFunctions[] = {0u, 1u, 2u, 3u, 6u};

// 250 fixtures of eight elements with a virtual-RGB intensity, colour and white channels, added
// in the open edit of the database; answers the element ids in fixture order.
std::vector<Archive::ObjectId> addBenchFixtures(int dbId)
{
    Parameter channel;
    channel.type = Parameter::Ltp8Bit;
    channel.ranges.emplace_back(0, 0xFF);
    std::vector<FixtureModelElement> cells(8);
    for (std::uint16_t i = 0; i < cells.size(); ++i) {
        cells[i].index = i;
        cells[i].flags = PlayFixElement::VirtualRgb | PlayFixElement::HasWhite;
        std::uint16_t offset = 0;
        for (std::uint32_t function : benchFunctions) {
            channel.patchOffset = offset++;
            cells[i].parameters[function] = channel;
        }
    }
    FixtureModel model;
    model.setElements(cells);
    Archive::ObjectId modelId = Archive::INVALID_OBJECT;
    Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), dbId);
    std::vector<Archive::ObjectId> elementIds;
    for (int f = 0; f < 250; ++f) {
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
        fixture->setModel(modelId);
        for (std::uint32_t id : fixture->elementIds())
            elementIds.push_back(id);
    }
    return elementIds;
}

// The bench fixtures alone.
class FixtureBenchProject
{
public:
    FixtureBenchProject()
    {
        static const Archive::ArrayDefinition definitions[] = {
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 2000},
            {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 20000},
            {34, 0xBFFFFFFFu, QStringLiteral("fixture_model"), 100},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("play fixture bench");
        m_dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        elementIds = addBenchFixtures(m_dbId);
        transaction.commit();
    }
    ~FixtureBenchProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    std::vector<Archive::ObjectId> elementIds;

private:
    int m_dbId = -1;
};

// --- the architecture of a bench project: spaces, tags, their scenes and the schedule ---

constexpr std::uint32_t benchSpaces = 30;
constexpr int benchTagSets = 40;
constexpr int benchTagsPerSet = 20;
constexpr int benchScenes = 500;

// 30 Dependent spaces in a binary tree (space n under (n - 1) / 2), numbered from 1, added in
// the open edit of the database.
void addBenchSpaceTree(int dbId)
{
    for (std::uint32_t s = 0; s < benchSpaces; ++s) {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setUserId(UserObjectId(s + 1, QStringLiteral("Space")));
        space->setLocation(
            SpaceLocation(s == 0 ? Archive::INVALID_OBJECT : (s - 1) / 2, QPointF()));
        space->setType(SpaceType::Dependent);
        Archive::ObjectId spaceId = s;
        Archive::addObject(getArrayIdForType<Space>(), spaceId, space, dbId);
    }
}

// Draws the fixtures of the open edit in the 30 spaces in turn; answers each space's elements.
std::array<std::vector<std::uint32_t>, benchSpaces> placeBenchFixtures(int dbId)
{
    std::array<std::vector<std::uint32_t>, benchSpaces> elementsOf;
    std::uint32_t next = 0;
    for (auto it = Archive::ObjectIterator<Fixture>::withPendingEdits(dbId); it.next();
         next = (next + 1) % benchSpaces) {
        auto instance = Archive::ObjectPtr<FixtureInstance>::create();
        instance->setFixtureId(it.id());
        instance->setLocation(SpaceLocation(next, QPointF()));
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<FixtureInstance>(), instanceId, instance, dbId);
        for (const std::uint32_t element : it.get()->elementIds())
            elementsOf[next].push_back(element);
    }
    return elementsOf;
}

// 40 tag sets of 20 tags (tag ids from set x 20), sets 5 and 6 rotary dials, with their tags.
void addBenchTagSets(int dbId)
{
    for (int g = 0; g < benchTagSets; ++g) {
        std::vector<std::uint32_t> ids;
        for (int t = 0; t < benchTagsPerSet; ++t)
            ids.push_back(std::uint32_t(g * benchTagsPerSet + t));
        if (g == 5 || g == 6)
            TagProject::addTagSet<RotaryDialTagSet>(dbId, Archive::ObjectId(g), ids);
        else
            TagProject::addTagSet<CustomTagSet>(dbId, Archive::ObjectId(g), ids);
    }
}

// The tags of scene q: one of set 0 (so every space uses that set), one of a second set and
// two of a third.
std::vector<std::uint32_t> benchSceneTags(int q)
{
    const auto tag = [](int set, int index) {
        return std::uint32_t(set * benchTagsPerSet + index % benchTagsPerSet);
    };
    const int second = 1 + q % (benchTagSets - 1);
    const int third = 1 + (q + 13) % (benchTagSets - 1);
    return {tag(0, q), tag(second, q / 3 % 2), tag(third, q % 3), tag(third, q % 3 + 1)};
}

// A Static scene of the space, numbered id + 1 and carrying the tags, whose static scene fades
// the intensity of the elements to the level in 3 s.
void addBenchScene(int dbId, Archive::ObjectId sceneId, std::uint32_t space,
                   const std::vector<std::uint32_t>& elements, std::uint16_t level,
                   const std::vector<std::uint32_t>& tags)
{
    auto content = Archive::ObjectPtr<StaticScene>::create();
    for (const std::uint32_t element : elements) {
        Lkel intensity;
        intensity.setElementId(std::uint16_t(element));
        intensity.setParamIndex(0);
        intensity.setValue(level);
        intensity.setFadeTime(300);
        content->look().lkels.push_back(intensity);
    }
    content->look().setFadeTime(300);
    Archive::ObjectId contentId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<StaticScene>(), contentId, content, dbId);
    auto scene = Archive::ObjectPtr<Scene>::create();
    scene->setUserObjectId(UserObjectId(sceneId + 1, QStringLiteral("Scene")));
    scene->setLocation(SpaceLocation(space, QPointF()));
    scene->setType(Scene::Static);
    scene->setContent(contentId);
    for (const std::uint32_t tag : tags)
        scene->setTag(tag, true);
    Archive::addObject(getArrayIdForType<Scene>(), sceneId, scene, dbId);
}

// The day of the bench schedules.
QDate benchScheduleDay()
{
    return QDate(2031, 6, 2);
}

// A day of 1,000 scheduled events, of tags (all 800 in turn) and scenes (all 500 in turn)
// alternately, one starting every 86 s and lasting 30 to 120 minutes.
void addBenchScheduleEvents(int dbId, const QDate& day)
{
    for (std::uint32_t i = 0; i < 1000; ++i) {
        auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
        const bool tag = i % 2 == 0;
        event->setTargetType(tag ? Tovik::SchedulingEvent::tagTarget
                                 : Tovik::SchedulingEvent::sceneTarget);
        event->setTargetId(tag ? (i / 2) % 800 : (i / 2) % 500);
        Scheduling::Extent extent;
        extent.setStartDate(day);
        extent.setStartTime(QTime(0, 0).addSecs(int(i) * 86 % 86400));
        extent.setDuration(1800 + (i % 4) * 1800);
        event->setExtent(extent);
        Archive::ObjectId id = i;
        Archive::addObject(52, id, event, dbId);
    }
}

// One element's refresh, the elements taken in turn; every channel holds a fading level.
void BM_PlayFixElementRefresh(benchmark::State& state)
{
    FixtureBenchProject project;
    PlaybackEngine engine;
    installCurves(engine);
    PlaybackBase playback(engine, 1);
    AddLookData data;
    data.elementFade = 1000000;
    std::vector<std::unique_ptr<PlayFixElement>> elements;
    for (const Archive::ObjectId id : project.elementIds) {
        auto element = std::make_unique<PlayFixElement>(
            engine, Archive::ConstObjectPtr<FixtureElement>::find(id));
        element->setup();
        for (auto& [function, param] : element->params) {
            Lkel look;
            look.setParamIndex(std::uint8_t(function));
            look.setValue(std::uint16_t(40 * function + 30));
            look.setXfadePath(1);
            auto level = std::make_unique<LtpPlayEl<std::uint8_t>>(playback, 1, &playback.fxTimer);
            level->initialise(look, static_cast<PlayParam&>(*param), data);
            param->addElement(std::move(level), false);
        }
        elements.push_back(std::move(element));
    }
    std::size_t next = 0;
    playback.position = 1000;
    for (auto _ : state) {
        elements[next]->refresh();
        benchmark::DoNotOptimize(elements[next]->intensityParam->output);
        if (++next == elements.size()) {
            next = 0;
            ++playback.position;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayFixElementRefresh);

// --- the whole tick at the engine's capacity ---

// The functions of the capacity project's fixture elements: 21 plain channels (no derived
// colours), of which the elements of 20 channels use the first 20.
constexpr std::uint32_t capacityFunctions[] = {0u,  1u,  2u,  3u,  4u,  7u,  8u,
                                               9u,  10u, 12u, 14u, 16u, 17u, 18u,
                                               20u, 21u, 22u, 28u, 29u, 30u, 31u};
constexpr int elementsPerUniverse = 25;
// 12 elements of 21 channels and 13 of 20 fill the 512 channels of a universe.
constexpr int wideElementsPerUniverse = 12;

int capacityChannelCount(int cell)
{
    return cell < wideElementsPerUniverse ? 21 : 20;
}

// The project at a share of every capacity limit (quarters: 1, 2 or 4 quarters of it): 10 x
// quarters controllers with two Art-Net universes each, every one of the 512 channels of a
// universe patched to one of the 25 elements of the universe's fixture (500 x quarters fixture
// elements), and 125 x quarters timelines that loop every 10 s, each on four elements whose every
// channel fades to a level with a sine effect. With the architecture, also
// the fixtures drawn in the 30 bench spaces, the 40 bench tag sets, 500 tagged scenes of the
// spaces on the intensity of their elements (one of each space fits any tags) and the bench day
// of 1,000 scheduled events.
class CapacityBenchProject
{
public:
    static constexpr int universesPerController = 2;
    static constexpr int elementsPerTimeline = 4;
    static constexpr std::int32_t loopLength = 1000;

    CapacityBenchProject(int quarters, bool architecture)
        : controllers(10 * quarters), timelines(125 * quarters)
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("capacity bench");
        m_dbId = Archive::Database::create(settings, engineArrayDefinitions(), -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        addOutputs();
        addTimelines();
        if (architecture)
            addArchitecture();
        transaction.commit();
    }
    ~CapacityBenchProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    const int controllers;
    const int timelines;
    // The fixture elements by universe number, each with its first channel.
    struct PatchedElement
    {
        std::uint32_t universe;
        std::uint32_t elementId;
        std::uint16_t firstChannel;
        int cell;
    };
    std::vector<PatchedElement> patched;

private:
    Archive::ObjectId addModel()
    {
        std::vector<FixtureModelElement> cells(elementsPerUniverse);
        for (int i = 0; i < elementsPerUniverse; ++i) {
            FixtureModelElement& cell = cells[std::size_t(i)];
            cell.index = std::uint16_t(i);
            const int count = capacityChannelCount(i);
            cell.patchPoints.push_back(PatchPointData(0, std::uint16_t(count)));
            for (int c = 0; c < count; ++c) {
                Parameter channel;
                channel.type = Parameter::Ltp8Bit;
                channel.ranges.emplace_back(0, 0xFF);
                channel.patchOffset = std::uint16_t(c);
                cell.parameters[capacityFunctions[c]] = channel;
            }
        }
        FixtureModel model;
        model.setElements(cells);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), m_dbId);
        return modelId;
    }

    // One fixture per universe: its 25 elements fill the universe's channels.
    void addOutputs()
    {
        const Archive::ObjectId modelId = addModel();
        for (int c = 0; c < controllers; ++c) {
            Archive::ObjectId controllerId = Archive::ObjectId(c);
            Archive::addObject(19, controllerId, Archive::ObjectPtr<Controller>::create(), m_dbId);
            for (int u = 0; u < universesPerController; ++u) {
                const auto number = std::uint32_t(c * universesPerController + u);
                Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
                Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), m_dbId);
                auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
                fixture->setModel(modelId);
                auto universe = Archive::ObjectPtr<Universe>::create(
                    std::uint32_t(c), UniverseAddress(OutputDriverType::ArtNet, number));
                std::uint16_t channel = 0;
                int cell = 0;
                for (const std::uint32_t id : fixture->elementIds()) {
                    const auto count = std::uint16_t(capacityChannelCount(cell));
                    universe->addPatchRecord(PatchRecord(id, 0, channel, count));
                    patched.push_back({number, id, channel, cell});
                    channel = std::uint16_t(channel + count);
                    ++cell;
                }
                Archive::ObjectId universeId = Archive::INVALID_OBJECT;
                Archive::addObject(30, universeId, universe, m_dbId);
            }
        }
    }

    // Each timeline as the timeline compilation makes it of one element over four fixture
    // elements: a cue at 0 where the element starts, a level with a sine effect on each of
    // their channels, and a cue at the end that releases the element.
    void addTimelines()
    {
        constexpr std::uint32_t elementKey = 1;
        for (int t = 0; t < timelines; ++t) {
            auto list = Archive::ObjectPtr<Cuelist>::create();
            Cue start(0);
            bitvector released(2 * 64);
            std::int32_t offset = -1;
            for (int e = 0; e < elementsPerTimeline; ++e) {
                const PatchedElement& element = patched[std::size_t(t * elementsPerTimeline + e)];
                if (offset < 0)
                    offset = std::int32_t(element.elementId / 64 * 64);
                released.set(element.elementId - std::uint32_t(offset));
                for (int c = 0; c < capacityChannelCount(element.cell); ++c) {
                    Lkel level;
                    level.setElementId(std::uint16_t(element.elementId));
                    level.setParamIndex(std::uint8_t(capacityFunctions[c]));
                    level.setSourceNumber(elementKey);
                    level.setValue(0xC000);
                    level.setFadeTime(300);
                    level.setXfadePath(1);
                    level.setFxMode(4); // sine
                    level.setFxSize(64);
                    level.setFxTiming(100, 0, 0);
                    start.look.lkels.push_back(level);
                }
            }
            start.look.setFadeTime(300);
            list->cues().push_back(start);
            Cue end(loopLength);
            end.look.addReleaseRun(elementKey, 300, offset, released);
            list->cues().push_back(end);
            Archive::ObjectId listId = Archive::ObjectId(t);
            Archive::addObject(15, listId, list, m_dbId);
            auto timeline = Archive::ObjectPtr<Timeline>::create();
            timeline->options().flags = TimelinePlayback::loopFlag;
            timeline->setLength(loopLength * 10);
            Archive::ObjectId timelineId = Archive::ObjectId(t);
            Archive::addObject(14, timelineId, timeline, m_dbId);
        }
    }

    void addArchitecture()
    {
        const auto elementsOf = placeBenchFixtures(m_dbId);
        addBenchSpaceTree(m_dbId);
        addBenchTagSets(m_dbId);
        // Scene s of space s carries every tag of set 0 and of the two rotary dials, so it
        // fits whatever tags are active and every space always plays a scene.
        std::vector<std::uint32_t> fitsAlways;
        for (const int set : {0, 5, 6}) {
            for (int t = 0; t < benchTagsPerSet; ++t)
                fitsAlways.push_back(std::uint32_t(set * benchTagsPerSet + t));
        }
        for (int q = 0; q < benchScenes; ++q) {
            const std::uint32_t space = std::uint32_t(q) % benchSpaces;
            addBenchScene(m_dbId, Archive::ObjectId(q), space, elementsOf[space],
                          q % 2 == 0 ? 0xC000 : 0x4000,
                          q < int(benchSpaces) ? fitsAlways : benchSceneTags(q));
        }
        addBenchScheduleEvents(m_dbId, benchScheduleDay());
    }

    int m_dbId = -1;
};

// The schedule clock as a command of the flat interface (Julian day, milliseconds).
void setBenchScheduleClock(PlaybackEngine& engine, int minute)
{
    PlaybackCommand clock(PlaybackCommand::SetScheduleDateTime);
    clock.setHalves(std::int32_t(benchScheduleDay().toJulianDay()), minute * 60000);
    engine.processCommand(clock);
}

// The live-output receiver: keeps the last frame of every Art-Net universe it is sent.
class FrameKeepingReceiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DmxOutputEvent::type())
            return QObject::event(event);
        const LiveOutputFrame& frame = static_cast<OutputLive::DmxOutputEvent*>(event)->frame();
        const auto& bytes = frame.bytes();
        const std::uint32_t universe = std::uint32_t(bytes[66]) << 8 | bytes[67];
        frames[universe] = bytes;
        ++received;
        return true;
    }

    std::map<std::uint32_t, std::array<std::uint8_t, LiveOutputFrame::frameSize>> frames;
    std::int64_t received = 0;
};

// The channel bytes the engine has computed for every patched channel, by universe.
std::map<std::uint32_t, std::array<std::uint8_t, 512>>
engineChannelBytes(PlaybackEngine& engine, const CapacityBenchProject& project)
{
    std::map<std::uint32_t, std::array<std::uint8_t, 512>> bytes;
    for (const auto& element : project.patched) {
        const PlayFixElement* playElement = engine.playFixElement(element.elementId);
        auto& row = bytes[element.universe];
        for (int c = 0; playElement != nullptr && c < capacityChannelCount(element.cell); ++c) {
            const PlayParamBase* param = playElement->param(capacityFunctions[c]);
            row[std::size_t(element.firstChannel + c)] =
                param != nullptr ? std::uint8_t(param->output) : 0;
        }
    }
    return bytes;
}

// How many loop points the timelines passed in one tick: a timeline whose cue position went
// back has looped.
class LoopCounter
{
public:
    explicit LoopCounter(PlaybackEngine& engine) : m_engine(engine) { sample(); }
    int sample()
    {
        int looped = 0;
        std::size_t i = 0;
        m_engine.timelines().forEach([&](TimelinePlayback& timeline) {
            if (i == m_positions.size())
                m_positions.push_back(timeline.cuePosition);
            else if (timeline.cuePosition < m_positions[i])
                ++looped;
            m_positions[i++] = timeline.cuePosition;
        });
        return looped;
    }

private:
    PlaybackEngine& m_engine;
    std::vector<std::int32_t> m_positions;
};

constexpr int measuredTicks = 1200;

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Whole engine ticks (sending through the real Art-Net drivers to the live-output receiver,
// playbacks, every play fixture element) of the capacity project, one tick per iteration, each
// timed alone, over 1,200 ticks with seven loop points. Arguments: the share of the capacity in
// quarters, and whether the timelines are started in turn over one loop length (spread loop
// points) or all together. Counters: the median, 99th percentile and maximum tick in ms (wall
// clock, and the thread's processor time, which leaves out what other processes on the core
// add), the maximum as a share of the 60 ms period, the ticks with loop points and their mean
// (both clocks: one tick's maximum moves with the host, the mean over seven much less), the loop
// points passed, and, over three more ticks, the frame bytes that differ from the engine's
// values. With the architecture the tags choose the spaces' scenes (the restart command
// switched that on), and each tick steps the schedule clock by a minute and posts the loop's tag
// and space events; every tagTicks-th tick also activates the next tag of the set every space
// uses, so all 30 spaces change scene at once and release and restart every channel.
void runWholeTick(benchmark::State& state, bool architecture, int tagTicks = 1)
{
    const int quarters = int(state.range(0));
    const bool spread = state.range(1) != 0;
    const OutputDriverFactory previous = OutputDrivers::install();
    FrameKeepingReceiver receiver;
    OutputLive::setReceiver(&receiver);
    {
        CapacityBenchProject project(quarters, architecture);
        PlaybackEngine engine;
        engine.loadProgramming(QStringLiteral("/nonexistent"), false);
        installCurves(engine);
        std::int64_t now = 0;
        engine.tick(now);
        if (architecture) {
            PlaybackCommand restart(PlaybackCommand::RestartEngine);
            engine.processCommand(restart);
            setBenchScheduleClock(engine, 0);
        }
        const auto startTimeline = [&engine, &now](int t) {
            PlaybackCommand start(PlaybackCommand::StartTimeline);
            start.index = std::uint32_t(t);
            start.time = now;
            start.value = 0x7fffffff;
            engine.processCommand(start);
        };
        // Between ticks: the engine's notices to the application object are dropped and the
        // frames reach the receiver.
        const auto deliver = [] {
            QCoreApplication::removePostedEvents(QCoreApplication::instance());
            BenchMainLoop::deliverPostedEvents();
        };
        // Spread: one loop length of ticks, starting the timelines in turn.
        const int loopTicks = CapacityBenchProject::loopLength / 6;
        int started = 0;
        for (int tick = 0; spread && tick < loopTicks; ++tick) {
            for (; started < project.timelines * (tick + 1) / loopTicks; ++started)
                startTimeline(started);
            engine.tick(now += 6);
            deliver();
        }
        for (; started < project.timelines; ++started)
            startTimeline(started);
        // Into the fades of the first cues.
        for (int i = 0; i < 10; ++i) {
            engine.tick(now += 6);
            deliver();
        }

        LoopCounter loops(engine);
        std::vector<double> ticks;
        std::vector<double> cpuTicks;
        ticks.reserve(measuredTicks);
        cpuTicks.reserve(measuredTicks);
        int loopTicksSeen = 0;
        int loopPoints = 0;
        double loopTickSeconds = 0;
        double loopTickCpuSeconds = 0;
        int minute = 0;
        std::uint32_t tag = 0;
        int sinceTag = 0;
        for (auto _ : state) {
            if (architecture && ++minute == 24 * 60) {
                minute = 0;
                setBenchScheduleClock(engine, 0);
            }
            const auto begin = std::chrono::steady_clock::now();
            const double cpuBegin = threadCpuSeconds();
            if (architecture) {
                if (++sinceTag >= tagTicks) {
                    sinceTag = 0;
                    PlaybackCommand activate(PlaybackCommand::ActivateTag);
                    activate.index = tag;
                    activate.time = now;
                    engine.processCommand(activate);
                    tag = (tag + 1) % benchTagsPerSet;
                }
                setBenchScheduleClock(engine, minute);
            }
            engine.tick(now += 6);
            if (architecture) {
                engine.tagEngine()->postChanges();
                engine.spaceEngine()->postChanges();
            }
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
            cpuTicks.push_back(threadCpuSeconds() - cpuBegin);
            state.SetIterationTime(seconds);
            ticks.push_back(seconds);
            deliver();
            const int looped = loops.sample();
            loopPoints += looped;
            loopTicksSeen += looped > 0;
            if (looped > 0) {
                loopTickSeconds += seconds;
                loopTickCpuSeconds += cpuTicks.back();
            }
        }

        // The frames sent at the start of a tick carry the values of the tick before.
        std::int64_t differing = 0;
        std::int64_t checked = 0;
        for (int i = 0; i < 3; ++i) {
            const auto expected = engineChannelBytes(engine, project);
            engine.tick(now += 6);
            receiver.frames.clear();
            deliver();
            for (const auto& [universe, row] : expected) {
                const auto frame = receiver.frames.find(universe);
                for (std::size_t c = 0; c < row.size(); ++c) {
                    ++checked;
                    differing += frame == receiver.frames.end() || frame->second[68 + c] != row[c];
                }
            }
        }

        std::sort(ticks.begin(), ticks.end());
        std::sort(cpuTicks.begin(), cpuTicks.end());
        const auto at = [](const std::vector<double>& sorted, double fraction) {
            return sorted.empty() ? 0.0 : sorted[std::size_t(fraction * double(sorted.size() - 1))];
        };
        state.counters["median_ms"] = at(ticks, 0.5) * 1e3;
        state.counters["p99_ms"] = at(ticks, 0.99) * 1e3;
        state.counters["max_ms"] = at(ticks, 1.0) * 1e3;
        state.counters["max_period_fraction"] = at(ticks, 1.0) / 0.060;
        state.counters["cpu_median_ms"] = at(cpuTicks, 0.5) * 1e3;
        state.counters["cpu_p99_ms"] = at(cpuTicks, 0.99) * 1e3;
        state.counters["cpu_max_ms"] = at(cpuTicks, 1.0) * 1e3;
        state.counters["loop_ticks"] = loopTicksSeen;
        state.counters["loop_tick_mean_ms"] =
            loopTicksSeen ? loopTickSeconds / loopTicksSeen * 1e3 : 0;
        state.counters["cpu_loop_tick_mean_ms"] =
            loopTicksSeen ? loopTickCpuSeconds / loopTicksSeen * 1e3 : 0;
        state.counters["loop_points"] = loopPoints;
        state.counters["channels"] = double(checked / 3);
        state.counters["frame_bytes_differing"] = double(differing);
        state.counters["play_elements"] = [&engine] {
            std::int64_t elements = 0;
            engine.playFixElements().forEach([&elements](PlayFixElement& element) {
                for (const auto& param : element.params)
                    elements += std::int64_t(param.second->elements.size());
            });
            return double(elements);
        }();
        state.counters["timelines_active"] = [&engine] {
            int active = 0;
            engine.timelines().forEach([&active](TimelinePlayback& t) { active += t.active; });
            return double(active);
        }();
        if (architecture) {
            int playing = 0;
            for (std::uint32_t s = 0; s < benchSpaces; ++s)
                playing += engine.spaceEngine()->getSpaceState(int(s)).sceneId != -1;
            state.counters["spaces_playing"] = double(playing);
        }
    }
    OutputLive::setReceiver(nullptr);
    QCoreApplication::removePostedEvents(&receiver);
    ControllerOutputs::setDriverFactory(previous);
}

void wholeTickArguments(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgNames({"quarters", "spread"})->Iterations(measuredTicks)->UseManualTime();
    benchmark->Unit(benchmark::kMillisecond);
    for (const int spread : {0, 1})
        for (const int quarters : {1, 2, 4})
            benchmark->Args({quarters, spread});
}

void BM_WholeTick(benchmark::State& state)
{
    runWholeTick(state, false);
}
BENCHMARK(BM_WholeTick)->Apply(wholeTickArguments);

// A tag change about once a second (every 17th tick), as an installation's touch stations and
// triggers make them at their busiest.
void BM_WholeTickWithSpacesTagsAndSchedule(benchmark::State& state)
{
    runWholeTick(state, true, 17);
}
BENCHMARK(BM_WholeTickWithSpacesTagsAndSchedule)->Apply(wholeTickArguments);

// The stress case beside it: a tag change on every tick, so every space changes scene 16 times a
// second and each channel holds the release fades of the scenes before.
void BM_WholeTickTagChangeEveryTick(benchmark::State& state)
{
    runWholeTick(state, true, 1);
}
BENCHMARK(BM_WholeTickTagChangeEveryTick)
    ->ArgNames({"quarters", "spread"})
    ->Iterations(measuredTicks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Args({4, 0});

// The floor beside the whole tick: a plain loop computing as many faded sine values as the full
// capacity project has channels (40,960): a level fading between two values, plus the default
// sine table's sample at the channel's effect position, clamped to a byte.
void BM_PlainFadedSines(benchmark::State& state)
{
    constexpr std::size_t channels = 80 * 512;
    const FxTable sine = FxTable::defaultTable(4);
    std::vector<std::uint8_t> out(channels);
    std::int64_t now = 0;
    for (auto _ : state) {
        now += 6;
        const std::int64_t fade = std::min<std::int64_t>(now % 1000, 300);
        const std::int64_t fraction = (fade << 16) / 300;
        // The effect runs over a period of 100 centisecs: 655 steps of the position a centisec.
        std::int64_t position = (now % 100) * 655;
        for (std::size_t i = 0; i < channels; ++i) {
            const std::int64_t from = 0x4000 + std::int64_t(i & 7);
            const std::int64_t level = from + (((0xC000 - from) * fraction + 0x8000) >> 16);
            const std::int64_t value = level + sine.steppedValue(0x4000, position);
            out[i] = std::uint8_t(std::clamp<std::int64_t>(value >> 8, 0, 255));
            position = position + 655 < 0x10000 ? position + 655 : 0;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_value"] =
        benchmark::Counter(double(state.iterations()) * double(channels),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * std::int64_t(channels));
}
BENCHMARK(BM_PlainFadedSines)->Unit(benchmark::kMicrosecond);

// One pixel's skew over a 64 x 64 matrix, the pixels taken in turn, for each kind of 2D skew.
void BM_SkewPixel(benchmark::State& state)
{
    constexpr std::uint32_t side = 64;
    ElementSkew skew;
    skew.fromShape(std::int32_t(state.range(0)), 30, 25, side, side);
    std::uint32_t pixel = 0;
    for (auto _ : state) {
        std::int32_t fade = 1000;
        std::int32_t delay = 0;
        skew.skewPixel(pixel % side, pixel / side, fade, delay);
        benchmark::DoNotOptimize(delay);
        pixel = (pixel + 1) % (side * side);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SkewPixel)->DenseRange(ElementSkew::Wipe, ElementSkew::RadialWipeCcw);

// The refresh of a DALI fixture element patched to 64 addresses whose master changes every
// 250 ms: one level command per address per resend, the clock stepped by a tick each time.
void BM_DaliRefreshWithResends(benchmark::State& state)
{
    constexpr std::int64_t tickNs = 20'000'000;
    FixtureModelDaliRecord record;
    record.parts = {{1, 1}};
    record.parameters = {{0, 0, false}};
    EngineDoubles::CallLog log;
    EngineDoubles::RecordingTriggerManager triggers(log);
    PlaybackEngine engine;
    engine.setTriggerManager(&triggers);
    DaliPlayFixElement element(engine, {}, record);
    std::int64_t now = 0;
    element.setClock([&now] { return now; });
    for (std::uint8_t address = 0; address < 64; ++address)
        element.addAddress(0, address, 1);
    DaliEl targets;
    targets.set(DaliEl::Level, 200);
    targets.setFadeTimeCode(7);
    element.setTargets(targets, std::nullopt);
    GroupFader master;
    element.addMaster(master);
    std::size_t sent = 0;
    for (auto _ : state) {
        now += tickNs;
        master.current = (now / DaliPlayFixElement::resendInterval) % 2 ? 0x8000 : 0x10000;
        element.refresh();
        sent += triggers.daliCommands.size();
        triggers.daliCommands.clear();
    }
    element.removeMaster(master);
    state.counters["commands_per_tick"] = double(sent) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DaliRefreshWithResends);

// A tag project at the engine's limits: 30 spaces in a binary tree, 40 tag sets of 20 tags (two
// of them rotary dials) and 500 scenes, each tagged with one tag of set 0 (so every space uses
// it), one of a second set and two of a third.
class TagBenchProject
{
public:
    static constexpr int spaces = benchSpaces;
    static constexpr int tagsPerSet = benchTagsPerSet;
    static constexpr int scenes = benchScenes;

    TagBenchProject()
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("tag bench");
        m_dbId = Archive::Database::create(settings, TagProject::arrayDefinitions(), -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        addBenchSpaceTree(m_dbId);
        addBenchTagSets(m_dbId);
        for (int q = 0; q < scenes; ++q)
            TagProject::addScene(m_dbId, Archive::ObjectId(q), std::uint32_t(q % spaces),
                                 benchSceneTags(q));
        transaction.commit();
    }
    ~TagBenchProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

private:
    int m_dbId = -1;
};

// Counts the scene starts and releases of the tag engine.
class CountingSpaceEngine : public AbstractSpaceEngine
{
public:
    void startScene(unsigned int, int, long long) override { ++changes; }
    void releaseScene(unsigned int, int, long long) override { ++changes; }
    void load() override {}
    void clear() override {}
    void initialiseGroupFader(std::uint8_t, GroupFader&,
                              const std::function<void(std::uint32_t)>&) override
    {
    }
    void cleanupGroupFader(std::uint8_t, GroupFader&,
                           const std::function<void(std::uint32_t)>&) override
    {
    }
    void clearGroupFaders() override {}
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>&) override {}
    std::int64_t changes = 0;
};

// One tag activation with its re-evaluation: the tags of the set used in every space take turns,
// so each activation matches the tagged scenes of all 30 spaces (and logs its line).
void BM_TagReevaluation(benchmark::State& state)
{
    TagBenchProject project;
    CountingSpaceEngine spaces;
    const std::unique_ptr<AbstractIntegrationEngine> noIntegrations;
    PlaybackEngine engine;
    TagEngine tags(spaces, noIntegrations, engine);
    tags.load();
    tags.enableSceneControl({});
    long long time = 0;
    unsigned int tag = 0;
    for (auto _ : state) {
        tags.activateTag(tag, TagEngine::setFade, time += 6);
        tag = (tag + 1) % TagBenchProject::tagsPerSet;
    }
    std::size_t candidates = 0;
    for (int s = 0; s < TagBenchProject::spaces; ++s)
        candidates += tags.lastCandidates(s).size();
    state.counters["candidates"] = double(candidates);
    state.counters["scene_changes_per_activation"] =
        double(spaces.changes) / double(state.iterations());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TagReevaluation);

// One step of the schedule clock by a minute, over a day of 1,000 events of 40 tag sets and 30
// spaces: the actions due and the 40 + 30 slots. The loaded day is kept; the step back at the
// end of the day, which replays it, is left out of the timing.
class ScheduleBenchTagEngine : public AbstractTagEngine
{
public:
    void requestScene(unsigned int, int, bool, long long) override { ++calls; }
    void withdrawScene(unsigned int, int, long long) override { ++calls; }
    int getTagSet(unsigned int tagId) const override
    {
        return tagId < tagCount ? int(tagId / 20) : -1;
    }
    int getActiveTag(unsigned int) const override { return -1; }
    bool isTagActive(unsigned int) const override { return false; }
    void activateTag(unsigned int, int, long long) override { ++calls; }
    void load() override {}
    void clear() override {}
    bitvector getActiveTags() const override { return bitvector(tagCount); }
    std::size_t calls = 0;
};

void BM_ScheduleTimeStep(benchmark::State& state)
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
        {45, 0xBFFFFFFFu, QStringLiteral("space"), 30},
        {46, 0xBFFFFFFFu, QStringLiteral("tag_set"), 40},
        {47, 0xBFFFFFFFu, QStringLiteral("tag"), 800},
        {48, 0xBFFFFFFFu, QStringLiteral("scene"), 500},
        {52, 0xBFFFFFFFu, QStringLiteral("schedule"), 1000},
        {-1, 0, QString(), 0}};
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("schedule bench");
    const int dbId = Archive::Database::create(settings, definitions, -1);
    Archive::Database::setDefaultId(dbId);
    const QDate day = benchScheduleDay();
    {
        Archive::EditTransaction transaction(dbId);
        for (Archive::ObjectId id = 0; id < 30; ++id)
            Archive::addObject(45, id, Archive::ObjectPtr<Space>::create(), dbId);
        for (Archive::ObjectId id = 0; id < 500; ++id) {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setLocation(SpaceLocation(id % 30, QPointF()));
            Archive::addObject(48, id, scene, dbId);
        }
        for (Archive::ObjectId id = 0; id < 800; ++id)
            Archive::addObject(47, id, Archive::ObjectPtr<Tag>::create(), dbId);
        for (Archive::ObjectId id = 0; id < 40; ++id) {
            auto set = Archive::ObjectPtr<CustomTagSet>::create();
            std::vector<std::uint32_t> tags;
            for (std::uint32_t tag = id * 20; tag < id * 20 + 20; ++tag)
                tags.push_back(tag);
            set->setTagIds(tags);
            Archive::addObject(46, id, set, dbId);
        }
        addBenchScheduleEvents(dbId, day);
        transaction.commit();
    }
    ScheduleBenchTagEngine tags;
    FixedSunTimes sun;
    const std::unique_ptr<AbstractIntegrationEngine> integrations;
    ScheduleEngine schedule(tags, sun, integrations);
    schedule.loadProject();
    schedule.processTime(day, QTime(0, 0), 0);
    int minute = 0;
    for (auto _ : state) {
        if (++minute == 24 * 60) {
            state.PauseTiming();
            minute = 0;
            schedule.processTime(day, QTime(0, 0), 0);
            state.ResumeTiming();
        }
        schedule.processTime(day, QTime(0, 0).addSecs(minute * 60), minute);
    }
    state.counters["actions"] = double(schedule.actions().size());
    state.counters["calls_per_step"] = double(tags.calls) / double(state.iterations());
    Archive::Database::destroy(dbId);
    Archive::Database::setDefaultId(-1);
}
BENCHMARK(BM_ScheduleTimeStep);

// 30 spaces in a tree of Dependent links (space n under (n - 1) / 2) over the 2,000 bench
// fixture elements, fixtures drawn in turn in each space; every space has two static scenes on
// the intensity of its own elements.
class SpaceBenchProject
{
public:
    static constexpr std::uint32_t spaces = benchSpaces;

    SpaceBenchProject()
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("space bench");
        m_dbId = Archive::Database::create(settings, engineArrayDefinitions(), -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        addBenchFixtures(m_dbId);
        const auto elementsOf = placeBenchFixtures(m_dbId);
        addBenchSpaceTree(m_dbId);
        for (std::uint32_t s = 0; s < spaces; ++s) {
            for (std::uint32_t variant = 0; variant < 2; ++variant)
                addBenchScene(m_dbId, sceneId(s, variant), s, elementsOf[s],
                              variant == 0 ? 0xC000 : 0x4000, {});
        }
        transaction.commit();
    }
    ~SpaceBenchProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    // The scene of the space and variant (0 or 1).
    static std::uint32_t sceneId(std::uint32_t space, std::uint32_t variant)
    {
        return space * 2 + variant;
    }

private:
    int m_dbId = -1;
};

// One engine tick with all 30 spaces playing scenes: each tick one space changes scene (the
// spaces in turn) and the top space's master fades, so the levels of the whole tree are worked
// out again and a states event is posted.
void BM_SpaceEngineTick(benchmark::State& state)
{
    SpaceBenchProject project;
    const std::unique_ptr<AbstractIntegrationEngine> noIntegrations;
    PlaybackEngine engine;
    auto owned = std::make_unique<SpaceEngine>(engine, noIntegrations);
    SpaceEngine& spaces = *owned;
    engine.setSpaceEngine(std::move(owned));
    engine.loadProgramming(QStringLiteral("/nonexistent"), false);
    std::int64_t now = 0;
    engine.tick(now);
    for (std::uint32_t s = SpaceBenchProject::spaces; s-- > 0;)
        spaces.startScene(SpaceBenchProject::sceneId(s, 0), 0x7fffffff, now);
    engine.setGroupFader(GroupFaderKeys::forSpace(0), now, 0, 100'000'000, 0);
    for (int i = 0; i < 10; ++i)
        engine.tick(now += 6);

    std::uint32_t next = 0;
    std::uint32_t variant = 1;
    for (auto _ : state) {
        spaces.startScene(SpaceBenchProject::sceneId(next, variant), 0x7fffffff, now);
        if (++next == SpaceBenchProject::spaces) {
            next = 0;
            variant ^= 1u;
        }
        engine.tick(now += 6);
        spaces.postChanges();
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
    }
    int playing = 0;
    for (std::uint32_t s = 0; s < SpaceBenchProject::spaces; ++s)
        playing += spaces.getSpaceState(int(s)).sceneId != -1;
    state.counters["spaces_playing"] = double(playing);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SpaceEngineTick)->Unit(benchmark::kMicrosecond);

} // namespace
