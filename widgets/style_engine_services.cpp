#include "widgets/style_engine_services.h"

#include "widgets/tovik_app_theme.h"
#include "widgets/tovik_length_strategy.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include <memory>

namespace {

constexpr int appThemeMember = 2;
constexpr int lengthStrategyMember = 4;

class AppThemeService : public EngineService
{
public:
    explicit AppThemeService(TovikAppEngine& engine) : m_theme(&engine.preferences()) {}
    QObject* object() override { return &m_theme; }
    TovikAppTheme& theme() { return m_theme; }

private:
    TovikAppTheme m_theme;
};

class LengthStrategyService : public EngineService
{
public:
    LengthStrategyService() : m_strategy(std::make_shared<TovikLengthStrategy>()) {}
    QObject* object() override { return m_strategy.get(); }
    TovikLengthStrategy& strategy() { return *m_strategy; }

private:
    // Shared: views that show lengths keep the strategy while the engine replaces nothing.
    std::shared_ptr<TovikLengthStrategy> m_strategy;
};

} // namespace

void registerStyleEngineServices()
{
    EngineServiceFactories::set(appThemeMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<AppThemeService>(engine));
    });
    EngineServiceFactories::set(lengthStrategyMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<LengthStrategyService>());
    });
}

TovikAppTheme* engineAppTheme(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<AppThemeService>(appThemeMember);
    return service ? &service->theme() : nullptr;
}

TovikLengthStrategy* engineLengthStrategy(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<LengthStrategyService>(lengthStrategyMember);
    return service ? &service->strategy() : nullptr;
}
