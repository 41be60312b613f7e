// The fix-ups that every open of a project runs: a project of the current archive version at
// capacity (2000 fixtures with their elements, 1830 pixel matrices, 80 patched universes, 500
// timelines and scenes, 4096 trigger actions, 40 tag sets) passes through the unconditional
// steps; each run is rolled back.
#include "project/project_fixups.h"
#include "project/fixture_library_access.h"
#include "project/fixup_services.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/function_list.h"
#include "model/legacy_streamed_data.h"
#include "model/occupancy_tag_set.h"
#include "model/pixel_matrix.h"
#include "model/programming/scene.h"
#include "model/programming/timeline.h"
#include "model/trigger_action.h"
#include "model/universe.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

class BenchFixupServices : public FixupServices
{
public:
    std::optional<QString> kinetPowerSupplyModel(const QString&) const override
    {
        return std::nullopt;
    }
    void buildTagSet(std::uint32_t, int) override {}
    void setLocationFromProject(int) override {}
    QDateTime resolveAstroTime(const Scheduling::AstroTime&, const QDate& date,
                               const QTime& notBefore) override
    {
        return QDateTime(date, notBefore);
    }
    void buildAdjustmentMask(OutputMask&, const QSize&, std::int32_t, std::int32_t) override {}
    std::uint8_t stationModelCodeFromId(const QUuid&) const override { return 255; }
    std::uint32_t randomWord() override { return 1; }
};

class BenchFixtureLibrary : public FixtureLibraryAccess
{
public:
    const FixtureModel* findFixtureModel(const FixtureModelKey&) const override { return nullptr; }
    const FunctionList& functions() const override { return m_functions; }
    QString manufacturerName(std::uint16_t) const override { return QString(); }
    int installedSource(const FixtureModelKey&) const override { return -1; }
    QString fixtureFilePath(const FixtureModelKey&) const override { return QString(); }

private:
    FunctionList m_functions;
};

template <class T> Archive::ObjectId addNew(Archive::ObjectPtr<T> object, int dbId)
{
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
    return id;
}

struct CapacityProject
{
    CapacityProject()
    {
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        Archive::EditTransaction transaction(dbId);
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->mutableElements().resize(1);
        const Archive::ObjectId modelId = addNew(model, dbId);
        std::vector<std::uint32_t> elements;
        for (int i = 0; i < 2000; ++i) {
            const Archive::ObjectId fixtureId = addNew(Archive::ObjectPtr<Fixture>::create(), dbId);
            auto fixture = Archive::ObjectPtr<Fixture>::edit(fixtureId, dbId);
            fixture->setModel(modelId);
            elements.push_back(fixture->elementIds().front());
        }
        for (std::uint32_t i = 0; i < 1830; ++i) {
            auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
            matrix->addFixture(
                PixmatFixtureInfo(i, PixmatFixtureInfo::wholeFixture, QPoint(int(i % 50), 0), 0));
            addNew(matrix, dbId);
        }
        for (std::uint32_t u = 0; u < 80; ++u) {
            auto universe = Archive::ObjectPtr<Universe>::create(
                0u, UniverseAddress(OutputDriverType::ArtNet, u));
            for (std::uint16_t k = 0; k < 25; ++k)
                universe->addPatchRecord(PatchRecord(elements[u * 25 + k], 0, k * 20, 20));
            addNew(universe, dbId);
        }
        for (int i = 0; i < 500; ++i) {
            const Archive::ObjectId timeline = addNew(Archive::ObjectPtr<Timeline>::create(), dbId);
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Timeline);
            scene->setContent(timeline);
            addNew(scene, dbId);
        }
        for (int i = 0; i < 4096; ++i)
            addNew(Archive::ObjectPtr<TriggerAction>::create(), dbId);
        for (int i = 0; i < 40; ++i)
            addNew(Archive::ObjectPtr<OccupancyTagSet>::create(), dbId);
        transaction.commit();
    }
    ~CapacityProject()
    {
        Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    int dbId = -1;
    QTemporaryDir folder;
    LegacyStreamedData legacy;
    BenchFixupServices services;
    BenchFixtureLibrary library;
};

void BM_FixupCurrentProjectAtCapacity(benchmark::State& state)
{
    CapacityProject project;
    const QString folder = project.folder.path();
    for (auto _ : state) {
        Archive::EditTransaction transaction(project.dbId);
        fixupProject(project.dbId, 738, project.legacy, folder, nullptr, project.library,
                     project.services);
    }
}
BENCHMARK(BM_FixupCurrentProjectAtCapacity)->Unit(benchmark::kMillisecond);

} // namespace
