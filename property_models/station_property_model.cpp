#include "property_models/station_property_model.h"

#include "property_models/common_cell_value.h"
#include "property_models/model_helper_runners.h"

#include "commands/offset_station_position_command.h"
#include "commands/set_property_command.h"
#include "commands/set_station_position_command.h"
#include "commands/set_station_space_location_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "models/item_model_engine_services.h"
#include "models/space_filter_model.h"
#include "models/space_model.h"

#include "widgets/theme_icons.h"

#include "appengine/node_controller_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/station_simulation_access.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"

#include "model/layout.h"
#include "model/remote_device.h"
#include "model/touch_station.h"

#include "zelkor_core/app/id_change_set.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QCoreApplication>

#include <cmath>
#include <optional>
#include <set>

namespace {

constexpr Archive::ArrayId stationSelectionArray = 50;
constexpr Archive::ArrayId deviceSelectionArray = 20;
constexpr std::uint32_t stationCanvasLayoutId = 0;
// The node's status bits that mark it as not ready.
constexpr std::uint32_t nodeNotReadyBits = 0x3;

using PairingCommand = SetPropertyCommand<TouchStation, bool, bool>;
using OrientationCommand = SetPropertyCommand<TouchStation, Touch::Orientation, Touch::Orientation>;

QString stationModelText(const char* text)
{
    return QCoreApplication::translate("StationPropertyModel", text);
}

Touch::Orientation reportedOrientation(std::uint8_t code)
{
    return code <= std::uint8_t(Touch::Orientation::Unspecified) ? Touch::Orientation(code)
                                                                 : Touch::Orientation::Unspecified;
}

std::optional<double> finiteCoordinate(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

} // namespace

StationPropertyModel::StationPropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
    qRegisterMetaType<Touch::Orientation>("Touch::Orientation");
    // Choice editors show enumerations by their numbers.
    if (!QMetaType::hasRegisteredConverterFunction<Touch::Orientation, int>())
        QMetaType::registerConverter<Touch::Orientation, int>(
            [](Touch::Orientation orientation) { return int(orientation); });
    createActions();
    SpaceModel* spaces = engineSpaceModel(engine);
    GeometryCache* cache = engineGeometryCache(engine);
    if (spaces && cache) {
        m_spaceFilter = new SpaceFilterModel(*cache, this);
        m_spaceFilter->setSourceModel(spaces);
    }
    connectNodeSignals();
    retranslate();
}

StationPropertyModel::~StationPropertyModel() = default;

void StationPropertyModel::createActions()
{
    for (int index = 0; index < ActionCount; ++index) {
        auto* action = new QAction(this);
        action->setEnabled(false);
        action->setVisible(false);
        m_actions[std::size_t(index)] = action;
    }
    connect(m_actions[EditInterface], &QAction::triggered, this,
            [this] { triggerEditInterface(); });
    connect(m_actions[PreviewInterface], &QAction::triggered, this,
            [this] { triggerPreviewInterface(); });
}

void StationPropertyModel::connectNodeSignals()
{
    NodeControllerAccess* nodes = engineNodeControllerAccess(m_engine);
    if (!nodes)
        return;
    const auto onNode = [this](const NodeKey&) { updateDeviceState(); };
    connect(nodes, &NodeControllerAccess::nodeFound, this, onNode);
    connect(nodes, &NodeControllerAccess::nodeLost, this, onNode);
    connect(nodes, &NodeControllerAccess::nodeConfigChanged, this, onNode);
}

const bitvector& StationPropertyModel::selection(std::uint32_t arrayId) const
{
    static const bitvector none;
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager ? manager->selection(arrayId) : none;
}

std::vector<int> StationPropertyModel::propertyIds() const
{
    return {Space, X, Y, AllowMobilePairing, Orientation, UsePhysicalOrientation};
}

QAction* StationPropertyModel::action(int actionId) const
{
    return actionId >= 0 && actionId < ActionCount ? m_actions[std::size_t(actionId)] : nullptr;
}

