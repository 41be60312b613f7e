#include "helpers/rdm_discovery_helper_model.h"

#include "helpers/rdm_discovery_device_model.h"
#include "helpers/rdm_discovery_helper_interface.h"
#include "helpers/rdm_key_mapping_model.h"

#include "models/rdm_device_model.h"

#include "commands/commit_discovered_fixtures_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "output/discovered_fixtures.h"
#include "output/patch_usage_calculator.h"

#include "appengine/tovik_app_engine.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"

#include "zelkor_core/progress_handler.h"

#include <QAction>

#include <bitset>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t discoveryControllerId = 0;

// The type of the fixture's model and the mode the key mapping gives it.
std::pair<FixtureModelKey, std::uint64_t> carriedFixtureType(std::uint32_t fixtureId,
                                                             const RdmKeyMappingModel& mapping)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    const auto model = fixture
                           ? Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId())
                           : Archive::ConstObjectPtr<FixtureModel>();
    if (!model)
        return {FixtureModelKey(), Rdm::DiscoveryModel::noMode};
    return {model->spec().key, mapping.modeForType(model->spec().key)};
}

std::uint32_t carriedFixtureFootprint(std::uint32_t fixtureId, std::uint64_t mode)
{
    const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId);
    const auto model = fixture
                           ? Archive::ConstObjectPtr<FixtureModel>::find(fixture->fixtureModelId())
                           : Archive::ConstObjectPtr<FixtureModel>();
    return model ? std::uint32_t(std::max(0, model->footprint(int(mode), true))) : 0;
}

} // namespace

RdmDiscoveryHelperModel::RdmDiscoveryHelperModel(TovikAppEngine& engine,
                                                 const UniverseAddress& address,
                                                 RdmDiscoveryHelperInterface* interface)
    : m_engine(engine), m_address(address), m_interface(interface),
      m_deviceModel(new RdmDiscoveryDeviceModel(this)),
      m_keyMapping(new RdmKeyMappingModel(engine.fixtureLibrary(), this)),
      m_discoverAction(new QAction(this))
{
    AbstractRdmDiscoveryDeviceInterface& devices = m_interface->deviceInterface();
    m_discoverAction->setEnabled(devices.canDiscover());
    connect(&devices, &AbstractRdmDiscoveryDeviceInterface::canDiscoverChanged, m_discoverAction,
            &QAction::setEnabled);
    m_controller = Archive::ConstObjectPtr<Controller>::find(discoveryControllerId);
    setControllerSerial(m_controller ? m_controller->serialNumber(0) : QString());
    retranslate();
}

RdmDiscoveryHelperModel::~RdmDiscoveryHelperModel() = default;

RdmDeviceModel* RdmDiscoveryHelperModel::rdmDeviceModel() const
{
    return m_interface->deviceInterface().rdmDeviceModel();
}

NodeWatcher& RdmDiscoveryHelperModel::nodeWatcher() const
{
    return m_interface->deviceInterface().nodeWatcher();
}

bool RdmDiscoveryHelperModel::isAuthenticated() const
{
    return m_interface->deviceInterface().isAuthenticated();
}

bool RdmDiscoveryHelperModel::canDiscover() const
{
    return m_interface->deviceInterface().canDiscover();
}

bool RdmDiscoveryHelperModel::discoveryTimedOut() const
{
    return m_interface->deviceInterface().lastRunTimedOut();
}

std::uint32_t RdmDiscoveryHelperModel::patchedChannelLimit() const
{
    return m_controller ? m_controller->capacity() : 512;
}

void RdmDiscoveryHelperModel::setControllerSerial(const QString& serial)
{
    if (m_interface->deviceInterface().setControllerSerial(serial))
        emit controllerChanged();
}

void RdmDiscoveryHelperModel::discover(ProgressHandler& progress)
{
    m_interface->deviceInterface().discover(progress);
}

void RdmDiscoveryHelperModel::updateKeyMapping()
{
    const RdmDeviceModel& devices = *rdmDeviceModel();
    m_keyMapping->setDevices(devices);
    m_deviceModel->setDevices(devices);
}

bool RdmDiscoveryHelperModel::hasUnknownTypes() const
{
    return m_keyMapping->hasUnknownTypes();
}

void RdmDiscoveryHelperModel::applyFixtureTypes()
{
    for (Rdm::DiscoveryModel::DiscoveredDevice& device : m_deviceModel->devices()) {
        const std::pair<FixtureModelKey, std::uint64_t> type =
            device.fixtureId == Rdm::DiscoveryModel::noFixture
                ? m_keyMapping->typeForKey(device.rdmKey)
                : carriedFixtureType(device.fixtureId, *m_keyMapping);
        device.fixtureType = type.first;
        device.mode = type.second;
    }
    m_deviceModel->announceChanges();
}

bool RdmDiscoveryHelperModel::hasExistingPatch() const
{
    return m_interface->patchInterface().hasExistingPatch();
}

