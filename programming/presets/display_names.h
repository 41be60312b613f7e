// The display texts of project objects that the presets show, as the application's display-text
// functions give them (those live above the presets). The application engine installs them;
// until it does, a media clip, scene or tag shows its stored name. Main thread only.
#pragma once

#include <QString>

#include <functional>

namespace PresetTemplates {

struct DisplayNames
{
    // Each takes an object id (-1: none).
    std::function<QString(int)> mediaDisplayName;
    std::function<QString(int)> sceneDisplayName;
    std::function<QString(int)> tagDisplayName;

    // Replaces the installed functions; empty members fall back to the stored names.
    static void install(DisplayNames names);
    static const DisplayNames& installed();

    // The clip's, scene's or tag's display name; empty when the object is gone.
    static QString mediaName(int clipId);
    static QString sceneName(int sceneId);
    static QString tagName(int tagId);
};

} // namespace PresetTemplates