QVariant StationPropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case ModelClass:
        return commonCellValue(m_summary.modelClass);
    case Space:
        return commonCellValue(m_summary.space);
    case X:
        return commonCellValue(m_summary.x);
    case Y:
        return commonCellValue(m_summary.y);
    case CanvasSize:
        return m_canvasSize;
    case AllowMobilePairing:
        return commonCellValue(m_summary.allowMobilePairing);
    case Orientation:
        return orientationValue();
    case UsePhysicalOrientation:
        return commonCellValue(m_summary.usePhysicalOrientation);
    default:
        return {};
    }
}

QVariant StationPropertyModel::orientationValue() const
{
    const bool physical = m_summary.usePhysicalOrientation.valueOr(false);
    if (!physical)
        return commonCellValue(m_summary.simulationOrientation);
    if (!m_devices.reachable.hasValue())
        return {};
    return m_devices.reachable.value() ? commonCellValue(m_devices.orientation)
                                       : commonCellValue(m_summary.simulationOrientation);
}

AbstractPropertyModel::Flags StationPropertyModel::orientationFlags() const
{
    if (!m_summary.usePhysicalOrientation.valueOr(true))
        return Enabled | Visible;
    // Editable only while the simulation follows a panel that cannot be reached.
    return visibleEnabledFlags(true,
                               m_devices.reachable.hasValue() && !m_devices.reachable.value());
}

AbstractPropertyModel::Flags StationPropertyModel::flags(int propertyId) const
{
    switch (propertyId) {
    case X:
    case Y:
        return visibleEnabledFlags(true, m_summary.space.hasValue());
    case AllowMobilePairing:
        return visibleEnabledFlags(
            m_summary.modelClass.hasValue() && m_summary.modelClass.value() == 0, true);
    case Orientation:
        return orientationFlags();
    default:
        return Enabled | Visible;
    }
}

template <class Command> bool StationPropertyModel::push(std::unique_ptr<Command> command)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    return manager && manager->push(command);
}

bool StationPropertyModel::setValue(int propertyId, const QVariant& value)
{
    const bitvector& stations = selection(stationSelectionArray);
    switch (propertyId) {
    case Space:
        return setSpace(value);
    case X:
    case Y:
        return setCoordinate(propertyId, value);
    case AllowMobilePairing:
        return push(std::make_unique<PairingCommand>(
            stations, value.toBool(), &TouchStation::allowsMobilePairing,
            stationModelText("Set Device Allows Mobile Pairing"),
            &TouchStation::setMobilePairingAllowed, true));
    case Orientation:
        return setOrientation(value);
    case UsePhysicalOrientation:
        return push(std::make_unique<PairingCommand>(
            stations, value.toBool(), &TouchStation::simulationUsesPhysicalOrientation,
            stationModelText("Set Simulation Orientation Uses Device Orientation"),
            &TouchStation::setSimulationUsesPhysicalOrientation, true));
    default:
        return false;
    }
}

bool StationPropertyModel::setSpace(const QVariant& value)
{
    // A value that is no space id is refused rather than read as the project space.
    bool ok = false;
    const unsigned space = value.toUInt(&ok);
    if (!ok)
        return false;
    return push(std::make_unique<SetStationSpaceLocationCommand>(selection(stationSelectionArray),
                                                                 space, m_engine));
}

bool StationPropertyModel::setCoordinate(int propertyId, const QVariant& value)
{
    const std::optional<double> number = finiteCoordinate(value);
    if (!number)
        return false;
    const std::optional<double> x = propertyId == X ? number : std::nullopt;
    const std::optional<double> y = propertyId == Y ? number : std::nullopt;
    return push(
        std::make_unique<SetStationPositionCommand>(selection(stationSelectionArray), x, y));
}

bool StationPropertyModel::setOrientation(const QVariant& value)
{
    Touch::Orientation orientation = Touch::Orientation::Landscape;
    if (value.userType() == qMetaTypeId<Touch::Orientation>()) {
        orientation = value.value<Touch::Orientation>();
    } else {
        bool ok = false;
        const int code = value.toInt(&ok);
        if (ok)
            orientation = Touch::Orientation(code);
    }
    if (std::uint8_t(orientation) > std::uint8_t(Touch::Orientation::Unspecified))
        return false;
    return push(std::make_unique<OrientationCommand>(
        selection(stationSelectionArray), orientation, &TouchStation::getSimulationOrientation,
        stationModelText("Set Device Simulation Orientation"),
        &TouchStation::setSimulationOrientation, true));
}

