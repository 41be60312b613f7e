#include "appengine/engine_mode_state_host.h"

#include "appengine/help_center.h"
#include "appengine/scene_editor_access.h"
#include "appengine/selection_filter.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"

namespace {

constexpr int sceneEditorMember = 77;

} // namespace

void EngineModeStateHost::setSelectionFilter(std::unique_ptr<SelectionFilter> filter)
{
    if (auto* selection =
            m_engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member))
        selection->setSelectionFilter(std::move(filter));
}

std::unique_ptr<SelectionFilter> EngineModeStateHost::takeSelectionFilter()
{
    if (auto* selection =
            m_engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member))
        return selection->takeSelectionFilter();
    return nullptr;
}

void EngineModeStateHost::pushHelpContextTopic(QLatin1String topic)
{
    m_engine.helpCenter().pushContextTopic(topic);
}

void EngineModeStateHost::popHelpContextTopic()
{
    m_engine.helpCenter().popContextTopic();
}

SceneEditorAccess* EngineModeStateHost::sceneEditor()
{
    return m_engine.serviceAs<SceneEditorAccess>(sceneEditorMember);
}
