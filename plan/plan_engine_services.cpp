#include "plan/plan_engine_services.h"

#include "plan/plan_feedback.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <memory>

namespace {

constexpr int planFeedbackMember = 90;
constexpr int planFeedbackAttachStep = 24;
constexpr int planFeedbackDetachStep = 8;
constexpr int fixtureElementsWatchRow = 14;

class PlanFeedbackService : public EngineService
{
public:
    QObject* object() override { return &m_feedback; }
    PlanFeedback& feedback() { return m_feedback; }

    void attach(int step, const EngineProjectContext& context) override
    {
        if (step == planFeedbackAttachStep)
            m_feedback.activate(context.dbId < 0 ? 0 : context.dbId);
    }

    void detach(int step) override
    {
        if (step == planFeedbackDetachStep)
            m_feedback.deactivate();
    }

    void onArrayChange(int watchRow, const EngineArrayChange& change) override
    {
        if (watchRow == fixtureElementsWatchRow)
            m_feedback.update(change.signal());
    }

private:
    PlanFeedback m_feedback;
};

} // namespace

void registerPlanEngineServices()
{
    EngineServiceFactories::set(planFeedbackMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<PlanFeedbackService>());
    });
}

PlanFeedback* enginePlanFeedback(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<PlanFeedbackService>(planFeedbackMember);
    return service ? &service->feedback() : nullptr;
}
