#include "helpers/helper_launch_actions_service.h"

#include "helpers/enable_live_output_helper.h"
#include "helpers/helper_launch_actions.h"

#include "network/node_controller_service.h"

#include "output/live_output_manager.h"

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
    explicit HelperLaunchActionsService(TovikAppEngine& engine)
        : m_engine(engine), m_actions(engine)
    {
        // The live-output manager (member 72) is built before this member.
        if (LiveOutputManager* live = engine.liveOutputManager())
            live->setHelperCheck([this](LiveOutputManager::Mode mode) { return runHelper(mode); });
    }
    ~HelperLaunchActionsService() override
    {
        if (LiveOutputManager* live = m_engine.liveOutputManager())
            live->setHelperCheck({});
    }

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
    // The live output or highlight helper on the project's controller, run modally; false
    // without the node controller (member 28).
    bool runHelper(LiveOutputManager::Mode mode)
    {
        LiveOutputManager* live = m_engine.liveOutputManager();
        NodeController* nodes = engineNodeController(m_engine);
        if (!live || !nodes)
            return false;
        if (mode == LiveOutputManager::PatchHighlight) {
            EnablePatchHighlightHelper helper(*nodes, *live, live->watchedKey());
            return helper.exec() == QDialog::Accepted;
        }
        EnableLiveOutputHelper helper(*nodes, *live, live->watchedKey());
        return helper.exec() == QDialog::Accepted;
    }

    TovikAppEngine& m_engine;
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
