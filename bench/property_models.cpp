// The fixture property model over 2,000 selected fixtures and their 2,000 instances: one
// refresh of its summary beside a plain loop reading the same fields of the same objects, and
// one name edit (setValue, push, commit, refresh) beside one plain edit transaction setting the
// same names. Goals: the refresh within 2x of the plain loop, the edit within 3x of the plain
// transaction. The group property model's refresh over 1,867 selected groups of those fixtures
// beside a plain loop ORing and ANDing the same members into two sets: goal within 2x. The engine
// is activated on a real project database with the application's selection manager and the model's
// engine member.
#include "property_models/fixture_property_model.h"
#include "property_models/group_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "support/fixture_bench_project.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"

#include "operations/fixture_objects.h"

#include "model/fix_or_group_key.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/object_display_names.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "programming/presets/common_value.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int summaryFixtureCount = 2000;
const FixtureModelKey summaryModelKey(1, 44, 0);

// The model's engine members, registered before the project's engine is made.
struct PropertyModelMembers
{
    PropertyModelMembers()
    {
        registerSelectionEngineServices();
        registerPropertyModelEngineServices();
    }
};

class SummaryProject : private PropertyModelMembers, public BenchSupport::FixtureProject
{
public:
    SummaryProject()
        : BenchSupport::FixtureProject(summaryModelKey), m_fixtures(2000), m_instances(4000)
    {
        Archive::EditTransaction transaction(dbId());
        for (int i = 0; i < summaryFixtureCount; ++i) {
            auto fixture = PendaxOperations::createFixture(modelId());
            PendaxOperations::setFixtureNumber(*fixture, std::uint32_t(i + 1), true);
            m_fixtures.set(fixture->id);
            FixtureInstanceSettings settings;
            settings.spaceId = spaceId();
            m_instances.set(PendaxOperations::createFixtureInstance(
                fixture->id, QPointF((i % 50) * 40, (i / 50) * 40), settings));
        }
        transaction.commit();
        QCoreApplication::processEvents();
        TovikSelectionManager& selection = *engineSelectionManager(engine());
        selection.lock();
        selection.select(2, m_fixtures, SelectionManager::ClearAndSelect);
        selection.select(4, m_instances, SelectionManager::ClearAndSelect);
        selection.unlock();
        model().refresh();
    }

    FixturePropertyModel& model() { return *engineFixturePropertyModel(engine()); }
    const bitvector& fixtures() const { return m_fixtures; }
    const bitvector& instances() const { return m_instances; }

private:
    bitvector m_fixtures;
    bitvector m_instances;
};

SummaryProject& project()
{
    static SummaryProject ground;
    return ground;
}

// What the model's summaries read, read once per object without the model.
void readSelectionPlainly(const SummaryProject& ground, benchmark::State& state)
{
    CommonValue<QString> names;
    CommonValue<unsigned> numbers;
    CommonValue<unsigned> spaces;
    CommonValue<double> xs;
    const TovikSelectionManager& selection = *engineSelectionManager(project().engine());
    const bitvector& fixtures = ground.fixtures();
    for (auto bit = fixtures.find_first(); bit != bitvector::npos; bit = fixtures.find_next(bit)) {
        const auto id = std::uint32_t(bit);
        const auto fixture = Archive::ConstObjectPtr<Fixture>::find(id);
        const auto model = Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId());
        benchmark::DoNotOptimize(model->spec().name);
        names.add(fixtureDisplayName(id));
        numbers.add(fixture->userId().number());
        benchmark::DoNotOptimize(fixture->rdmUids().size());
        spaces.add(UsageTracker::getContainingSpace(id));
        benchmark::DoNotOptimize(selection.allInstancesSelected(id));
        benchmark::DoNotOptimize(fixture->maximumIntensity() + fixture->getDimmerCurve() +
                                 fixture->effectOrder());
        benchmark::DoNotOptimize(UsageTracker::countInstancesOfFixture(id));
    }
    const bitvector& instances = ground.instances();
    for (auto bit = instances.find_first(); bit != bitvector::npos;
         bit = instances.find_next(bit)) {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(std::uint32_t(bit));
        xs.add(instance->getPosition().x());
        benchmark::DoNotOptimize(instance->getPosition().y() + instance->getWidth() +
                                 instance->getHeight() + instance->getAngle() +
                                 instance->getPlanShape());
    }
    benchmark::DoNotOptimize(names);
    benchmark::DoNotOptimize(xs);
    state.counters["objects"] = double(fixtures.count() + instances.count());
}

void BM_PlainLoopReadsTheSelection(benchmark::State& state)
{
    SummaryProject& ground = project();
    for (auto _ : state)
        readSelectionPlainly(ground, state);
}
BENCHMARK(BM_PlainLoopReadsTheSelection)->Unit(benchmark::kMillisecond);

void BM_FixtureModelRefresh(benchmark::State& state)
{
    FixturePropertyModel& model = project().model();
    for (auto _ : state)
        model.refresh();
}
BENCHMARK(BM_FixtureModelRefresh)->Unit(benchmark::kMillisecond);

QString benchName(std::int64_t round)
{
    return QStringLiteral("Name %1").arg(round);
}

