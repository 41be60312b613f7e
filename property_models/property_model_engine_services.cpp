#include "property_models/property_model_engine_services.h"

#include "property_models/configure_outputs_property_model.h"
#include "property_models/project_profile_property_model.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/project_properties.h"

#include "archive/object_change_signal.h"

#include <memory>

namespace {

constexpr int projectProfileMember = 44;
constexpr int profileActivationStep = 26;
constexpr int configureOutputsMember = 36;
constexpr int configureOutputsActivationStep = 27;
// The engine's watch rows of the controller record and of the project properties.
constexpr int controllerWatchRow = 1;
constexpr int projectPropertiesWatchRow = 4;

class ProjectProfileService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext& context) override
    {
        if (step == profileActivationStep)
            m_model.setProfile(ProjectProfilePropertyModel::storedProfile(context.dbId));
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        // A removed or foreign object carries no profile; the mirror keeps what it shows.
        const Archive::ConstObjectPtr<ProjectProperties> properties(signal.newVersion);
        if (properties)
            m_model.setProfile(properties->getProjectProfile());
    }
    QObject* object() override { return &m_model; }
    ProjectProfilePropertyModel& model() { return m_model; }

private:
    ProjectProfilePropertyModel m_model;
};

class ConfigureOutputsService : public EngineService
{
public:
    explicit ConfigureOutputsService(TovikAppEngine& engine) : m_model(engine) {}

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == configureOutputsActivationStep)
            m_model.activate();
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal) override
    {
        if (watchRow == controllerWatchRow)
            m_model.onControllerChanged(signal);
        else if (watchRow == projectPropertiesWatchRow)
            m_model.onProjectPropertiesChanged(signal);
    }
    void retranslate() override { m_model.retranslate(); }
    QObject* object() override { return &m_model; }
    ConfigureOutputsPropertyModel& model() { return m_model; }

private:
    ConfigureOutputsPropertyModel m_model;
};

} // namespace

void registerPropertyModelEngineServices()
{
    EngineServiceFactories::set(configureOutputsMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ConfigureOutputsService>(engine));
    });
    EngineServiceFactories::set(projectProfileMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<ProjectProfileService>());
    });
}

ProjectProfilePropertyModel* engineProjectProfileModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ProjectProfileService>(projectProfileMember);
    return service ? &service->model() : nullptr;
}

ConfigureOutputsPropertyModel* engineConfigureOutputsModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ConfigureOutputsService>(configureOutputsMember);
    return service ? &service->model() : nullptr;
}
