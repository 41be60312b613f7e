#include "appengine/fixture_sampler_editor_state.h"

#include "appengine/mode_state_host.h"

FixtureSamplerEditorState::FixtureSamplerEditorState(TovikStateStack* stack, const QString& name,
                                                     QState* parent, ModeStateHost& host)
    : CommittableState(stack, name, parent), m_host(host)
{
    retranslate();
}

TovikStateText* FixtureSamplerEditorState::stateText()
{
    return toolStateText();
}

void FixtureSamplerEditorState::retranslate()
{
    commitAction()->setText(tr("Commit"));
    commitAction()->setToolTip(tr("Save the changes"));
    cancelAction()->setText(tr("Cancel"));
    cancelAction()->setToolTip(tr("Discard the changes"));
}
