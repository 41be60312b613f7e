#include "appengine/selected_node_beacon.h"

#include "appengine/node_beacon_access.h"
#include "appengine/style_hooks.h"
#include "appengine/theme_icon_hook.h"

#include "model/controller.h"
#include "model/remote_device.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QSignalBlocker>

namespace {

constexpr Archive::ArrayId controllerKind = 19;
constexpr Archive::ArrayId remoteDeviceKind = 20;
constexpr Archive::ObjectId noObject = Archive::ObjectId(-1);
constexpr Archive::ArrayId noKind = Archive::ArrayId(-1);

// Remote devices with status LEDs: the two wall panels and the remote DMX and DALI devices.
bool hasStatusLeds(std::uint8_t deviceType)
{
    return deviceType == 111 || deviceType == 112 || deviceType == 114 || deviceType == 115;
}

// The id of the only selected object of the array; none when there are none or several.
Archive::ObjectId onlySelected(const SelectionManager& selection, Archive::ArrayId kind)
{
    const bitvector& bits = selection.selection(kind);
    return bits.count() == 1 ? Archive::ObjectId(bits.find_first()) : noObject;
}

} // namespace

SelectedNodeBeacon::SelectedNodeBeacon(NodeBeaconAccess& beacon, const SelectionManager& selection,
                                       QObject* parent)
    : QObject(parent), m_beacon(beacon), m_selection(selection)
{
    m_action = new QAction(this);
    m_action->setCheckable(true);
    connect(m_action, &QAction::toggled, this,
            [this](bool on) { m_beacon.setBeacon(m_nodeKey, on); });
    connect(&m_beacon, &NodeBeaconAccess::nodeBeaconChanged, this,
            &SelectedNodeBeacon::onNodeBeaconChanged);
    for (auto signal : {&NodeBeaconAccess::nodeFound, &NodeBeaconAccess::nodeLost,
                        &NodeBeaconAccess::nodeConfigChanged})
        connect(&m_beacon, signal, this, &SelectedNodeBeacon::onNodeSignal);
}

SelectedNodeBeacon::~SelectedNodeBeacon() = default;

void SelectedNodeBeacon::onSelectionChanged()
{
    const Archive::ObjectId controller = onlySelected(m_selection, controllerKind);
    if (controller != noObject) {
        watch(controller, controllerKind);
        return;
    }
    const Archive::ObjectId device = onlySelected(m_selection, remoteDeviceKind);
    if (device != noObject) {
        const auto remote = Archive::ConstObjectPtr<RemoteDevice>::find(device);
        if (remote && hasStatusLeds(remote->deviceType())) {
            watch(device, remoteDeviceKind);
            return;
        }
    }
    watch(noObject, noKind);
}

void SelectedNodeBeacon::onControllersChanged()
{
    if (m_watchedKind == controllerKind)
        refresh();
}

void SelectedNodeBeacon::onRemoteDevicesChanged()
{
    if (m_watchedKind == remoteDeviceKind)
        refresh();
}

void SelectedNodeBeacon::watch(Archive::ObjectId id, Archive::ArrayId kind)
{
    m_watchedId = id;
    m_watchedKind = kind;
    refresh();
}

NodeKey SelectedNodeBeacon::computeNodeKey() const
{
    if (m_watchedKind == controllerKind) {
        const auto controller = Archive::ConstObjectPtr<Controller>::find(m_watchedId);
        return controller ? NodeKey(controller->kind(), controller->serialNumber(0)) : NodeKey();
    }
    if (m_watchedKind != remoteDeviceKind)
        return NodeKey();
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(m_watchedId);
    if (!device)
        return NodeKey();
    if (device->usesSerialNumberAddressing())
        return NodeKey(device->deviceType(), device->serialNumber(0));
    // A device known only by its number: the one discovered node of its kind, if only one.
    const std::vector<NodeKey> nodes =
        m_beacon.findNodesByType(device->deviceType(), device->deviceNumber());
    return nodes.size() == 1 ? nodes.front() : NodeKey();
}

void SelectedNodeBeacon::refresh()
{
    const NodeKey key = computeNodeKey();
    // Unchecking first switches off the beacon of the node watched until now.
    if (key.isEmpty())
        m_action->setChecked(false);
    setNodeKey(key);
    // The watched object changes what the action waits for even when the key stays empty.
    retranslate();
}

void SelectedNodeBeacon::setNodeKey(const NodeKey& key)
{
    if (key == m_nodeKey)
        return;
    m_nodeKey = key;
    m_action->setChecked(false);
    updateEnabled();
}

void SelectedNodeBeacon::updateEnabled()
{
    const NodeBeaconAccess::NodeReach reach = m_beacon.getNodeInfo(m_nodeKey);
    if (reach.isOnline()) {
        // A node reached only through the remote site cannot be made to flash.
        m_action->setEnabled(reach.local);
    } else {
        m_action->setChecked(false);
        m_action->setEnabled(false);
    }
    retranslate();
}

QString SelectedNodeBeacon::waitingFor() const
{
    if (m_action->isEnabled())
        return QString();
    if (m_watchedKind == noKind)
        return tr("Waits for one controller or one device with status LEDs to be selected.");
    // A controller without a serial is the project's placeholder: none is assigned yet.
    if (m_nodeKey.isEmpty() || m_nodeKey.serial.isEmpty())
        return m_watchedKind == controllerKind
                   ? tr("Waits for a controller to be assigned to the project.")
                   : tr("Waits for the device to be found on the network.");
    if (!m_beacon.getNodeInfo(m_nodeKey).isOnline())
        return tr("Waits for the device to come online.");
    return tr("Waits for the device to be on the local network: it is reached only through the "
              "Remote Site.");
}

void SelectedNodeBeacon::onNodeSignal(const NodeKey& key)
{
    if (key == m_nodeKey)
        updateEnabled();
    if (m_watchedKind == remoteDeviceKind)
        refresh();
}

void SelectedNodeBeacon::onNodeBeaconChanged(const NodeKey& key, bool on)
{
    if (key == m_nodeKey) {
        const QSignalBlocker blocker(m_action);
        m_action->setChecked(on);
        return;
    }
    m_action->setChecked(false);
}

void SelectedNodeBeacon::retranslate()
{
    QString description = tr("Identify associated device by flashing the status LEDs");
    const QString reason = waitingFor();
    if (!reason.isEmpty())
        description += QLatin1Char('\n') + reason;
    StyleHooks::setActionText(m_action, tr("Beacon"), description);
}

void SelectedNodeBeacon::updateIcon()
{
    m_action->setIcon(ThemeIconHook::icon(
        QStringLiteral("beacon"),
        {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}, {QIcon::Disabled, QIcon::Off}}));
}
