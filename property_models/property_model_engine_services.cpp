#include "property_models/property_model_engine_services.h"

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

} // namespace

void registerPropertyModelEngineServices()
{
    EngineServiceFactories::set(projectProfileMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<ProjectProfileService>());
    });
}

ProjectProfilePropertyModel* engineProjectProfileModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ProjectProfileService>(projectProfileMember);
    return service ? &service->model() : nullptr;
}
