#include "widgets/main_window_engine_services.h"

#include "widgets/tovik_gui.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <QPointer>

#include <memory>

namespace {

constexpr int mainWindowEngineMember = 98;
// The activation step that shows the opened project, and the deactivation step that leaves it.
constexpr int windowActivationStep = 31;
constexpr int windowDeactivationStep = 4;

class MainWindowService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == windowActivationStep && m_window)
            m_window->onProjectActivated();
    }
    void detach(int step) override
    {
        if (step == windowDeactivationStep && m_window)
            m_window->onProjectDeactivated();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        if (m_window)
            m_window->onSelectionChanged(deselected, selected);
    }
    bool filterEvent(QObject* receiver, QEvent* event) override
    {
        return m_window && m_window->filterEvent(receiver, event);
    }
    QObject* object() override { return m_window.data(); }

    QPointer<TovikGui> m_window;
};

} // namespace

void registerMainWindowEngineService()
{
    EngineServiceFactories::set(mainWindowEngineMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<MainWindowService>());
    });
}

bool setEngineMainWindow(const TovikAppEngine& engine, TovikGui* window)
{
    auto* service = engine.serviceAs<MainWindowService>(mainWindowEngineMember);
    if (!service)
        return false;
    service->m_window = window;
    return true;
}

TovikGui* engineMainWindow(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<MainWindowService>(mainWindowEngineMember);
    return service ? service->m_window.data() : nullptr;
}
