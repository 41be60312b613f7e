#include "programming/presets/display_names.h"

#include "model/media_clip.h"
#include "model/programming/scene.h"

#include "archive/const_object_ptr.h"

namespace {

PresetTemplates::DisplayNames& installedDisplayNames()
{
    static PresetTemplates::DisplayNames names;
    return names;
}

} // namespace

namespace PresetTemplates {

void DisplayNames::install(DisplayNames names)
{
    installedDisplayNames() = std::move(names);
}

const DisplayNames& DisplayNames::installed()
{
    return installedDisplayNames();
}

QString DisplayNames::mediaName(int clipId)
{
    if (const auto& hook = installed().mediaDisplayName)
        return hook(clipId);
    if (clipId < 0)
        return QString();
    const auto clip = Archive::ConstObjectPtr<MediaClip>::find(Archive::ObjectId(clipId));
    return clip ? clip->getUserName() : QString();
}

QString DisplayNames::sceneName(int sceneId)
{
    if (const auto& hook = installed().sceneDisplayName)
        return hook(sceneId);
    if (sceneId < 0)
        return QString();
    const auto scene = Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(sceneId));
    return scene ? scene->getUserName() : QString();
}

} // namespace PresetTemplates
