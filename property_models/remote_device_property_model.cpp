#include "property_models/remote_device_property_model.h"

#include "property_models/common_cell_value.h"
#include "property_models/model_helper_runners.h"

#include "commands/delete_remote_devices_command.h"
#include "commands/set_property_command.h"
#include "commands/set_remote_device_name_command.h"
#include "commands/set_remote_device_number_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/theme_icons.h"

#include "project/firmware_versions.h"
#include "protocols/device_types.h"

#include "appengine/node_controller_access.h"
#include "appengine/selected_node_beacon.h"
#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/object_display_names.h"
#include "model/remote_device.h"
#include "model/station.h"

#include "zelkor_core/app/id_change_set.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

namespace {

constexpr Archive::ArrayId remoteDeviceArray = 20;
constexpr Archive::ArrayId remoteStationArray = 50;
constexpr std::uint8_t touchAppType = 113;
constexpr std::uint8_t muvG4Type = 114;
constexpr std::uint8_t unknownType = 255;

using HoldLastLookCommand = SetPropertyCommand<RemoteDevice, bool, bool>;

QString deviceModelText(const char* text)
{
    return QCoreApplication::translate("RemoteDevicePropertyModel", text);
}

SoftwareVersion reportedFirmware(const NodeInfo& info)
{
    return SoftwareVersion(info.version[0], info.version[1], info.version[2], info.version[3]);
}

// The helper kinds of actions 0, 2 and 3.
ModelHelperKind helperOfAction(int action)
{
    switch (action) {
    case RemoteDevicePropertyModel::ChangeDevice:
        return ModelHelperKind::AssignRemoteDevice;
    case RemoteDevicePropertyModel::ReloadFirmware:
        return ModelHelperKind::ReloadRemoteDeviceFirmware;
    default:
        return ModelHelperKind::ConfigureRemoteDevice;
    }
}

} // namespace

RemoteDevicePropertyModel::RemoteDevicePropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine)
{
    createActions();
    connectNodeSignals();
    retranslate();
}

RemoteDevicePropertyModel::~RemoteDevicePropertyModel() = default;

