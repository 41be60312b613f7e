// The application engine at the arrays' capacities (40 controllers, 80 universes, 2,000 fixture
// elements patched once each, 500 timelines, 1,867 groups): activating the project and
// deactivating it again, and one edit's change dispatch (every universe re-patched, every group
// renamed, every timeline touched) with the flush that follows it. The engine's service slots
// are empty, so the real members and the playback engine carry the cost. Settings, documents
// and working folders live in a temporary home.
#include "appengine/tovik_app_engine.h"

#include "tests/support/default_project_database.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/group.h"
#include "model/programming/timeline.h"
#include "model/universe.h"
#include "project/flavour_definition.h"
#include "project/pendax_tessaro_project.h"

#include "archive/array_change_signal.h"
#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/progress_handler.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t controllerCount = 40;
constexpr std::uint32_t universeCount = 80;
constexpr std::uint32_t elementsPerFixture = 25;
constexpr std::uint32_t fixtureCount = 80;
constexpr std::uint32_t timelineCount = 500;
constexpr std::uint32_t groupCount = 1867;

constexpr Archive::ArrayId fixtureModelArray = 34;
constexpr Archive::ArrayId fixtureArray = 2;
constexpr Archive::ArrayId controllerArray = 19;
constexpr Archive::ArrayId universeArray = 30;
constexpr Archive::ArrayId groupArray = 5;
constexpr Archive::ArrayId timelineArray = 14;

// Fills the array's free ids below the capacity with objects the maker builds.
template <class T, class Make>
void fillArray(Archive::ArrayId arrayId, std::uint32_t count, Make make)
{
    for (std::uint32_t id = 0; id < count; ++id) {
        if (Archive::findCurrentObject(arrayId, id, 0))
            continue;
        Archive::ObjectId used = id;
        Archive::addObject(arrayId, used, make(id));
    }
}

// The engine and an open project at the capacities, made once for the program.
class CapacityProject
{
public:
    CapacityProject()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");

        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());

        m_dbId = createDefaultProjectDatabase(*m_flavour);
        fill();
        m_document = std::make_unique<PendaxTessaroProject>(*m_flavour, false);
        m_document->create(QUuid::createUuid(), QString(), nullptr);
        m_document->setDatabaseId(m_dbId);
    }

    ~CapacityProject()
    {
        if (m_engine->hasActiveProject())
            deactivate();
        m_engine.reset();
        m_document.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        QStandardPaths::setTestModeEnabled(false);
    }

    TovikAppEngine& engine() { return *m_engine; }

    void activate()
    {
        ProgressHandler quiet;
        m_engine->activateProject(*m_document, m_document->workingFolderPath(), quiet);
    }
    void deactivate()
    {
        ProgressHandler quiet;
        m_engine->deactivateProject(quiet);
    }

    // The signals of one edit that changes every universe's patch, every group's name and
    // every timeline, in both directions, so that consecutive dispatches each change something.
    struct EditSignals
    {
        Archive::ArrayChangeSignal universes;
        Archive::ArrayChangeSignal groups;
        Archive::ArrayChangeSignal timelines;
    };
    const EditSignals& edit(bool forth) const { return forth ? m_forth : m_back; }

