// From a preset's placement to the first changed level in the engine: a "Rainbow" pushed as the
// timeline element painter pushes it ("New Timeline Element" on the engine's undo manager) onto
// a timeline that plays in the project simulation (started by its Timeline scene, as the
// browser's play button starts it) with nine Rainbows already, each on one tenth of the
// fixtures, over 100 fixtures and over 2,000 (the capacity). The placed preset covers the last
// tenth, dark until then. The real build pool compiles the cue list with the builds the engine's
// construction installs, and the real engine thread plays it. Each round is timed by hand from
// the push to the first poll that finds an element of that tenth whose intensity or colour
// levels differ from before (PlaybackAPI::getParameterLevel), and split into the build (push to
// drained queue, BuildTask::pendingCount() == 0) and the engine (drained queue to changed level).
// The bench forwards the database's changes to the engine as the application object does; the
// end of a worker's edit reaches the engine through the main thread, which delivers posted
// events between polls. A round starts just after an engine tick (the untimed undo before it
// ends on one), so it sees the longest wait for the engine's next loop. Goal: under 250 ms for
// 100 fixtures.
#include "support/activated_engine_project.h"
#include "support/main_loop_pass.h"
#include "support/scene_editor_bench_project.h"

#include "commands/create_timeline_elements_command.h"

#include "operations/timeline_element_record.h"

#include "appengine/simulation/simulation_controller.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "programming/presets/abstract_preset_template.h"
#include "programming/presets/tovik_preset_library.h"

#include "build/build_task.h"

#include "components/lx_engine/playback/playback_api.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/function.h"
#include "model/group.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/patch_point_data.h"
#include "model/programming/cuelist.h"
#include "model/programming/frame_array.h"
#include "model/programming/preset_parameter_value.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "model/programming/timeline_el_type.h"
#include "model/space.h"
#include "model/well_known_function.h"

#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QMetaObject>
#include <QObject>
#include <QPolygonF>
#include <QThread>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

using RebuildClock = std::chrono::steady_clock;

constexpr int presetCount = 10;
// The fade the browser's play button starts a scene with: the scene's own.
constexpr std::int32_t playsOwnFade = 0x7FFFFFFF;
// Long enough that no run reaches the end.
constexpr std::int32_t rebuildTimelineLength = 3600000;
constexpr std::uint32_t levelFunctions[] = {FunctionIntensity, FunctionCyan, FunctionMagenta,
                                            FunctionYellow};
// The safety net of every wait; the waits end on their condition long before.
constexpr auto waitLimit = std::chrono::seconds(30);
// Elements of the placed preset's tenth whose levels are watched.
constexpr std::size_t watchedElements = 8;

double secondsBetween(RebuildClock::time_point from, RebuildClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

// One colour-mixing element of intensity, cyan, magenta and yellow on four channels.
FixtureModelElement colourElement()
{
    FixtureModelElement element;
    element.flags = FixtureModelElement::ColourMixing;
    std::uint16_t offset = 0;
    for (const std::uint32_t function : levelFunctions) {
        Parameter parameter;
        parameter.type = Parameter::Ltp8Bit;
        parameter.patchOffset = offset++;
        parameter.ranges.push_back(ParamRange(0, 255, QString(), ParamRange::Proportional));
        element.parameters[function] = parameter;
    }
    element.patchPoints = {PatchPointData(0, 4)};
    return element;
}

// A space holding the fixtures, one group per tenth of them, a timeline with its cue list and the
// Timeline scene that plays it, all made inside the transaction that makes the project.
struct RebuildObjects
{
    int fixtureCount = 0;
    std::array<Archive::ObjectId, presetCount> groups{};
    std::vector<std::uint32_t> lastTenthElements;
    Archive::ObjectId space = Archive::INVALID_OBJECT;
    Archive::ObjectId timeline = Archive::INVALID_OBJECT;
    Archive::ObjectId scene = Archive::INVALID_OBJECT;

    void add(int dbId)
    {
        // The project's functions, numbered as the program's rules know them.
        for (std::uint32_t number = 0; number < WellKnownFunctionCount; ++number) {
            Archive::ObjectId id = number;
            if (!Archive::ConstObjectPtr<Function>::findCurrent(id, dbId))
                Archive::addObject(
                    getArrayIdForType<Function>(), id,
                    Archive::ObjectPtr<Function>::create(Function::wellKnownName(int(number)),
                                                         Function::wellKnownCategory(int(number))),
                    dbId);
        }
        auto root = Archive::ObjectPtr<Space>::create();
        root->setLocation(SpaceLocation(Archive::INVALID_OBJECT, QPointF()));
        root->setOutline(QPolygonF(QRectF(0, 0, 100000, 100000)));
        Archive::addObject(getArrayIdForType<Space>(), space, root, dbId);
        Archive::ObjectId model = Archive::INVALID_OBJECT;
        auto fixtureModel = Archive::ObjectPtr<FixtureModel>::create();
        fixtureModel->spec().name = QStringLiteral("Bench colour");
        fixtureModel->setElements({colourElement()});
        Archive::addObject(getArrayIdForType<FixtureModel>(), model, fixtureModel, dbId);
        std::array<Archive::ObjectPtr<Group>, presetCount> members;
        for (auto& group : members)
            group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
        const int perGroup = fixtureCount / presetCount;
        for (int f = 0; f < fixtureCount; ++f) {
            Archive::ObjectId fixture = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Fixture>(), fixture,
                               Archive::ObjectPtr<Fixture>::create(), dbId);
            auto edited = Archive::ObjectPtr<Fixture>::edit(fixture, dbId);
            edited->setModel(model);
            // Placed in the space, whose scene plays the timeline on the space's fixtures.
            FixtureInstanceSettings placement;
            placement.spaceId = space;
            placement.width = 50;
            placement.height = 50;
            Archive::ObjectId instance = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FixtureInstance>(), instance,
                               Archive::ObjectPtr<FixtureInstance>::create(
                                   fixture, QPointF(100 * (f % 50), 100 * (f / 50)), placement),
                               dbId);
            const int tenth = f / perGroup;
            members[std::size_t(tenth)]->insertMember(FixOrGroupKey::fixture(fixture), -1);
            if (tenth == presetCount - 1 && lastTenthElements.size() < watchedElements)
                lastTenthElements.push_back(edited->elementIds().front());
        }
        for (int g = 0; g < presetCount; ++g) {
            members[std::size_t(g)]->setUserId(
                UserObjectId(std::uint32_t(g + 1), QStringLiteral("Tenth %1").arg(g + 1)));
            groups[std::size_t(g)] = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Group>(), groups[std::size_t(g)],
                               members[std::size_t(g)], dbId);
        }
        auto made = Archive::ObjectPtr<Timeline>::create();
        made->setUserObjectId(UserObjectId(1, QStringLiteral("Rebuild")));
        made->setLength(rebuildTimelineLength);
        Archive::addObject(getArrayIdForType<Timeline>(), timeline, made, dbId);
        Archive::ObjectId cuelist = timeline;
        Archive::addObject(getArrayIdForType<Cuelist>(), cuelist,
                           Archive::ObjectPtr<Cuelist>::create(), dbId);
        auto playing = Archive::ObjectPtr<Scene>::create();
        playing->setType(Scene::Timeline);
        playing->setLocation(SpaceLocation(space, QPointF(100, 100)));
        playing->setContent(timeline);
        Archive::addObject(getArrayIdForType<Scene>(), scene, playing, dbId);
    }
};

