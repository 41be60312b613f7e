// A project saved at capacity: the body of the project file (the database folder packed into a
// gzip-compressed tar) and a controller's export with its cue list, frame-array entries and
// manifest, for a project of 2000 fixtures and 1000 frame arrays.
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/programming/frame_array.h"

#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "project/flavour_definition.h"
#include "project/rotary_dial_properties.h"

#include <QBuffer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class BenchRotaryDial : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override { return QStringLiteral("RUN"); }
    int programPositionCount() const override { return 4; }
    QString programPositionLabel(int index) const override { return QString::number(index); }
};

class BenchFlavour : public FlavourDefinition
{
public:
    BenchFlavour() : FlavourDefinition(std::make_unique<BenchRotaryDial>(), nullptr, Links()) {}
    int flavourCode() const override { return 1; }
    void applyGuiFeatureDefaults(GuiFeatures&) const override {}
};

// A project at capacity in a working folder of its own, its database saved there.
struct CapacityProject
{
    CapacityProject()
    {
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        project = std::make_unique<PendaxTessaroProject>(flavour, false);
        project->create(QUuid::createUuid(), QString(), nullptr);
        project->setDatabaseId(dbId);
        Archive::DatabaseOpenOptions options;
        options.path = project->workingFolderPath() + QStringLiteral("/archive.quib");
        options.version = 738;
        options.openExisting = false;
        Archive::Database::open(options, dbId);
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < 2000; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<Fixture>(), id,
                               Archive::ObjectPtr<Fixture>::create(), dbId);
        }
        for (int i = 0; i < 1000; ++i) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<FrameArray>(), id,
                               Archive::ObjectPtr<FrameArray>::create(), dbId);
        }
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(7);
        Archive::ObjectId controllerId = 0;
        Archive::addObject(getArrayIdForType<Controller>(), controllerId, controller, dbId);
        transaction.commit();
        Archive::Database::save(dbId, Archive::Database::SaveForce);
    }
    ~CapacityProject()
    {
        project.reset();
        Archive::Database::destroy(dbId);
    }

    QTemporaryDir home;
    BenchFlavour flavour;
    int dbId = -1;
    std::unique_ptr<PendaxTessaroProject> project;
};

void saveBodyAtCapacity(benchmark::State& state)
{
    CapacityProject capacity;
    for (auto _ : state) {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        qint64 written = 0;
        benchmark::DoNotOptimize(capacity.project->writeContents(buffer, &written, nullptr));
        state.counters["bytes"] = double(written);
    }
}
BENCHMARK(saveBodyAtCapacity)->Unit(benchmark::kMillisecond);

void controllerExportAtCapacity(benchmark::State& state)
{
    CapacityProject capacity;
    ProjectSaveOptions options;
    options.controllerId = 0;
    for (auto _ : state) {
        QByteArray file;
        QBuffer buffer(&file);
        buffer.open(QIODevice::WriteOnly);
        qint64 written = 0;
        benchmark::DoNotOptimize(
            capacity.project->exportProject(options, buffer, nullptr, written, nullptr));
    }
}
BENCHMARK(controllerExportAtCapacity)->Unit(benchmark::kMillisecond);

} // namespace