void RemoteDevicePropertyModel::createActions()
{
    for (const int index : {ChangeDevice, ReloadFirmware, ConfigureDevice, Delete}) {
        auto* action = new QAction(this);
        m_actions[std::size_t(index)] = action;
        if (index == Delete)
            connect(action, &QAction::triggered, this, [this] { deleteDevices(); });
        else
            connect(action, &QAction::triggered, this, [this, index] { runHelper(index); });
    }
    m_actions[Delete]->setEnabled(false);
    m_actions[Delete]->setShortcuts(
        {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
}

void RemoteDevicePropertyModel::connectNodeSignals()
{
    NodeControllerAccess* nodes = engineNodeControllerAccess(m_engine);
    if (!nodes)
        return;
    const auto onNode = [this](const NodeKey&) { onNodeEvent(); };
    connect(nodes, &NodeControllerAccess::nodeFound, this, onNode);
    connect(nodes, &NodeControllerAccess::nodeLost, this, onNode);
    connect(nodes, &NodeControllerAccess::nodeConfigChanged, this, onNode);
}

const bitvector& RemoteDevicePropertyModel::selectedDevices() const
{
    static const bitvector none;
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager ? manager->selection(remoteDeviceArray) : none;
}

std::uint32_t RemoteDevicePropertyModel::singleDevice() const
{
    const bitvector& devices = selectedDevices();
    return devices.count() == 1 ? std::uint32_t(devices.find_first()) : Archive::INVALID_OBJECT;
}

std::vector<int> RemoteDevicePropertyModel::propertyIds() const
{
    return {Name, Number, Type, SerialNumber, NodeKeyProperty, Online, Firmware, IpAddress};
}

QAction* RemoteDevicePropertyModel::action(int actionId) const
{
    if (actionId == Beacon) {
        const SelectedNodeBeacon* beacon = m_engine.selectedNodeBeacon();
        return beacon ? beacon->action() : nullptr;
    }
    return actionId >= 0 && actionId < ActionCount ? m_actions[std::size_t(actionId)] : nullptr;
}

std::uint8_t RemoteDevicePropertyModel::commonType() const
{
    return m_summary.type.valueOr(unknownType);
}

bool RemoteDevicePropertyModel::showsNetworkValues() const
{
    return m_summary.online.hasValue() && m_summary.online.value();
}

QVariant RemoteDevicePropertyModel::value(int propertyId) const
{
    switch (propertyId) {
    case Name:
        return commonCellValue(m_summary.name);
    case Number:
        return commonCellValue(m_summary.number);
    case Type:
        return m_summary.type.hasValue() ? QVariant(unsigned(m_summary.type.value())) : QVariant();
    case SerialNumber:
        return commonCellValue(m_summary.serial);
    case NodeKeyProperty: {
        if (commonType() == touchAppType)
            return {};
        return QVariant::fromValue(NodeKey(commonType(), m_summary.serial.valueOr(QString())));
    }
    case MatchedNodeCount:
        return m_summary.matchedNodeCount;
    case Online:
        return commonCellValue(m_summary.online);
    case AddressedCorrectly:
        return commonCellValue(m_summary.addressedCorrectly);
    case Firmware:
        return showsNetworkValues() ? commonCellValue(m_summary.firmwareVersion) : QVariant();
    case IpAddress:
        return showsNetworkValues() && m_summary.ipAddress.hasValue()
                   ? QVariant(m_summary.ipAddress.value().toString())
                   : QVariant();
    case HoldLastLook:
        return commonCellValue(m_summary.holdLastLook);
    default:
        return {};
    }
}

AbstractPropertyModel::Flags RemoteDevicePropertyModel::flags(int propertyId) const
{
    const bool single = m_summary.deviceCount == 1;
    switch (propertyId) {
    case Name: {
        Flags result = Enabled | Visible;
        if (m_summary.defaultName.hasValue() && m_summary.defaultName.value())
            result |= Placeholder;
        return result;
    }
    case Number:
        return visibleEnabledFlags(true, single);
    case SingleDeviceDetails:
        return visibleEnabledFlags(single, true);
    case SerialNumber:
        return visibleEnabledFlags(single && commonType() != touchAppType, true);
    case Firmware: {
        Flags result = Enabled | Visible;
        const bool outdated =
            !m_summary.firmwareVersion.hasValue() ||
            !isCurrentFirmwareVersion(m_summary.type.value(), m_summary.firmwareVersion.value());
        if (showsNetworkValues() && m_summary.type.hasValue() && outdated)
            result |= Warning;
        return result;
    }
    default:
        return Enabled | Visible;
    }
}

template <class Command> bool RemoteDevicePropertyModel::push(std::unique_ptr<Command> command)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    return manager && manager->push(command);
}

bool RemoteDevicePropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Name: {
        const QString name = value.toString();
        // An empty field over names that differ shows no text; taking it would blank them all.
        if (name.isEmpty() && !m_summary.name.hasValue())
            return false;
        return push(std::make_unique<SetRemoteDeviceNameCommand>(selectedDevices(), name));
    }
    case Number: {
        bool ok = false;
        const unsigned number = value.toUInt(&ok);
        const std::uint32_t device = singleDevice();
        if (!ok || number > 255 || device == Archive::INVALID_OBJECT)
            return false;
        return push(std::make_unique<SetRemoteDeviceNumberCommand>(device, std::uint8_t(number)));
    }
    case HoldLastLook:
        return push(std::make_unique<HoldLastLookCommand>(
            selectedDevices(), value.toBool(), &RemoteDevice::getFqwHoldLastLookEnabled,
            deviceModelText("Set hold last look enabled"), &RemoteDevice::setFqwHoldLastLookEnabled,
            false));
    default:
        return false;
    }
}

void RemoteDevicePropertyModel::onSelectionChanged(const IdChangeSet& deselected,
                                                   const IdChangeSet& selected)
{
    if (deselected.contains(remoteDeviceArray) || selected.contains(remoteDeviceArray))
        update();
}

void RemoteDevicePropertyModel::onRemoteDevicesChanged()
{
    if (selectedDevices().any())
        update();
}

