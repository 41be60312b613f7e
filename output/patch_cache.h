// The process-wide index of the open project's patch: every patch record of every universe in
// one PatchRecordContainer, so that what is patched on a universe, where an element is patched,
// whether a fixture is patched and which fixture elements a controller outputs are answered
// without walking the universes. The application engine fills it at activation, forwards the
// universe array's changes, asks it after each edit to announce what changed, and empties it at
// deactivation; while a project is active it feeds the frame-array build's controller element
// sets and the playback engine's element patch lookup.
//
// The main thread writes under the write lock. Readers on other threads (build workers, the
// playback thread) hold the read lock while they read: controllerElementMask returns a holder,
// readLock() gives one for records(). Main-thread readers read without it.
#pragma once

#include "model/patch_record_container.h"
#include "operations/patch_cache_access.h"

#include "archive/array_change_signal.h"

#include <QMetaType>
#include <QObject>
#include <QReadWriteLock>

#include <boost/dynamic_bitset.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>

class Universe;

class PatchCache : public QObject, public PatchCacheAccess
{
    Q_OBJECT
public:
    static constexpr std::size_t controllerLimit = 40;
    static constexpr std::size_t elementLimit = 2000;

    using ReadLockHolder = std::unique_ptr<QReadLocker>;
    struct ElementMask
    {
        const boost::dynamic_bitset<>* mask = nullptr;
        // Keeps the read lock until it is destroyed.
        ReadLockHolder lock;
    };
    struct PartnerEntry
    {
        std::uint32_t ownerControllerId = 0xFFFFFFFFu;
        std::uint32_t partnerControllerId = 0xFFFFFFFFu;
        bool partnerKeepsOutput = false;
    };

    static PatchCache* instance();

    void activateProject();
    void deactivateProject();
    void onUniverseArrayChanged(const Archive::ArrayChangeSignal& change);
    void flushChanges();

    // The fixture elements the controller outputs; an empty mask for an id of 40 or more.
    ElementMask controllerElementMask(std::uint32_t controllerId);
    ReadLockHolder readLock() const;
    const PatchRecordContainer& records() const { return m_records; }

    // Copies of the cache's entries.
    PatchRecordContainer recordsOfFixture(std::uint32_t fixtureId) const;
    PatchRecordContainer recordsOfUniverses(const boost::dynamic_bitset<>& universeIds) const;

    // PatchCacheAccess
    bool hasRecords(std::uint32_t fixtureId) const override;
    bool hasRecordsForAny(const boost::dynamic_bitset<>& fixtureIds) const override;
    std::uint32_t countRecords(std::uint32_t elementId, std::uint32_t patchGroup,
                               std::uint32_t controllerId) const override;
    PatchRecordContainer
    recordsOfFixtures(const boost::dynamic_bitset<>& fixtureIds) const override;
    // The entries on the controller's universes.
    PatchRecordContainer recordsFiledUnder(std::uint32_t controllerId) const override;
    PatchRecordContainer recordsOfUniverse(std::uint32_t universeId) const override;

    const std::map<std::uint32_t, PartnerEntry>& partnerMap() const { return m_partnerMap; }
    // Whether the controller's mask is rebuilt at its next use.
    bool isDirty(std::uint32_t controllerId) const;

signals:
    void patchChanged(std::set<Archive::ObjectId> changedUniverseIds,
                      std::set<Archive::ObjectId> changedControllerIds);

private:
    PatchCache();

    void markDirty(std::uint32_t controllerId);
    void noteChangedController(std::uint32_t controllerId);
    void addUniverse(const Universe& universe, std::uint32_t universeId);
    void removeUniverse(const Universe& universe, std::uint32_t universeId);
    void modifyUniverse(const Universe& before, const Universe& after, std::uint32_t universeId);
    void assignUniverse(std::uint32_t universeId, std::uint32_t controllerId);
    void releaseUniverse(std::uint32_t universeId);
    void rebuildMask(std::uint32_t controllerId);
    void setFixtureBits(std::uint32_t universeId, boost::dynamic_bitset<>& mask) const;
    void installHooks();
    void removeHooks();

    PatchRecordContainer m_records;
    mutable QReadWriteLock m_lock{QReadWriteLock::Recursive};
    std::mutex m_maskMutex;
    std::map<std::uint32_t, PartnerEntry> m_partnerMap;
    std::array<boost::dynamic_bitset<>, controllerLimit> m_pixelMatrixElements;
    std::array<boost::dynamic_bitset<>, controllerLimit> m_controllerElementMask;
    boost::dynamic_bitset<> m_dirtyControllers;
    // The universes of each controller and the partner a kind-1 controller names, as the
    // writers last saw them, so that mask rebuilds on worker threads read no project objects.
    std::map<std::uint32_t, std::uint32_t> m_universeController;
    std::array<std::set<std::uint32_t>, controllerLimit> m_controllerUniverses;
    std::array<std::uint32_t, controllerLimit> m_kind1Partner;
    std::set<Archive::ObjectId> m_changedUniverseIds;
    std::set<Archive::ObjectId> m_changedControllerIds;
};

Q_DECLARE_METATYPE(std::set<Archive::ObjectId>)
