#include "appengine/dali_controller_service.h"

#include "appengine/dali_controller.h"
#include "appengine/engine_array_change.h"
#include "appengine/engine_service_factories.h"
#include "appengine/node_controller_access.h"
#include "appengine/tovik_app_engine.h"
#include "model/remote_device.h"
#include "model/universe_address.h"
#include "output/live_output_node_access.h"
#include "output/patch_cache.h"

namespace {

constexpr int controllerWatchRow = 1;
constexpr int remoteDeviceWatchRow = 24;
constexpr int interfaceDeactivationStep = 28;
constexpr int nodeControllerMember = 28;

} // namespace

DaliControllerService::DaliControllerService(NodeControllerAccess* nodes,
                                             LiveOutputNodeAccess* live)
    : m_previousNumbers(UniverseAddress::setDaliInterfaceNumbers(&m_numbers)),
      m_controller(new DaliController(nodes, live, PatchCache::instance()))
{
}

DaliControllerService::~DaliControllerService()
{
    delete m_controller;
    UniverseAddress::setDaliInterfaceNumbers(m_previousNumbers);
}

void DaliControllerService::detach(int step)
{
    if (step == interfaceDeactivationStep)
        m_controller->clearInterface();
}

void DaliControllerService::onObjectChange(int watchRow, const Archive::ObjectChangeSignal& signal)
{
    if (watchRow == controllerWatchRow)
        m_controller->onControllerChanged(signal);
}

void DaliControllerService::onArrayChange(int watchRow, const EngineArrayChange& change)
{
    if (watchRow != remoteDeviceWatchRow)
        return;
    if (const auto* devices = change.record<RemoteDevice>())
        m_controller->onRemoteDevicesChanged(*devices);
}

QObject* DaliControllerService::object()
{
    return m_controller;
}

void registerDaliEngineServices()
{
    EngineServiceFactories::set(DaliControllerService::member, [](TovikAppEngine& engine) {
        // Without member 28 the controller finds no device and sends nothing.
        NodeControllerAccess* nodes = engineNodeControllerAccess(engine);
        auto* live = engine.serviceAs<LiveOutputNodeAccess>(nodeControllerMember);
        return std::unique_ptr<EngineService>(std::make_unique<DaliControllerService>(nodes, live));
    });
}
