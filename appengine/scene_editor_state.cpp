#include "appengine/scene_editor_state.h"

#include "appengine/mode_state_host.h"
#include "appengine/scene_editor_selection_filter.h"

SceneEditorState::SceneEditorState(TovikStateStack* stack, const QString& name, QState* parent,
                                   ModeStateHost& host)
    : CommittableState(stack, name, parent), m_host(host)
{
    retranslate();
}

TovikStateText* SceneEditorState::stateText()
{
    return toolStateText();
}

void SceneEditorState::retranslate()
{
    commitAction()->setText(tr("Commit"));
    commitAction()->setToolTip(tr("Save the scene edits"));
    cancelAction()->setText(tr("Cancel"));
    cancelAction()->setToolTip(tr("Discard the scene edits"));
}

void SceneEditorState::onStateEntered()
{
    m_host.pushHelpContextTopic(QLatin1String("scene_editor"));
    m_host.setSelectionFilter(std::make_unique<SceneEditorSelectionFilter>(m_host));
}

void SceneEditorState::onStateExited()
{
    m_host.takeSelectionFilter();
    m_host.popHelpContextTopic();
}
