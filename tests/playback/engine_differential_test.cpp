// The engine against its own recorded behaviour, tick by tick: a digest of everything the engine
// shows after each tick (every play parameter's output and published output, every universe
// channel as the output drivers read it, the timelines' and static scenes' states, the spaces'
// states, the active tags and the space masters' levels, the engine time) is compared with the
// digests recorded from the engine as it was before its internal layout was changed. Cases: the
// capacity project with its timelines looping together and in turn, with the spaces, tags and
// schedule changing scene about once a second (the timelines looping together and in turn) and
// on every tick, the 30 spaces project changing one space's scene on every tick, 200 random small
// projects under random commands (starts, releases, pauses, positions, rates, masters, fixture
// and look overrides, scenes, tags, schedule jumps, time jumps, freezes, restarts), and 60 random
// projects of many spaces whose scenes change in many spaces at once, fading across the loop
// points of the timelines below them, with a tag activated on every tick and the schedule's
// space events. The representation inside the engine is free; what it shows must stay.
//
// With TESSARO_RECORD_ENGINE_TRACES set to a folder the test writes the digests there instead
// of comparing (to record them again from a reference engine).
#include "capacity_engine_project.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/command_operand.h"
#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/output_channel.h"
#include "components/lx_engine/playback/space_engine.h"
#include "components/lx_engine/playback/static_scene_playback.h"

#include "support/test_data_dir.h"

#include "archive/object_iterator.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>

namespace EngineDifferentialTest {
namespace {

// FNV-1a over the values fed to it.
class Digest
{
public:
    void add(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            m_hash ^= (value >> (8 * i)) & 0xFF;
            m_hash *= 0x100000001b3ull;
        }
    }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

// The byte a universe channel record puts out.
std::uint64_t channelOutput(const OutputChannel& channel)
{
    std::uint64_t value = 0;
    if (channel.isParked())
        value = channel.parkValue;
    else if ((channel.flags & OutputChannel::SourceAddress) != 0)
        value = *reinterpret_cast<const std::uint8_t*>(std::uintptr_t(channel.source));
    else if ((channel.flags & OutputChannel::SourceFixed) != 0)
        value = channel.source & 0xFF;
    return value | std::uint64_t(channel.flags) << 8 | std::uint64_t(channel.overrideA) << 16 |
           std::uint64_t(channel.overrideB) << 24;
}

std::uint64_t tickDigest(PlaybackEngine& engine, std::uint32_t spaces)
{
    Digest digest;
    digest.add(std::uint64_t(engine.getEngineTime()));
    engine.playFixElements().forEach([&digest](PlayFixElement& element) {
        for (const auto& [function, param] : element.params) {
            digest.add(function);
            digest.add(param->output);
            digest.add(*reinterpret_cast<const std::uint16_t*>(param->publishedOutput()));
        }
    });
    for (Archive::ObjectIterator<Universe> it; it.next();) {
        std::vector<OutputChannel> channels;
        digest.add(it.id());
        if (!engine.getUniverseChannels(it.id(), channels))
            continue;
        for (const OutputChannel& channel : channels)
            digest.add(channelOutput(channel));
    }
    engine.timelines().forEach([&digest](TimelinePlayback& timeline) {
        digest.add(std::uint64_t(timeline.id));
        digest.add(timeline.active.load() | timeline.onstage.load() << 1 |
                   timeline.hasStarted.load() << 2 | timeline.paused.load() << 3 |
                   timeline.cueRunning.load() << 4);
        digest.add(std::uint32_t(timeline.position.load()));
        digest.add(std::uint32_t(timeline.cuePosition.load()));
    });
    engine.staticScenes().forEach([&digest](StaticScenePlayback& scene) {
        digest.add(std::uint64_t(scene.id));
        digest.add(scene.active.load() | scene.onstage.load() << 1);
        digest.add(std::uint32_t(scene.position.load()));
    });
    if (const AbstractSpaceEngine* spaceEngine = engine.spaceEngine()) {
        for (std::uint32_t s = 0; s < spaces; ++s) {
            const SpaceState state = spaceEngine->getSpaceState(int(s));
            digest.add(std::uint32_t(state.sceneId));
            digest.add(state.levelPercent | state.overridden << 8 | state.heldByAncestor << 16);
            digest.add(std::uint32_t(
                engine.groupFaderLevelPercent(GroupFaderKeys::forSpace(std::uint8_t(s)))));
        }
    }
    const bitvector tags = engine.activeTags();
    for (std::size_t t = 0; t < tags.size(); ++t)
        if (tags.test(t))
            digest.add(t);
    return digest.value();
}

// The digests of one case, recorded or compared.
class Trace
{
public:
    explicit Trace(QString name) : m_name(std::move(name)) {}

    void add(std::uint64_t digest) { m_digests.push_back(digest); }

