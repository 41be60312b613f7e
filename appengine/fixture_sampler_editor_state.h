// The pixel-grid editor's mode (from a scene or from the canvas): commit and cancel go to the
// editor, which then closes the mode.
#pragma once

#include "appengine/committable_state.h"

class ModeStateHost;

class FixtureSamplerEditorState : public CommittableState
{
    Q_OBJECT
public:
    FixtureSamplerEditorState(TovikStateStack* stack, const QString& name, QState* parent,
                              ModeStateHost& host);

    TovikStateText* stateText() override;
    void retranslate() override;
    ModeStateHost& host() const { return m_host; }

private:
    ModeStateHost& m_host;
};
