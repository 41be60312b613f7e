#include "appengine/tovik_selection_manager.h"

#include "appengine/tovik_context_manager.h"
#include "appengine/usage_tracker.h"

#include "commands/operations/scene_operations.h"
#include "operations/id_set_walks.h"
#include "operations/space_hierarchy.h"

#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/fixture_instance.h"
#include "model/group.h"
#include "model/remote_device.h"
#include "model/universe_address.h"

#include "archive/committed_object_walk.h"
#include "archive/const_object_ptr.h"

#include <algorithm>

namespace {

// The selectable kinds in registration order, with their id capacities.
const SelectionManager::ArrayCapacities& selectableKinds()
{
    static const SelectionManager::ArrayCapacities kinds{{19, 40},  {2, 2000}, {3, 2000}, {4, 4000},
                                                         {5, 1867}, {7, 256},  {20, 40},  {48, 500},
                                                         {45, 30},  {50, 100}, {30, 80}};
    return kinds;
}

enum Kind : Archive::ArrayId {
    Fixtures = 2,
    Elements = 3,
    Instances = 4,
    Groups = 5,
    MediaClips = 7,
    Controllers = 19,
    RemoteDevices = 20,
    Universes = 30,
    Spaces = 45,
    Scenes = 48,
    Stations = 50,
};

enum Context : std::uint8_t {
    FixtureContext = 1,
    GroupContext = 2,
    StationContext = 3,
    SceneContext = 4,
    SpaceContext = 5,
    MediaClipContext = 6,
};

constexpr int selectFlag = SelectionManager::Select;
constexpr int deselectFlag = SelectionManager::Deselect;
constexpr int clearFlag = SelectionManager::Clear;
constexpr int exclusiveFlags = SelectionManager::ClearAndSelect;

// Remote devices of these types drive a touch station.
bool drivesStation(const RemoteDevice& device)
{
    return device.deviceType() >= 111 && device.deviceType() <= 113;
}

// One batch of the selection manager for the scope.
class Batch
{
public:
    explicit Batch(SelectionManager& manager) : m_manager(manager) { m_manager.lock(); }
    ~Batch() { m_manager.unlock(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

private:
    SelectionManager& m_manager;
};

bitvector kindSet(Archive::ArrayId kind)
{
    return bitvector(TovikSelectionManager::capacity(kind));
}

// The ids as a set of the kind's bit count; ids beyond it are left out.
bitvector sized(const bitvector& ids, Archive::ArrayId kind)
{
    bitvector result = ids;
    result.resize(TovikSelectionManager::capacity(kind));
    return result;
}

bool validId(Archive::ArrayId kind, Archive::ObjectId id)
{
    return id < TovikSelectionManager::capacity(kind);
}

void addElementsOf(const Fixture& fixture, bitvector& elements)
{
    for (std::uint32_t element : fixture.elementIds())
        Zelkor::setBit(elements, element, false);
}

void addElementsOf(Archive::ObjectId fixtureId, bitvector& elements)
{
    if (const auto fixture = Archive::ConstObjectPtr<Fixture>::find(fixtureId))
        addElementsOf(*fixture, elements);
}

bitvector elementsOf(Archive::ObjectId fixtureId)
{
    bitvector elements = kindSet(Elements);
    addElementsOf(fixtureId, elements);
    return elements;
}

bitvector instancesOf(Archive::ObjectId fixtureId)
{
    bitvector instances = kindSet(Instances);
    if (fixtureId != Archive::INVALID_OBJECT)
        UsageTracker::getInstancesOfFixture(fixtureId, instances);
    return instances;
}

bitvector instancesOfAll(const bitvector& fixtureIds)
{
    bitvector instances = kindSet(Instances);
    UsageTracker::getInstancesOfFixtures(fixtureIds, instances);
    return instances;
}

// The elements of the fixtures, in one locked pass over them.
bitvector elementsOfAll(const bitvector& fixtureIds)
{
    bitvector elements = kindSet(Elements);
    Archive::forEachCommittedObject<Fixture>(
        fixtureIds, [&](const Fixture& fixture) { addElementsOf(fixture, elements); });
    return elements;
}

Archive::ObjectId fixtureOfElement(Archive::ObjectId elementId)
{
    const auto element = Archive::ConstObjectPtr<FixtureElement>::find(elementId);
    return element ? element->fixtureId() : Archive::INVALID_OBJECT;
}

Archive::ObjectId fixtureOfInstance(Archive::ObjectId instanceId)
{
    const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(instanceId);
    return instance ? instance->getFixtureId() : Archive::INVALID_OBJECT;
}

// Whether every id of the set is selected.
bool containsAll(const bitvector& selection, const bitvector& ids)
{
    for (std::size_t id : Zelkor::setBitIds(ids)) {
        if (!Zelkor::testBit(selection, id))
            return false;
    }
    return true;
}

bool containsAny(const bitvector& selection, const bitvector& ids)
{
    for (std::size_t id : Zelkor::setBitIds(ids)) {
        if (Zelkor::testBit(selection, id))
            return true;
    }
    return false;
}

// The remote devices of the stations (40 bits).
bitvector devicesOfStations(const bitvector& stationIds)
{
    bitvector devices = kindSet(RemoteDevices);
    for (std::size_t station : Zelkor::setBitIds(stationIds)) {
        const std::uint32_t device = UsageTracker::findRemoteDevice(Archive::ObjectId(station));
        if (device != Archive::INVALID_OBJECT)
            Zelkor::setBit(devices, device, false);
    }
    return devices;
}

// The stations that the devices drive (100 bits), and through `driving` the devices that drive
// one.
bitvector stationsOfDevices(const bitvector& deviceIds, bitvector* driving = nullptr)
{
    bitvector stations = kindSet(Stations);
    for (std::size_t id : Zelkor::setBitIds(deviceIds)) {
        const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(Archive::ObjectId(id));
        if (!device || !drivesStation(*device))
            continue;
        if (driving)
            Zelkor::setBit(*driving, id, false);
        Zelkor::setBit(stations, device->stationId(), false);
    }
    return stations;
}

bool holdsAny(const IdChangeSet& changes, std::initializer_list<Archive::ArrayId> kinds)
{
    return std::any_of(kinds.begin(), kinds.end(),
                       [&](Archive::ArrayId kind) { return changes.contains(kind); });
}

} // namespace

TovikSelectionManager::TovikSelectionManager(TovikContextManager* contextManager, QObject* parent)
    : SelectionManager(selectableKinds(), parent), m_contextManager(contextManager)
{
    // The active-space signal's argument type, by the name the signal declares.
    qRegisterMetaType<Archive::ObjectId>("Archive::ObjectId");
}

TovikSelectionManager::~TovikSelectionManager() = default;

std::size_t TovikSelectionManager::capacity(Archive::ArrayId arrayId)
{
    for (const auto& [kind, bits] : selectableKinds()) {
        if (kind == arrayId)
            return bits;
    }
    return 0;
}

int TovikSelectionManager::filtered(Archive::ArrayId arrayId, Archive::ObjectId id, int flags) const
{
    if ((flags & selectFlag) && m_filter && !m_filter->allowsExclusive(arrayId, id))
        return flags & ~selectFlag;
    return flags;
}

int TovikSelectionManager::filtered(Archive::ArrayId arrayId, const bitvector& ids, int flags) const
{
    if ((flags & selectFlag) && m_filter && !m_filter->allowsExclusive(arrayId, ids))
        return flags & ~selectFlag;
    return flags;
}

void TovikSelectionManager::requestContext(std::uint8_t context)
{
    if (m_contextPending)
        return;
    m_pendingContext = context;
    m_contextPending = true;
}

void TovikSelectionManager::clearSelection(Archive::ArrayId arrayId)
{
    Batch batch(*this);
    switch (arrayId) {
    case Fixtures:
    case Elements:
    case Instances:
        for (Archive::ArrayId kind : {Fixtures, Elements, Instances})
            SelectionManager::clearSelection(kind);
        break;
    case RemoteDevices:
    case Stations:
        SelectionManager::clearSelection(RemoteDevices);
        SelectionManager::clearSelection(Stations);
        break;
    default:
        SelectionManager::clearSelection(arrayId);
    }
}

void TovikSelectionManager::clearConflictingSelections(Archive::ArrayId arrayId, int flags)
{
    if (!(flags & selectFlag))
        return;
    std::vector<Archive::ArrayId> cleared;
    switch (arrayId) {
    case Fixtures:
    case Elements:
    case Instances:
        cleared = {Groups, MediaClips, Scenes, Spaces, RemoteDevices};
        break;
    case Groups:
        cleared = {Fixtures, MediaClips, Scenes, Spaces, RemoteDevices};
        break;
    case MediaClips:
        cleared = {Fixtures, Groups, Scenes, Spaces, RemoteDevices};
        break;
    case Spaces:
        cleared = {Fixtures, Groups, MediaClips, Scenes, RemoteDevices};
        break;
    case Scenes:
        cleared = {Fixtures, Groups, MediaClips, Spaces, RemoteDevices};
        break;
    case Controllers:
        cleared = {RemoteDevices};
        break;
    case RemoteDevices:
    case Stations: {
        // Not the devices and stations themselves.
        Batch batch(*this);
        for (Archive::ArrayId kind : {Controllers, Fixtures, Groups, MediaClips, Scenes, Spaces})
            clearSelection(kind);
        return;
    }
    default:
        return;
    }
    Batch batch(*this);
    for (Archive::ArrayId kind : cleared)
        clearSelection(kind);
}

void TovikSelectionManager::selectFixture(Archive::ObjectId fixtureId, int flags)
{
    if (!validId(Fixtures, fixtureId))
        return;
    Batch batch(*this);
    flags = filtered(Fixtures, fixtureId, flags);
    if (flags & selectFlag) {
        clearConflictingSelections(Fixtures, flags);
        m_pendingOrder.push_back(fixtureId);
        requestContext(FixtureContext);
    }
    select(Fixtures, fixtureId, flags);
    select(Elements, elementsOf(fixtureId), flags);
    select(Instances, instancesOf(fixtureId), flags);
}

void TovikSelectionManager::selectFixtures(const bitvector& fixtureIds, int flags)
{
    if (fixtureIds.none() && !(flags & clearFlag))
        return;
    const bitvector fixtures = sized(fixtureIds, Fixtures);
    Batch batch(*this);
    flags = filtered(Fixtures, fixtures, flags);
    const bool selecting = flags & selectFlag;
    if (fixtures.any() && selecting)
        clearConflictingSelections(Fixtures, flags);
    if (selecting) {
        for (std::size_t fixture : Zelkor::setBitIds(fixtures)) {
            m_pendingOrder.push_back(std::uint32_t(fixture));
            requestContext(FixtureContext);
        }
    }
    select(Fixtures, fixtures, flags);
    select(Elements, elementsOfAll(fixtures), flags);
    select(Instances, instancesOfAll(fixtures), flags);
}

void TovikSelectionManager::selectFixtureElement(Archive::ObjectId elementId, int flags)
{
    if (!validId(Elements, elementId))
        return;
    Batch batch(*this);
    flags = filtered(Elements, elementId, flags);
    const bool selecting = flags & selectFlag;
    if (selecting) {
        clearConflictingSelections(Elements, flags);
        requestContext(FixtureContext);
    }
    if (flags & clearFlag)
        clearSelection(Fixtures);
    const Archive::ObjectId fixtureId = fixtureOfElement(elementId);
    if (flags & deselectFlag) {
        select(Fixtures, fixtureId, deselectFlag);
        select(Instances, instancesOf(fixtureId), deselectFlag);
    }
    select(Elements, elementId, flags);
    if (selecting && fixtureId != Archive::INVALID_OBJECT && allElementsSelected(fixtureId)) {
        select(Fixtures, fixtureId, selectFlag);
        m_pendingOrder.push_back(fixtureId);
        select(Instances, instancesOf(fixtureId), selectFlag);
    }
}

void TovikSelectionManager::selectFixtureElements(const bitvector& elementIds, int flags)
{
    const bitvector elements = sized(elementIds, Elements);
    Batch batch(*this);
    flags = filtered(Elements, elements, flags);
    const bool selecting = flags & selectFlag;
    if (selecting) {
        clearConflictingSelections(Elements, flags);
        requestContext(FixtureContext);
    }
    if (flags & clearFlag)
        clearSelection(Fixtures);
    bitvector fixtures = kindSet(Fixtures);
    for (std::size_t element : Zelkor::setBitIds(elements)) {
        const Archive::ObjectId fixture = fixtureOfElement(Archive::ObjectId(element));
        if (fixture != Archive::INVALID_OBJECT)
            Zelkor::setBit(fixtures, fixture, false);
    }
    if (flags & deselectFlag) {
        select(Fixtures, fixtures, deselectFlag);
        select(Instances, instancesOfAll(fixtures), deselectFlag);
    }
    select(Elements, elements, flags);
    if (!selecting)
        return;
    bitvector kept = kindSet(Fixtures);
    for (std::size_t fixture : Zelkor::setBitIds(fixtures)) {
        if (allElementsSelected(Archive::ObjectId(fixture))) {
            kept.set(fixture);
            m_pendingOrder.push_back(std::uint32_t(fixture));
        }
    }
    select(Fixtures, kept, selectFlag);
    select(Instances, instancesOfAll(kept), selectFlag);
}

void TovikSelectionManager::selectFixtureInstance(Archive::ObjectId instanceId, int flags)
{
    if (!validId(Instances, instanceId))
        return;
    Batch batch(*this);
    flags = filtered(Instances, instanceId, flags);
    const bool selecting = flags & selectFlag;
    clearConflictingSelections(Instances, flags);
    if (flags & clearFlag) {
        SelectionManager::clearSelection(Fixtures);
        SelectionManager::clearSelection(Elements);
    }
    select(Instances, instanceId, flags);
    const Archive::ObjectId fixtureId = fixtureOfInstance(instanceId);
    if (fixtureId == Archive::INVALID_OBJECT)
        return;
    if (selecting) {
        m_pendingOrder.push_back(fixtureId);
        requestContext(FixtureContext);
    } else if (!(flags & deselectFlag) || (flags & clearFlag) ||
               containsAny(selection(Instances), instancesOf(fixtureId))) {
        return;
    }
    select(Fixtures, fixtureId, flags);
    select(Elements, elementsOf(fixtureId), flags);
}

void TovikSelectionManager::selectFixtureInstances(const bitvector& instanceIds, int flags)
{
    const bitvector instances = sized(instanceIds, Instances);
    Batch batch(*this);
    flags = filtered(Instances, instances, flags);
    const bool selecting = flags & selectFlag;
    if (selecting && instances.any())
        clearConflictingSelections(Instances, flags);
    if (flags & clearFlag) {
        SelectionManager::clearSelection(Fixtures);
        SelectionManager::clearSelection(Elements);
    }
    select(Instances, instances, flags);
    bitvector fixtures = kindSet(Fixtures);
    PendaxOperations::fixturesOfInstances(instances, fixtures);
    if (selecting) {
        for (std::size_t fixture : Zelkor::setBitIds(fixtures)) {
            m_pendingOrder.push_back(std::uint32_t(fixture));
            requestContext(FixtureContext);
        }
    } else if ((flags & deselectFlag) && !(flags & clearFlag)) {
        // A fixture with an instance still selected stays; one walk over those instances.
        const bitvector held = instancesOfAll(fixtures) & selection(Instances);
        if (held.any()) {
            bitvector kept = kindSet(Fixtures);
            PendaxOperations::fixturesOfInstances(held, kept);
            for (std::size_t fixture : Zelkor::setBitIds(kept))
                Zelkor::clearBit(fixtures, fixture);
        }
        if (fixtures.none())
            return;
    } else {
        return;
    }
    select(Fixtures, fixtures, flags);
    select(Elements, elementsOfAll(fixtures), flags);
}

void TovikSelectionManager::selectFixturesInSpace(Archive::ObjectId spaceId, int flags)
{
    selectFixtures(UsageTracker::getFixturesInSpace(spaceId, 0), flags);
}

void TovikSelectionManager::selectGroupFixtures(Archive::ObjectId groupId, int flags)
{
    bitvector fixtures = kindSet(Fixtures);
    if (const auto group = Archive::ConstObjectPtr<Group>::find(groupId))
        group->addMemberElementsToMask(fixtures);
    selectFixtures(fixtures, flags);
}

void TovikSelectionManager::selectPlain(Archive::ArrayId arrayId, Archive::ObjectId id, int flags,
                                        std::uint8_t context, bool filter)
{
    if (!validId(arrayId, id))
        return;
    Batch batch(*this);
    if (filter)
        flags = filtered(arrayId, id, flags);
    if (flags & selectFlag) {
        clearConflictingSelections(arrayId, flags);
        requestContext(context);
    }
    select(arrayId, id, flags);
}

void TovikSelectionManager::selectPlainSet(Archive::ArrayId arrayId, const bitvector& ids,
                                           int flags, std::uint8_t context, bool filter)
{
    const bitvector set = sized(ids, arrayId);
    Batch batch(*this);
    if (filter)
        flags = filtered(arrayId, set, flags);
    if ((flags & selectFlag) && set.any()) {
        clearConflictingSelections(arrayId, flags);
        requestContext(context);
    }
    select(arrayId, set, flags);
}

void TovikSelectionManager::selectGroup(Archive::ObjectId groupId, int flags)
{
    selectPlain(Groups, groupId, flags, GroupContext, false);
}

void TovikSelectionManager::selectGroups(const bitvector& groupIds, int flags)
{
    selectPlainSet(Groups, groupIds, flags, GroupContext, false);
}

void TovikSelectionManager::selectMediaClip(Archive::ObjectId clipId, int flags)
{
    selectPlain(MediaClips, clipId, flags, MediaClipContext, false);
}

void TovikSelectionManager::selectMediaClips(const bitvector& clipIds, int flags)
{
    selectPlainSet(MediaClips, clipIds, flags, MediaClipContext, false);
}

void TovikSelectionManager::selectScene(Archive::ObjectId sceneId, int flags)
{
    selectPlain(Scenes, sceneId, flags, SceneContext, true);
}

void TovikSelectionManager::selectScenes(const bitvector& sceneIds, int flags)
{
    selectPlainSet(Scenes, sceneIds, flags, SceneContext, true);
}

void TovikSelectionManager::selectSpace(Archive::ObjectId spaceId, int flags)
{
    selectPlain(Spaces, spaceId, flags, SpaceContext, true);
}

void TovikSelectionManager::selectSpaces(const bitvector& spaceIds, int flags)
{
    selectPlainSet(Spaces, spaceIds, flags, SpaceContext, true);
}

void TovikSelectionManager::selectController(Archive::ObjectId controllerId, int flags)
{
    if (!validId(Controllers, controllerId))
        return;
    Batch batch(*this);
    flags = filtered(Controllers, controllerId, flags);
    if (flags & selectFlag)
        clearSelection(RemoteDevices);
    select(Controllers, controllerId, flags);
}

void TovikSelectionManager::prepareStationSelection()
{
    clearConflictingSelections(Stations, selectFlag);
    if (selection(Stations).none())
        SelectionManager::clearSelection(RemoteDevices);
    requestContext(StationContext);
}

void TovikSelectionManager::selectStation(Archive::ObjectId stationId, int flags)
{
    if (!validId(Stations, stationId))
        return;
    Batch batch(*this);
    flags = filtered(Stations, stationId, flags);
    if (flags & selectFlag)
        prepareStationSelection();
    select(Stations, stationId, flags);
    const std::uint32_t device = UsageTracker::findRemoteDevice(stationId);
    if (device != Archive::INVALID_OBJECT)
        select(RemoteDevices, device, flags);
}

void TovikSelectionManager::selectStations(const bitvector& stationIds, int flags)
{
    const bitvector stations = sized(stationIds, Stations);
    Batch batch(*this);
    flags = filtered(Stations, stations, flags);
    if ((flags & selectFlag) && stations.any())
        prepareStationSelection();
    select(Stations, stations, flags);
    select(RemoteDevices, devicesOfStations(stations), flags);
}

void TovikSelectionManager::selectRemoteDevice(Archive::ObjectId deviceId, int flags)
{
    if (!validId(RemoteDevices, deviceId))
        return;
    selectRemoteDevices(Zelkor::makeBitvector(capacity(RemoteDevices), deviceId), flags);
}

void TovikSelectionManager::selectRemoteDevices(const bitvector& deviceIds, int flags)
{
    const bitvector devices = sized(deviceIds, RemoteDevices);
    Batch batch(*this);
    flags = filtered(RemoteDevices, devices, flags);
    bitvector driving = kindSet(RemoteDevices);
    stationsOfDevices(devices, &driving);
    const bool allStation = driving == devices;
    if ((flags & selectFlag) && devices.any()) {
        clearConflictingSelections(RemoteDevices, flags);
        if (allStation != selection(Stations).any())
            SelectionManager::clearSelection(RemoteDevices);
        SelectionManager::clearSelection(Stations);
        requestContext(StationContext);
    }
    select(RemoteDevices, allStation ? devices : devices - driving, flags);
    const bitvector stations = stationsOfDevices(selection(RemoteDevices));
    if (flags & selectFlag) {
        select(Stations, stations, flags);
    } else {
        // The stations stay those of the devices still selected.
        select(Stations, selection(Stations) - stations, deselectFlag);
    }
}

void TovikSelectionManager::selectStationDevice(Archive::ObjectId stationId, int flags)
{
    const std::uint32_t device = UsageTracker::findRemoteDevice(stationId);
    if (device != Archive::INVALID_OBJECT)
        select(RemoteDevices, device, flags);
}

void TovikSelectionManager::selectUniverse(Archive::ObjectId universeId, int flags)
{
    Batch batch(*this);
    select(Universes, universeId, filtered(Universes, universeId, flags));
    if (selection(Universes).none())
        selectDefaultUniverse();
}

void TovikSelectionManager::selectUniverses(const bitvector& universeIds, int flags)
{
    const bitvector universes = sized(universeIds, Universes);
    Batch batch(*this);
    select(Universes, universes, filtered(Universes, universes, flags));
    if (selection(Universes).none())
        selectDefaultUniverse();
}

void TovikSelectionManager::selectDefaultUniverse()
{
    // A default universe that cannot be selected must not bring us back here.
    if (m_selectingDefaultUniverse)
        return;
    const std::uint32_t universe =
        UsageTracker::findUniverseByAddress(0, UniverseAddress(OutputDriverType::Dmx, 0));
    if (universe == Archive::INVALID_OBJECT)
        return;
    m_selectingDefaultUniverse = true;
    selectUniverse(universe, exclusiveFlags);
    m_selectingDefaultUniverse = false;
}

void TovikSelectionManager::changeActiveSpace(Archive::ObjectId spaceId)
{
    const Archive::ObjectId previous = std::exchange(m_activeSpace, spaceId);
    emit activeSpaceChanged(previous, spaceId);
}

void TovikSelectionManager::setActiveSpace(Archive::ObjectId spaceId)
{
    Batch batch(*this);
    if (spaceId == m_activeSpace)
        return;
    clearSelection(Spaces);
    clearConflictingSelections(Spaces, selectFlag);
    changeActiveSpace(spaceId);
}

void TovikSelectionManager::setSelectionFilter(std::unique_ptr<SelectionFilter> filter)
{
    m_filter = std::move(filter);
}

std::unique_ptr<SelectionFilter> TovikSelectionManager::takeSelectionFilter()
{
    return std::move(m_filter);
}

void TovikSelectionManager::activateProject()
{
    Batch batch(*this);
    if (m_activeSpace != 0)
        changeActiveSpace(0);
    selectController(0, exclusiveFlags);
    selectDefaultUniverse();
}

void TovikSelectionManager::deactivateProject()
{
    {
        Batch batch(*this);
        SelectionManager::clearSelection(Archive::INVALID_OBJECT);
    }
    m_pendingOrder.clear();
    m_activeSpace = Archive::INVALID_OBJECT;
}

void TovikSelectionManager::endChangesHook()
{
    if (!m_contextPending)
        return;
    m_contextPending = false;
    if (m_contextManager)
        m_contextManager->setContext(m_pendingContext);
}

void TovikSelectionManager::aboutToEmitChanges(const IdChangeSet& deselected,
                                               const IdChangeSet& selected)
{
    updateFixtureOrder(deselected);
    followSelectionWithActiveSpace(deselected, selected);
}

void TovikSelectionManager::updateFixtureOrder(const IdChangeSet& deselected)
{
    deselected.forArray(Fixtures, [this](const bitvector& gone) {
        auto isGone = [&gone](std::uint32_t id) { return Zelkor::testBit(gone, id); };
        m_fixtureOrder.erase(std::remove_if(m_fixtureOrder.begin(), m_fixtureOrder.end(), isGone),
                             m_fixtureOrder.end());
        m_pendingOrder.erase(std::remove_if(m_pendingOrder.begin(), m_pendingOrder.end(), isGone),
                             m_pendingOrder.end());
    });
    if (m_pendingOrder.empty())
        return;
    // Membership by bit, not by search: selecting every fixture at once stays linear.
    bitvector ordered = kindSet(Fixtures);
    for (std::uint32_t id : m_fixtureOrder)
        Zelkor::setBit(ordered, id, true);
    for (std::uint32_t id : m_pendingOrder) {
        if (!Zelkor::testBit(ordered, id)) {
            Zelkor::setBit(ordered, id, true);
            m_fixtureOrder.push_back(id);
        }
    }
    m_pendingOrder.clear();
}

void TovikSelectionManager::followSelectionWithActiveSpace(const IdChangeSet& deselected,
                                                           const IdChangeSet& selected)
{
    if (!holdsAny(deselected, {Instances, Scenes, Spaces, Stations}) &&
        !holdsAny(selected, {Instances, Scenes, Spaces, Stations}))
        return;
    auto follow = [this](const bitvector& spaces) {
        const std::uint32_t candidate = PendaxOperations::lowestCommonSpace(spaces);
        if (candidate != Archive::INVALID_OBJECT && candidate != m_activeSpace)
            changeActiveSpace(candidate);
    };
    if (selection(Spaces).any()) {
        follow(selection(Spaces));
        return;
    }
    if (selection(Instances).any())
        follow(UsageTracker::getSpacesOfFixtureInstances(selection(Instances)));
    if (selection(Scenes).any())
        follow(TovikOperations::spacesOfScenes(selection(Scenes)));
    if (selection(Stations).any())
        follow(PendaxOperations::spacesOfStations(selection(Stations)));
}

bool TovikSelectionManager::allElementsSelected(Archive::ObjectId fixtureId) const
{
    return containsAll(selection(Elements), elementsOf(fixtureId));
}

bool TovikSelectionManager::allInstancesSelected(Archive::ObjectId fixtureId) const
{
    return containsAll(selection(Instances), instancesOf(fixtureId));
}

bool TovikSelectionManager::allSpaceInstancesSelected(Archive::ObjectId spaceId) const
{
    const bitvector& instances = UsageTracker::getFixtureInstancesInSpace(spaceId);
    return instances.any() && containsAll(selection(Instances), instances);
}

bool TovikSelectionManager::anySpaceInstanceSelected(Archive::ObjectId spaceId) const
{
    return containsAny(selection(Instances), UsageTracker::getFixtureInstancesInSpace(spaceId));
}

bool TovikSelectionManager::allGroupFixturesSelected(Archive::ObjectId groupId) const
{
    bitvector fixtures = kindSet(Fixtures);
    if (const auto group = Archive::ConstObjectPtr<Group>::find(groupId))
        group->addMemberElementsToMask(fixtures);
    return containsAll(selection(Fixtures), fixtures);
}

std::size_t TovikSelectionManager::selectedCount(Archive::ArrayId arrayId) const
{
    return selection(arrayId).count();
}

std::size_t TovikSelectionManager::selectionSize(Archive::ArrayId arrayId) const
{
    return selection(arrayId).size();
}