    // Writes the digests where recording is asked for; otherwise compares them with the
    // recorded ones and reports the first tick that differs.
    void finish() const
    {
        const QString recordTo = qEnvironmentVariable("TESSARO_RECORD_ENGINE_TRACES");
        if (!recordTo.isEmpty()) {
            QDir().mkpath(recordTo);
            QFile file(recordTo + QLatin1Char('/') + m_name + QStringLiteral(".txt"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QTextStream out(&file);
            for (const std::uint64_t digest : m_digests)
                out << QString::number(digest, 16) << '\n';
            return;
        }
        QFile file(
            testDataPath(QStringLiteral("engine_traces/") + m_name + QStringLiteral(".txt")));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        std::vector<std::uint64_t> recorded;
        while (!file.atEnd()) {
            const QByteArray line = file.readLine().trimmed();
            if (!line.isEmpty())
                recorded.push_back(line.toULongLong(nullptr, 16));
        }
        ASSERT_EQ(recorded.size(), m_digests.size()) << m_name.toStdString();
        for (std::size_t i = 0; i < recorded.size(); ++i)
            ASSERT_EQ(recorded[i], m_digests[i])
                << m_name.toStdString() << ": the first difference is at entry " << i;
    }

private:
    QString m_name;
    std::vector<std::uint64_t> m_digests;
};

// The capacity project run as the benchmark runs it, one digest a tick.
void traceCapacityRun(const QString& name, int quarters, bool architecture, bool spread,
                      int tagTicks, int ticks)
{
    CapacityBenchProject project(quarters, architecture);
    PlaybackEngine engine;
    CapacityEngineRun run(engine, project, architecture, spread, tagTicks);
    Trace trace(name);
    trace.add(tickDigest(engine, benchSpaces));
    for (int i = 0; i < ticks; ++i) {
        run.wrapClock();
        run.step();
        CapacityEngineRun::dropNotices();
        trace.add(tickDigest(engine, benchSpaces));
    }
    trace.finish();
}

TEST(EngineDifferential, CapacityProjectWithItsTimelinesLoopingTogether)
{
    // Over two loop points (one every 167 ticks).
    traceCapacityRun(QStringLiteral("capacity_together"), 4, false, false, 1, 400);
}

TEST(EngineDifferential, HalfTheCapacityWithItsTimelinesLoopingInTurn)
{
    traceCapacityRun(QStringLiteral("half_capacity_spread"), 2, false, true, 1, 250);
}

TEST(EngineDifferential, CapacityProjectWithSpacesChangingSceneAboutOnceASecond)
{
    traceCapacityRun(QStringLiteral("capacity_spaces_every_17"), 4, true, false, 17, 400);
}

TEST(EngineDifferential, CapacityProjectWithSpacesChangingSceneOnEveryTick)
{
    traceCapacityRun(QStringLiteral("capacity_spaces_every_tick"), 4, true, false, 1, 250);
}

TEST(EngineDifferential, ThirtySpacesChangingOneSceneOnEveryTick)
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
    Trace trace(QStringLiteral("thirty_spaces_scene_every_tick"));
    std::uint32_t next = 0;
    std::uint32_t variant = 1;
    for (int i = 0; i < 300; ++i) {
        if (i >= 10) {
            spaces.startScene(SpaceBenchProject::sceneId(next, variant), 0x7fffffff, now);
            if (++next == SpaceBenchProject::spaces) {
                next = 0;
                variant ^= 1u;
            }
        }
        engine.tick(now += 6);
        spaces.postChanges();
        CapacityEngineRun::dropNotices();
        trace.add(tickDigest(engine, SpaceBenchProject::spaces));
    }
    trace.finish();
}

// A small random project: one model of two to six elements of one to four 8- or 16-bit
// channels, one to four fixtures of it each on a universe of one of two controllers, one to
// four timelines of one to four cues (levels with fades, crossfade paths and sometimes a sine
// effect; some end with a release run), looping or not; with the architecture also one to four
// spaces in a tree with the fixtures drawn in them, two tag sets of four tags, two to eight
// tagged scenes of the spaces and a few scheduled events.
class RandomEngineProject
{
public:
    RandomEngineProject(std::mt19937& random, bool architecture) : m_random(random)
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("random engine project");
        m_dbId = Archive::Database::create(settings, engineArrayDefinitions(), -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        addFixtures();
        addTimelines();
        if (architecture)
            addArchitecture();
        transaction.commit();
    }
    ~RandomEngineProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }
    RandomEngineProject(const RandomEngineProject&) = delete;
    RandomEngineProject& operator=(const RandomEngineProject&) = delete;

    int timelines = 0;
    std::vector<Archive::ObjectId> fixtures;
    std::uint32_t spaces = 0;
    int scenes = 0;
    int tags = 0;