void RdmDiscoveryHelperModel::applyExistingPatch()
{
    const PatchRecordContainer existing = m_interface->patchInterface().existingPatch();
    const auto universeId =
        existing.empty() ? PatchRecordContainer::none : existing.begin()->universeId;
    m_patchToRemove =
        m_deviceModel->applyExistingPatch(existing.universeRange(universeId), keepExistingPatch);
    m_deviceModel->announceChanges();
}

bool RdmDiscoveryHelperModel::hasClashes() const
{
    return m_deviceModel->hasClashes();
}

bool RdmDiscoveryHelperModel::hasPerfectClashes() const
{
    return m_deviceModel->hasPerfectClashes();
}

void RdmDiscoveryHelperModel::revertAddresses()
{
    m_deviceModel->revertAddresses();
    m_deviceModel->announceChanges();
}

bool RdmDiscoveryHelperModel::needsAddressing() const
{
    return m_deviceModel->needsAddressing(keepPerfectClashes);
}

bool RdmDiscoveryHelperModel::autoAddress()
{
    const bool fitted = m_deviceModel->autoAddress(keepPerfectClashes);
    m_deviceModel->announceChanges();
    return fitted;
}

void RdmDiscoveryHelperModel::readdressDevices(ProgressHandler& progress)
{
    std::vector<std::pair<Rdm::DeviceId, std::uint32_t>> moves;
    for (const Rdm::DiscoveryModel::DiscoveredDevice& device : m_deviceModel->devicesToReaddress())
        moves.emplace_back(device.uid, device.newStartAddress);
    if (moves.empty())
        return;
    progress.beginStage(moves.size());
    for (const auto& move : moves) {
        m_interface->deviceInterface().setStartAddress(move.first, move.second);
        progress.advance(1);
    }
    progress.endStage();
    // The devices now answer at their new addresses: a step back and another answer start
    // from there, not from where discovery found them.
    for (Rdm::DiscoveryModel::DiscoveredDevice& device : m_deviceModel->devices())
        device.startAddress = device.newStartAddress;
    m_deviceModel->announceChanges();
}

bool RdmDiscoveryHelperModel::hasCapacityForPatch() const
{
    auto toPatch = m_deviceModel->devicesToPatch();
    if (boost::empty(toPatch))
        return true;
    PatchUsageCalculator::Options options;
    options.entryFilter = [this](const PatchRecordContainer::Entry& entry) {
        return !m_patchToRemove.contains(entry);
    };
    PatchUsageCalculator usage(discoveryControllerId, &options);
    std::bitset<DiscoveredFixtures::channelCount> claimed;
    for (const Rdm::DiscoveryModel::DiscoveredDevice& device : toPatch) {
        if (device.fixtureId != Rdm::DiscoveryModel::noFixture) {
            usage.addFixtureElements(device.fixtureId, device.mode);
            continue;
        }
        // Only channels of the universe can be claimed; a device running past its end still
        // counts whole.
        const std::uint64_t end = std::min<std::uint64_t>(
            std::uint64_t(device.newStartAddress) + device.footprint, claimed.size());
        bool overlaps = false;
        for (std::uint64_t channel = device.newStartAddress; channel < end; ++channel)
            overlaps = overlaps || claimed.test(std::size_t(channel));
        if (overlaps)
            continue;
        usage.total += device.footprint;
        for (std::uint64_t channel = device.newStartAddress; channel < end; ++channel)
            claimed.set(std::size_t(channel));
    }
    // As the patch commands' own check: a controller without a capacity limits nothing.
    const std::uint32_t limit = patchedChannelLimit();
    return limit == 0 || usage.total <= limit;
}

bool RdmDiscoveryHelperModel::commit()
{
    std::vector<DiscoveredFixtures::Entry> entries;
    for (const Rdm::DiscoveryModel::DiscoveredDevice& device : m_deviceModel->devicesToPatch()) {
        DiscoveredFixtures::Entry entry;
        entry.address = device.newStartAddress;
        entry.personality = device.mode;
        entry.modelKey = device.fixtureType;
        entry.fixtureId = device.fixtureId;
        entry.footprint = device.fixtureId == Rdm::DiscoveryModel::noFixture
                              ? device.footprint
                              : carriedFixtureFootprint(device.fixtureId, device.mode);
        // Devices kept together at one address become one fixture with all their UIDs.
        auto same = std::find_if(entries.begin(), entries.end(), [&](const auto& earlier) {
            return earlier.address == entry.address;
        });
        if (same != entries.end() && same->footprint == entry.footprint &&
            same->modelKey == entry.modelKey) {
            same->deviceKeys.push_back(device.uid.toFixtureUid());
            continue;
        }
        entry.deviceKeys.push_back(device.uid.toFixtureUid());
        entries.push_back(entry);
    }
    if (entries.empty())
        return true;
    DiscoveredFixtures discovered;
    for (const DiscoveredFixtures::Entry& entry : entries)
        discovered.addEntry(entry);
    auto command = std::make_unique<CommitDiscoveredFixturesCommand>(m_engine, m_address,
                                                                     discovered, m_patchToRemove);
    TovikUndoManager* undo = engineUndoManager(m_engine);
    return undo && undo->push(command);
}

void RdmDiscoveryHelperModel::retranslate()
{
    m_discoverAction->setText(tr("Discover"));
}
