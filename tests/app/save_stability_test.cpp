// Saves of an unchanged project: a project made through the new-project helper (with fixtures,
// a space and a scene), saved, opened again and saved twice more, then opened and saved once
// more, writes the same data files each time (but for the records every save stamps), and "Save
// as New" writes no data file that the first save did not.
#include "app_run.h"
#include "zelkor_core/app/archive_project.h"

#include "app/program_services.h"

#include "support/project_data_files.h"

#include "project/data_file_header.h"

#include "commands/operations/fixture_creation_support.h"
#include "commands/operations/scene_operations.h"
#include "operations/fixture_creation.h"
#include "operations/space_operations.h"

#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space_location.h"

#include "appengine/usage_tracker.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

using DataFiles = ProjectDataFiles;

// What a user adds first: a fixture type, a space with three fixtures in it and a static scene
// there, in one edit as the commands make it.
void addFixturesSpaceAndScene(int dbId)
{
    Archive::EditTransaction transaction(dbId);
    const FixtureModelKey key(1, 2, 0);
    auto model = Archive::ObjectPtr<FixtureModel>::create();
    model->spec().key = key;
    model->spec().name = QStringLiteral("Par");
    std::vector<FixtureModelElement> elements(3);
    for (std::size_t i = 0; i < elements.size(); ++i)
        elements[i].index = std::uint16_t(i);
    model->setElements(elements);
    Archive::ObjectId modelId = Archive::INVALID_OBJECT;
    Archive::addObject(getArrayIdForType<FixtureModel>(), modelId, model, dbId);
    UsageTracker::addFixtureModel(*Archive::ConstObjectPtr<FixtureModel>::findCurrent(modelId));

    const QPolygonF outline(QRectF(0, 0, 400, 200));
    const std::uint32_t spaceId = PendaxOperations::createSpace(QPointF(100, 100), outline, -1);
    FixtureSettings settings;
    ASSERT_TRUE(TovikOperations::initFixtureSettings(key, settings));
    settings.number = 1;
    FixtureInstanceSettings instance;
    instance.spaceId = spaceId;
    TimelineBuilder::OperationsMap operations;
    const auto created = PendaxOperations::createFixtures(
        {QPoint(20, 20), QPoint(120, 20), QPoint(220, 20)}, settings, instance, {}, operations);
    ASSERT_EQ(created.fixtures.size(), 3u);
    TovikOperations::createStaticScene(SpaceLocation(spaceId, QPointF(10, 10)), 100);
    FixtureSamplerMapping::updateAll();
    transaction.commit();
}

QStringList namesOf(const DataFiles& files)
{
    QStringList names;
    for (const auto& entry : files)
        names << entry.first;
    return names;
}

TEST(SaveStability, UnchangedSavesWriteTheSameDataFiles)
{
    // The program's services, as its entry makes them: the scene editor's colour list among
    // them, which every save hands to the project.
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Stable.tsproj"));
    const QString copy = folder.filePath(QStringLiteral("Copy.tsproj"));
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        addFixturesSpaceAndScene(run.app->project()->databaseId());
        run.app->setProjectModified(true);
        run.ui->savePath = path;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    const DataFiles first = projectDataFiles(path);
    DataFiles second, third;
    {
        AppRun run({path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return run.app->project() != nullptr; }));
        AppRun::waitUntil([] { return false; }, 500);
        ASSERT_TRUE(run.app->saveProject());
        second = projectDataFiles(path);
        ASSERT_TRUE(run.app->saveProject());
        third = projectDataFiles(path);
        run.ui->savePath = copy;
        run.app->saveProjectAsNew();
        ASSERT_EQ(run.app->currentProjectFilePath(), copy);
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    // A second open of the saved project, saved unchanged: again the same data files.
    DataFiles reopened;
    {
        AppRun run({path});
        ASSERT_TRUE(AppRun::waitUntil([&] { return run.app->project() != nullptr; }));
        AppRun::waitUntil([] { return false; }, 500);
        ASSERT_TRUE(run.app->saveProject());
        reopened = projectDataFiles(path);
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    const DataFiles copied = projectDataFiles(copy);
    ASSERT_FALSE(first.empty());
    for (const char* name : {"fixture.quib", "fixture_instance.quib", "space.quib", "scene.quib"})
        EXPECT_TRUE(first.count(QLatin1String(name))) << name << " missing from the first save";
    ASSERT_EQ(namesOf(second), namesOf(third));
    // What every save stamps: the marker's identifiers and the replication record. Nothing
    // else may change when nothing was edited, not even an object's revision or edit time.
    const QStringList stamped{QStringLiteral(".pendax_project"),
                              QStringLiteral("project_replication.quib")};
    for (const auto& entry : third) {
        if (!stamped.contains(entry.first))
            EXPECT_EQ(second.at(entry.first), entry.second) << entry.first.toStdString();
    }
    // Opening the project edited nothing either: the first save's files come back as written.
    for (const auto& entry : second) {
        if (!stamped.contains(entry.first) && first.count(entry.first))
            EXPECT_EQ(first.at(entry.first), entry.second) << entry.first.toStdString();
    }
    ASSERT_EQ(namesOf(reopened), namesOf(third));
    for (const auto& entry : reopened) {
        if (!stamped.contains(entry.first))
            EXPECT_EQ(third.at(entry.first), entry.second) << entry.first.toStdString();
    }
    for (const QString& name : namesOf(copied))
        EXPECT_TRUE(first.count(name)) << "only the copy has " << name.toStdString();
}

} // namespace
