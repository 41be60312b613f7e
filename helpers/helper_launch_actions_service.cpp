#include "helpers/helper_launch_actions_service.h"

#include "helpers/helper_launch_actions.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/tovik_app_engine.h"

#include <memory>

namespace {

// The activation step that shows the opened project, and the deactivation step that leaves it.
constexpr int projectShownStep = 31;
constexpr int projectLeftStep = 4;

class HelperLaunchActionsService : public EngineService, public HelperLaunchActionAccess
{
public:
    explicit HelperLaunchActionsService(TovikAppEngine& engine) : m_actions(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == projectShownStep)
            m_actions.showProjectActions();
    }
    void detach(int step) override
    {
        if (step == projectLeftStep)
            m_actions.hideProjectActions();
    }
    void retranslate() override { m_actions.retranslate(); }
    void refreshThemeIcons() override { m_actions.updateIcons(); }

    QAction* launchAction(int index) const override { return m_actions.action(index); }
    bool isLaunchActionAvailable(int index) const override { return m_actions.isAvailable(index); }

    HelperLaunchActions& actions() { return m_actions; }

private:
    HelperLaunchActions m_actions;
};

} // namespace

void registerHelperLaunchActionsService()
{
    EngineServiceFactories::set(HelperLaunchActionAccess::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<HelperLaunchActionsService>(engine));
    });
}

HelperLaunchActions* engineHelperLaunchActions(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<HelperLaunchActionsService>(HelperLaunchActionAccess::member);
    return service ? &service->actions() : nullptr;
}