private:
    void fill()
    {
        std::vector<std::uint32_t> elements;
        {
            Archive::EditTransaction transaction(m_dbId);
            FixtureModel model;
            model.setElements(std::vector<FixtureModelElement>(elementsPerFixture, [] {
                FixtureModelElement element;
                element.patchPoints = {PatchPointData(0, 1)};
                return element;
            }()));
            Archive::ObjectId modelId = Archive::INVALID_OBJECT;
            Archive::addObject(fixtureModelArray, modelId,
                               Archive::ObjectPtr<FixtureModel>::create(model));
            fillArray<Controller>(controllerArray, controllerCount, [](std::uint32_t) {
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                return controller;
            });
            for (std::uint32_t f = 0; f < fixtureCount; ++f) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(fixtureArray, id, Archive::ObjectPtr<Fixture>::create());
                auto fixture = Archive::ObjectPtr<Fixture>::edit(id);
                fixture->setModel(modelId);
                elements.insert(elements.end(), fixture->elementIds().begin(),
                                fixture->elementIds().end());
            }
            fillArray<Group>(groupArray, groupCount, [](std::uint32_t id) {
                auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
                group->setUserId(UserObjectId(id + 1, QStringLiteral("Group")));
                return group;
            });
            fillArray<Timeline>(timelineArray, timelineCount, [](std::uint32_t) {
                return Archive::ObjectPtr<Timeline>::create();
            });
            transaction.commit();
        }
        {
            // Each universe patches the 25 elements of one fixture, one channel each.
            Archive::EditTransaction transaction(m_dbId);
            for (std::uint32_t u = 0; u < universeCount; ++u) {
                auto universe = Archive::ObjectPtr<Universe>::create(
                    u / 2, UniverseAddress(OutputDriverType::Dmx, u % 2));
                for (std::uint32_t r = 0; r < elementsPerFixture; ++r)
                    universe->addPatchRecord(
                        PatchRecord(elements[u * elementsPerFixture + r], 0, std::uint16_t(r), 1));
                Archive::ObjectId id = u;
                Archive::addObject(universeArray, id, universe);
            }
            transaction.commit();
        }
        makeEditSignals();
    }

    template <class T, class Change>
    void pairUp(Archive::ArrayId arrayId, std::uint32_t count, Change change,
                Archive::ArrayChangeSignal& forth, Archive::ArrayChangeSignal& back)
    {
        auto there = std::make_shared<Archive::ArrayObjectChanges>();
        auto again = std::make_shared<Archive::ArrayObjectChanges>();
        for (std::uint32_t id = 0; id < count; ++id) {
            const Archive::ConstObjectPtr<T> committed = Archive::ConstObjectPtr<T>::find(id);
            if (!committed)
                continue;
            auto edited = std::shared_ptr<T>(static_cast<T*>(committed->clone()));
            change(*edited);
            const ObjectSlot next =
                Archive::ConstObjectPtr<T>(edited, ObjectSlot::editSuccessor(committed.sequence()))
                    .slot();
            there->insert(Archive::ArrayObjectChange{id, next, committed.slot()});
            again->insert(Archive::ArrayObjectChange{id, committed.slot(), next});
        }
        forth = Archive::ArrayChangeSignal(m_dbId, arrayId, there);
        back = Archive::ArrayChangeSignal(m_dbId, arrayId, again);
    }

    void makeEditSignals()
    {
        pairUp<Universe>(
            universeArray, universeCount,
            [](Universe& universe) {
                // One channel further up: every record of the universe differs.
                const auto records = universe.patchRecords();
                for (PatchRecord record : records) {
                    universe.removePatchRecord(record);
                    record.startChannel = std::uint16_t(record.startChannel + 100);
                    universe.addPatchRecord(record);
                }
            },
            m_forth.universes, m_back.universes);
        pairUp<Group>(
            groupArray, groupCount,
            [](Group& group) { group.setUserName(QStringLiteral("Renamed")); }, m_forth.groups,
            m_back.groups);
        pairUp<Timeline>(
            timelineArray, timelineCount, [](Timeline&) {}, m_forth.timelines, m_back.timelines);
    }

    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    int m_dbId = -1;
    std::unique_ptr<PendaxTessaroProject> m_document;
    EditSignals m_forth;
    EditSignals m_back;
};

CapacityProject& project()
{
    static CapacityProject made;
    return made;
}

void BM_Activation(benchmark::State& state)
{
    CapacityProject& p = project();
    for (auto _ : state) {
        p.activate();
        state.PauseTiming();
        p.deactivate();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Activation)->Unit(benchmark::kMillisecond);

void BM_Deactivation(benchmark::State& state)
{
    CapacityProject& p = project();
    for (auto _ : state) {
        state.PauseTiming();
        p.activate();
        state.ResumeTiming();
        p.deactivate();
    }
}
BENCHMARK(BM_Deactivation)->Unit(benchmark::kMillisecond);

void BM_EditDispatchAndFlush(benchmark::State& state)
{
    CapacityProject& p = project();
    p.activate();
    TovikAppEngine& engine = p.engine();
    bool forth = true;
    for (auto _ : state) {
        const CapacityProject::EditSignals& edit = p.edit(forth);
        engine.onUniversesChanged(edit.universes);
        engine.onGroupsChanged(edit.groups);
        engine.onTimelinesChanged(edit.timelines);
        engine.afterArchiveEdit();
        forth = !forth;
    }
    p.deactivate();
}
BENCHMARK(BM_EditDispatchAndFlush)->Unit(benchmark::kMicrosecond);

} // namespace