    // A look of one to four random levels.
    Look randomLook(std::mt19937& random) const
    {
        const auto pickWith = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        Look look;
        const int levels = pickWith(1, 4);
        for (int l = 0; l < levels; ++l) {
            const Channel& channel =
                m_channels[std::size_t(pickWith(0, int(m_channels.size()) - 1))];
            Lkel level;
            level.setElementId(std::uint16_t(channel.elementId));
            level.setParamIndex(std::uint8_t(channel.function));
            level.setValue(std::uint16_t(pickWith(0, 0xFFFF)));
            level.setFadeTime(pickWith(0, 3) * 100);
            look.lkels.push_back(level);
        }
        look.setFadeTime(pickWith(0, 3) * 100);
        return look;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    struct Channel
    {
        std::uint32_t elementId;
        std::uint32_t function;
    };

    void addFixtures()
    {
        const int elements = pick(2, 6);
        const bool wide = pick(0, 3) == 0;
        std::vector<FixtureModelElement> cells(static_cast<std::size_t>(elements));
        std::vector<int> channelsOf;
        for (int i = 0; i < elements; ++i) {
            FixtureModelElement& cell = cells[std::size_t(i)];
            cell.index = std::uint16_t(i);
            const int count = pick(1, 4);
            channelsOf.push_back(count);
            cell.patchPoints.push_back(PatchPointData(0, std::uint16_t(count * (wide ? 2 : 1))));
            for (int c = 0; c < count; ++c) {
                Parameter channel;
                channel.type = wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
                channel.ranges.emplace_back(0, wide ? 0xFFFF : 0xFF);
                channel.patchOffset = std::uint16_t(c * (wide ? 2 : 1));
                // One draw after the other: the order of a product's operands is the
                // compiler's, and the projects must be the same whichever built the test.
                const int lit = pick(0, 1);
                channel.defaultValue = std::uint16_t(lit * pick(0, 255));
                cell.parameters[capacityFunctions[c]] = channel;
            }
        }
        FixtureModel model;
        model.setElements(cells);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), m_dbId);
        for (Archive::ObjectId c = 0; c < 2; ++c) {
            Archive::ObjectId controllerId = c;
            Archive::addObject(19, controllerId, Archive::ObjectPtr<Controller>::create(), m_dbId);
        }
        const int fixtureCount = pick(1, 4);
        for (int f = 0; f < fixtureCount; ++f) {
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), m_dbId);
            auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
            fixture->setModel(modelId);
            fixtures.push_back(fixtureId);
            auto universe = Archive::ObjectPtr<Universe>::create(
                std::uint32_t(pick(0, 1)), UniverseAddress(OutputDriverType::ArtNet, f));
            std::uint16_t channel = 0;
            int cell = 0;
            for (const std::uint32_t id : fixture->elementIds()) {
                const auto count = std::uint16_t(channelsOf[std::size_t(cell)] * (wide ? 2 : 1));
                universe->addPatchRecord(PatchRecord(id, 0, channel, count));
                for (int c = 0; c < channelsOf[std::size_t(cell)]; ++c)
                    m_channels.push_back({id, capacityFunctions[c]});
                m_elements.push_back(id);
                channel = std::uint16_t(channel + count);
                ++cell;
            }
            Archive::ObjectId universeId = Archive::INVALID_OBJECT;
            Archive::addObject(30, universeId, universe, m_dbId);
        }
    }

    Lkel randomLevel(const Channel& channel, std::uint32_t elementKey)
    {
        Lkel level;
        level.setElementId(std::uint16_t(channel.elementId));
        level.setParamIndex(std::uint8_t(channel.function));
        level.setSourceNumber(elementKey);
        level.setValue(std::uint16_t(pick(0, 0xFFFF)));
        level.setFadeTime(pick(0, 3) * 100);
        level.setXfadePath(std::uint8_t(pick(0, 3)));
        if (pick(0, 2) == 0) {
            level.setFxMode(4); // sine
            level.setFxSize(std::uint8_t(pick(8, 128)));
            level.setFxTiming(pick(50, 200), 0, 0);
        }
        return level;
    }

    void addTimelines()
    {
        timelines = pick(1, 4);
        for (int t = 0; t < timelines; ++t) {
            const std::int32_t length = pick(3, 20) * 100;
            auto list = Archive::ObjectPtr<Cuelist>::create();
            const int cues = pick(1, 4);
            for (int q = 0; q < cues; ++q) {
                Cue cue(q == 0 ? 0 : pick(1, length / 10 - 1) * 10);
                const std::uint32_t elementKey = std::uint32_t(pick(1, 3));
                const int levels = pick(1, int(m_channels.size()));
                for (int l = 0; l < levels; ++l)
                    cue.look.lkels.push_back(randomLevel(
                        m_channels[std::size_t(pick(0, int(m_channels.size()) - 1))], elementKey));
                cue.look.setFadeTime(pick(0, 3) * 100);
                list->cues().push_back(cue);
            }
            std::sort(list->cues().begin(), list->cues().end(),
                      [](const Cue& a, const Cue& b) { return a.number < b.number; });
            if (pick(0, 1) == 0) {
                const std::uint32_t first = m_elements.front();
                const std::int32_t offset = std::int32_t(first / 64 * 64);
                bitvector released(2 * 64);
                for (const std::uint32_t element : m_elements)
                    if (element - std::uint32_t(offset) < released.size() && pick(0, 1) == 0)
                        released.set(element - std::uint32_t(offset));
                Cue end(length - 10);
                const std::uint32_t runs = std::uint32_t(pick(1, 3));
                const int fade = pick(0, 3) * 100;
                end.look.addReleaseRun(runs, fade, offset, released);
                list->cues().push_back(end);
            }
            Archive::ObjectId listId = Archive::ObjectId(t);
            Archive::addObject(15, listId, list, m_dbId);
            auto timeline = Archive::ObjectPtr<Timeline>::create();
            timeline->options().flags = pick(0, 2) != 0 ? TimelinePlayback::loopFlag : 0;
            timeline->setLength(length * 10);
            Archive::ObjectId timelineId = Archive::ObjectId(t);
            Archive::addObject(14, timelineId, timeline, m_dbId);
        }
    }

    void addArchitecture()
    {
        spaces = std::uint32_t(pick(1, 4));
        std::vector<std::vector<std::uint32_t>> elementsOf(spaces);
        std::uint32_t next = 0;
        for (auto it = Archive::ObjectIterator<Fixture>::withPendingEdits(m_dbId); it.next();
             next = (next + 1) % spaces) {
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(it.id());
            instance->setLocation(SpaceLocation(next, QPointF()));
            Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureInstance>(), instanceId, instance, m_dbId);
            for (const std::uint32_t element : it.get()->elementIds())
                elementsOf[next].push_back(element);
        }
        for (std::uint32_t s = 0; s < spaces; ++s) {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setUserId(UserObjectId(s + 1, QStringLiteral("Space")));
            space->setLocation(
                SpaceLocation(s == 0 ? Archive::INVALID_OBJECT : (s - 1) / 2, QPointF()));
            space->setType(pick(0, 1) == 0 ? SpaceType::Dependent : SpaceType::Independent);
            Archive::ObjectId spaceId = s;
            Archive::addObject(getArrayIdForType<Space>(), spaceId, space, m_dbId);
        }
        tags = 8;
        for (int g = 0; g < 2; ++g)
            TagProject::addTagSet<CustomTagSet>(m_dbId, Archive::ObjectId(g),
                                                {std::uint32_t(g * 4), std::uint32_t(g * 4 + 1),
                                                 std::uint32_t(g * 4 + 2),
                                                 std::uint32_t(g * 4 + 3)});
        scenes = pick(2, 8);
        for (int q = 0; q < scenes; ++q) {
            const std::uint32_t space = std::uint32_t(q) % spaces;
            std::vector<std::uint32_t> sceneTags;
            for (std::uint32_t t = 0; t < 8; ++t)
                if (pick(0, 2) == 0)
                    sceneTags.push_back(t);
            addBenchScene(m_dbId, Archive::ObjectId(q), space, elementsOf[space],
                          std::uint16_t(pick(0, 0xFFFF)), sceneTags);
        }
        const int events = pick(0, 6);
        for (int i = 0; i < events; ++i) {
            auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
            const bool tag = pick(0, 1) == 0;
            event->setTargetType(tag ? Tovik::SchedulingEvent::tagTarget
                                     : Tovik::SchedulingEvent::sceneTarget);
            event->setTargetId(std::uint32_t(tag ? pick(0, 7) : pick(0, scenes - 1)));
            Scheduling::Extent extent;
            extent.setStartDate(benchScheduleDay());
            extent.setStartTime(QTime(0, 0).addSecs(pick(0, 180) * 60));
            extent.setDuration(pick(1, 60) * 60);
            event->setExtent(extent);
            Archive::ObjectId id = Archive::ObjectId(i);
            Archive::addObject(52, id, event, m_dbId);
        }
    }

    std::mt19937& m_random;
    int m_dbId = -1;
    std::vector<Channel> m_channels;
    std::vector<std::uint32_t> m_elements;
};

