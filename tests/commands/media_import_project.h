// An engine with its undo manager and a selection manager over an activated project, with test
// media made by ffmpeg copied into a folder of the test's own, and a user interface that records
// the refusals it is asked to show. For the tests of the media import and of the painter panel.
#pragma once

#include "test_selection_service.h"

#include "appengine/engine_project_test.h"
#include "playback/media_test_support.h"
#include "support/recording_user_interface.h"

#include "commands/object_created_event.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/selection_filter.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_selection_manager.h"
#include "operations/pendax_operations.h"
#include "project/pendax_project_resource_manager.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>
#include <vector>

namespace MediaImportTest {

// The canvas selection of media clips (array 7, 256 clips): a real selection manager.
// Counts the object-created events the application object receives.
class CreatedEvents : public QObject
{
public:
    struct Seen
    {
        int arrayId;
        bitvector ids;
    };
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == ObjectCreatedEvent::eventType()) {
            const auto* created = static_cast<ObjectCreatedEvent*>(event);
            seen.push_back({created->arrayId(), created->ids()});
        }
        return false;
    }
    std::vector<Seen> seen;
};

class MediaImportProjectTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        ASSERT_TRUE(media.isValid());
        activate();
        PendaxOperations::setUserInterface(&ui);
        QCoreApplication::instance()->installEventFilter(&created);
    }

    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&created);
        PendaxOperations::setUserInterface(nullptr);
        EngineTest::EngineProjectTest::TearDown();
    }

    void registerServices() override
    {
        registerUndoEngineServices();
        EngineServiceFactories::set(49, [this](TovikAppEngine&) {
            auto service = std::make_unique<CommandsTest::TestSelectionService>();
            selection = &service->manager;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    // A one-second test picture of that size as the named file of the test's folder: a copy of
    // the clip the build made for that size and suffix (the test program's CMakeLists.txt).
    QString makeClip(const QString& name, const QString& size)
    {
        return MediaTools::copyOfBuilt(
            media, QStringLiteral("testsrc_%1.%2").arg(size, QFileInfo(name).suffix()), name);
    }
    // A file with a media suffix that holds no media.
    QString makeNonMedia(const QString& name)
    {
        const QString path = media.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("this is not a video");
        return path;
    }

    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }
    QUndoStack& projectStack() const { return undoManager().projectStack(); }

    static std::uint32_t clipCount() { return Archive::objectCount(7); }
    static Archive::ConstObjectPtr<MediaClip> clip(Archive::ObjectId id)
    {
        return Archive::ConstObjectPtr<MediaClip>::find(id);
    }
    static PresetTemplateState::TemplateIds presetMap()
    {
        const auto state =
            Archive::ConstObjectPtr<PresetTemplateState>::find(PresetTemplateState::fixedId);
        return state ? state->templateIds : PresetTemplateState::TemplateIds();
    }
    static Archive::ConstObjectPtr<PendaxProjectResourceManager> resources()
    {
        return Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
            PendaxProjectResourceManager::fixedId);
    }
    // The ids of the committed clips, ascending.
    static std::vector<Archive::ObjectId> clipIds()
    {
        std::vector<Archive::ObjectId> ids;
        const std::uint32_t slotCount = Archive::arraySlotCount(7);
        for (Archive::ObjectId id = 0; id < slotCount; ++id)
            if (clip(id))
                ids.push_back(id);
        return ids;
    }
    std::vector<Archive::ObjectId> selectedClips() const
    {
        std::vector<Archive::ObjectId> ids;
        const bitvector& bits = selection->selection(7);
        for (auto bit = bits.find_first(); bit != bitvector::npos; bit = bits.find_next(bit))
            ids.push_back(Archive::ObjectId(bit));
        return ids;
    }
    void deliverPostedEvents() { QCoreApplication::sendPostedEvents(); }

    QTemporaryDir media;
    RecordingUserInterface ui;
    CreatedEvents created;
    SelectionManager* selection = nullptr;
};

} // namespace MediaImportTest