bool StationPropertyModel::offsetValue(int propertyId, const QVariant& delta)
{
    if (propertyId != X && propertyId != Y)
        return false;
    const std::optional<double> step = finiteCoordinate(delta);
    if (!step)
        return false;
    const QPointF offset = propertyId == X ? QPointF(*step, 0) : QPointF(0, *step);
    return push(
        std::make_unique<OffsetStationPositionCommand>(selection(stationSelectionArray), offset));
}

void StationPropertyModel::onSelectionChanged(const IdChangeSet& deselected,
                                              const IdChangeSet& selected)
{
    const auto touches = [&](Archive::ArrayId array) {
        return deselected.contains(array) || selected.contains(array);
    };
    if (touches(stationSelectionArray))
        update();
    else if (touches(deviceSelectionArray))
        updateActions();
}

void StationPropertyModel::onStationsChanged()
{
    if (selection(stationSelectionArray).any())
        update();
}

void StationPropertyModel::update()
{
    const bitvector stations = selection(stationSelectionArray);
    if (m_spaceFilter)
        m_spaceFilter->setStations(stations);
    refresh(stations);
    updateDeviceState(stations);
    updateActions();
}

void StationPropertyModel::refresh(const bitvector& stations)
{
    StationSelectionSummary fresh;
    for (const std::size_t id : Zelkor::setBitIds(stations)) {
        const auto station = Archive::ConstObjectPtr<Station>::find(Archive::ObjectId(id));
        if (!station)
            continue;
        const SpaceLocation& location = station->getSpaceLocation();
        fresh.modelClass.add(station->getModel().deviceType);
        fresh.space.add(location.spaceId);
        fresh.x.add(location.position.x());
        fresh.y.add(location.position.y());
        if (const auto* touch = dynamic_cast<const TouchStation*>(station.get())) {
            fresh.allowMobilePairing.add(touch->allowsMobilePairing());
            fresh.simulationOrientation.add(touch->getSimulationOrientation());
            fresh.usePhysicalOrientation.add(touch->simulationUsesPhysicalOrientation());
        }
    }
    StationSelectionSummary& cached = m_summary;
    const auto store = [](auto& cell, const auto& freshCell) {
        if (cell == freshCell)
            return false;
        cell = freshCell;
        return true;
    };
    if (store(cached.modelClass, fresh.modelClass)) {
        emitValueChanged(ModelClass);
        emitFlagsChanged(AllowMobilePairing);
    }
    if (store(cached.space, fresh.space)) {
        emitValueChanged(Space);
        emitFlagsChanged(X);
        emitFlagsChanged(Y);
    }
    if (store(cached.x, fresh.x))
        emitValueChanged(X);
    if (store(cached.y, fresh.y))
        emitValueChanged(Y);
    if (store(cached.allowMobilePairing, fresh.allowMobilePairing))
        emitValueChanged(AllowMobilePairing);
    if (store(cached.simulationOrientation, fresh.simulationOrientation))
        emitValueChanged(Orientation);
    if (store(cached.usePhysicalOrientation, fresh.usePhysicalOrientation)) {
        emitValueChanged(UsePhysicalOrientation);
        emitValueChanged(Orientation);
        emitFlagsChanged(Orientation);
    }
}

void StationPropertyModel::updateDeviceState()
{
    updateDeviceState(selection(stationSelectionArray));
}

void StationPropertyModel::updateDeviceState(const bitvector& stations)
{
    const NodeControllerAccess* nodes = engineNodeControllerAccess(m_engine);
    StationDeviceSummary fresh;
    for (const std::size_t id : Zelkor::setBitIds(stations)) {
        if (!Archive::ConstObjectPtr<Station>::find(Archive::ObjectId(id)))
            continue;
        // A station without its remote device, or without node controller, is not reachable.
        bool reachable = false;
        Touch::Orientation orientation = Touch::Orientation::Unspecified;
        const std::uint32_t deviceId = UsageTracker::findRemoteDevice(std::uint32_t(id));
        const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(deviceId);
        if (device && nodes) {
            const NodeInfo info =
                nodes->getNodeInfo(NodeKey(device->deviceType(), device->serialNumber(0)));
            reachable = !info.reachAddress.ip().isNull() && (info.flags & nodeNotReadyBits) == 0;
            if (reachable)
                orientation = reportedOrientation(info.screenOrientation);
        }
        fresh.reachable.add(reachable);
        fresh.orientation.add(orientation);
    }
    if (fresh == m_devices)
        return;
    m_devices = fresh;
    emitValueChanged(Orientation);
    emitFlagsChanged(Orientation);
}

