#include "appengine/selection_engine_services.h"

#include "appengine/engine_array_change.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/geometry_cache.h"
#include "appengine/selection_manager_access.h"
#include "appengine/space_meta_data.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/space.h"

#include "archive/array_change.h"

#include <memory>

namespace {

constexpr int spaceMetaDataMember = 22;
constexpr int geometryCacheMember = 25;
constexpr int selectionManagerMember = SelectionManagerAccess::member;

// Steps of the engine's activation and deactivation lists that name these members.
constexpr int spaceMetaDataActivationStep = 7;
constexpr int spaceMetaDataDeactivationStep = 30;
constexpr int geometryCacheDeactivationStep = 26;
constexpr int selectionActivationStep = 32;
constexpr int selectionDeactivationStep = 1;

class SelectionManagerService : public EngineService, public SelectionManagerAccess
{
public:
    explicit SelectionManagerService(TovikAppEngine& engine) : m_manager(&engine.contextManager())
    {
    }
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == selectionActivationStep)
            m_manager.activateProject();
    }
    void detach(int step) override
    {
        if (step == selectionDeactivationStep)
            m_manager.deactivateProject();
    }
    QObject* object() override { return &m_manager; }
    SelectionManager& selectionManager() override { return m_manager; }
    void setSelectionFilter(std::unique_ptr<SelectionFilter> filter) override
    {
        m_manager.setSelectionFilter(std::move(filter));
    }
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override
    {
        return m_manager.takeSelectionFilter();
    }
    TovikSelectionManager& manager() { return m_manager; }

private:
    TovikSelectionManager m_manager;
};

class GeometryCacheService : public EngineService
{
public:
    void detach(int step) override
    {
        if (step == geometryCacheDeactivationStep)
            m_cache.clear();
    }
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (const auto* spaces = change.record<Space>())
            m_cache.handleSpaceChanges(*spaces);
    }
    GeometryCache& cache() { return m_cache; }

private:
    GeometryCache m_cache;
};

class SpaceMetaDataService : public EngineService
{
public:
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == spaceMetaDataActivationStep)
            m_data.activateProject();
    }
    void detach(int step) override
    {
        if (step == spaceMetaDataDeactivationStep)
            m_data.deactivateProject();
    }
    void onArrayChange(int, const EngineArrayChange& change) override
    {
        if (const auto* spaces = change.record<Space>())
            m_data.onSpacesChanged(*spaces);
    }
    void refreshThemeIcons() override { m_data.refreshAncestorColours(); }
    QObject* object() override { return &m_data; }
    SpaceMetaData& data() { return m_data; }

private:
    SpaceMetaData m_data;
};

} // namespace

void registerSelectionEngineServices()
{
    EngineServiceFactories::set(selectionManagerMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<SelectionManagerService>(engine));
    });
    EngineServiceFactories::set(geometryCacheMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<GeometryCacheService>());
    });
    EngineServiceFactories::set(spaceMetaDataMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<SpaceMetaDataService>());
    });
}

TovikSelectionManager* engineSelectionManager(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<SelectionManagerService>(selectionManagerMember);
    return service ? &service->manager() : nullptr;
}

GeometryCache* engineGeometryCache(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<GeometryCacheService>(geometryCacheMember);
    return service ? &service->cache() : nullptr;
}

SpaceMetaData* engineSpaceMetaData(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<SpaceMetaDataService>(spaceMetaDataMember);
    return service ? &service->data() : nullptr;
}
