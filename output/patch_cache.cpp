#include "output/patch_cache.h"

#include "output/patch_usage_calculator.h"

#include "appengine/usage_tracker.h"
#include "build/build_task.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "model/controller.h"
#include "model/pixel_matrix.h"
#include "model/universe.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <QMetaType>

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint32_t noId = 0xFFFFFFFFu;

std::uint32_t pixtureContainerOf(std::uint32_t controllerId)
{
    if (controllerId == noId)
        return noId;
    const auto controller = Archive::findCurrentObject<Controller>(controllerId);
    if (!controller || (controller->kind() != 4 && controller->kind() != 5))
        return noId;
    return controller->videoPatchId();
}

bool isFirstDmxUniverse(const Universe& universe)
{
    return universe.address().type() == OutputDriverType::Dmx && universe.address().value() == 0;
}

// The records of `from` that `other` does not hold with all their fields. A pixture record's
// set order leaves out its channel count, so a record whose count alone changed is one set key
// in both and still counts as removed and added.
template <class Record>
std::set<Record> missingFrom(const std::set<Record>& from, const std::set<Record>& other)
{
    std::set<Record> result;
    for (const Record& record : from) {
        const auto found = other.find(record);
        if (found == other.end() || !(*found == record))
            result.insert(result.end(), record);
    }
    return result;
}

