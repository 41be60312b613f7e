#include "output/live_output_manager.h"

#include "output/dali_output_event.h"
#include "output/dmx_output_event.h"
#include "output/live_output_node_access.h"
#include "output/live_output_node_watch.h"
#include "output/output_live.h"
#include "output/patch_highlight_source.h"

#include "model/controller.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "appengine/usage_tracker.h"

#include "archive/database.h"
#include "archive/object_access.h"

#include <QAction>
#include <QCoreApplication>

namespace {

constexpr std::uint16_t daliKind = static_cast<std::uint16_t>(OutputDriverType::Dali);
constexpr std::uint16_t dovrelKind = static_cast<std::uint16_t>(OutputDriverType::OrlumeDovrel);

constexpr std::uint32_t controllerHostKind = 19;
constexpr std::uint32_t remoteDeviceHostKind = 20;
constexpr Archive::ObjectId projectControllerId = 0;

// A DALI line as the controller connection names it: the device that hosts the interface (the
// controller itself or one of its remote devices) and the interface's index there.
struct DaliLine
{
    bool known = false;
    RDKey host;
    int index = 0;
};

// The line key packs the host's device reference: type in the low byte, number in the high one
// (the controller's own line, type 100 number 1, is the highlighter's initial 356).
std::uint16_t daliLineKey(const RDKey& host)
{
    return std::uint16_t(host.deviceType | (host.deviceNumber << 8));
}

// The host of a controller's own DALI interface, by controller model.
DaliLine controllerDaliLine(const Controller& controller)
{
    DaliLine line;
    if (controller.kind() == 7)
        line.host = RDKey(RDKey::controllerItself, 1);
    else if (controller.kind() == 3)
        line.host = RDKey(108, 0);
    line.known = line.host.deviceType != RDKey::anyDevice;
    return line;
}

// The line of a DALI interface. Highlighting goes to the project's controller only, so an
// interface of another controller, or of a remote device of another controller, has none: its
// device reference would name a line of the wrong controller. A remote device numbered above
// its type's range is found by its serial number and has no line without one.
DaliLine daliLineOfInterface(std::uint32_t interfaceId)
{
    const DaliInterfaceOwner owner = UsageTracker::findDaliInterface(interfaceId);
    if (owner.ownerKind == controllerHostKind) {
        if (owner.ownerId != projectControllerId ||
            !Archive::getArray(getArrayIdForType<Controller>()))
            return {};
        const auto controller = Archive::ConstObjectPtr<Controller>::find(owner.ownerId);
        return controller ? controllerDaliLine(*controller) : DaliLine();
    }
    if (owner.ownerKind != remoteDeviceHostKind ||
        !Archive::getArray(getArrayIdForType<RemoteDevice>()))
        return {};
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(owner.ownerId);
    if (!device || device->controllerId() != projectControllerId)
        return {};
    if (device->usesSerialNumberAddressing() && device->serialNumber(0).isEmpty())
        return {};
    return DaliLine{true, device->key(), int(owner.lineIndex)};
}

} // namespace

LiveOutputManager::LiveOutputManager(LiveOutputNodeAccess& nodes, QObject* receiver,
                                     LiveOutputNodeWatch& watch, PatchHighlightSource& patch,
                                     QObject* parent)
    : QObject(parent), m_nodes(nodes), m_receiver(receiver), m_watch(watch), m_patch(patch),
      m_dmxHighlighter(&m_dmxBuffer, &nodes), m_daliBuffer(daliAddressCount),
      m_daliHighlighter(&m_daliBuffer, &nodes)
{
    m_liveOutputAction = new QAction(this);
    m_liveOutputAction->setCheckable(true);
    m_highlightAction = new QAction(this);
    m_highlightAction->setCheckable(true);
    m_dmxHighlighter.setNodeKey(m_key);
    m_daliHighlighter.setNodeKey(m_key);

    connect(&m_patch, &PatchHighlightSource::universeAboutToChange, this, [this] {
        m_daliBuffer.clear();
        clearHighlight();
    });
    connect(&m_patch, &PatchHighlightSource::universeChanged, this,
            &LiveOutputManager::onUniverseChanged);
    connect(m_liveOutputAction, &QAction::toggled, this, &LiveOutputManager::onLiveOutputToggled);
    connect(m_highlightAction, &QAction::toggled, this, &LiveOutputManager::onHighlightToggled);
    retranslate();
}

LiveOutputManager::~LiveOutputManager()
{
    disconnect(m_watchConnection);
    // Leaves no receiver behind pointing at a controller connection this manager switched on.
    if (m_mode == LiveOutput)
        OutputLive::setReceiver(nullptr);
}

