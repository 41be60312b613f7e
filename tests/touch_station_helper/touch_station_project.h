// A real engine for the touch station configuration's working copy: the selection, canvas, undo,
// item model (spaces) and tag members registered, and, unless a test leaves it out, the theme
// library with the shipped "Standard" theme (skins 0 "Dark", 1 "Light") and the test theme
// "Context test" (skin 0 "Plain") beside it. A test builds its project (spaces, space groups,
// tag sets and tags, touch stations) before the engine is activated on it, so that activation
// fills the space tree, the group display table and the tag model; the stations' themes are
// given after activation, which replaces every theme the library lacked at that time. Error
// handlers that record what they report are installed on ArchiveCommand.
#pragma once

#include "appengine/engine_project_test.h"
#include "operations/station_test_database.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/selection_engine_services.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "models/item_model_engine_services.h"
#include "models/tags/engine_tag_model.h"
#include "touch/appengine/theme_library_service.h"
#include "touch/appengine/touch_engine_services.h"

#include "model/group.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"
#include "model/touch_station.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/archive_exception.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QPolygonF>
#include <QRectF>
#include <QStringList>
#include <QUndoStack>
#include <QUuid>

#include <functional>
#include <initializer_list>
#include <vector>

// The folders of the shipped themes and of the test theme, made by the build.
const char* shippedThemesFolder();
const char* contextTestThemesFolder();

namespace TouchStationTest {

using StationTest::groupKey;
using StationTest::idBits;
using StationTest::spaceKey;

constexpr std::uint32_t none = Archive::INVALID_OBJECT;

inline QUuid standardTheme()
{
    return QUuid(QStringLiteral("{5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915}"));
}

inline QUuid contextTestTheme()
{
    return QUuid(QStringLiteral("{0b7d4c2e-91a6-4f38-b5e0-3c8a7f1d2e64}"));
}

// The bit set of the station ids, as the configuration is given them.
inline bitvector stationSet(std::initializer_list<std::uint32_t> ids)
{
    return idBits(64, ids);
}

class TouchStationProject : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerUndoEngineServices();
        registerItemModelEngineServices();
        registerTagEngineServices();
        if (withThemeLibrary())
            registerTouchEngineServices(nullptr);
    }

    // An engine without the theme library answers no themes and no skin names.
    virtual bool withThemeLibrary() const { return true; }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        previousArchiveHandler = ArchiveCommand::archiveErrorHandler;
        previousErrorHandler = ArchiveCommand::errorHandler;
        ArchiveCommand::archiveErrorHandler = [this](const QString& what,
                                                     const Archive::archive_exception&) {
            archiveErrors << what;
        };
        ArchiveCommand::errorHandler = [this](const QString& what) { generalErrors << what; };
    }

    void TearDown() override
    {
        EngineTest::EngineProjectTest::TearDown();
        ArchiveCommand::archiveErrorHandler = previousArchiveHandler;
        ArchiveCommand::errorHandler = previousErrorHandler;
    }

    // Activates the engine on the project built so far and loads the two theme folders.
    void activateWithThemes()
    {
        activate();
        if (auto* themes = engine->serviceAs<ThemeLibraryService>(7)) {
            themes->setSearchFolders({QString::fromUtf8(shippedThemesFolder()),
                                      QString::fromUtf8(contextTestThemesFolder())});
            // The theme list refills from the library.
            engine->service(8)->setProjectFolder(folder());
        }
    }

    // One committed edit; after activation the engine hears of it as after any edit.
    template <class F> void edit(F&& change)
    {
        {
            Archive::EditTransaction transaction(project->databaseId());
            change();
            transaction.commit();
        }
        if (engine->hasActiveProject()) {
            QCoreApplication::processEvents();
            engine->afterArchiveEdit();
        }
    }

    template <class T>
    static std::uint32_t add(Archive::ArrayId arrayId, Archive::ObjectPtr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(arrayId, id, object);
        return id;
    }

    // A space under the parent (-1: a root), numbered and named ("" shows its default name).
    std::uint32_t addSpace(std::uint32_t parent, std::uint32_t number, const QString& name = {})
    {
        std::uint32_t id = none;
        edit([&] {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setOutline(QPolygonF(QRectF(0, 0, 100, 100)));
            space->setLocation(SpaceLocation(parent, QPointF(1, 1)));
            space->setUserId(UserObjectId(number, name));
            id = add(getArrayIdForType<Space>(), space);
        });
        return id;
    }

    // A space group of the space, numbered and named.
    std::uint32_t addGroup(std::uint32_t space, std::uint32_t number, const QString& name = {})
    {
        std::uint32_t id = none;
        edit([&] {
            auto group = Archive::ObjectPtr<Group>::create(Group::Space);
            group->setSpaceId(space);
            group->setUserId(UserObjectId(number, name));
            id = add(getArrayIdForType<Group>(), group);
        });
        return id;
    }

    std::uint32_t addTagSet(std::uint32_t number, const QString& name, bool enabled = true)
    {
        std::uint32_t id = none;
        edit([&] {
            auto tagSet = Archive::ObjectPtr<TagSet>::create();
            tagSet->setUserObjectId(UserObjectId(number, name));
            tagSet->setEnabled(enabled);
            // The touch pages offer the sets that control panels may change.
            tagSet->setEditableByControlPanel(true);
            id = add(getArrayIdForType<TagSet>(), tagSet);
        });
        return id;
    }

    // A tag appended to the tag set.
    std::uint32_t addTag(std::uint32_t tagSetId, std::uint32_t number, const QString& name)
    {
        std::uint32_t id = none;
        edit([&] {
            auto tag = Archive::ObjectPtr<Tag>::create();
            tag->setUserObjectId(UserObjectId(number, name));
            id = add(getArrayIdForType<Tag>(), tag);
            Archive::editObject<TagSet>(tagSetId)->insertTag(id, -1);
        });
        return id;
    }

    // A touch station in the space, set up by the function before it is added.
    std::uint32_t addStation(std::uint32_t space,
                             const std::function<void(TouchStation&)>& setUp = {})
    {
        std::uint32_t id = none;
        edit([&] {
            auto station = Archive::ObjectPtr<TouchStation>::create();
            station->setSpaceLocation(SpaceLocation(space, QPointF(5, 5)));
            if (setUp)
                setUp(*station);
            id = add(getArrayIdForType<TouchStation>(), station);
        });
        return id;
    }

    // Changes a committed station, as another editor would.
    void changeStation(std::uint32_t id, const std::function<void(TouchStation&)>& change)
    {
        edit([&] { change(*Archive::editObject<TouchStation>(id)); });
    }

    void removeStation(std::uint32_t id)
    {
        edit([&] {
            Archive::removeObject(getArrayIdForType<TouchStation>(),
                                  Archive::findCurrentObject<TouchStation>(id));
        });
    }

    static Archive::ConstObjectPtr<TouchStation> station(std::uint32_t id)
    {
        return Archive::findCurrentObject<TouchStation>(id);
    }

    QUndoStack& projectStack() const { return engineUndoManager(*engine)->projectStack(); }

    // The texts of the project stack's commands, oldest first.
    QStringList undoTexts() const
    {
        QStringList texts;
        for (int index = 0; index < projectStack().count(); ++index)
            texts << projectStack().text(index);
        return texts;
    }

    QStringList archiveErrors;
    QStringList generalErrors;

private:
    std::function<void(const QString&, const Archive::archive_exception&)> previousArchiveHandler;
    std::function<void(const QString&)> previousErrorHandler;
};

} // namespace TouchStationTest
