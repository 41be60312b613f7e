// A real engine with the station and remote device models (members 48 and 46), the selection
// manager, the undo manager and a node controller double (member 28) that emits the three node
// signals, over a project with a controller, a 1000 x 800 canvas and two sibling spaces. The
// stations and remote-devices watches are attached, so committed edits reach the models;
// recording runners stand in for the device wizards.
#pragma once

#include "property_models/model_helper_runners.h"
#include "property_models/property_model_engine_services.h"
#include "property_models/remote_device_property_model.h"
#include "property_models/station_property_model.h"

#include "appengine/engine_project_test.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/node_controller_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/station_library.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/remote_device_operations.h"
#include "operations/remote_device_spec.h"
#include "operations/station_operations.h"

#include "model/controller.h"
#include "model/layout.h"
#include "model/remote_device.h"
#include "model/space.h"
#include "model/touch_station.h"

#include "archive/array_transponder.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>
#include <QUndoStack>

#include <map>
#include <memory>
#include <vector>

namespace DeviceModelTest {

constexpr std::uint32_t noId = Archive::INVALID_OBJECT;

class FakeNodes : public EngineService, public NodeControllerAccess
{
public:
    NodeInfo getNodeInfo(const NodeKey& key) const override
    {
        const auto found = records.find(key);
        return found == records.end() ? NodeInfo() : found->second;
    }
    bool hasNode(const NodeKey& key) const override { return records.count(key) != 0; }
    std::vector<std::pair<QString, NodeInfo>> findNodesByType(std::uint8_t type,
                                                              std::uint16_t wheel) const override
    {
        std::vector<std::pair<QString, NodeInfo>> found;
        for (const auto& [key, info] : records)
            if (key.deviceType == type && info.wheel == wheel)
                found.emplace_back(key.serial, info);
        return found;
    }

    // A node on the local network at 127.0.0.x.
    static NodeInfo onlineNode(std::uint16_t wheel, int host = 2)
    {
        NodeInfo info;
        info.wheel = wheel;
        info.reachAddress.setIp(QHostAddress(QStringLiteral("127.0.0.%1").arg(host)));
        info.version = {2, 8, 0, 0};
        return info;
    }
    void add(std::uint8_t type, const QString& serial, const NodeInfo& info)
    {
        records[NodeKey(type, serial)] = info;
        emit nodeFound(NodeKey(type, serial));
    }
    void lose(std::uint8_t type, const QString& serial)
    {
        records.erase(NodeKey(type, serial));
        emit nodeLost(NodeKey(type, serial));
    }

