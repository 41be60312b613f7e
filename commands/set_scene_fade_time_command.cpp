#include "commands/set_scene_fade_time_command.h"

#include "commands/operations/scene_operations.h"
#include "commands/operations/static_scene_operations.h"
#include "commands/same_keys.h"

#include "zelkor_widgets/undo_command_id.h"

#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

SetSceneFadeTimeCommand::SetSceneFadeTimeCommand(const bitvector& scenes, int fadeTime)
    : ExchangeCommand<SceneFadeTargets>(
          QCoreApplication::translate("QObject", "Set Scene Fade Time"))
{
    SceneFadeTargets& targets = stored();
    for (auto id = scenes.find_first(); id != bitvector::npos; id = scenes.find_next(id)) {
        const auto scene = Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(id));
        if (!scene)
            continue;
        switch (scene->type()) {
        case Scene::Static:
        case Scene::Off: {
            const auto staticScene = Archive::ConstObjectPtr<StaticScene>::find(scene->content());
            const int hundredths = fadeTime / 10;
            if (staticScene && staticScene->look().getFadeTime() != hundredths)
                targets.staticFades[scene->content()] = hundredths;
            break;
        }
        case Scene::Dynamic: {
            const auto timeline = Archive::ConstObjectPtr<Timeline>::find(scene->content());
            if (timeline && TovikOperations::timelineFadeTime(*timeline) != fadeTime)
                targets.timelineFades[scene->content()] = fadeTime;
            break;
        }
        default:
            break;
        }
    }
}

SetSceneFadeTimeCommand::~SetSceneFadeTimeCommand() = default;

int SetSceneFadeTimeCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetSceneFadeTimeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetSceneFadeTimeCommand*>(other);
    return command && canMerge() &&
           haveSameKeys(targets().staticFades, command->targets().staticFades) &&
           haveSameKeys(targets().timelineFades, command->targets().timelineFades);
}

bool SetSceneFadeTimeCommand::prepare()
{
    return !targets().staticFades.empty() || !targets().timelineFades.empty();
}

void SetSceneFadeTimeCommand::exchange(SceneFadeTargets& targets,
                                       TimelineBuilder::OperationsMap& rebuilds)
{
    for (auto& [staticScene, fade] : targets.staticFades)
        fade = TovikOperations::setStaticSceneFadeTime(staticScene, fade);
    for (auto& [timelineId, fade] : targets.timelineFades) {
        const auto timeline = Archive::editObject<Timeline>(timelineId);
        if (timeline)
            fade = TovikOperations::setTimelineFadeTime(*timeline, fade, rebuilds[timelineId]);
    }
}