// Equal as the universe stores them: same size and every record equal in order.
template <class Record> bool sameRecords(const std::set<Record>& a, const std::set<Record>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace

PatchCache* PatchCache::instance()
{
    static PatchCache* cache = new PatchCache;
    return cache;
}

PatchCache::PatchCache() : m_dirtyControllers(controllerLimit)
{
    qRegisterMetaType<std::set<Archive::ObjectId>>("std::set<Archive::ObjectId>");
    QMetaType::registerComparators<std::set<Archive::ObjectId>>();
    for (auto& mask : m_controllerElementMask)
        mask.resize(elementLimit);
    m_kind1Partner.fill(noId);
}

bool PatchCache::isDirty(std::uint32_t controllerId) const
{
    return controllerId < controllerLimit && m_dirtyControllers.test(controllerId);
}

void PatchCache::markDirty(std::uint32_t controllerId)
{
    if (controllerId < controllerLimit)
        m_dirtyControllers.set(controllerId);
}

void PatchCache::noteChangedController(std::uint32_t controllerId)
{
    if (controllerId != noId)
        m_changedControllerIds.insert(controllerId);
}

void PatchCache::assignUniverse(std::uint32_t universeId, std::uint32_t controllerId)
{
    releaseUniverse(universeId);
    if (controllerId == noId)
        return;
    m_universeController[universeId] = controllerId;
    if (controllerId < controllerLimit)
        m_controllerUniverses[controllerId].insert(universeId);
}

void PatchCache::releaseUniverse(std::uint32_t universeId)
{
    const auto found = m_universeController.find(universeId);
    if (found == m_universeController.end())
        return;
    if (found->second < controllerLimit)
        m_controllerUniverses[found->second].erase(universeId);
    m_universeController.erase(found);
}

void PatchCache::activateProject()
{
    {
        QWriteLocker locker(&m_lock);
        Archive::ObjectIterator<Controller> controllers;
        while (controllers.next()) {
            const std::uint32_t id = controllers.id();
            const Controller& controller = *controllers.get();
            if (id >= controllerLimit)
                continue;
            const std::uint32_t matrixId =
                controller.kind() == 2 ? controller.pixelMatrixId() : noId;
            if (matrixId != noId) {
                if (const auto matrix = Archive::findObject<PixelMatrix>(matrixId)) {
                    PixelMatrix::Bits bits(elementLimit);
                    matrix->markInsideElements(bits);
                    boost::dynamic_bitset<>& elements = m_pixelMatrixElements[id];
                    elements.resize(elementLimit);
                    for (std::size_t e = bits.find_first();
                         e != PixelMatrix::Bits::npos && e < elementLimit; e = bits.find_next(e))
                        elements.set(e);
                }
            }
            const std::uint32_t partner =
                controller.kind() == 1 ? controller.linkedControllerId() : noId;
            m_kind1Partner[id] = partner;
            if (partner != noId) {
                const std::uint32_t universe = UsageTracker::findUniverseByAddress(
                    partner, UniverseAddress(OutputDriverType::Dmx, 0));
                const auto partnerController = Archive::findObject<Controller>(partner);
                if (universe != noId && m_partnerMap.count(universe) == 0)
                    m_partnerMap[universe] = {id, partner,
                                              partnerController && partnerController->panelFlagC()};
            }
            markDirty(id);
        }
        Archive::ObjectIterator<Universe> universes;
        while (universes.next()) {
            const Universe& universe = *universes.get();
            const std::uint32_t id = universes.id();
            assignUniverse(id, universe.controllerId());
            if (!universe.patchRecords().empty())
                m_records.addUniverseRecords(id, universe.patchRecords());
            if (!universe.zrmPatchRecords().empty())
                m_records.addZrmRecords(pixtureContainerOf(universe.controllerId()), id,
                                        universe.zrmPatchRecords());
        }
    }
    installHooks();
}

void PatchCache::deactivateProject()
{
    removeHooks();
    QWriteLocker locker(&m_lock);
    m_records.clear();
    m_partnerMap.clear();
    for (auto& elements : m_pixelMatrixElements)
        elements.resize(0);
    for (auto& mask : m_controllerElementMask)
        mask.reset();
    m_dirtyControllers.reset();
    m_universeController.clear();
    for (auto& universes : m_controllerUniverses)
        universes.clear();
    m_kind1Partner.fill(noId);
}

void PatchCache::onUniverseArrayChanged(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return;
    QWriteLocker locker(&m_lock);
    for (const Archive::ArrayObjectChange& entry : *change.changes) {
        const Archive::ConstObjectPtr<Universe> after(entry.newVersion);
        const Archive::ConstObjectPtr<Universe> before(entry.oldVersion);
        if (after && !before)
            addUniverse(*after, entry.objectId);
        else if (before && !after)
            removeUniverse(*before, entry.objectId);
        else if (before && after)
            modifyUniverse(*before, *after, entry.objectId);
    }
}

void PatchCache::addUniverse(const Universe& universe, std::uint32_t universeId)
{
    const std::uint32_t controllerId = universe.controllerId();
    assignUniverse(universeId, controllerId);
    const bool patched = !universe.patchRecords().empty();
    if (patched) {
        m_records.addUniverseRecords(universeId, universe.patchRecords());
        m_changedUniverseIds.insert(universeId);
    }
    if (controllerId == noId)
        return;
    if (patched) {
        markDirty(controllerId);
        noteChangedController(controllerId);
    }
    if (!universe.zrmPatchRecords().empty()) {
        m_records.addZrmRecords(pixtureContainerOf(controllerId), universeId,
                                universe.zrmPatchRecords());
        m_changedUniverseIds.insert(universeId);
        noteChangedController(controllerId);
    }
    // Only the partner's first DMX universe is output by its kind-1 owner, as at activation.
    const auto& partnered = UsageTracker::getDmxProxyTargets();
    if (controllerId < partnered.size() && partnered.test(controllerId) &&
        isFirstDmxUniverse(universe) && m_partnerMap.count(universeId) == 0) {
        const auto controller = Archive::findCurrentObject<Controller>(controllerId);
        m_partnerMap[universeId] = {UsageTracker::findDmxProxySource(controllerId, true),
                                    controllerId, controller && controller->panelFlagC()};
        markDirty(m_partnerMap[universeId].ownerControllerId);
    }
}

void PatchCache::removeUniverse(const Universe& universe, std::uint32_t universeId)
{
    const std::uint32_t controllerId = universe.controllerId();
    if (controllerId != noId) {
        markDirty(controllerId);
        noteChangedController(controllerId);
    }
    const auto partner = m_partnerMap.find(universeId);
    if (partner != m_partnerMap.end()) {
        markDirty(partner->second.ownerControllerId);
        m_partnerMap.erase(partner);
    }
    m_records.removeUniverse(universeId);
    m_changedUniverseIds.insert(universeId);
    releaseUniverse(universeId);
}

void PatchCache::modifyUniverse(const Universe& before, const Universe& after,
                                std::uint32_t universeId)
{
    const std::uint32_t oldController = before.controllerId();
    const std::uint32_t newController = after.controllerId();
    bool changed = false;
    if (oldController != newController) {
        markDirty(oldController);
        markDirty(newController);
        assignUniverse(universeId, newController);
        changed = true;
    }
    if (!sameRecords(before.patchRecords(), after.patchRecords())) {
        const auto removed = missingFrom(before.patchRecords(), after.patchRecords());
        const auto added = missingFrom(after.patchRecords(), before.patchRecords());
        if (!removed.empty())
            m_records.removeAt(universeId, removed);
        if (!added.empty())
            m_records.addUniverseRecords(universeId, added);
        markDirty(newController);
        m_changedUniverseIds.insert(universeId);
        changed = true;
    }
    if (!sameRecords(before.zrmPatchRecords(), after.zrmPatchRecords())) {
        const auto removed = missingFrom(before.zrmPatchRecords(), after.zrmPatchRecords());
        const auto added = missingFrom(after.zrmPatchRecords(), before.zrmPatchRecords());
        // Removing by record keeps the fixture entries of the universe, whatever the old
        // controller's kind.
        if (!removed.empty())
            m_records.removeAt(universeId, removed);
        if (!added.empty())
            m_records.addZrmRecords(pixtureContainerOf(newController), universeId, added);
        m_changedUniverseIds.insert(universeId);
        changed = true;
    }
    if (changed) {
        noteChangedController(oldController);
        noteChangedController(newController);
        // The kind-1 owner of a partner's first DMX universe outputs it as well.
        const auto partner = m_partnerMap.find(universeId);
        if (partner != m_partnerMap.end()) {
            markDirty(partner->second.ownerControllerId);
            noteChangedController(partner->second.ownerControllerId);
        }
    }
}

void PatchCache::flushChanges()
{
    if (m_changedUniverseIds.empty() && m_changedControllerIds.empty())
        return;
    std::set<Archive::ObjectId> universes;
    std::set<Archive::ObjectId> controllers;
    universes.swap(m_changedUniverseIds);
    controllers.swap(m_changedControllerIds);
    emit patchChanged(universes, controllers);
}

PatchCache::ElementMask PatchCache::controllerElementMask(std::uint32_t controllerId)
{
    static const boost::dynamic_bitset<> emptyMask(elementLimit);
    ElementMask result;
    result.lock = readLock();
    if (controllerId >= controllerLimit) {
        result.mask = &emptyMask;
        return result;
    }
    std::lock_guard<std::mutex> guard(m_maskMutex);
    if (m_dirtyControllers.test(controllerId))
        rebuildMask(controllerId);
    result.mask = &m_controllerElementMask[controllerId];
    return result;
}

void PatchCache::setFixtureBits(std::uint32_t universeId, boost::dynamic_bitset<>& mask) const
{
    const auto range = m_records.universeRange(universeId);
    for (auto it = range.first; it != range.second; ++it)
        if (it->isFixtureEntry() && it->elementId < mask.size())
            mask.set(it->elementId);
}

void PatchCache::rebuildMask(std::uint32_t c)
{
    boost::dynamic_bitset<>& mask = m_controllerElementMask[c];
    if (m_pixelMatrixElements[c].size() == elementLimit)
        mask = m_pixelMatrixElements[c];
    else
        mask.reset();
    for (const std::uint32_t u : m_controllerUniverses[c]) {
        const auto partner = m_partnerMap.find(u);
        if (partner != m_partnerMap.end() && partner->second.partnerControllerId == c &&
            !partner->second.partnerKeepsOutput)
            continue;
        setFixtureBits(u, mask);
    }
    const std::uint32_t partnerId = m_kind1Partner[c];
    if (partnerId < controllerLimit)
        for (const std::uint32_t u : m_controllerUniverses[partnerId]) {
            const auto partner = m_partnerMap.find(u);
            if (partner != m_partnerMap.end() && partner->second.ownerControllerId == c)
                setFixtureBits(u, mask);
        }
    m_dirtyControllers.reset(c);
}

PatchCache::ReadLockHolder PatchCache::readLock() const
{
    return std::make_unique<QReadLocker>(&m_lock);
}

PatchRecordContainer PatchCache::recordsOfFixture(std::uint32_t fixtureId) const
{
    PatchRecordContainer copy;
    const auto range = m_records.fixtureRange(fixtureId);
    for (auto it = range.first; it != range.second; ++it)
        if (it->elementId != noId)
            copy.insert(*it);
    return copy;
}

PatchRecordContainer
PatchCache::recordsOfUniverses(const boost::dynamic_bitset<>& universeIds) const
{
    PatchRecordContainer copy;
    for (const PatchRecordContainer::Entry& entry : m_records)
        if (entry.universeId < universeIds.size() && universeIds.test(entry.universeId))
            copy.insert(entry);
    return copy;
}

bool PatchCache::hasRecords(std::uint32_t fixtureId) const
{
    // A pixture record without a container is filed like a fixture entry; it has no element.
    const auto range = m_records.fixtureRange(fixtureId);
    return std::any_of(range.first, range.second, [](const PatchRecordContainer::Entry& entry) {
        return entry.elementId != noId;
    });
}

bool PatchCache::hasRecordsForAny(const boost::dynamic_bitset<>& fixtureIds) const
{
    for (std::size_t id = fixtureIds.find_first(); id != boost::dynamic_bitset<>::npos;
         id = fixtureIds.find_next(id))
        if (hasRecords(std::uint32_t(id)))
            return true;
    return false;
}

std::uint32_t PatchCache::countRecords(std::uint32_t elementId, std::uint32_t patchGroup,
                                       std::uint32_t controllerId) const
{
    static const std::set<std::uint32_t> noUniverses;
    const std::set<std::uint32_t>& universes =
        controllerId == noId
            ? noUniverses
            : (controllerId < controllerLimit ? m_controllerUniverses[controllerId] : noUniverses);
    std::uint32_t count = 0;
    const auto range = m_records.elementRange(elementId);
    for (auto it = range.first; it != range.second; ++it) {
        if (patchGroup != noId && it->patchGroup != patchGroup)
            continue;
        if (controllerId != noId && universes.count(it->universeId) == 0)
            continue;
        ++count;
    }
    return count;
}

PatchRecordContainer PatchCache::recordsOfFixtures(const boost::dynamic_bitset<>& fixtureIds) const
{
    PatchRecordContainer copy;
    for (std::size_t id = fixtureIds.find_first(); id != boost::dynamic_bitset<>::npos;
         id = fixtureIds.find_next(id)) {
        const auto range = m_records.fixtureRange(std::uint32_t(id));
        for (auto it = range.first; it != range.second; ++it)
            if (it->elementId != noId)
                copy.insert(*it);
    }
    return copy;
}

PatchRecordContainer PatchCache::recordsFiledUnder(std::uint32_t controllerId) const
{
    PatchRecordContainer copy;
    if (controllerId >= controllerLimit)
        return copy;
    for (const std::uint32_t universeId : m_controllerUniverses[controllerId]) {
        const auto range = m_records.universeRange(universeId);
        for (auto it = range.first; it != range.second; ++it)
            copy.insert(*it);
    }
    return copy;
}

PatchRecordContainer PatchCache::recordsOfUniverse(std::uint32_t universeId) const
{
    PatchRecordContainer copy;
    const auto range = m_records.universeRange(universeId);
    for (auto it = range.first; it != range.second; ++it)
        copy.insert(*it);
    return copy;
}

void PatchCache::installHooks()
{
    BuildTask::setControllerElementsSource([this](std::uint32_t controllerId) {
        const ElementMask held = controllerElementMask(controllerId);
        return *held.mask;
    });
    PlaybackEngine::get().setElementPatchLookup([this](std::uint32_t elementId) {
        std::vector<PlaybackEngine::UniversePatchRecord> result;
        const ReadLockHolder held = readLock();
        const auto range = m_records.elementRange(elementId);
        for (auto it = range.first; it != range.second; ++it) {
            auto same = std::find_if(result.begin(), result.end(), [&](const auto& known) {
                return known.universe.id() == it->universeId;
            });
            if (same == result.end()) {
                const auto universe = Archive::findObject<Universe>(it->universeId);
                if (!universe)
                    continue;
                result.push_back({universe, {}});
                same = std::prev(result.end());
            }
            same->entries.emplace_back(it->elementId, std::uint32_t(it->patchGroup), it->address,
                                       it->channelCount);
        }
        return result;
    });
    PatchUsageCalculator::installUsageFunction();
}

void PatchCache::removeHooks()
{
    BuildTask::setControllerElementsSource({});
    PlaybackEngine::get().setElementPatchLookup({});
    PatchUsageCalculator::removeUsageFunction();
}
