// The engine's capacity projects, shared by the engine benchmark and the engine's differential
// test: the project at a share of every capacity limit (controllers, universes, fixture elements
// and looping timelines), optionally with the architecture of 30 spaces, 40 tag sets, 500 tagged
// scenes and a day of 1,000 scheduled events; the 30 spaces of 2,000 fixture elements with two
// scenes each; and the run of an engine over the capacity project as the benchmark ticks it.
#pragma once

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/playback_command.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/controller.h"
#include "model/custom_tag_set.h"
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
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
#include "model/universe.h"

#include "scheduling/scheduling_event.h"

#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "engine_arrays.h"
#include "tag_test_project.h"

#include <QCoreApplication>
#include <QDate>
#include <QPointF>
#include <QTime>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The engine's default crossfade paths and FX tables.
inline void installCurves(PlaybackEngine& engine)
{
    for (int id = 0; id < CrossfadePath::defaultCount; ++id)
        engine.setCrossfadePath(
            id, Archive::ConstObjectPtr<CrossfadePath>(
                    std::make_shared<CrossfadePath>(CrossfadePath::defaultPath(id))));
    for (int id = 0; id < FxTable::defaultCount; ++id)
        engine.setFxTable(id, Archive::ConstObjectPtr<FxTable>(
                                  std::make_shared<FxTable>(FxTable::defaultTable(id))));
}

// The functions of every bench fixture element.
constexpr std::uint32_t benchFunctions[] = {0u, 1u, 2u, 3u, 6u};

// 250 fixtures of eight elements with a virtual-RGB intensity, colour and white channels, added
// in the open edit of the database; answers the element ids in fixture order.
inline std::vector<Archive::ObjectId> addBenchFixtures(int dbId)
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

// --- the architecture of a bench project: spaces, tags, their scenes and the schedule ---

constexpr std::uint32_t benchSpaces = 30;
constexpr int benchTagSets = 40;
constexpr int benchTagsPerSet = 20;
constexpr int benchScenes = 500;

// 30 Dependent spaces in a binary tree (space n under (n - 1) / 2), numbered from 1, added in
// the open edit of the database.
inline void addBenchSpaceTree(int dbId)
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
inline std::array<std::vector<std::uint32_t>, benchSpaces> placeBenchFixtures(int dbId)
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
inline void addBenchTagSets(int dbId)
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
inline std::vector<std::uint32_t> benchSceneTags(int q)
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
inline void addBenchScene(int dbId, Archive::ObjectId sceneId, std::uint32_t space,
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
inline QDate benchScheduleDay()
{
    return QDate(2031, 6, 2);
}

// A day of 1,000 scheduled events, of tags (all 800 in turn) and scenes (all 500 in turn)
// alternately, one starting every 86 s and lasting 30 to 120 minutes.
inline void addBenchScheduleEvents(int dbId, const QDate& day)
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

// --- the whole tick at the engine's capacity ---

// The functions of the capacity project's fixture elements: 21 plain channels (no derived
// colours), of which the elements of 20 channels use the first 20.
constexpr std::uint32_t capacityFunctions[] = {0u,  1u,  2u,  3u,  4u,  7u,  8u,
                                               9u,  10u, 12u, 14u, 16u, 17u, 18u,
                                               20u, 21u, 22u, 28u, 29u, 30u, 31u};
constexpr int elementsPerUniverse = 25;
// 12 elements of 21 channels and 13 of 20 fill the 512 channels of a universe.
constexpr int wideElementsPerUniverse = 12;

inline int capacityChannelCount(int cell)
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
inline void setBenchScheduleClock(PlaybackEngine& engine, int minute)
{
    PlaybackCommand clock(PlaybackCommand::SetScheduleDateTime);
    clock.setHalves(std::int32_t(benchScheduleDay().toJulianDay()), minute * 60000);
    engine.processCommand(clock);
}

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

// An engine over the capacity project as the benchmark runs it: loaded, with the default curves,
// the tags choosing the spaces' scenes where the project has the architecture, every timeline
// started (together, or in turn over one loop length) and ten ticks into the first fades. Each
// step then (with the architecture) activates the next tag of the set every space uses every
// tagTicks-th step, so that all 30 spaces change scene at once, steps the schedule clock by a
// minute, ticks 6 centisecs on and posts the tag and space events; the engine's notices to the
// application object are dropped between the steps.
class CapacityEngineRun
{
public:
    CapacityEngineRun(PlaybackEngine& engine, const CapacityBenchProject& project,
                      bool architecture, bool spread, int tagTicks)
        : m_engine(engine), m_architecture(architecture), m_tagTicks(tagTicks)
    {
        engine.loadProgramming(QStringLiteral("/nonexistent"), false);
        installCurves(engine);
        engine.tick(m_now);
        if (architecture) {
            PlaybackCommand restart(PlaybackCommand::RestartEngine);
            engine.processCommand(restart);
            setBenchScheduleClock(engine, 0);
        }
        const int loopTicks = CapacityBenchProject::loopLength / 6;
        int started = 0;
        for (int tick = 0; spread && tick < loopTicks; ++tick) {
            for (; started < project.timelines * (tick + 1) / loopTicks; ++started)
                startTimeline(started);
            engine.tick(m_now += 6);
            dropNotices();
        }
        for (; started < project.timelines; ++started)
            startTimeline(started);
        for (int i = 0; i < 10; ++i) {
            engine.tick(m_now += 6);
            dropNotices();
        }
    }

    // What comes before a step and is not part of it: the schedule clock back to midnight at the
    // end of the day.
    void wrapClock()
    {
        if (m_architecture && ++m_minute == 24 * 60) {
            m_minute = 0;
            setBenchScheduleClock(m_engine, 0);
        }
    }
    // One step; true when it activated a tag (the spaces change scene).
    bool step()
    {
        bool activated = false;
        if (m_architecture) {
            if (++m_sinceTag >= m_tagTicks) {
                m_sinceTag = 0;
                PlaybackCommand activate(PlaybackCommand::ActivateTag);
                activate.index = m_tag;
                activate.time = m_now;
                m_engine.processCommand(activate);
                m_tag = (m_tag + 1) % benchTagsPerSet;
                activated = true;
            }
            setBenchScheduleClock(m_engine, m_minute);
        }
        m_engine.tick(m_now += 6);
        if (m_architecture) {
            m_engine.tagEngine()->postChanges();
            m_engine.spaceEngine()->postChanges();
        }
        return activated;
    }
    static void dropNotices()
    {
        QCoreApplication::removePostedEvents(QCoreApplication::instance());
    }
    std::int64_t now() const { return m_now; }
    // A tick outside the steps (the frame check after the run).
    void tickOn() { m_engine.tick(m_now += 6); }

private:
    void startTimeline(int t)
    {
        PlaybackCommand start(PlaybackCommand::StartTimeline);
        start.index = std::uint32_t(t);
        start.time = m_now;
        start.value = 0x7fffffff;
        m_engine.processCommand(start);
    }

    PlaybackEngine& m_engine;
    const bool m_architecture;
    const int m_tagTicks;
    std::int64_t m_now = 0;
    int m_minute = 0;
    std::uint32_t m_tag = 0;
    int m_sinceTag = 0;
};
