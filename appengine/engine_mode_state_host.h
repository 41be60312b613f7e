// The mode machine's host inside the application engine: the selection filter goes to the
// selection manager (member 49), the help topics to the help centre and the scene editor is
// member 77. While a service is missing its calls do nothing: a filter handed in is dropped and
// none is taken out, and there is no scene editor.
#pragma once

#include "appengine/mode_state_host.h"

class TovikAppEngine;

class EngineModeStateHost : public ModeStateHost
{
public:
    explicit EngineModeStateHost(TovikAppEngine& engine) : m_engine(engine) {}

    void setSelectionFilter(std::unique_ptr<SelectionFilter> filter) override;
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override;
    void pushHelpContextTopic(QLatin1String topic) override;
    void popHelpContextTopic() override;
    SceneEditorAccess* sceneEditor() override;

private:
    TovikAppEngine& m_engine;
};
