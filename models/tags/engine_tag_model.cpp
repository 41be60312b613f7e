#include "models/tags/engine_tag_model.h"

#include "models/tags/enabled_tag_set_filter_model.h"
#include "models/tags/tag_model.h"
#include "models/tags/tag_sort_filter_model.h"

#include "models/item_model_engine_services.h"
#include "models/tag_set_simulation_proxy_model.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <memory>

namespace {

constexpr int tagModelMember = 65;
constexpr int tagModelActivationStep = 16;
constexpr int tagModelDeactivationStep = 20;

class TagModelService : public EngineService
{
public:
    explicit TagModelService(TovikAppEngine& engine) : m_engine(engine)
    {
        m_sorted.setTagModel(&m_model);
        m_enabled.setSourceModel(&m_sorted);
    }

    void attach(int step, const EngineProjectContext&) override
    {
        if (step != tagModelActivationStep)
            return;
        m_model.reload();
        if (m_simulationAttached)
            return;
        if (TagSetSimulationProxyModel* simulation = engineTagSetSimulationProxyModel(m_engine)) {
            simulation->attachSource(&m_enabled);
            m_simulationAttached = true;
        }
    }
    void detach(int step) override
    {
        if (step == tagModelDeactivationStep)
            m_model.clear();
    }
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (const auto* tags = change.record<Tag>())
            m_model.onTagArrayChanged(*tags);
        else if (const auto* tagSets = change.record<TagSet>())
            m_model.onTagSetArrayChanged(*tagSets);
    }
    QObject* object() override { return &m_model; }
    TagModel& model() { return m_model; }

private:
    TovikAppEngine& m_engine;
    TagModel m_model;
    TagSortFilterModel m_sorted;
    EnabledTagSetFilterModel m_enabled;
    bool m_simulationAttached = false;
};

} // namespace

void registerTagEngineServices()
{
    EngineServiceFactories::set(tagModelMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<TagModelService>(engine));
    });
}

TagModel* engineTagModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<TagModelService>(tagModelMember);
    return service ? &service->model() : nullptr;
}
