#include "appengine/canvas_engine_services.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/item_under_mouse.h"
#include "appengine/tovik_app_engine.h"

#include <memory>

namespace {

constexpr int itemUnderMouseMember = 23;
constexpr int groupsWatchRow = 19;
constexpr int clearHoverStep = 7;

class ItemUnderMouseService : public EngineService
{
public:
    QObject* object() override { return &m_record; }
    ItemUnderMouse& record() { return m_record; }

    void detach(int step) override
    {
        if (step == clearHoverStep)
            m_record.clear();
    }

    void onArrayChange(int watchRow, const EngineArrayChange& change) override
    {
        if (watchRow != groupsWatchRow)
            return;
        if (const auto* groups = change.record<Group>())
            m_record.onGroupsChanged(*groups);
    }

private:
    ItemUnderMouse m_record;
};

} // namespace

void registerCanvasEngineServices()
{
    EngineServiceFactories::set(itemUnderMouseMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<ItemUnderMouseService>());
    });
}

ItemUnderMouse* engineItemUnderMouse(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ItemUnderMouseService>(itemUnderMouseMember);
    return service ? &service->record() : nullptr;
}
