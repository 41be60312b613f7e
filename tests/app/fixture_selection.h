// Two placed fixtures in a running application, the first of them selected with its properties
// page showing in the active main window: the set-up of the tests that press keys in the window.
#pragma once

#include "app_run.h"

#include "support/one_element_model.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "property_models/panels/fixture_property_widget.h"

#include "widgets/tovik_gui.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/group.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "zelkor_core/app/archive_project.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace FixtureSelection {

inline bool fixtureProjectOpen(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project() &&
           run.app->objectTransponderCount() > 0 && run.app->mainWindow() &&
           run.app->mainWindow()->isVisible();
}

// Two fixtures of a one-element model, placed in the root space, and an empty group "Front";
// answers the fixture ids and adds the instance ids.
inline std::vector<Archive::ObjectId>
addPlacedFixtures(int dbId, std::vector<Archive::ObjectId>& instances, Archive::ObjectId& groupId)
{
    Archive::EditTransaction transaction(dbId);
    const Archive::ObjectId modelId = addOneElementModel(300, dbId);
    std::vector<Archive::ObjectId> fixtures;
    for (int i = 0; i < 2; ++i) {
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        Archive::ObjectPtr<Fixture>::edit(fixtureId, dbId)->setModel(modelId);
        const auto number = std::uint32_t(i + 1);
        Archive::ObjectPtr<Fixture>::edit(fixtureId, dbId)
            ->setUserId(UserObjectId(number, QStringLiteral("Wash %1").arg(number)));
        UsageTracker::claimId(2, number, false, fixtureId);
        FixtureInstanceSettings settings;
        settings.spaceId = 0;
        settings.width = 300;
        settings.height = 300;
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        Archive::addObject(4, instanceId,
                           Archive::ObjectPtr<FixtureInstance>::create(
                               fixtureId, QPointF(1000 + i * 1000, 1000), settings),
                           dbId);
        fixtures.push_back(fixtureId);
        instances.push_back(instanceId);
    }
    auto group = Archive::ObjectPtr<Group>::create(Group::Ordinary);
    group->setUserName(QStringLiteral("Front"));
    Archive::addObject(5, groupId, group, dbId);
    transaction.commit();
    // The plan was filled past the project operations: the usage records learn it, and with it
    // the fixtures' space, which the group membership list asks for.
    Archive::EditTransaction learn(dbId);
    UsageTracker::activateProject();
    learn.commit();
    return fixtures;
}

inline FixturePropertyWidget* fixturePage(TovikGui& window)
{
    return window.findChild<FixturePropertyWidget*>();
}

inline QString fixtureName(Archive::ObjectId id, int dbId)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(id, dbId);
    return fixture ? fixture->getUserName() : QString();
}

// The application with the two fixtures of addPlacedFixtures, the first of them selected and its
// page showing in the active main window.
struct OneFixtureSelected
{
    QTemporaryDir folder;
    std::unique_ptr<AppRun> run;
    std::vector<Archive::ObjectId> fixtures;
    int dbId = -1;
    FixturePropertyWidget* form = nullptr;
    QUndoStack* stack = nullptr;

    bool open()
    {
        const QString path = folder.filePath(QStringLiteral("Fixtures.tsproj"));
        if (!folder.isValid() || !AppRun::makeProjectFile(path))
            return false;
        run = std::make_unique<AppRun>(QStringList{path});
        if (!AppRun::waitUntil([&] { return fixtureProjectOpen(*run); }))
            return false;
        TovikAppEngine& engine = *run->app->engine();
        if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine);
            tour && tour->isRunning())
            tour->finish();
        dbId = run->app->project()->databaseId();
        std::vector<Archive::ObjectId> instances;
        Archive::ObjectId groupId = Archive::INVALID_OBJECT;
        fixtures = addPlacedFixtures(dbId, instances, groupId);
        QCoreApplication::processEvents();
        TovikGui& window = *run->app->mainWindow();
        form = fixturePage(window);
        if (!form)
            return false;
        bitvector selected(2000);
        selected.set(fixtures[0]);
        bitvector placed(4000);
        placed.set(instances[0]);
        TovikSelectionManager& manager = *engineSelectionManager(engine);
        manager.lock();
        manager.selectFixtures(selected, SelectionManager::ClearAndSelect);
        manager.selectFixtureInstances(placed, SelectionManager::Select);
        manager.unlock();
        stack = &engineUndoManager(engine)->projectStack();
        window.activateWindow();
        return AppRun::waitUntil(
            [&] { return form->isVisible() && QApplication::activeWindow() == &window; });
    }

    // Types the text over the name field's contents; Return commits it.
    void typeName(const QString& text, bool commit)
    {
        QLineEdit* name = form->nameEdit();
        if (!name->hasFocus())
            QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(name, text);
        if (commit)
            QTest::keyClick(name, Qt::Key_Return);
    }

    QString name() const { return fixtureName(fixtures[0], dbId); }
};

} // namespace FixtureSelection