void BM_PlainTransactionSetsNames(benchmark::State& state)
{
    SummaryProject& ground = project();
    static std::int64_t round = 0;
    for (auto _ : state) {
        Archive::EditTransaction transaction(ground.dbId());
        const QString name = benchName(++round);
        const bitvector& fixtures = ground.fixtures();
        for (auto bit = fixtures.find_first(); bit != bitvector::npos;
             bit = fixtures.find_next(bit))
            Archive::ObjectPtr<Fixture>::edit(std::uint32_t(bit))->setUserName(name);
        transaction.commit();
    }
}
BENCHMARK(BM_PlainTransactionSetsNames)->Unit(benchmark::kMillisecond);

void BM_FixtureModelNameEdit(benchmark::State& state)
{
    SummaryProject& ground = project();
    FixturePropertyModel& model = ground.model();
    // The framework runs the loop more than once; each edit must give new names.
    static std::int64_t round = 0;
    for (auto _ : state) {
        // The stack keeps every step: clearing it is not the edit's work.
        state.PauseTiming();
        ground.stack().clear();
        state.ResumeTiming();
        if (!model.setValue(FixturePropertyModel::Name, benchName(++round) + QLatin1Char('m'))) {
            state.SkipWithError("the edit was refused");
            break;
        }
        model.refresh();
    }
}
BENCHMARK(BM_FixtureModelNameEdit)->Unit(benchmark::kMillisecond);

// Groups of three fixtures each, every fixture in up to three groups, as many as the groups array
// holds beside the project's own (1,867 in all).
class GroupSummaryGround
{
public:
    GroupSummaryGround() : m_groups(TovikSelectionManager::capacity(5))
    {
        SummaryProject& ground = project();
        std::vector<std::uint32_t> fixtures;
        for (const std::size_t bit : Zelkor::setBitIds(ground.fixtures()))
            fixtures.push_back(std::uint32_t(bit));
        // The project's own groups keep their places in the array and count among the selected.
        std::size_t room = groupCount;
        for (Archive::ObjectId id = 0; id < Archive::arraySlotCount(5, ground.dbId()); ++id)
            if (Archive::findObject(5, id, ground.dbId()) && room > 0 && id < m_groups.size()) {
                m_groups.set(id);
                --room;
            }
        Archive::EditTransaction transaction(ground.dbId());
        for (std::size_t g = 0; g < room; ++g) {
            auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
            group->setUserId(UserObjectId(std::uint32_t(g + 1), QString()));
            for (std::size_t k = 0; k < 3; ++k)
                group->insertMember(FixOrGroupKey::fixture(fixtures[(g + k) % fixtures.size()]),
                                    -1);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(5, id, group);
            if (id < m_groups.size())
                m_groups.set(id);
        }
        transaction.commit();
        QCoreApplication::processEvents();
    }

    const bitvector& groups() const { return m_groups; }

    static constexpr std::size_t groupCount = 1867;

private:
    bitvector m_groups;
};

GroupSummaryGround& groupGround()
{
    static GroupSummaryGround ground;
    return ground;
}

// The selected groups of the ground; a ground that selects fewer than all its groups fails the
// benchmark rather than measuring a smaller selection.
const bitvector* selectedGroups(benchmark::State& state)
{
    const bitvector& groups = groupGround().groups();
    if (groups.count() == GroupSummaryGround::groupCount)
        return &groups;
    state.SkipWithError("the selection holds fewer groups than the project");
    return nullptr;
}

void BM_PlainLoopCombinesGroupMembers(benchmark::State& state)
{
    const bitvector* selected = selectedGroups(state);
    if (!selected)
        return;
    const bitvector& groups = *selected;
    for (auto _ : state) {
        bitvector any(GroupPropertyModel::fixtureCapacity);
        bitvector all(GroupPropertyModel::fixtureCapacity);
        bitvector members(GroupPropertyModel::fixtureCapacity);
        bool first = true;
        for (const std::size_t bit : Zelkor::setBitIds(groups)) {
            const auto group = Archive::ConstObjectPtr<Group>::find(std::uint32_t(bit));
            members.reset();
            group->addMemberElementsToMask(members);
            any |= members;
            if (first)
                all = members;
            else
                all &= members;
            first = false;
        }
        benchmark::DoNotOptimize(any);
        benchmark::DoNotOptimize(all);
    }
    state.counters["groups"] = double(groups.count());
}
BENCHMARK(BM_PlainLoopCombinesGroupMembers)->Unit(benchmark::kMillisecond);

void BM_GroupModelRefresh(benchmark::State& state)
{
    const bitvector* selected = selectedGroups(state);
    if (!selected)
        return;
    const bitvector& groups = *selected;
    GroupPropertyModel& model = *engineGroupPropertyModel(project().engine());
    const bitvector none(groups.size());
    for (auto _ : state) {
        // From an empty summary each time, so that every part is stored and announced.
        state.PauseTiming();
        model.refresh(none);
        state.ResumeTiming();
        model.refresh(groups);
    }
    state.counters["groups"] = double(groups.count());
}
BENCHMARK(BM_GroupModelRefresh)->Unit(benchmark::kMillisecond);

} // namespace
