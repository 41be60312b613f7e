// The scene editor's mode: commit and cancel go to the scene editor. While it is active the help
// centre's topic is "scene_editor" and only fixtures and elements of the edited scene are selected
// exclusively.
#pragma once

#include "appengine/committable_state.h"

class ModeStateHost;

class SceneEditorState : public CommittableState
{
    Q_OBJECT
public:
    SceneEditorState(TovikStateStack* stack, const QString& name, QState* parent,
                     ModeStateHost& host);

    TovikStateText* stateText() override;
    void retranslate() override;
    ModeStateHost& host() const { return m_host; }

protected:
    void onStateEntered() override;
    void onStateExited() override;

private:
    ModeStateHost& m_host;
};