// One random command of the kinds the engine's callers send.
PlaybackCommand randomCommand(std::mt19937& random, const RandomEngineProject& project,
                              std::int64_t now)
{
    const auto pick = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    using C = PlaybackCommand;
    static const std::uint32_t codes[] = {
        C::StartTimeline,   C::StartTimeline,      C::ReleaseTimeline,    C::ToggleTimeline,
        C::PauseTimeline,   C::ResumeTimeline,     C::SetTimelineRate,    C::SetTimelinePosition,
        C::ReleaseAll,      C::PauseAllTimelines,  C::ResumeAllTimelines, C::SetGroupFader,
        C::StartScene,      C::ReleaseScene,       C::ActivateTag,        C::SetScheduleDateTime,
        C::JumpTime,        C::FreezeTime,         C::UnfreezeTime,       C::SetEngineRate,
        C::RestartEngine,   C::SetFixtureOverride, C::SetFixtureOverride, C::ClearFixtureOverride,
        C::ReleaseOverride, C::StartOverrideLook};
    PlaybackCommand command(codes[pick(0, int(std::size(codes)) - 1)]);
    command.time = now;
    switch (command.code) {
    case C::StartTimeline:
    case C::ReleaseTimeline:
    case C::ToggleTimeline:
        command.index = std::uint32_t(pick(0, project.timelines - 1));
        command.value = pick(0, 1) == 0 ? 0x7fffffff : pick(0, 300);
        break;
    case C::PauseTimeline:
    case C::ResumeTimeline:
        command.index = std::uint32_t(pick(0, project.timelines - 1));
        break;
    case C::SetTimelineRate:
        command.index = std::uint32_t(pick(0, project.timelines - 1));
        command.value = pick(0, 4) * 0x8000;
        break;
    case C::SetTimelinePosition:
        command.index = std::uint32_t(pick(0, project.timelines - 1));
        command.value = pick(0, 2000);
        break;
    case C::ReleaseAll:
        command.index = 0x101;
        command.value = pick(0, 300);
        break;
    case C::SetGroupFader:
        command.index =
            GroupFaderKeys::forSpace(std::uint8_t(pick(0, std::max(1, int(project.spaces)) - 1)));
        command.value = pick(0, 0x10000);
        command.value2 = pick(0, 300);
        command.value3 = 0;
        break;
    case C::StartScene:
    case C::ReleaseScene:
        command.index = std::uint32_t(pick(0, std::max(1, project.scenes) - 1));
        command.value = pick(0, 1) == 0 ? 0x7fffffff : pick(0, 300);
        break;
    case C::ActivateTag:
        command.index = std::uint32_t(pick(0, std::max(1, project.tags) - 1));
        break;
    case C::SetScheduleDateTime:
        command.setHalves(std::int32_t(benchScheduleDay().toJulianDay()), pick(0, 180) * 60000);
        break;
    case C::JumpTime:
        command.setHalves(pick(-200, 400), -1);
        break;
    case C::SetEngineRate:
        command.setHalves(pick(1, 4) * 0x8000, 0);
        break;
    case C::SetFixtureOverride: {
        // Each part left alone, held, sent to its default or set to a level.
        const auto part = [&pick] {
            const int kind = pick(0, 4);
            return kind < 3 ? -1 - kind : pick(0, 0x10000);
        };
        UserApi::OverrideData data;
        data.intensity = part();
        data.red = part();
        data.green = part();
        data.blue = part();
        data.temperature = part();
        data.fade = pick(0, 1) == 0 ? 0x7fffffff : pick(0, 300);
        data.crossfadePath = pick(0, 3);
        command.operand = std::make_unique<FixtureOverrideRecord>(
            std::int32_t(project.fixtures[std::size_t(pick(0, int(project.fixtures.size()) - 1))]),
            data);
        break;
    }
    case C::ClearFixtureOverride:
        command.index =
            std::uint32_t(project.fixtures[std::size_t(pick(0, int(project.fixtures.size()) - 1))]);
        command.value = pick(0, 300);
        break;
    case C::ReleaseOverride:
        command.setHalves(0, pick(0, 300));
        break;
    case C::StartOverrideLook:
        command.setHalves(0, pick(0, 300));
        command.operand = std::make_unique<LookOperand>(project.randomLook(random));
        break;
    default:
        break;
    }
    return command;
}

