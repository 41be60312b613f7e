// The capacity project of the save and upload benchmarks: 2000 fixtures, 1000 frame arrays and
// a controller in a database saved in the project's own working folder (a temporary home).
#pragma once

#include "project/flavour_definition.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"
#include "project/rotary_dial_properties.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/programming/frame_array.h"

#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace bench_capacity {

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

} // namespace bench_capacity
