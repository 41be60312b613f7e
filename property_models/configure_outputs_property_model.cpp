#include "property_models/configure_outputs_property_model.h"

#include "commands/project_controller.h"
#include "commands/set_controller_vlan_tag_command.h"
#include "commands/set_dmx_mirrored_command.h"
#include "commands/set_property_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/controller.h"
#include "model/project_properties.h"
#include "protocols/ipv4.h"

#include "archive/const_object_ptr.h"
#include "archive/object_change_signal.h"

#include <QAction>

#include <algorithm>
#include <initializer_list>

namespace {

constexpr std::uint32_t primarySlot = 0;

QHostAddress ipv4Address(std::uint32_t address)
{
    return QHostAddress(quint32(address));
}

// The IPv4 address as a 32-bit number; 0 for a null or non-IPv4 address.
std::uint32_t ipv4Number(const QVariant& value)
{
    const QHostAddress address = value.canConvert<QHostAddress>() ? value.value<QHostAddress>()
                                                                  : QHostAddress(value.toString());
    bool ok = false;
    const quint32 number = address.toIPv4Address(&ok);
    return ok ? std::uint32_t(number) : 0;
}

std::uint8_t refreshRateOf(const QVariant& value)
{
    if (value.canConvert<DmxRefreshRate>())
        return std::uint8_t(value.value<DmxRefreshRate>());
    bool ok = false;
    const uint number = value.toUInt(&ok);
    return ok && number <= 0xFFu ? std::uint8_t(number) : 0;
}

QString storedPassword()
{
    const auto properties =
        Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
    return properties ? properties->getSecureSacnPassword() : QString();
}

bool isKindIn(HardwareType kind, std::initializer_list<HardwareType> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Whether the project's controller model has the setting: a setting it lacks is refused, so
// that no command is pushed that would change nothing.
bool controllerHasSetting(int propertyId)
{
    using Model = ConfigureOutputsPropertyModel;
    const auto controller = Archive::ConstObjectPtr<Controller>::find(ProjectController::id);
    if (!controller)
        return false;
    const HardwareType kind = controller->kind();
    switch (propertyId) {
    case Model::RefreshRate:
    case Model::AlternateIpAddress:
    case Model::AlternateSubnetMask:
        return isKindIn(kind, {1, 2, 3, 4, 5, 7, 10});
    case Model::UseAlternateIp:
    case Model::VlanTag:
        return isKindIn(kind, {1, 3, 7, 10});
    case Model::MirrorDmx:
        return isKindIn(kind, {7, 10}) || (kind == 1 && controller->capacity() == 512);
    default:
        return true;
    }
}

template <class Value, class Getter, class Setter>
std::unique_ptr<ArchiveCommand> controllerCommand(const Value& value, Getter getter, Setter setter,
                                                  const QString& text, bool mergeable)
{
    return std::make_unique<SetPropertyCommand<Controller, Value, Value>>(
        ProjectController::id, value, getter, text, setter, mergeable);
}

} // namespace

ConfigureOutputsPropertyModel::ConfigureOutputsPropertyModel(TovikAppEngine& engine,
                                                             QObject* parent)
    : AbstractPropertyModel(parent), m_engine(engine), m_fixAction(new QAction(this))
{
    qRegisterMetaType<OutputDriverType>("OutputDriverType");
    qRegisterMetaType<DmxRefreshRate>("DmxRefreshRate");
    m_fixAction->setEnabled(false);
    connect(m_fixAction, &QAction::triggered, this, [this] { setValue(UseAlternateIp, false); });
    retranslate();
}

ConfigureOutputsPropertyModel::~ConfigureOutputsPropertyModel() = default;

std::vector<int> ConfigureOutputsPropertyModel::propertyIds() const
{
    return {ShownProtocol,       RefreshRate,    UseAlternateIp,   AlternateIpAddress,
            AlternateSubnetMask, VlanTag,        MirrorDmx,        ArtNetBroadcastDisabled,
            ArtPollEnabled,      ArtSyncEnabled, KinetSyncEnabled, SecureSacnPassword};
}

void ConfigureOutputsPropertyModel::retranslate()
{
    m_fixAction->setText(tr("Fix the alternate IP"));
}

QAction* ConfigureOutputsPropertyModel::action(int actionId) const
{
    return actionId == FixAlternateIp ? m_fixAction : nullptr;
}

QVariant ConfigureOutputsPropertyModel::value(int propertyId) const
{
    const Settings& s = m_settings;
    switch (propertyId) {
    case ShownProtocol:
        return QVariant::fromValue(OutputDriverType(m_shownProtocol));
    case RefreshRate:
        return QVariant::fromValue(DmxRefreshRate(s.refreshRate));
    case UseAlternateIp:
        return s.useAlternateIp;
    case AlternateIpAddress:
        return QVariant::fromValue(s.address);
    case AlternateSubnetMask:
        return QVariant::fromValue(s.mask);
    case AddressProblems:
        return QVariant::fromValue(uint(m_problems));
    case VlanTag:
        return int(s.vlanTag);
    case MirrorDmx:
        return s.mirrored;
    case ArtNetBroadcastDisabled:
        return s.broadcastDisabled;
    case ArtPollEnabled:
        return s.artPollEnabled;
    case ArtSyncEnabled:
        return s.artSync;
    case KinetSyncEnabled:
        return s.kinetSync;
    case SecureSacnPassword:
        return m_password;
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags ConfigureOutputsPropertyModel::flags(int propertyId) const
{
    const Flags shown = Flags(Enabled | Visible);
    switch (propertyId) {
    case AlternateIpAddress:
    case AlternateSubnetMask:
    case VlanTag:
        return m_settings.useAlternateIp ? shown : Flags(Visible);
    case AddressProblems:
        return m_problems != 0 ? shown : Flags(Enabled);
    default:
        return shown;
    }
}

bool ConfigureOutputsPropertyModel::push(std::unique_ptr<ArchiveCommand> command) const
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    return manager && manager->push(command);
}

bool ConfigureOutputsPropertyModel::setValue(int propertyId, const QVariant& value)
{
    if (propertyId != ShownProtocol && propertyId != SecureSacnPassword &&
        !controllerHasSetting(propertyId))
        return false;
    switch (propertyId) {
    case ShownProtocol: {
        const auto shown = std::uint16_t(qvariant_cast<OutputDriverType>(value));
        if (shown == m_shownProtocol)
            return false;
        m_shownProtocol = shown;
        emitValueChanged(ShownProtocol);
        emitFlagsChanged(SecureSacnPassword);
        return true;
    }
    case RefreshRate: {
        // Only the three rates exist; any other number would be stored as a rate no output has.
        const std::uint8_t rate = refreshRateOf(value);
        if (rate > std::uint8_t(DmxRefreshRate::Fast))
            return false;
        return push(controllerCommand(rate, &Controller::dmxRefreshRate,
                                      &Controller::setDmxRefreshRate, tr("Set Refresh Rate"),
                                      false));
    }
    case UseAlternateIp:
        return push(controllerCommand(value.toBool(), &Controller::useAlternateIp,
                                      &Controller::setUseAlternateIp,
                                      tr("Use Alternate IP Address"), false));
    case AlternateIpAddress:
        return push(controllerCommand(ipv4Number(value), &Controller::ipAddress,
                                      &Controller::setIpAddress, tr("Set IP Address"), true));
    case AlternateSubnetMask:
        return push(controllerCommand(ipv4Number(value), &Controller::subnetMask,
                                      &Controller::setSubnetMask, tr("Set Subnet Mask"), true));
    case VlanTag: {
        // A tag outside 0 to 4094 is refused and nothing is written: cut to 16 bits it would
        // become a tag the user never gave.
        bool ok = false;
        const uint tag = value.toUInt(&ok);
        if (!ok || tag > vlanTagLimit)
            return false;
        return push(std::make_unique<SetControllerVlanTagCommand>(int(tag)));
    }
    case MirrorDmx:
        return push(std::make_unique<SetDmxMirroredCommand>(value.toBool(), m_engine));
    case ArtNetBroadcastDisabled:
        return push(controllerCommand(value.toBool(), &Controller::getArtnetUnicastOnly,
                                      &Controller::setArtnetUnicastOnly,
                                      tr("Set Art-Net Broadcast Disabled"), false));
    case ArtPollEnabled:
        // The controller stores the opposite flag.
        return push(controllerCommand(!value.toBool(), &Controller::getArtnetPollDisabled,
                                      &Controller::setArtnetPollDisabled, tr("Set ArtPoll Enabled"),
                                      false));
    case ArtSyncEnabled:
        return push(controllerCommand(value.toBool(), &Controller::getArtnetSync,
                                      &Controller::setArtnetSync, tr("Set ArtSync Enabled"),
                                      false));
    case KinetSyncEnabled:
        return push(controllerCommand(value.toBool(), &Controller::getKinetSync,
                                      &Controller::setKinetSync, tr("Set KiNET Sync Enabled"),
                                      false));
    case SecureSacnPassword: {
        // A longer password is refused, never cut: the controller would not match what the
        // user typed.
        const QString password = value.toString();
        if (password.size() > passwordLimit)
            return false;
        return push(
            std::make_unique<SetPropertyCommand<ProjectProperties, QString, const QString&>>(
                ProjectProperties::singletonId, password, &ProjectProperties::getSecureSacnPassword,
                tr("Set secure sACN password"), &ProjectProperties::setSecureSacnPassword, false));
    }
    default:
        return false;
    }
}

ConfigureOutputsPropertyModel::Settings ConfigureOutputsPropertyModel::readController()
{
    const auto controller = Archive::ConstObjectPtr<Controller>::find(ProjectController::id);
    return controller ? settingsOf(*controller) : Settings();
}

ConfigureOutputsPropertyModel::Settings
ConfigureOutputsPropertyModel::settingsOf(const Controller& controller)
{
    Settings s;
    s.refreshRate = controller.dmxRefreshRate();
    s.useAlternateIp = controller.useAlternateIp();
    s.address = ipv4Address(controller.ipAddress());
    s.mask = ipv4Address(controller.subnetMask());
    s.vlanTag = controller.vlanTag(primarySlot);
    s.mirrored = controller.isDmxMirrored();
    s.broadcastDisabled = controller.getArtnetUnicastOnly();
    s.artPollEnabled = !controller.getArtnetPollDisabled();
    s.artSync = controller.getArtnetSync();
    s.kinetSync = controller.getKinetSync();
    return s;
}

void ConfigureOutputsPropertyModel::activate()
{
    m_settings = readController();
    m_password = storedPassword();
    validateAddress();
}

void ConfigureOutputsPropertyModel::onControllerChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<Controller> changed(signal.newVersion);
    if (!changed)
        return;
    const Settings now = settingsOf(*changed);
    Settings& s = m_settings;
    const auto update = [this](auto& held, const auto& read, int propertyId) {
        if (held == read)
            return false;
        held = read;
        emitValueChanged(propertyId);
        return true;
    };
    update(s.refreshRate, now.refreshRate, RefreshRate);
    // The address fields are editable only while the alternate address is in use.
    if (update(s.useAlternateIp, now.useAlternateIp, UseAlternateIp)) {
        emitFlagsChanged(AlternateIpAddress);
        emitFlagsChanged(AlternateSubnetMask);
        emitFlagsChanged(VlanTag);
    }
    update(s.address, now.address, AlternateIpAddress);
    update(s.mask, now.mask, AlternateSubnetMask);
    update(s.vlanTag, now.vlanTag, VlanTag);
    update(s.mirrored, now.mirrored, MirrorDmx);
    update(s.broadcastDisabled, now.broadcastDisabled, ArtNetBroadcastDisabled);
    update(s.artPollEnabled, now.artPollEnabled, ArtPollEnabled);
    update(s.artSync, now.artSync, ArtSyncEnabled);
    update(s.kinetSync, now.kinetSync, KinetSyncEnabled);
    validateAddress();
}

void ConfigureOutputsPropertyModel::onProjectPropertiesChanged(
    const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<ProjectProperties> properties(signal.newVersion);
    if (!properties)
        return;
    const QString password = properties->getSecureSacnPassword();
    if (password == m_password)
        return;
    m_password = password;
    emitValueChanged(SecureSacnPassword);
}

void ConfigureOutputsPropertyModel::validateAddress()
{
    std::uint32_t problems = 0;
    if (m_settings.useAlternateIp) {
        std::uint32_t reference = 0;
        std::uint8_t flags = 0;
        classifyIpAddress(m_settings.address.toIPv4Address(), m_settings.mask.toIPv4Address(),
                          reference, &flags);
        problems = flags;
    }
    if (problems == m_problems)
        return;
    m_problems = problems;
    emitValueChanged(AddressProblems);
    emitFlagsChanged(AddressProblems);
    m_fixAction->setEnabled(problems != 0);
}
