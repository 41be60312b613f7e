// The engine's services that the mode machine and its states use: the canvas selection
// manager's filter slot, the help centre's context topics and the scene editor. The engine
// implements it over the real services; tests hand in recorders.
#pragma once

#include <QLatin1String>

#include <memory>

class SceneEditorAccess;
class SelectionFilter;

class ModeStateHost
{
public:
    virtual ~ModeStateHost();

    // The selection manager takes the filter (or none), destroying the one it held.
    virtual void setSelectionFilter(std::unique_ptr<SelectionFilter> filter) = 0;
    // Takes the held filter out, leaving none.
    virtual std::unique_ptr<SelectionFilter> takeSelectionFilter() = 0;
    virtual void pushHelpContextTopic(QLatin1String topic) = 0;
    // Nothing when there is no topic.
    virtual void popHelpContextTopic() = 0;
    // Null while there is no scene editor.
    virtual SceneEditorAccess* sceneEditor() = 0;
};
