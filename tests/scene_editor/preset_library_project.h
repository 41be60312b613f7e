// The scene editor's project with what the template choosers list: besides the Static scene of
// space 1, Static scenes in its child space 2, its parent, the root space 0, and a sibling
// space 3, and two media clips, "Clip 2" and "Clip 10". The registry of the engine lists them
// after its 51 built-in templates once the project is active.
#pragma once

#include "scene_editor_project.h"

#include "programming/presets/tovik_preset_library.h"

#include "appengine/selection_engine_services.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"

#include "components/lx_engine/playback/media_meta_data_provider.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"

namespace SceneEditorTest {

constexpr Archive::ObjectId siblingSpace = 3;
constexpr Archive::ObjectId childScene = 10;
constexpr Archive::ObjectId rootScene = 11;
constexpr Archive::ObjectId siblingScene = 12;

class PresetLibraryProjectTest : public SceneEditorProjectTest
{
protected:
    void addProjectObjects() override
    {
        // The registry's id map: activation gives every template an id in it.
        if (!Archive::ConstObjectPtr<PresetTemplateState>::find(PresetTemplateState::fixedId)) {
            Archive::ObjectId stateId = PresetTemplateState::fixedId;
            Archive::addObject(getArrayIdForType<PresetTemplateState>(), stateId,
                               Archive::ObjectPtr<PresetTemplateState>::create());
        }
        addSpace(siblingSpace, 0, QPointF(600, 100), QRectF(0, 0, 200, 200), 0xFF0000FF);
        const std::pair<Archive::ObjectId, std::uint32_t> scenes[] = {
            {childScene, 2}, {rootScene, 0}, {siblingScene, std::uint32_t(siblingSpace)}};
        for (const auto& [sceneId, space] : scenes) {
            Archive::ObjectId lookId = 100 + sceneId;
            Archive::addObject(getArrayIdForType<StaticScene>(), lookId,
                               Archive::ObjectPtr<StaticScene>::create());
            addScene(sceneId, Scene::Static, SpaceLocation(space, QPointF(5, 5)));
            auto scene = Archive::ObjectPtr<Scene>::edit(sceneId);
            scene->setContent(lookId);
            scene->setUserName(QStringLiteral("Scene %1").arg(sceneId));
        }
        for (const auto& [clipId, name] :
             {std::pair<Archive::ObjectId, const char*>{1, "Clip 10"}, {2, "Clip 2"}}) {
            engine->mediaMetaDataProvider().metaData(clipId, false);
            auto clip = Archive::ObjectPtr<MediaClip>::create();
            clip->setUserId(UserObjectId(clipId, QString::fromLatin1(name)));
            clip->setResourceId(QUuid::createUuid());
            Archive::ObjectId id = clipId;
            Archive::addObject(getArrayIdForType<MediaClip>(), id, clip);
        }
    }

    void SetUp() override
    {
        SceneEditorProjectTest::SetUp();
        // Ids for the project's clips and scenes, as a saved project holds them.
        edit([this] { library().ensurePresetTemplateIds(); });
        library().removeProjectTemplates();
        library().addProjectTemplates();
    }

    TovikPresetLibrary& library() { return engine->presetLibrary(); }
    const SpaceMetaData& spaces() { return *engineSpaceMetaData(*engine); }
    PresetTemplates::PresetTemplateId templateOfScene(Archive::ObjectId sceneId)
    {
        return library().indexOfTemplate(presetUuidFromNumber(std::uint32_t(sceneId)));
    }
    PresetTemplates::PresetTemplateId templateNamed(const QString& name)
    {
        for (const auto& entry : library().entries())
            if (entry.name() == name)
                return entry.id;
        return PresetTemplates::noPresetTemplateId;
    }
};

} // namespace SceneEditorTest