void StationPropertyModel::updateCanvasSize()
{
    const auto layout = Archive::ConstObjectPtr<Layout>::find(stationCanvasLayoutId);
    if (!layout || layout->getSize() == m_canvasSize)
        return;
    m_canvasSize = layout->getSize();
    emitValueChanged(CanvasSize);
}

void StationPropertyModel::updateActions()
{
    const bitvector& stations = selection(stationSelectionArray);
    std::size_t stationCount = 0;
    std::set<std::uint32_t> spaces;
    for (const std::size_t id : Zelkor::setBitIds(stations)) {
        ++stationCount;
        if (const auto station = Archive::ConstObjectPtr<Station>::find(Archive::ObjectId(id)))
            spaces.insert(station->getSpaceLocation().spaceId);
    }
    const bool visible = selection(deviceSelectionArray).count() == stationCount;
    const bool canEdit = ModelHelperRunners::isAvailable(ModelHelperKind::ConfigureTouchStation);
    const bool canPreview = StationSimulationAccess::of(m_engine) != nullptr;
    m_actions[EditInterface]->setEnabled(canEdit && stationCount > 0 && spaces.size() == 1);
    m_actions[PreviewInterface]->setEnabled(canPreview && stationCount == 1);
    for (QAction* action : m_actions)
        action->setVisible(visible);
    m_oneSpace = spaces.size() == 1;
    retranslate();
}

void StationPropertyModel::triggerEditInterface()
{
    // The selection may have changed since the state was set.
    updateActions();
    if (!m_actions[EditInterface]->isEnabled())
        return;
    ModelHelperTarget target;
    target.ids = selection(stationSelectionArray);
    ModelHelperRunners::run(ModelHelperKind::ConfigureTouchStation, m_engine, target);
}

void StationPropertyModel::triggerPreviewInterface()
{
    StationSimulationAccess* simulation = StationSimulationAccess::of(m_engine);
    updateActions();
    if (!simulation || !m_actions[PreviewInterface]->isEnabled())
        return;
    const bitvector stations = selection(stationSelectionArray);
    for (const std::size_t id : Zelkor::setBitIds(stations))
        simulation->openStation(int(id));
}

void StationPropertyModel::retranslate()
{
    const bool canEdit = ModelHelperRunners::isAvailable(ModelHelperKind::ConfigureTouchStation);
    const bool canPreview = StationSimulationAccess::of(m_engine) != nullptr;
    // A disabled action's tip also says what it waits for.
    const auto tip = [](bool available, const QAction* action, const char* text,
                        const char* waiting) {
        if (!available)
            return ModelHelperRunners::unavailableText();
        if (action->isEnabled())
            return stationModelText(text);
        return stationModelText(text) + QLatin1Char('\n') + stationModelText(waiting);
    };
    StyleHooks::setActionText(m_actions[EditInterface], stationModelText("Edit interface..."),
                              tip(canEdit, m_actions[EditInterface],
                                  "Configure the selected device",
                                  m_oneSpace || selection(stationSelectionArray).none()
                                      ? "Waits for a device to be selected."
                                      : "Waits for the selected devices to stand in one space."));
    StyleHooks::setActionText(m_actions[PreviewInterface], stationModelText("Preview interface"),
                              tip(canPreview, m_actions[PreviewInterface],
                                  "Open a preview of the device's interface in a new window",
                                  "Waits for a single device to be selected."));
}

void StationPropertyModel::setIcons()
{
    const auto icon = [](const char* name) {
        return createThemeIcon(QString::fromLatin1(name),
                               {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
    };
    m_actions[EditInterface]->setIcon(icon("edit"));
    m_actions[PreviewInterface]->setIcon(icon("media_play"));
}
