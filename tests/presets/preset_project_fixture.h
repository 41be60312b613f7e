// A project database for the registry's tests: the id map object, media clips, scenes with their
// static scenes, a metadata provider and the application's registry over it. Clips the provider
// cannot analyse are made known to it empty beforehand, so that it answers at once instead of
// waiting for an analysis that never comes.
#pragma once

#include "preset_test_support.h"

#include "support/kind_table_database.h"

#include "programming/presets/tovik_preset_library.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"

#include "archive/array_transponder.h"
#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <memory>
#include <string>
#include <vector>

class PresetProjectTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        edit([] {
            Archive::ObjectId id = PresetTemplateState::fixedId;
            Archive::addObject(getArrayIdForType<PresetTemplateState>(), id,
                               Archive::ObjectPtr<PresetTemplateState>::create());
        });
        provider = std::make_unique<MediaMetaDataProvider>();
        library = std::make_unique<TovikPresetLibrary>(*provider);
    }

    void TearDown() override
    {
        clipWatcher.reset();
        sceneWatcher.reset();
        library.reset();
        provider.reset();
        KindTableDatabaseTest::TearDown();
    }

    // Passes the committed changes of the two arrays to the registry, as the application does.
    void followProject()
    {
        clipWatcher = std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<MediaClip>());
        clipWatcher->callback = [this](const Archive::ArrayChangeSignal& change) {
            library->onMediaClipsChanged(change);
        };
        sceneWatcher = std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<Scene>());
        sceneWatcher->callback = [this](const Archive::ArrayChangeSignal& change) {
            library->onScenesChanged(change);
        };
    }

    void watchSignals() { signalLog.watch(*library); }

    // A clip under the id in a transaction of its own; putClip adds one in the caller's.
    QUuid addClip(Archive::ObjectId id, const QString& name, QUuid uuid = QUuid::createUuid())
    {
        edit([&] { putClip(id, name, uuid); });
        return uuid;
    }

    void putClip(Archive::ObjectId id, const QString& name, const QUuid& uuid)
    {
        provider->metaData(id, false);
        auto clip = Archive::ObjectPtr<MediaClip>::create();
        clip->setUserId(UserObjectId(id, name));
        clip->setResourceId(uuid);
        Archive::addObject(getArrayIdForType<MediaClip>(), id, clip);
    }

    // A scene of the type in the space; Static and Off scenes get a static scene (id 100 + id)
    // unless withLook is false. putScene adds one in the caller's transaction.
    void addScene(Archive::ObjectId id, std::uint8_t type, const QString& name,
                  std::uint32_t spaceId = 0, bool withLook = true)
    {
        edit([&] { putScene(id, type, name, spaceId, withLook); });
    }

    void putScene(Archive::ObjectId id, std::uint8_t type, const QString& name,
                  std::uint32_t spaceId = 0, bool withLook = true)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(type);
        scene->setUserObjectId(UserObjectId(id + 1000, name));
        scene->setLocation(SpaceLocation(spaceId, QPointF()));
        if (type == Scene::Static || type == Scene::Off) {
            Archive::ObjectId lookId = 100 + id;
            if (withLook)
                Archive::addObject(getArrayIdForType<StaticScene>(), lookId,
                                   Archive::ObjectPtr<StaticScene>::create());
            scene->setContent(lookId);
        }
        Archive::addObject(getArrayIdForType<Scene>(), id, scene);
    }

    PresetTemplateState::TemplateIds stateIds() const
    {
        return Archive::ConstObjectPtr<PresetTemplateState>::find(PresetTemplateState::fixedId)
            ->templateIds;
    }

    void setStateIds(const PresetTemplateState::TemplateIds& ids)
    {
        edit([&] {
            Archive::editObject<PresetTemplateState>(PresetTemplateState::fixedId)->templateIds =
                ids;
        });
    }

    void ensureIds()
    {
        edit([this] { library->ensurePresetTemplateIds(); });
    }

    // The entries after the built-in templates the registry registered when it was made.
    std::vector<QUuid> projectEntryUuids() const
    {
        const std::vector<QUuid> all = entryUuids();
        return std::vector<QUuid>(all.begin() + std::ptrdiff_t(library->builtInTemplateCount()),
                                  all.end());
    }

    // A registry signal naming the row-th entry after the built-in templates, as "name(row)".
    std::string projectRowEvent(const char* name, std::uint64_t row) const
    {
        return std::string(name) + "(" + std::to_string(library->builtInTemplateCount() + row) +
               ")";
    }

    std::vector<QUuid> entryUuids() const
    {
        std::vector<QUuid> uuids;
        for (const auto& entry : library->entries())
            uuids.push_back(entry.uuid);
        return uuids;
    }

    const PresetTemplates::Library::Entry& entryOf(const QUuid& uuid) const
    {
        return *library->findEntry(uuid);
    }

    std::unique_ptr<MediaMetaDataProvider> provider;
    std::unique_ptr<TovikPresetLibrary> library;
    std::unique_ptr<Archive::ArrayTransponder> clipWatcher;
    std::unique_ptr<Archive::ArrayTransponder> sceneWatcher;
    PresetTest::SignalLog signalLog;
    std::vector<std::string>& events = signalLog.events;
};