// Delivers posted events and polls until the condition holds; false at the safety net.
template <class Condition> bool pollUntil(Condition condition)
{
    const auto limit = RebuildClock::now() + waitLimit;
    while (!condition()) {
        if (RebuildClock::now() > limit)
            return false;
        BenchMainLoop::deliverPostedEvents();
        QThread::usleep(100);
    }
    return true;
}

// The objects come first, so that they exist when the project's set-up fills them in; the
// editors' engine members (the timeline editors' time cursor, which the engine's simulation
// follows) are registered before the engine is made.
class RebuildObjectsBase : private SceneEditorBenchServices
{
protected:
    explicit RebuildObjectsBase(int fixtures) { m_objects.fixtureCount = fixtures; }

    RebuildObjects m_objects;
};

class RebuildProject : private RebuildObjectsBase, public ActivatedEngineProject
{
public:
    explicit RebuildProject(int fixtures)
        : RebuildObjectsBase(fixtures),
          ActivatedEngineProject([this](int dbId) { m_objects.add(dbId); })
    {
        m_rainbow = rainbowValue(engine().presetLibrary());
        m_fadeIn = engine().preferences().value(TovikPreferences::DefaultFadeTime).toInt();
        followEdits();
    }
    ~RebuildProject()
    {
        Archive::Database::get(dbId()).callbacks.committed = nullptr;
        m_watches.clear();
    }

    bool ready() const { return m_rainbow.type() != NoPresetType; }

    // The nine presets on the first nine tenths, placed by one push and built, then the project
    // simulation started and the timeline with it, as the browser's play button starts its
    // scene.
    const char* startPlaying()
    {
        std::vector<TimelineElementRecord> records;
        for (int g = 0; g < presetCount - 1; ++g)
            records.push_back(record(m_objects.groups[std::size_t(g)]));
        if (!pushElements(
                std::make_unique<CreateTimelineElementsCommand>(m_objects.timeline, records)))
            return "the nine presets were refused";
        if (!pollUntil([] { return BuildTask::pendingCount() == 0; }))
            return "the nine presets were never built";
        SimulationController* simulation = engine().simulationController();
        if (!simulation)
            return "the engine has no simulation";
        simulation->playProjectIfStopped();
        BenchMainLoop::deliverPostedEvents();
        PlaybackAPI::startScene(std::int32_t(m_objects.scene), playsOwnFade,
                                PlaybackAPI::getCurrentTime());
        BenchMainLoop::deliverPostedEvents();
        PlaybackAPI::waitForEngine();
        m_dark = levels();
        return PlaybackAPI::isEngineRunning() ? nullptr : "the engine is not running";
    }

