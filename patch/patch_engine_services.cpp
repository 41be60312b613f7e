#include "patch/patch_engine_services.h"

#include "patch/patch_model.h"
#include "patch/patch_widget.h"

#include "widgets/panel_factories.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/patch_record_lookup.h"
#include "appengine/selection_manager_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/space.h"

#include <memory>

namespace {

constexpr int patchModelDeactivationStep = 25;

class PatchModelService : public PatchModel, public EngineService, public PatchRecordLookup
{
public:
    using PatchModel::PatchModel;

    void detach(int step) override
    {
        if (step == patchModelDeactivationStep)
            clearUniverse();
    }
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override
    {
        PatchModel::onSelectionChanged(deselected, selected);
    }
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (change.record<Fixture>())
            onFixturesChanged(change.signal());
        else if (change.record<FixtureInstance>())
            onFixtureInstancesChanged(change.signal());
        else if (change.record<Space>())
            onSpacesChanged(change.signal());
    }
    QObject* object() override { return this; }

    std::int64_t fixtureOfRecord(std::uint32_t recordId) const override
    {
        const auto entry = entryByIndex(std::int32_t(recordId));
        return entry == entries().end() ? -1 : std::int64_t(entry->fixtureId);
    }
};

} // namespace

void registerPatchEngineServices()
{
    EngineServiceFactories::set(PatchRecordLookup::member, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<PatchModelService>(engine));
    });
    installPanelFactory(PanelSlot::PatchTab, [](TovikAppEngine& engine, QWidget* parent) {
        return static_cast<QWidget*>(new PatchWidget(engine, parent));
    });
}

PatchModel* enginePatchModel(const TovikAppEngine& engine)
{
    return engine.serviceAs<PatchModelService>(PatchRecordLookup::member);
}

TovikSelectionManager* patchSelectionManager(const TovikAppEngine& engine)
{
    auto* access = engine.serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member);
    return access ? dynamic_cast<TovikSelectionManager*>(&access->selectionManager()) : nullptr;
}