    std::map<NodeKey, NodeInfo> records;
};

class DeviceModelProject : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerSelectionEngineServices();
        registerUndoEngineServices();
        registerPropertyModelEngineServices();
        EngineServiceFactories::set(28, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(std::make_unique<FakeNodes>());
        });
    }

    void SetUp() override
    {
        PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
        for (const ModelHelperKind kind :
             {ModelHelperKind::ConfigureTouchStation, ModelHelperKind::AssignRemoteDevice,
              ModelHelperKind::ReloadRemoteDeviceFirmware, ModelHelperKind::ConfigureRemoteDevice})
            ModelHelperRunners::set(kind,
                                    [this, kind](TovikAppEngine&, const ModelHelperTarget& target) {
                                        runs.emplace_back(kind, target);
                                    });
        EngineTest::EngineProjectTest::SetUp();
        stations = engineStationPropertyModel(*engine);
        devices = engineRemoteDevicePropertyModel(*engine);
        nodes = engine->serviceAs<FakeNodes>(28);
        ASSERT_TRUE(stations && devices && nodes);
    }

    void TearDown() override
    {
        transponders.clear();
        EngineTest::EngineProjectTest::TearDown();
        for (const ModelHelperKind kind :
             {ModelHelperKind::ConfigureTouchStation, ModelHelperKind::AssignRemoteDevice,
              ModelHelperKind::ReloadRemoteDeviceFirmware, ModelHelperKind::ConfigureRemoteDevice})
            ModelHelperRunners::set(kind, {});
        PendaxOperations::setStationModelCodeFunction({});
    }

    void activateWatched()
    {
        edit([] {
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(7);
            Archive::ObjectId id = 0;
            Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            auto layout = Archive::ObjectPtr<Layout>::create();
            layout->setSize(QSize(1000, 800));
            layout->setSpaceId(0);
            Archive::ObjectId layoutId = 0;
            Archive::addObject(23, layoutId, layout);
        });
        activate();
        using Handler = void (TovikAppEngine::*)(const Archive::ArrayChangeSignal&);
        const std::pair<Archive::ArrayId, Handler> watches[] = {
            {20, &TovikAppEngine::onRemoteDevicesChanged},
            {50, &TovikAppEngine::onStationsChanged}};
        for (const auto& [arrayId, handler] : watches) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this,
                                     handler = handler](const Archive::ArrayChangeSignal& signal) {
                ((*engine).*handler)(signal);
            };
            transponders.push_back(std::move(transponder));
        }
        flushQueuedCalls(&engine->stateMachine());
        lobby = addSpace(QPointF(0, 0));
        hall = addSpace(QPointF(500, 0));
    }

    template <class F> void edit(F&& change)
    {
        {
            Archive::EditTransaction transaction(project->databaseId());
            change();
            transaction.commit();
        }
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
    }

    std::uint32_t addSpace(const QPointF& at)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto space = Archive::ObjectPtr<Space>::create();
            space->setOutline(QPolygonF(QRectF(0, 0, 500, 800)));
            space->setLocation(SpaceLocation(Archive::INVALID_OBJECT, at));
            id = Archive::INVALID_OBJECT;
            Archive::addObject(45, id, space);
        });
        return id;
    }

    // A station of the catalogue row (0, 1 panels, 2 the app) with its remote device; answers
    // the station.
    std::uint32_t addStation(int row, std::uint32_t space, const QPointF& at, std::uint32_t number)
    {
        std::uint32_t id = 0;
        edit([&] {
            StationCreationParameters parameters;
            parameters.model = *engine->stationLibrary().entryAt(row);
            parameters.number = number;
            parameters.location = SpaceLocation(space, at);
            id = PendaxOperations::createStation(parameters);
            PendaxOperations::createTouchStationRemoteDevice(parameters, id);
        });
        return id;
    }

    std::uint32_t addDevice(std::uint8_t type, std::uint8_t number, const QString& serial = {})
    {
        std::uint32_t id = 0;
        edit([&] {
            RemoteDeviceSpec spec;
            spec.type = type;
            spec.number = number;
            id = PendaxOperations::createRemoteDevice(spec);
            if (!serial.isEmpty())
                Archive::editObject<RemoteDevice>(id)->setSerialNumber(serial, 0);
        });
        return id;
    }

    static std::uint32_t deviceOf(std::uint32_t station)
    {
        return UsageTracker::findRemoteDevice(station);
    }

    TovikSelectionManager& selection() const { return *engineSelectionManager(*engine); }
    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    // Selects the stations with their devices, as the canvas does.
    void selectStations(std::initializer_list<std::uint32_t> ids)
    {
        selection().lock();
        selection().clearSelection(Archive::INVALID_OBJECT);
        for (const std::uint32_t id : ids) {
            selection().selectStation(id, SelectionManager::Select);
            selection().selectStationDevice(id, SelectionManager::Select);
        }
        selection().unlock();
        QCoreApplication::processEvents();
    }
    void selectDevices(std::initializer_list<std::uint32_t> ids)
    {
        selection().lock();
        selection().clearSelection(Archive::INVALID_OBJECT);
        for (const std::uint32_t id : ids)
            selection().selectRemoteDevice(id, SelectionManager::Select);
        selection().unlock();
        QCoreApplication::processEvents();
    }

    StationPropertyModel* stations = nullptr;
    RemoteDevicePropertyModel* devices = nullptr;
    FakeNodes* nodes = nullptr;
    std::vector<std::pair<ModelHelperKind, ModelHelperTarget>> runs;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
    std::uint32_t lobby = 0, hall = 0;
};

} // namespace DeviceModelTest