void RemoteDevicePropertyModel::onStationsChanged()
{
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    if (manager && manager->selection(remoteStationArray).any())
        update();
}

void RemoteDevicePropertyModel::onNodeEvent()
{
    refresh(selectedDevices());
    updateChangeDeviceText();
}

void RemoteDevicePropertyModel::update()
{
    refresh(selectedDevices());
    updateActions();
    updateChangeDeviceText();
}

void RemoteDevicePropertyModel::summarise(const RemoteDevice& device,
                                          RemoteDeviceSelectionSummary& summary) const
{
    bool defaulted = false;
    const QString name = device.stationId() != Archive::INVALID_OBJECT
                             ? stationDisplayName(device.stationId(), false, &defaulted)
                             : remoteDeviceDisplayName(device.id, 0, false, false, &defaulted);
    summary.name.add(name);
    summary.defaultName.add(defaulted);
    const std::uint8_t type = device.deviceType();
    const std::uint8_t number = device.deviceNumber();
    summary.type.add(type);
    summary.number.add(number);

    const NodeControllerAccess* nodes = engineNodeControllerAccess(m_engine);
    if (number > RemoteDevice::maxDeviceNumberForType(type)) {
        const QString serial = device.serialNumber(0);
        summary.serial.add(serial);
        const NodeInfo info = nodes ? nodes->getNodeInfo(NodeKey(type, serial)) : NodeInfo();
        summary.online.add(!info.reachAddress.ip().isNull() || !info.remoteDeviceId.isEmpty());
        summary.addressedCorrectly.add(info.wheel == 0);
        summary.firmwareVersion.add(reportedFirmware(info));
        summary.ipAddress.add(info.reachAddress.ip());
        ++summary.matchedNodeCount;
    } else {
        std::vector<std::pair<QString, NodeInfo>> found;
        if (nodes)
            found = nodes->findNodesByType(type, number);
        // A record without serial number names no physical device.
        found.erase(std::remove_if(found.begin(), found.end(),
                                   [](const auto& node) { return node.first.isEmpty(); }),
                    found.end());
        summary.online.add(!found.empty());
        summary.addressedCorrectly.add(!found.empty());
        if (found.empty())
            summary.serial.add(QString());
        for (const auto& [serial, info] : found) {
            summary.serial.add(serial);
            summary.firmwareVersion.add(reportedFirmware(info));
            summary.ipAddress.add(info.reachAddress.ip());
            ++summary.matchedNodeCount;
        }
    }
    summary.holdLastLook.add(type == muvG4Type && device.getFqwHoldLastLookEnabled());
    ++summary.deviceCount;
}

void RemoteDevicePropertyModel::refresh(const bitvector& devices)
{
    RemoteDeviceSelectionSummary fresh;
    for (const std::size_t id : Zelkor::setBitIds(devices))
        if (const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(Archive::ObjectId(id)))
            summarise(*device, fresh);
    emitChanges(fresh);
}

void RemoteDevicePropertyModel::emitChanges(const RemoteDeviceSelectionSummary& fresh)
{
    RemoteDeviceSelectionSummary& cached = m_summary;
    const auto store = [](auto& cell, const auto& freshCell) {
        if (cell == freshCell)
            return false;
        cell = freshCell;
        return true;
    };
    if (store(cached.deviceCount, fresh.deviceCount))
        for (const int id : {Number, SingleDeviceDetails, SerialNumber})
            emitFlagsChanged(id);
    if (store(cached.matchedNodeCount, fresh.matchedNodeCount))
        emitValueChanged(MatchedNodeCount);
    const bool nameChanged = store(cached.name, fresh.name);
    if (store(cached.defaultName, fresh.defaultName) || nameChanged)
        emitValueChanged(Name);
    if (store(cached.number, fresh.number))
        emitValueChanged(Number);
    if (store(cached.type, fresh.type)) {
        emitValueChanged(Type);
        emitValueChanged(NodeKeyProperty);
        emitFlagsChanged(SerialNumber);
        emitFlagsChanged(Firmware);
    }
    if (store(cached.serial, fresh.serial)) {
        emitValueChanged(SerialNumber);
        emitValueChanged(NodeKeyProperty);
    }
    if (store(cached.online, fresh.online))
        emitValueChanged(Online);
    if (store(cached.addressedCorrectly, fresh.addressedCorrectly))
        emitValueChanged(AddressedCorrectly);
    if (store(cached.firmwareVersion, fresh.firmwareVersion)) {
        emitValueChanged(Firmware);
        emitFlagsChanged(Firmware);
    }
    if (store(cached.ipAddress, fresh.ipAddress))
        emitValueChanged(IpAddress);
    if (store(cached.holdLastLook, fresh.holdLastLook))
        emitValueChanged(HoldLastLook);
}