    // One placement: the seconds to the drained queue and to the first changed level.
    bool place(double& build, double& total)
    {
        const auto start = RebuildClock::now();
        if (!pushElements(std::make_unique<CreateTimelineElementsCommand>(
                m_objects.timeline, record(m_objects.groups[presetCount - 1]))))
            return false;
        if (!pollUntil([] { return BuildTask::pendingCount() == 0; }))
            return false;
        const auto drained = RebuildClock::now();
        if (!pollUntil([this] { return levels() != m_dark; }))
            return false;
        const auto changed = RebuildClock::now();
        build = secondsBetween(start, drained);
        total = secondsBetween(start, changed);
        return true;
    }

    // Takes the placement back and waits until the tenth is dark again.
    bool undoPlacement()
    {
        stack().undo();
        stack().clear();
        return pollUntil([this] { return BuildTask::pendingCount() == 0 && levels() == m_dark; });
    }

private:
    static PresetParameterValue rainbowValue(const TovikPresetLibrary& library)
    {
        PresetParameterValue value;
        for (const auto& entry : library.entries()) {
            if (entry.name() != QLatin1String("Rainbow"))
                continue;
            // What the painter's parameters do on choosing the template.
            if (std::unique_ptr<PresetTemplates::AbstractPresetTemplate> made =
                    entry.create(library))
                made->initialiseValue(value);
            break;
        }
        return value;
    }

    // What the painter places on a row: the chosen value over the whole timeline, fading in for
    // the preferred fade time.
    TimelineElementRecord record(Archive::ObjectId group) const
    {
        TimelineEl parameters;
        parameters.linkedRows.insert(FixOrGroupKey::group(group));
        parameters.value = m_rainbow;
        return TimelineElementRecord(parameters, 0, rebuildTimelineLength, m_fadeIn, 0);
    }

    // What the application object does for the engine: the change watches of the arrays that
    // the placement and its builds write, each handler run on the committing thread, and the
    // engine's end of an edit after every commit, on the main thread (queued from a worker's).
    void followEdits()
    {
        TovikAppEngine* target = &engine();
        const std::pair<Archive::ArrayId,
                        void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&)>
            watched[] = {{getArrayIdForType<Cuelist>(), &TovikAppEngine::onCuelistsChanged},
                         {getArrayIdForType<FrameArray>(), &TovikAppEngine::onFrameArraysChanged},
                         {getArrayIdForType<Timeline>(), &TovikAppEngine::onTimelinesChanged}};
        for (const auto& watch : watched) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(watch.first, dbId());
            const auto handler = watch.second;
            transponder->callback = [target, handler](const Archive::ArrayChangeSignal& signal) {
                (target->*handler)(signal);
            };
            m_watches.push_back(std::move(transponder));
        }
        QObject* receiver = &m_editReceiver;
        Archive::Database::get(dbId()).callbacks.committed = [target, receiver](int) {
            if (QThread::currentThread() == receiver->thread())
                target->afterArchiveEdit();
            else
                QMetaObject::invokeMethod(
                    receiver, [target] { target->afterArchiveEdit(); }, Qt::QueuedConnection);
        };
    }

    bool pushElements(std::unique_ptr<CreateTimelineElementsCommand> command)
    {
        return undoManager().push(command);
    }

    std::vector<std::uint16_t> levels() const
    {
        std::vector<std::uint16_t> read;
        for (const std::uint32_t element : m_objects.lastTenthElements) {
            for (const std::uint32_t function : levelFunctions) {
                std::uint16_t level = 0;
                PlaybackAPI::getParameterLevel(std::int32_t(element), function, level);
                read.push_back(level);
            }
        }
        return read;
    }

    PresetParameterValue m_rainbow;
    std::int32_t m_fadeIn = 0;
    // Queued ends of edits die with it.
    QObject m_editReceiver;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_watches;
    std::vector<std::uint16_t> m_dark;
};

void BM_PlacementToChangedLevel(benchmark::State& state)
{
    RebuildProject project(int(state.range(0)));
    if (!project.ready()) {
        state.SkipWithError("no \"Rainbow\" template");
        return;
    }
    if (const char* error = project.startPlaying()) {
        state.SkipWithError(error);
        return;
    }
    double buildSeconds = 0;
    double engineSeconds = 0;
    double worst = 0;
    for (auto _ : state) {
        double build = 0;
        double total = 0;
        if (!project.place(build, total)) {
            state.SkipWithError("the placed preset never played");
            return;
        }
        state.SetIterationTime(total);
        buildSeconds += build;
        engineSeconds += total - build;
        worst = std::max(worst, total);
        if (!project.undoPlacement()) {
            state.SkipWithError("the undo never went dark");
            return;
        }
    }
    const double rounds = double(state.iterations());
    state.counters["build_ms"] = buildSeconds * 1000 / rounds;
    state.counters["engine_ms"] = engineSeconds * 1000 / rounds;
    state.counters["worst_ms"] = worst * 1000;
}
BENCHMARK(BM_PlacementToChangedLevel)
    ->Arg(100)
    ->Arg(2000)
    ->ArgName("fixtures")
    ->UseManualTime()
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

} // namespace
