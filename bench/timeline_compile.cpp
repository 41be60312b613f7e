// Timeline build costs: the Build of one cue where 100 effect elements start over the 2,000
// fixture elements of a project (Colour, White and Crossfade elements on 20-element fixtures),
// the Distribute of that cue to 40 controllers, and one emission loop over all 2,000 elements
// (time per target).
#include "build/build_task.h"
#include "build/emission_loops.h"
#include "build/look_builder.h"
#include "build/resolved_targets.h"
#include "build/timeline_compilation.h"

#include "programming/presets/colour_preset.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/programming/colour_params.h"
#include "model/programming/crossfade_params.h"
#include "model/programming/cuelist.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el_type.h"
#include "model/well_known_function.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <vector>

namespace {

constexpr int fixtureCount = 100;
constexpr int elementsPerFixture = 20;
constexpr int controllerCount = 40;
constexpr Archive::ObjectId benchTimeline = 1;

FixtureModelElement colourDefinition(int index)
{
    FixtureModelElement definition;
    definition.index = std::uint16_t(index);
    definition.flags = FixtureModelElement::ColourMixing;
    for (const std::uint32_t function :
         {FunctionIntensity, FunctionCyan, FunctionMagenta, FunctionYellow}) {
        Parameter parameter;
        parameter.type = Parameter::Ltp8Bit;
        parameter.ranges.push_back(ParamRange(0, 255, QString(), ParamRange::Proportional));
        definition.parameters[function] = parameter;
    }
    return definition;
}

// Element i of the timeline, on fixture i: Colour with an intensity effect, White, or Crossfade.
TimelineEl benchElement(int index, Archive::ObjectId fixtureId)
{
    TimelineEl el;
    el.linkedRows.insert(FixOrGroupKey::fixture(fixtureId));
    switch (index % 3) {
    case 0: {
        el.setType(ColourPresetType);
        auto* colour = el.value.recordAs<ColourParams>();
        colour->colour = RGBData::fromRgb(200, 40, 10);
        colour->period = {true, 2000};
        colour->shape = 1;
        colour->value1 = 255;
        colour->value2 = 200;
        colour->value3 = 2;
        break;
    }
    case 1: {
        el.setType(WhitePresetType);
        el.value.recordAs<ColourParams>()->colour = RGBData::fromRgb(255, 255, 255);
        break;
    }
    default: {
        el.setType(CrossfadePresetType);
        auto* crossfade = el.value.recordAs<CrossfadeParams>();
        crossfade->startColour = RGBData::fromRgb(0, 0, 255);
        crossfade->endColour = RGBData::fromRgb(255, 0, 0);
        break;
    }
    }
    el.skewType = 3;
    return el;
}

// 100 fixtures of 20 colour elements, a timeline where one element per fixture starts at 0,
// and 40 controllers of device type 1, each outputting the elements of every 40th fixture.
class TimelineProject
{
public:
    TimelineProject()
        : m_id(Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data()))
    {
        Archive::Database::setDefaultId(m_id);
        std::vector<FixtureModelElement> definitions;
        for (int i = 0; i < elementsPerFixture; ++i)
            definitions.push_back(colourDefinition(i));
        Archive::EditTransaction transaction(m_id);
        Archive::ObjectId model = Archive::INVALID_OBJECT;
        auto fixtureModel = Archive::ObjectPtr<FixtureModel>::create();
        fixtureModel->setElements(definitions);
        Archive::addObject(34, model, fixtureModel);
        auto timeline = Archive::ObjectPtr<Timeline>::create();
        timeline->setLength(60000);
        std::vector<bitvector> outputs(controllerCount, bitvector(2000));
        for (int f = 0; f < fixtureCount; ++f) {
            Archive::ObjectId fixture = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixture, Archive::ObjectPtr<Fixture>::create());
            auto edited = Archive::editObject<Fixture>(fixture);
            edited->setModel(model);
            for (const std::uint32_t element : edited->elementIds()) {
                allElements.push_back(element);
                outputs[std::size_t(f % controllerCount)].set(element);
            }
            TimelineEl el = benchElement(f, fixture);
            TimelineBuilder::Operations ops;
            timeline->addElement(el, 0, 10000 + 10 * f, 1000, 500, Timeline::noElement, 0xFFFFFFFFu,
                                 ops);
        }
        Archive::ObjectId timelineId = benchTimeline;
        Archive::addObject(14, timelineId, timeline);
        Archive::ObjectId cuelistId = benchTimeline;
        Archive::addObject(15, cuelistId, Archive::ObjectPtr<Cuelist>::create());
        for (int c = 0; c < controllerCount; ++c) {
            Archive::ObjectId controllerId = Archive::ObjectId(c);
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(1);
            Archive::addObject(19, controllerId, controller);
        }
        transaction.commit();
        BuildTask::setControllerElementsSource([outputs](std::uint32_t controller) {
            return controller < outputs.size() ? outputs[controller] : bitvector();
        });
    }
    ~TimelineProject()
    {
        BuildTask::setControllerElementsSource({});
        Archive::Database::destroy(m_id);
        Archive::Database::setDefaultId(-1);
    }

    std::vector<std::uint32_t> allElements;

private:
    int m_id;
};

void BM_BuildCueOfHundredStartingElements(benchmark::State& state)
{
    const TimelineProject project;
    for (auto _ : state)
        TimelineBuilder::buildCue(benchTimeline, 0);
    const auto cuelist = Archive::ConstObjectPtr<Cuelist>::find(benchTimeline);
    state.counters["look_elements"] =
        cuelist && !cuelist->cues().empty() ? double(cuelist->cues().front().look.lkels.size()) : 0;
}
BENCHMARK(BM_BuildCueOfHundredStartingElements)->Unit(benchmark::kMillisecond);

void BM_DistributeCueToFortyControllers(benchmark::State& state)
{
    const TimelineProject project;
    TimelineBuilder::buildCue(benchTimeline, 0);
    for (auto _ : state)
        TimelineBuilder::distributeCue(benchTimeline, 0);
    state.SetItemsProcessed(state.iterations() * controllerCount);
}
BENCHMARK(BM_DistributeCueToFortyControllers)->Unit(benchmark::kMillisecond);

void BM_EmitElementListPerTarget(benchmark::State& state)
{
    const TimelineProject project;
    TimelineBuilder::ResolvedTargets targets{TimelineEl()};
    targets.elements = project.allElements;
    targets.precedence = 3499;
    const TimelineEl el = benchElement(0, 0);
    const TimelineFragment fragment(el, 0xFFFFFFFFu, 0, 20000, 1000, 0);
    for (auto _ : state) {
        TimelineBuilder::LookBuilder builder;
        TimelineBuilder::emitElementList<ColourPreset>(
            fragment, targets, 1, 0,
            [&](ColourPreset::State& colour) { return ColourPreset::init(colour, fragment); },
            builder);
        benchmark::DoNotOptimize(builder.count());
    }
    // Items are targets, so the time per item is the time per target.
    state.SetItemsProcessed(state.iterations() * std::int64_t(targets.elements.size()));
}
BENCHMARK(BM_EmitElementListPerTarget)->Unit(benchmark::kMicrosecond);

} // namespace