TEST(EngineDifferential, RandomSmallProjectsUnderRandomCommands)
{
    constexpr int projects = 200;
    constexpr int ticks = 150;
    Trace trace(QStringLiteral("random_projects"));
    for (int seed = 1; seed <= projects; ++seed) {
        std::mt19937 random{std::uint32_t(seed)};
        const bool architecture = seed % 2 == 0;
        RandomEngineProject project(random, architecture);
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
        Digest run;
        for (int i = 0; i < ticks; ++i) {
            const int commands = std::uniform_int_distribution<int>(0, 3)(random) == 0
                                     ? std::uniform_int_distribution<int>(1, 3)(random)
                                     : 0;
            for (int c = 0; c < commands; ++c) {
                PlaybackCommand command = randomCommand(random, project, now);
                engine.processCommand(command);
            }
            engine.tick(now += 6);
            if (architecture) {
                engine.tagEngine()->postChanges();
                engine.spaceEngine()->postChanges();
            }
            CapacityEngineRun::dropNotices();
            run.add(tickDigest(engine, project.spaces));
        }
        // One line per project: its digest over all its ticks.
        trace.add(run.value());
    }
    trace.finish();
}

// A random project of many spaces: a model of two to four elements of two to six 8-bit channels
// (intensity, the three colours, colour temperature and a plain one), 6 to 24 fixtures on
// universes of two controllers, two to six looping timelines of short loops (0.6 to 3 s) whose
// cues fade for up to 2 s and whose end releases fade too (so fades run across the loop points),
// all under the scenes; 6 to 20 spaces in a tree of random types with the fixtures drawn in them
// in turn; two tag sets of four tags with fades of up to 5 s; every space with two to four scenes
// (static scenes on random channels of its elements fading for up to 4 s, sometimes a timeline
// scene, sometimes an off scene), each tagged with a tag of the first set, so that one activation
// changes the scenes of many spaces at once; and 4 to 16 scheduled space events (scenes and tags)
// over the first hours of the bench day.
class RandomSpacesProject
{
public:
    explicit RandomSpacesProject(std::mt19937& random) : m_random(random)
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("random spaces project");
        m_dbId = Archive::Database::create(settings, engineArrayDefinitions(), -1);
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        addFixtures();
        addTimelines();
        addSpaces();
        addScenes();
        addSchedule();
        transaction.commit();
    }
    ~RandomSpacesProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }
    RandomSpacesProject(const RandomSpacesProject&) = delete;
    RandomSpacesProject& operator=(const RandomSpacesProject&) = delete;

    static constexpr int tagCount = 8;
    int timelines = 0;
    std::uint32_t spaces = 0;
    // The scenes of each space.
    std::vector<std::vector<std::uint32_t>> scenesOf;