NodeKey LiveOutputManager::projectControllerKey() const
{
    QString serial;
    if (Archive::getArray(getArrayIdForType<Controller>())) {
        if (const auto controller = Archive::ConstObjectPtr<Controller>::find(0))
            serial = controller->serialNumber(0);
    }
    return NodeKey(controllerDeviceType, serial);
}

void LiveOutputManager::activateProject()
{
    m_key = projectControllerKey();
    m_watch.setWatchedKey(m_key);
    m_dmxHighlighter.setNodeKey(m_key);
    m_daliHighlighter.setNodeKey(m_key);
    refreshAvailability();
    disconnect(m_watchConnection);
    m_watchConnection = connect(&m_watch, &LiveOutputNodeWatch::nodeChanged, this,
                                &LiveOutputManager::refreshAvailability);
}

void LiveOutputManager::deactivateProject()
{
    disconnect(m_watchConnection);
    m_watchConnection = {};
    uncheck(m_liveOutputAction);
    uncheck(m_highlightAction);
    m_universeId = -1;
    m_universeKind = 0;
    m_availability = Unavailable;
    changeMode(Off);
    m_key = NodeKey(controllerDeviceType, QString());
    m_watch.setWatchedKey(m_key);
    m_dmxHighlighter.setNodeKey(m_key);
    m_daliHighlighter.setNodeKey(m_key);
}

void LiveOutputManager::refreshController()
{
    const NodeKey key = projectControllerKey();
    if (key == m_key)
        return;
    m_key = key;
    m_watch.setWatchedKey(m_key);
    m_dmxHighlighter.setNodeKey(m_key);
    m_daliHighlighter.setNodeKey(m_key);
}

QString LiveOutputManager::refusalText(Mode mode) const
{
    QString reason;
    const QUuid project = Archive::Database::uuid(0);
    if (m_key.serial.isEmpty())
        reason = tr("no controller is assigned to the project");
    else if (!m_watch.isLocal() || !m_watch.isUsable() || !m_watch.hasBothStatusFlags())
        reason = tr("the controller is offline");
    else if (project.isNull() || m_watch.projectUuid() != project)
        reason = tr("the controller runs another project");
    else if (!m_watch.isAuthenticated())
        reason = tr("you are not logged in to the controller");
    else
        return QString();
    return mode == PatchHighlight ? tr("Highlight did not start: %1.").arg(reason)
                                  : tr("Live output did not start: %1.").arg(reason);
}

void LiveOutputManager::refreshAvailability()
{
    m_availability = Unavailable;
    const QUuid project = Archive::Database::uuid(0);
    if (m_watch.isLocal() && m_watch.isUsable() && m_watch.hasBothStatusFlags() &&
        !project.isNull() && m_watch.projectUuid() == project)
        m_availability = m_watch.isAuthenticated() ? Available : NotLoggedIn;
    if (m_availability != Available) {
        uncheck(m_liveOutputAction);
        uncheck(m_highlightAction);
    }
}

void LiveOutputManager::retranslate()
{
    m_liveOutputAction->setText(tr("Live Output"));
    m_liveOutputAction->setToolTip(tr("Playback simulation on connected fixtures"));
    m_highlightAction->setText(tr("Highlight"));
    m_highlightAction->setToolTip(tr("Identify fixtures by setting selected channels to full"));
}

void LiveOutputManager::updateIcons(const IconSource& icon)
{
    if (!icon)
        return;
    m_liveOutputAction->setIcon(icon(QStringLiteral("live_output")));
    m_highlightAction->setIcon(icon(QStringLiteral("highlight_fixtures")));
}

void LiveOutputManager::onKinetPowerSupplyChanged(std::uint32_t supplyId, std::uint32_t oldAddress,
                                                  std::uint32_t newAddress)
{
    m_dmxBuffer.onKinetPowerSupplyChanged(supplyId, oldAddress, newAddress);
}

void LiveOutputManager::highlightPatchRecord(int row, bool on)
{
    // A universe id that names no universe counts as none.
    if (m_universeId < 0 || m_universeKind == 0)
        return;
    PatchHighlightSource::RowChannels channels;
    if (!m_patch.rowChannels(row, channels))
        return;
    if (m_universeKind == daliKind) {
        if (channels.firstChannel < daliAddressCount)
            m_daliBuffer.setHighlighted(channels.firstChannel, on);
        return;
    }
    m_dmxBuffer.setChannels(channels.firstChannel, channels.values.data(), channels.values.size(),
                            on);
}

