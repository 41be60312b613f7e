#include "commands/create_scene_command.h"

#include "commands/operations/scene_operations.h"

#include "appengine/scene_editor_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "build/build_task.h"
#include "programming/presets/tovik_preset_library.h"

#include "model/programming/scene.h"
#include "model/programming/timeline_el.h"

#include "zelkor_core/run_on_main_event.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

std::function<void()>& buildWait()
{
    static std::function<void()> wait;
    return wait;
}

// The preset library's template as the scene operations take it: it writes its defaults into
// the new element's parameter value.
class LibraryElementTemplate : public TovikOperations::ElementPresetTemplate
{
public:
    explicit LibraryElementTemplate(std::unique_ptr<PresetTemplates::AbstractPresetTemplate> made)
        : m_template(std::move(made))
    {
    }
    void writeDefaults(TimelineEl& element) const override
    {
        if (m_template)
            m_template->initialiseValue(element.value);
    }

private:
    std::unique_ptr<PresetTemplates::AbstractPresetTemplate> m_template;
};

std::unique_ptr<PresetTemplates::AbstractPresetTemplate>
makeDefaultTemplate(const TovikPresetLibrary& library)
{
    const QUuid uuid = library.defaultPresetTemplateUuid();
    if (auto made = library.createPresetTemplate(library.indexOfTemplate(uuid)))
        return made;
    // Without project ids (no project template state yet) the entry makes it directly.
    const auto entry = library.findEntry(uuid);
    return entry != library.entries().end() ? entry->create(library) : nullptr;
}

} // namespace

CreateSceneCommand::CreateSceneCommand(std::uint8_t kind, const SpaceLocation& location,
                                       bool finish, TovikAppEngine& engine)
    : AbstractCreateSceneCommand(QCoreApplication::translate("QObject", "Create Scene"), kind,
                                 location, engine),
      m_defaultFadeTime(engine.preferences().value(TovikPreferences::DefaultFadeTime).toInt()),
      m_finish(finish)
{
}

CreateSceneCommand::~CreateSceneCommand() = default;

void CreateSceneCommand::setBuildWait(std::function<void()> wait)
{
    buildWait() = std::move(wait);
}

Archive::ObjectId CreateSceneCommand::createScene(std::uint8_t kind, const SpaceLocation& location,
                                                  TimelineBuilder::OperationsMap& rebuilds)
{
    // Hundredths of a second, truncated toward zero.
    const std::int32_t fade = m_defaultFadeTime / 10;
    switch (kind) {
    case Scene::Static:
        return TovikOperations::createStaticScene(location, fade);
    case Scene::Dynamic: {
        const LibraryElementTemplate preset(makeDefaultTemplate(engine.presetLibrary()));
        return TovikOperations::createDynamicScene(location, preset, rebuilds, fade);
    }
    case Scene::Timeline:
        return TovikOperations::createTimelineScene(location);
    default:
        return Archive::INVALID_OBJECT;
    }
}

void CreateSceneCommand::onSceneCreation(Archive::ObjectId scene)
{
    postSceneCreated(scene);
    if (!m_finish)
        return;
    if (buildWait())
        buildWait()();
    else
        BuildTask::waitForBuilds();
    QObject* target =
        engine.applicationObject() ? engine.applicationObject() : QCoreApplication::instance();
    if (!target)
        return;
    // The engine may be gone by the time the event runs.
    QPointer<TovikAppEngine> owner(&engine);
    QCoreApplication::postEvent(target, new RunOnMainEvent([owner, scene] {
                                    SceneEditorAccess* editor =
                                        owner ? SceneEditorAccess::of(*owner) : nullptr;
                                    if (editor)
                                        editor->setCurrentScene(int(scene));
                                }));
}