private:
    // The channels of the model's elements: intensity, cyan, magenta, yellow, colour
    // temperature and a plain channel.
    static constexpr std::uint32_t functions[] = {0u, 1u, 2u, 3u, 4u, 7u};

    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    struct Channel
    {
        std::uint32_t elementId;
        std::uint32_t function;
    };

    Lkel level(const Channel& channel, std::uint32_t elementKey, int maxFade)
    {
        Lkel made;
        made.setElementId(std::uint16_t(channel.elementId));
        made.setParamIndex(std::uint8_t(channel.function));
        made.setSourceNumber(elementKey);
        made.setValue(std::uint16_t(pick(0, 0xFFFF)));
        made.setFadeTime(pick(0, maxFade) * 50);
        made.setXfadePath(std::uint8_t(pick(0, 3)));
        return made;
    }

    void addFixtures()
    {
        const int elements = pick(2, 4);
        std::vector<FixtureModelElement> cells(static_cast<std::size_t>(elements));
        std::vector<int> channelsOf;
        for (int i = 0; i < elements; ++i) {
            FixtureModelElement& cell = cells[std::size_t(i)];
            cell.index = std::uint16_t(i);
            const int count = pick(2, int(std::size(functions)));
            channelsOf.push_back(count);
            cell.patchPoints.push_back(PatchPointData(0, std::uint16_t(count)));
            for (int c = 0; c < count; ++c) {
                Parameter channel;
                channel.type = Parameter::Ltp8Bit;
                channel.ranges.emplace_back(0, 0xFF);
                channel.patchOffset = std::uint16_t(c);
                const int lit = pick(0, 1);
                channel.defaultValue = std::uint16_t(lit * pick(0, 255));
                cell.parameters[functions[c]] = channel;
            }
        }
        FixtureModel model;
        model.setElements(cells);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), m_dbId);
        for (Archive::ObjectId c = 0; c < 2; ++c) {
            Archive::ObjectId controllerId = c;
            Archive::addObject(19, controllerId, Archive::ObjectPtr<Controller>::create(), m_dbId);
        }
        const int fixtureCount = pick(6, 24);
        for (int f = 0; f < fixtureCount; ++f) {
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), m_dbId);
            auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
            fixture->setModel(modelId);
            auto universe = Archive::ObjectPtr<Universe>::create(
                std::uint32_t(pick(0, 1)), UniverseAddress(OutputDriverType::ArtNet, f));
            std::uint16_t channel = 0;
            std::vector<Channel> channels;
            int cell = 0;
            for (const std::uint32_t id : fixture->elementIds()) {
                const auto count = std::uint16_t(channelsOf[std::size_t(cell)]);
                universe->addPatchRecord(PatchRecord(id, 0, channel, count));
                for (int c = 0; c < count; ++c)
                    channels.push_back({id, functions[c]});
                m_elements.push_back(id);
                channel = std::uint16_t(channel + count);
                ++cell;
            }
            m_channelsOf.push_back(std::move(channels));
            Archive::ObjectId universeId = Archive::INVALID_OBJECT;
            Archive::addObject(30, universeId, universe, m_dbId);
        }
    }

    // A cue list of one to three cues over random channels of the fixtures, mostly of one
    // element key, now and then of another, the last one released (by a key, with a fade)
    // just before the end where asked.
    Archive::ObjectPtr<Cuelist> randomCues(const std::vector<std::size_t>& fixtureIndexes,
                                           std::int32_t length, bool endRelease)
    {
        auto list = Archive::ObjectPtr<Cuelist>::create();
        const std::uint32_t listKey = std::uint32_t(pick(1, 3));
        const int cues = pick(1, 3);
        for (int q = 0; q < cues; ++q) {
            Cue cue(q == 0 ? 0 : pick(1, length / 10 - 1) * 10);
            const bool ownKey = pick(0, 2) == 0;
            const std::uint32_t elementKey = ownKey ? std::uint32_t(pick(1, 3)) : listKey;
            for (const std::size_t f : fixtureIndexes) {
                for (const Channel& channel : m_channelsOf[f]) {
                    if (pick(0, 2) != 0)
                        cue.look.lkels.push_back(level(channel, elementKey, 40));
                }
            }
            cue.look.setFadeTime(pick(0, 40) * 50);
            list->cues().push_back(cue);
        }
        std::sort(list->cues().begin(), list->cues().end(),
                  [](const Cue& a, const Cue& b) { return a.number < b.number; });
        if (endRelease && !fixtureIndexes.empty()) {
            const std::uint32_t first = m_channelsOf[fixtureIndexes.front()].front().elementId;
            const std::int32_t offset = std::int32_t(first / 64 * 64);
            bitvector released(2 * 64);
            for (const std::size_t f : fixtureIndexes) {
                for (const Channel& channel : m_channelsOf[f]) {
                    if (channel.elementId - std::uint32_t(offset) < released.size())
                        released.set(channel.elementId - std::uint32_t(offset));
                }
            }
            Cue end(length - 10);
            const bool otherKey = pick(0, 3) == 0;
            const std::uint32_t releasedKey = otherKey ? std::uint32_t(pick(1, 3)) : listKey;
            end.look.addReleaseRun(releasedKey, pick(0, 40) * 50, offset, released);
            list->cues().push_back(end);
        }
        return list;
    }

    std::vector<std::size_t> someFixtures(std::size_t low, std::size_t high)
    {
        std::vector<std::size_t> chosen;
        const std::size_t count = std::size_t(pick(int(low), int(high)));
        for (std::size_t i = 0; i < count; ++i)
            chosen.push_back(std::size_t(pick(0, int(m_channelsOf.size()) - 1)));
        std::sort(chosen.begin(), chosen.end());
        chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
        return chosen;
    }

    void addTimelines()
    {
        timelines = pick(2, 6);
        for (int t = 0; t < timelines; ++t) {
            const std::int32_t length = pick(6, 30) * 10;
            // One draw after the other, in the order the traces were recorded in: as two
            // arguments of one call their order is the compiler's, and a sanitizer build drew
            // another project.
            const std::vector<std::size_t> fixtures = someFixtures(1, 6);
            const bool endRelease = pick(0, 2) != 0;
            auto list = randomCues(fixtures, length, endRelease);
            Archive::ObjectId listId = Archive::ObjectId(t);
            Archive::addObject(15, listId, list, m_dbId);
            auto timeline = Archive::ObjectPtr<Timeline>::create();
            timeline->options().flags = TimelinePlayback::loopFlag;
            timeline->setLength(length * 10);
            Archive::ObjectId timelineId = Archive::ObjectId(t);
            Archive::addObject(14, timelineId, timeline, m_dbId);
        }
    }

    void addSpaces()
    {
        spaces = std::uint32_t(pick(6, 20));
        m_fixturesOf.resize(spaces);
        std::uint32_t next = 0;
        std::size_t index = 0;
        for (auto it = Archive::ObjectIterator<Fixture>::withPendingEdits(m_dbId); it.next();
             next = (next + 1) % spaces, ++index) {
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(it.id());
            instance->setLocation(SpaceLocation(next, QPointF()));
            Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureInstance>(), instanceId, instance, m_dbId);
            m_fixturesOf[next].push_back(index);
        }
        for (std::uint32_t s = 0; s < spaces; ++s) {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setUserId(UserObjectId(s + 1, QStringLiteral("Space")));
            const std::uint32_t parent =
                s == 0 ? Archive::INVALID_OBJECT : std::uint32_t(pick(0, int(s) - 1));
            space->setLocation(SpaceLocation(parent, QPointF()));
            space->setType(SpaceType(pick(0, 2)));
            Archive::ObjectId spaceId = s;
            Archive::addObject(getArrayIdForType<Space>(), spaceId, space, m_dbId);
        }
        for (int g = 0; g < 2; ++g)
            TagProject::addTagSet<CustomTagSet>(m_dbId, Archive::ObjectId(g),
                                                {std::uint32_t(g * 4), std::uint32_t(g * 4 + 1),
                                                 std::uint32_t(g * 4 + 2),
                                                 std::uint32_t(g * 4 + 3)},
                                                std::chrono::milliseconds(pick(0, 10) * 500));
    }

    void addScenes()
    {
        scenesOf.resize(spaces);
        std::uint32_t sceneId = 0;
        Archive::ObjectId cueListId = 100;
        for (std::uint32_t s = 0; s < spaces; ++s) {
            const int count = pick(2, 4);
            bool offMade = false;
            for (int q = 0; q < count; ++q, ++sceneId) {
                const int kind = pick(0, 7);
                auto scene = Archive::ObjectPtr<Scene>::create();
                scene->setUserObjectId(UserObjectId(sceneId + 1, QStringLiteral("Scene")));
                scene->setLocation(SpaceLocation(s, QPointF()));
                if (kind == 0 && !m_fixturesOf[s].empty()) {
                    scene->setType(Scene::Timeline);
                    auto list = randomCues(m_fixturesOf[s], pick(6, 30) * 10, false);
                    Archive::ObjectId listId = cueListId++;
                    Archive::addObject(15, listId, list, m_dbId);
                    scene->setContent(listId);
                } else {
                    const bool off = kind == 1 && !offMade;
                    offMade = offMade || off;
                    scene->setType(off ? Scene::Off : Scene::Static);
                    auto content = Archive::ObjectPtr<StaticScene>::create();
                    if (!off) {
                        for (const std::size_t f : m_fixturesOf[s]) {
                            for (const Channel& channel : m_channelsOf[f]) {
                                if (pick(0, 3) != 0)
                                    content->look().lkels.push_back(level(channel, 1, 80));
                            }
                        }
                    }
                    content->look().setFadeTime(pick(0, 80) * 50);
                    Archive::ObjectId contentId = Archive::INVALID_OBJECT;
                    Archive::addObject(getArrayIdForType<StaticScene>(), contentId, content,
                                       m_dbId);
                    scene->setContent(contentId);
                }
                // A tag of the first set on every scene, sometimes one of the second as well.
                const int first = pick(0, 3);
                scene->setTag(std::uint32_t(first), true);
                if (pick(0, 2) == 0) {
                    const int second = pick(4, 7);
                    scene->setTag(std::uint32_t(second), true);
                }
                Archive::ObjectId id = sceneId;
                Archive::addObject(getArrayIdForType<Scene>(), id, scene, m_dbId);
                scenesOf[s].push_back(sceneId);
            }
        }
    }

    void addSchedule()
    {
        const int events = pick(4, 16);
        for (int i = 0; i < events; ++i) {
            auto event = Archive::ObjectPtr<Tovik::SchedulingEvent>::create();
            const bool tag = pick(0, 1) == 0;
            event->setTargetType(tag ? Tovik::SchedulingEvent::tagTarget
                                     : Tovik::SchedulingEvent::sceneTarget);
            const std::uint32_t space = std::uint32_t(pick(0, int(spaces) - 1));
            const auto& sceneList = scenesOf[space];
            const std::uint32_t target =
                tag ? std::uint32_t(pick(0, tagCount - 1))
                    : sceneList[std::size_t(pick(0, int(sceneList.size()) - 1))];
            event->setTargetId(target);
            Scheduling::Extent extent;
            extent.setStartDate(benchScheduleDay());
            extent.setStartTime(QTime(0, 0).addSecs(pick(0, 200) * 60));
            extent.setDuration(pick(1, 40) * 60);
            event->setExtent(extent);
            Archive::ObjectId id = Archive::ObjectId(i);
            Archive::addObject(52, id, event, m_dbId);
        }
    }

    std::mt19937& m_random;
    int m_dbId = -1;
    std::vector<std::uint32_t> m_elements;
    // The channels of each fixture, and the fixtures of each space.
    std::vector<std::vector<Channel>> m_channelsOf;
    std::vector<std::vector<std::size_t>> m_fixturesOf;
};