void RemoteDevicePropertyModel::updateActions()
{
    const std::size_t count = selectedDevices().count();
    const std::uint8_t type = commonType();
    const bool serialAddressed =
        m_summary.type.hasValue() && m_summary.number.hasValue() &&
        m_summary.number.value() > RemoteDevice::maxDeviceNumberForType(m_summary.type.value());
    const bool change = count == 1 && serialAddressed && type != touchAppType;
    m_actions[ChangeDevice]->setVisible(change);
    m_actions[ChangeDevice]->setEnabled(
        change && ModelHelperRunners::isAvailable(ModelHelperKind::AssignRemoteDevice));
    for (const int index : {ReloadFirmware, ConfigureDevice}) {
        m_actions[std::size_t(index)]->setEnabled(
            count == 1 && ModelHelperRunners::isAvailable(helperOfAction(index)));
        m_actions[std::size_t(index)]->setVisible(type != touchAppType);
    }
    m_actions[Delete]->setEnabled(count > 0);
    retranslate();
}

void RemoteDevicePropertyModel::updateChangeDeviceText()
{
    const std::uint8_t type = commonType();
    const QString typeName = type == unknownType ? QString() : deviceTypeName(type, 0);
    StyleHooks::setActionText(m_actions[ChangeDevice], deviceModelText("Change device..."),
                              ModelHelperRunners::isAvailable(ModelHelperKind::AssignRemoteDevice)
                                  ? deviceModelText("Select a different %1...").arg(typeName)
                                  : ModelHelperRunners::unavailableText());
}

void RemoteDevicePropertyModel::retranslate()
{
    updateChangeDeviceText();
    // A wizard's action opens it for one device: with others selected its tip says so.
    const bool single = selectedDevices().count() == 1;
    const auto helperTip = [single](int action, const char* text) {
        if (!ModelHelperRunners::isAvailable(helperOfAction(action)))
            return ModelHelperRunners::unavailableText();
        if (single)
            return deviceModelText(text);
        return deviceModelText(text) + QLatin1Char('\n') +
               deviceModelText("Waits for a single device to be selected.");
    };
    StyleHooks::setActionText(
        m_actions[ReloadFirmware], deviceModelText("Reload firmware..."),
        helperTip(ReloadFirmware, "Reload device firmware to match current software"));
    StyleHooks::setActionText(m_actions[ConfigureDevice], deviceModelText("Configure device..."),
                              helperTip(ConfigureDevice, "View and manage device settings"));
    StyleHooks::setActionText(m_actions[Delete], deviceModelText("Delete"),
                              deviceModelText("Delete the selected device"));
}

void RemoteDevicePropertyModel::setIcons()
{
    const auto icon = [](const char* name) {
        return createThemeIcon(QString::fromLatin1(name),
                               {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
    };
    m_actions[ReloadFirmware]->setIcon(icon("upload_firmware"));
    m_actions[ConfigureDevice]->setIcon(icon("configure_controller"));
    m_actions[Delete]->setIcon(icon("delete"));
}

void RemoteDevicePropertyModel::runHelper(int action)
{
    const std::uint32_t device = singleDevice();
    if (device == Archive::INVALID_OBJECT)
        return;
    ModelHelperTarget target;
    target.id = device;
    ModelHelperRunners::run(helperOfAction(action), m_engine, target);
}

void RemoteDevicePropertyModel::deleteDevices()
{
    const bitvector devices = selectedDevices();
    if (devices.any())
        push(std::make_unique<DeleteRemoteDevicesCommand>(devices, m_engine));
}
