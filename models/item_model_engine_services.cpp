#include "models/item_model_engine_services.h"

#include "models/fixture_model_model.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/fixture_model.h"

#include <memory>

namespace {

constexpr int fixtureModelsMember = 54;
constexpr int fixtureModelsActivationStep = 17;
constexpr int fixtureModelsDeactivationStep = 19;

class FixtureModelListService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == fixtureModelsActivationStep)
            m_model.reload();
    }
    void detach(int step) override
    {
        if (step == fixtureModelsDeactivationStep)
            m_model.clear();
    }
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.record<FixtureModel>())
            m_model.onFixtureModelArrayChanged(change.signal());
    }
    QObject* object() override { return &m_model; }
    FixtureModelModel& model() { return m_model; }

private:
    FixtureModelModel m_model;
};

} // namespace

void registerItemModelEngineServices()
{
    EngineServiceFactories::set(fixtureModelsMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<FixtureModelListService>());
    });
}

FixtureModelModel* engineFixtureModelModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<FixtureModelListService>(fixtureModelsMember);
    return service ? &service->model() : nullptr;
}