TEST(EngineDifferential, RandomProjectsOfManySpacesChangingTogether)
{
    // Every tick activates a random tag and steps the schedule clock by a minute; now and then
    // a third to all of the spaces start a scene of their own in the same tick, a space is
    // released or its master moves, and the timelines are started again, at random fades.
    constexpr int projects = 60;
    constexpr int ticks = 240;
    Trace trace(QStringLiteral("random_spaces_projects"));
    for (int seed = 1; seed <= projects; ++seed) {
        std::mt19937 random{std::uint32_t(1000 + seed)};
        const auto pick = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        RandomSpacesProject project(random);
        PlaybackEngine engine;
        engine.loadProgramming(QStringLiteral("/nonexistent"), false);
        installCurves(engine);
        std::int64_t now = 0;
        engine.tick(now);
        PlaybackCommand restart(PlaybackCommand::RestartEngine);
        engine.processCommand(restart);
        setBenchScheduleClock(engine, 0);
        for (int t = 0; t < project.timelines; ++t) {
            PlaybackCommand start(PlaybackCommand::StartTimeline);
            start.index = std::uint32_t(t);
            start.time = now;
            start.value = 0x7fffffff;
            engine.processCommand(start);
        }
        const auto fade = [&pick] { return pick(0, 2) == 0 ? 0x7fffffff : pick(0, 80) * 10; };
        Digest run;
        for (int i = 0; i < ticks; ++i) {
            PlaybackCommand activate(PlaybackCommand::ActivateTag);
            activate.index = std::uint32_t(pick(0, RandomSpacesProject::tagCount - 1));
            activate.time = now;
            engine.processCommand(activate);
            setBenchScheduleClock(engine, i);
            const int event = pick(0, 15);
            if (event <= 1) {
                // Many spaces at once.
                const int share = pick(1, 3);
                for (std::uint32_t s = 0; s < project.spaces; ++s) {
                    if (pick(1, 3) > share)
                        continue;
                    const auto& scenes = project.scenesOf[s];
                    PlaybackCommand start(PlaybackCommand::StartScene);
                    start.index = scenes[std::size_t(pick(0, int(scenes.size()) - 1))];
                    start.value = fade();
                    start.time = now;
                    engine.processCommand(start);
                }
            } else if (event == 2) {
                const auto& scenes =
                    project.scenesOf[std::size_t(pick(0, int(project.spaces) - 1))];
                PlaybackCommand release(PlaybackCommand::ReleaseScene);
                release.index = scenes[std::size_t(pick(0, int(scenes.size()) - 1))];
                release.value = fade();
                release.time = now;
                engine.processCommand(release);
            } else if (event == 3) {
                PlaybackCommand master(PlaybackCommand::SetGroupFader);
                master.index =
                    GroupFaderKeys::forSpace(std::uint8_t(pick(0, int(project.spaces) - 1)));
                master.value = pick(0, 0x10000);
                master.value2 = pick(0, 300);
                master.value3 = 0;
                master.time = now;
                engine.processCommand(master);
            } else if (event == 4) {
                PlaybackCommand start(PlaybackCommand::StartTimeline);
                start.index = std::uint32_t(pick(0, project.timelines - 1));
                start.value = fade();
                start.time = now;
                engine.processCommand(start);
            }
            engine.tick(now += 6);
            engine.tagEngine()->postChanges();
            engine.spaceEngine()->postChanges();
            CapacityEngineRun::dropNotices();
            run.add(tickDigest(engine, project.spaces));
        }
        trace.add(run.value());
    }
    trace.finish();
}

TEST(EngineDifferential, CapacityProjectWithSpacesAndItsTimelinesLoopingInTurn)
{
    // The benchmark's own case: the loop points one after the other under the scenes' fades.
    traceCapacityRun(QStringLiteral("capacity_spaces_spread_every_17"), 4, true, true, 17, 400);
}

} // namespace
} // namespace EngineDifferentialTest
