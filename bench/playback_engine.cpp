// The playback engine's hot paths: posting commands into the queue of a running engine,
// executing commands that walk every playback slot (the engine drains its queue with them), the
// refresh of one channel with its play element (8- and 16-bit levels, an effect, a transparency
// layer) and the refresh of one play fixture element among 2,000.
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/add_look_data.h"
#include "components/lx_engine/playback/ltp_play_el.h"
#include "components/lx_engine/playback/play_fix_element.h"
#include "components/lx_engine/playback/play_param.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"
#include "components/lx_engine/playback/transparency_ltp_play_el.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_model.h"
#include "model/parameter.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/fx_table.h"
#include "model/programming/lkel.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <benchmark/benchmark.h>

#include <memory>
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

Parameter benchChannel(bool wide)
{
    Parameter record;
    record.type = wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
    record.patchOffset = 0;
    record.ranges.emplace_back(0, wide ? 0xFFFF : 0xFF);
    return record;
}

// A level element of a long linear fade; with an FX table, a sine effect.
Lkel benchElement(LkelType type, std::uint16_t value, std::uint8_t fxTable)
{
    Lkel element;
    element.setType(type);
    element.setParamIndex(7);
    element.setValue(value);
    element.setXfadePath(1);
    element.setFxMode(fxTable);
    element.setFxSize(60);
    element.setFxTiming(100, 0, 0);
    return element;
}

AddLookData benchLook()
{
    AddLookData data;
    data.elementFade = 1000000;
    return data;
}

enum class ChannelCase { Level8, Level16, Effect8, Transparent8 };

// One channel's refresh with its element in the middle of its fade.
void BM_ChannelRefresh(benchmark::State& state)
{
    const auto kind = ChannelCase(state.range(0));
    PlaybackEngine engine;
    installCurves(engine);
    PlaybackBase playback(engine, 1);
    PlaybackBase lower(engine, 2);
    playback.properties.value1 = 5;
    PlayFixElement fixture(engine, Archive::ConstObjectPtr<FixtureElement>());
    const Parameter record = benchChannel(kind == ChannelCase::Level16);
    PlayParam param(7, fixture, record, 0, false);
    const AddLookData data = benchLook();
    if (kind == ChannelCase::Level16) {
        auto element = std::make_unique<LtpPlayEl<std::uint16_t>>(playback, 1, &playback.fxTimer);
        element->initialise(benchElement(LKEL_LEVEL, 0xC000, 0), param, data);
        param.addElement(std::move(element), false);
    } else if (kind == ChannelCase::Transparent8) {
        auto below = std::make_unique<LtpPlayEl<std::uint8_t>>(lower, 1, &lower.fxTimer);
        below->initialise(benchElement(LKEL_LEVEL, 100, 0), param, AddLookData());
        param.addElement(std::move(below), false);
        auto layer =
            std::make_unique<TransparencyLtpPlayEl<std::uint8_t>>(playback, 1, &playback.fxTimer);
        layer->initialise(benchElement(LKEL_TRANSPARENCY, 200, 4), param, data);
        param.addElement(std::move(layer), false);
    } else {
        auto element = std::make_unique<LtpPlayEl<std::uint8_t>>(playback, 1, &playback.fxTimer);
        element->initialise(benchElement(LKEL_LEVEL, 200, kind == ChannelCase::Effect8 ? 4 : 0),
                            param, data);
        param.addElement(std::move(element), false);
    }
    std::int32_t t = 1000;
    for (auto _ : state) {
        playback.position = lower.position = t;
        playback.fxTimer.elapsed = t;
        param.refresh(fixture);
        benchmark::DoNotOptimize(param.output);
        t = t < 500000 ? t + 1 : 1000;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ChannelRefresh)
    ->Arg(int(ChannelCase::Level8))
    ->Arg(int(ChannelCase::Level16))
    ->Arg(int(ChannelCase::Effect8))
    ->Arg(int(ChannelCase::Transparent8));

// 250 fixtures of eight RGBW elements with a virtual-RGB intensity, each colour channel fading.
class FixtureBenchProject
{
public:
    static constexpr int elementCount = 2000;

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
        std::vector<FixtureModelElement> cells(8);
        for (std::uint16_t i = 0; i < cells.size(); ++i) {
            cells[i].index = i;
            cells[i].flags = PlayFixElement::VirtualRgb | PlayFixElement::HasWhite;
            for (std::uint32_t function : {0u, 1u, 2u, 3u, 6u})
                cells[i].parameters[function] = benchChannel(false);
        }
        FixtureModel model;
        model.setElements(cells);
        Archive::EditTransaction transaction(m_dbId);
        Archive::ObjectId modelId = Archive::INVALID_OBJECT;
        Archive::addObject(34, modelId, Archive::ObjectPtr<FixtureModel>::create(model), m_dbId);
        for (int f = 0; f < elementCount / 8; ++f) {
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), m_dbId);
            auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId);
            fixture->setModel(modelId);
            for (std::uint32_t id : fixture->elementIds())
                elementIds.push_back(id);
        }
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

void BM_PlayFixElementRefresh(benchmark::State& state)
{
    FixtureBenchProject project;
    PlaybackEngine engine;
    installCurves(engine);
    PlaybackBase playback(engine, 1);
    std::vector<std::unique_ptr<PlayFixElement>> elements;
    const AddLookData data = benchLook();
    for (const Archive::ObjectId id : project.elementIds) {
        auto element = std::make_unique<PlayFixElement>(
            engine, Archive::ConstObjectPtr<FixtureElement>::find(id));
        element->setup();
        for (auto& [function, param] : element->params) {
            auto level = std::make_unique<LtpPlayEl<std::uint8_t>>(playback, 1, &playback.fxTimer);
            Lkel lkel = benchElement(LKEL_LEVEL, std::uint16_t(40 * function + 30), 0);
            lkel.setParamIndex(std::uint8_t(function));
            level->initialise(lkel, static_cast<PlayParam&>(*param), data);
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

} // namespace
