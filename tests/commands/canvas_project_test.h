// A project database with its usage records, the project properties, the layout manager state,
// the project's resource manager (typed array 37, id 27) and layout 0 over a root space of
// 8000 x 6000, for the tests of the canvas and background image commands. Images are real PNG
// files in a temporary folder; refusals are recorded by a user interface of the test's own.
#pragma once

#include "operations/space_test_database.h"
#include "support/recording_user_interface.h"

#include "commands/tovik_undo_manager.h"

#include "operations/background_element_operations.h"
#include "operations/layout_operations.h"
#include "operations/pendax_operations.h"

#include "project/pendax_project_resource_manager.h"

#include "model/background_element.h"
#include "model/layout.h"
#include "model/programming/layout_manager_state.h"
#include "model/project_properties.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

namespace CanvasTest {

class CanvasProjectTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        SpaceTest::ProjectDatabaseTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        edit([] {
            Archive::ObjectId propertiesId = ProjectProperties::singletonId;
            Archive::addObject(0, propertiesId, Archive::ObjectPtr<ProjectProperties>::create());
            Archive::ObjectId stateId = LayoutManagerState::singletonId;
            Archive::addObject(35, stateId, Archive::ObjectPtr<LayoutManagerState>::create());
            Archive::ObjectId resourcesId = PendaxProjectResourceManager::fixedId;
            Archive::addObject(37, resourcesId,
                               Archive::ObjectPtr<PendaxProjectResourceManager>::create());
            auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
                PendaxProjectResourceManager::fixedId);
            const std::uint32_t layoutId = PendaxOperations::createLayout(false, *resources);
            Archive::ObjectPtr<Layout>::edit(layoutId)->setSize(QSize(8000, 6000));
            QSize size(8000, 6000);
            PendaxOperations::swapLayoutSize(layoutId, size);
        });
        ASSERT_TRUE(layout());
        rootSpace = layout()->getSpaceId();
        PendaxOperations::setUserInterface(&ui);
        ArchiveCommand::archiveErrorHandler = [this](const QString& what,
                                                     const Archive::archive_exception& error) {
            errors << QStringLiteral("archive %1 %2").arg(what).arg(error.code);
        };
        ArchiveCommand::errorHandler = [this](const QString& what) { errors << what; };
    }

    void TearDown() override
    {
        ArchiveCommand::archiveErrorHandler = nullptr;
        ArchiveCommand::errorHandler = nullptr;
        PendaxOperations::setUserInterface(nullptr);
        SpaceTest::ProjectDatabaseTest::TearDown();
    }

    // A PNG of the size, its colour taken from the name so that contents differ.
    QString image(const QString& name, const QSize& size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(size.width() % 256, size.height() % 256, int(qHash(name) % 256)));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // A committed element of layout 0 showing the image at the position, listed last.
    std::uint32_t placeImage(const QString& path, const QPointF& position, double scale = 1.0)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] {
            auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
                PendaxProjectResourceManager::fixedId);
            id = PendaxOperations::createBackgroundElement();
            auto element = Archive::ObjectPtr<BackgroundElement>::edit(id);
            element->setPosition(position);
            element->setScale(scale);
            QUuid imageId;
            QString imagePath = path;
            PendaxOperations::swapBackgroundImage(*element, imageId, imagePath, *resources);
            UsageTracker::setBackgroundElementOwner(id, 23, 0);
            auto writable = Archive::ObjectPtr<Layout>::edit(0);
            auto ids = writable->getBackgroundElementIds();
            ids.push_back(id);
            writable->setBackgroundElementIds(ids);
        });
        return id;
    }

    static Archive::ConstObjectPtr<Layout> layout(std::uint32_t id = 0)
    {
        return Archive::ConstObjectPtr<Layout>::find(id);
    }

    static Archive::ConstObjectPtr<BackgroundElement> element(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<BackgroundElement>::find(id);
    }

    static Archive::ConstObjectPtr<PendaxProjectResourceManager> resources()
    {
        return Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
            PendaxProjectResourceManager::fixedId);
    }

    // The committed background image uses (kind 2) of the image; -1 for an unregistered one.
    static std::int32_t imageUses(const QUuid& id)
    {
        const auto manager = resources();
        const ResourceRecord* record = manager->record(id);
        return record ? record->useCounts[1] : -1;
    }

    static std::vector<QPointF> rootOutline()
    {
        const auto space = Archive::ConstObjectPtr<Space>::find(layout()->getSpaceId());
        if (!space)
            return {};
        return space->getOutline();
    }

    QUndoStack& stack() { return manager.projectStack(); }

    template <class Command> bool push(std::unique_ptr<Command> command)
    {
        return manager.push(command);
    }

    QTemporaryDir folder;
    RecordingUserInterface ui;
    TovikUndoManager manager;
    std::uint32_t rootSpace = Archive::INVALID_OBJECT;
    QStringList errors;
};

} // namespace CanvasTest
