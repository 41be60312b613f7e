#include "programming/presets/display_names.h"

#include "model/media_clip.h"
#include "model/programming/scene.h"
#include "model/tag.h"

#include "archive/const_object_ptr.h"

namespace {

PresetTemplates::DisplayNames& installedDisplayNames()
{
    static PresetTemplates::DisplayNames names;
    return names;
}

// The installed function's text, else the object's stored name; empty for -1 or a missing object.
template <class T> QString presetDisplayNameOf(const std::function<QString(int)>& hook, int id)
{
    if (hook)
        return hook(id);
    if (id < 0)
        return QString();
    const auto object = Archive::ConstObjectPtr<T>::find(Archive::ObjectId(id));
    return object ? object->getUserName() : QString();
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
    return presetDisplayNameOf<MediaClip>(installed().mediaDisplayName, clipId);
}

QString DisplayNames::sceneName(int sceneId)
{
    return presetDisplayNameOf<Scene>(installed().sceneDisplayName, sceneId);
}

QString DisplayNames::tagName(int tagId)
{
    return presetDisplayNameOf<Tag>(installed().tagDisplayName, tagId);
}

} // namespace PresetTemplates
