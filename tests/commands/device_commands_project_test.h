// An activated engine with a real project for the controller, remote-device and interaction
// commands: the undo manager, a selection manager of its own, a recording user interface for the
// refusal boxes, the edit-error reports and the creation events that reach the application.
#pragma once

#include "test_selection_service.h"

#include "appengine/engine_project_test.h"
#include "support/recording_user_interface.h"

#include "commands/object_created_event.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_records.h"
#include "operations/pendax_operations.h"
#include "operations/usage_capacity_counts.h"

#include "model/controller.h"

#include "archive/archive_exception.h"
#include "archive/array_transponder.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace CommandsTest {

// Notes the creation events and the selection-change batches.
class DeviceCreationEvents : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ObjectCreatedEvent::eventType()) {
            const auto* created = static_cast<ObjectCreatedEvent*>(event);
            arrays.push_back(created->arrayId());
            ids.push_back(created->ids());
        }
        return false;
    }
    std::vector<int> arrays;
    std::vector<bitvector> ids;
};

class DeviceCommandsProjectTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        addProjectController();
        activate();
        PendaxOperations::setUserInterface(&ui);
        PendaxOperations::setCapacityCounts(&capacityCounts);
        ArchiveCommand::archiveErrorHandler =
            [this](const QString& what, const Archive::archive_exception&) { errors << what; };
        ArchiveCommand::errorHandler = [this](const QString& what) { errors << what; };
        // The patch cache follows the universes as the application's change callbacks make it.
        TovikAppEngine* owner = engine.get();
        universeWatch = std::make_unique<Archive::ArrayTransponder>(30, project->databaseId());
        universeWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onUniversesChanged(signal);
        };
        QCoreApplication::processEvents();
        QCoreApplication::instance()->installEventFilter(&events);
    }

    void TearDown() override
    {
        QCoreApplication::processEvents();
        QCoreApplication::instance()->removeEventFilter(&events);
        universeWatch.reset();
        ArchiveCommand::archiveErrorHandler = nullptr;
        ArchiveCommand::errorHandler = nullptr;
        PendaxOperations::setCapacityCounts(nullptr);
        PendaxOperations::setUserInterface(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    void registerServices() override
    {
        registerUndoEngineServices();
        EngineServiceFactories::set(SelectionManagerAccess::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<TestSelectionService>();
            selection = &service->manager;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    // The project controller (id 0) of a new project's model, before the activation reads it.
    void addProjectController()
    {
        Archive::EditTransaction transaction(project->databaseId());
        auto controller = Archive::ObjectPtr<Controller>::create();
        controller->setKind(7);
        controller->setUserId(UserObjectId(1, QString()));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<Controller>(), id, controller);
        transaction.commit();
        ASSERT_EQ(id, 0u);
    }

    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }
    QUndoStack& stack() const { return undoManager().projectStack(); }

    template <class Command> bool push(std::unique_ptr<Command> command)
    {
        return undoManager().push(command);
    }

    // The committed use count of a GUI feature.
    static int featureCount(int feature)
    {
        const auto record = Archive::ConstObjectPtr<GuiFeatureUsage>(
            Archive::findObject(usageRecordArrayId, GuiFeatureUsage::recordId));
        if (!record)
            return -1;
        const auto found = record->usedCounts.find(feature);
        return found == record->usedCounts.end() ? 0 : found->second;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const RecordedMessage& message : ui.messages)
            texts << message.text;
        return texts;
    }

    std::unique_ptr<Archive::ArrayTransponder> universeWatch;
    RecordingUserInterface ui;
    UsageCapacityCounts capacityCounts;
    DeviceCreationEvents events;
    TovikSelectionManager* selection = nullptr;
    QStringList errors;
};

} // namespace CommandsTest