void LiveOutputManager::clearHighlight()
{
    if (m_universeId < 0 || m_universeKind == 0)
        return;
    if (m_universeKind == daliKind)
        m_daliBuffer.clear();
    else
        m_dmxBuffer.clearChannels();
}

void LiveOutputManager::onArrangeExited()
{
    uncheck(m_highlightAction);
}

void LiveOutputManager::onUniverseChanged(std::int32_t universeId)
{
    m_universeId = universeId;
    m_universeKind = 0;
    if (universeId >= 0 && Archive::getArray(getArrayIdForType<Universe>())) {
        if (const auto universe =
                Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(universeId)))
            m_universeKind = static_cast<std::uint16_t>(universe->address().type());
    }
    m_dmxBuffer.universeChanged(universeId < 0 ? DmxChannelHighlightBuffer::noUniverse
                                               : static_cast<std::uint32_t>(universeId));
    if (m_universeKind == daliKind)
        updateDaliTarget();
    applyHighlighters();
}

void LiveOutputManager::onRemoteDevicesChanged()
{
    if (m_universeKind != daliKind)
        return;
    updateDaliTarget();
    applyHighlighters();
}

void LiveOutputManager::updateDaliTarget()
{
    std::uint32_t interfaceId = Archive::INVALID_OBJECT;
    if (Archive::getArray(getArrayIdForType<Universe>())) {
        if (const auto universe =
                Archive::ConstObjectPtr<Universe>::find(Archive::ObjectId(m_universeId)))
            interfaceId = universe->address().value();
    }
    const DaliLine line = daliLineOfInterface(interfaceId);
    const std::uint16_t key = line.known ? daliLineKey(line.host) : m_daliHighlighter.lineKey();
    const int index = line.known ? line.index : m_daliHighlighter.lineIndex();
    // Ballasts lit on the old line are released there first; applyHighlighters lights the
    // highlighted addresses on the new one.
    if (m_daliHighlighter.isActive() && (!line.known || key != m_daliHighlighter.lineKey() ||
                                         index != m_daliHighlighter.lineIndex()))
        m_daliHighlighter.setActive(false);
    m_daliHighlighter.setDaliLine(key, index);
    m_daliTarget = line.known;
}

void LiveOutputManager::uncheck(QAction* action)
{
    action->setChecked(false);
}

bool LiveOutputManager::passHelper(QAction* action, Mode mode)
{
    if (m_availability == Available)
        return true;
    const bool accepted = m_helperCheck ? m_helperCheck(mode) : false;
    if (!m_helperCheck)
        emit startRefused(refusalText(mode));
    const bool blocked = action->blockSignals(true);
    action->setChecked(accepted);
    action->blockSignals(blocked);
    return accepted;
}

void LiveOutputManager::onLiveOutputToggled(bool checked)
{
    if (!checked) {
        if (m_mode == LiveOutput)
            changeMode(Off);
        return;
    }
    if (!passHelper(m_liveOutputAction, LiveOutput))
        return;
    changeMode(LiveOutput);
    uncheck(m_highlightAction);
}

void LiveOutputManager::onHighlightToggled(bool checked)
{
    if (!checked) {
        if (m_mode == PatchHighlight)
            changeMode(Off);
        return;
    }
    if (!passHelper(m_highlightAction, PatchHighlight))
        return;
    changeMode(PatchHighlight);
    uncheck(m_liveOutputAction);
}

void LiveOutputManager::applyHighlighters()
{
    if (m_mode != PatchHighlight)
        return;
    const bool dali = m_universeKind == daliKind && m_daliTarget;
    const bool dmx =
        m_universeKind != 0 && m_universeKind != daliKind && m_universeKind != dovrelKind;
    m_dmxHighlighter.setActive(dmx);
    m_daliHighlighter.setActive(dali);
}

void LiveOutputManager::changeMode(int mode)
{
    const int old = m_mode;
    if (mode == old)
        return;
    m_mode = mode;
    if (old == PatchHighlight) {
        m_dmxHighlighter.setActive(false);
        m_daliHighlighter.setActive(false);
    }
    if (old == LiveOutput) {
        // No frame may reach the controller after live output ends: the receiver goes first,
        // then the events already queued for it.
        QObject* receiver = OutputLive::setReceiver(nullptr);
        if (receiver) {
            QCoreApplication::removePostedEvents(receiver, OutputLive::DmxOutputEvent::type());
            QCoreApplication::removePostedEvents(receiver, OutputLive::DaliOutputEvent::type());
        }
    }
    if (mode == PatchHighlight)
        applyHighlighters();
    if (mode == LiveOutput)
        OutputLive::setReceiver(m_receiver);
    if (mode == Off)
        m_nodes.stopLiveOutput(m_key);
}
