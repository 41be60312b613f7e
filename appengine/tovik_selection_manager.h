// The application's one selection: fixtures with their elements and instances, groups, media
// clips, controllers, remote devices, stations, scenes, spaces and universes. Over the core
// SelectionManager it decides which kinds may be selected together, keeps partner kinds
// consistent (a fixture with its elements and instances, a station with the remote device that
// drives it), lets the active painter or editor withhold selections through a SelectionFilter,
// switches the user-interface context to the kind just selected, records the order in which
// fixtures were selected and keeps the active space. Every changing call runs as one batch, so
// callers may nest calls inside a batch of their own and the change is announced once. Engine
// member 49 owns it. Main thread only.
#pragma once

#include "appengine/selection_filter.h"

#include "zelkor_core/app/selection_manager.h"

#include <cstdint>
#include <memory>
#include <vector>

class TovikContextManager;

class TovikSelectionManager : public SelectionManager
{
    Q_OBJECT
public:
    explicit TovikSelectionManager(TovikContextManager* contextManager, QObject* parent = nullptr);
    ~TovikSelectionManager() override;

    // The bit count of each kind's selection set (its id capacity).
    static std::size_t capacity(Archive::ArrayId arrayId);

    void selectFixture(Archive::ObjectId fixtureId, int flags);
    void selectFixtures(const bitvector& fixtureIds, int flags);
    void selectFixtureElement(Archive::ObjectId elementId, int flags);
    void selectFixtureElements(const bitvector& elementIds, int flags);
    void selectFixtureInstance(Archive::ObjectId instanceId, int flags);
    void selectFixtureInstances(const bitvector& instanceIds, int flags);
    // The fixtures with an instance in the space itself (not its sub-spaces).
    void selectFixturesInSpace(Archive::ObjectId spaceId, int flags);
    void selectGroupFixtures(Archive::ObjectId groupId, int flags);

    void selectGroup(Archive::ObjectId groupId, int flags);
    void selectGroups(const bitvector& groupIds, int flags);
    void selectMediaClip(Archive::ObjectId clipId, int flags);
    void selectMediaClips(const bitvector& clipIds, int flags);
    void selectScene(Archive::ObjectId sceneId, int flags);
    void selectScenes(const bitvector& sceneIds, int flags);
    void selectSpace(Archive::ObjectId spaceId, int flags);
    void selectSpaces(const bitvector& spaceIds, int flags);
    void selectController(Archive::ObjectId controllerId, int flags);
    void selectStation(Archive::ObjectId stationId, int flags);
    void selectStations(const bitvector& stationIds, int flags);
    void selectRemoteDevice(Archive::ObjectId deviceId, int flags);
    // Keeps the remote devices either all touch-station devices or none: a mixed set selects
    // only the devices that drive no station.
    void selectRemoteDevices(const bitvector& deviceIds, int flags);
    // The station's remote device alone; no batch, no filter.
    void selectStationDevice(Archive::ObjectId stationId, int flags);
    // When no universe is left selected, the default universe is selected again.
    void selectUniverse(Archive::ObjectId universeId, int flags);
    void selectUniverses(const bitvector& universeIds, int flags);
    // The universe at controller 0, DMX, address 0, when one is patched there.
    void selectDefaultUniverse();
    // Fixtures, elements and instances are cleared together, and so are remote devices and
    // stations.
    void clearSelection(Archive::ArrayId arrayId);
    // Clears, when the flags select, the kinds that may not be selected with this one.
    void clearConflictingSelections(Archive::ArrayId arrayId, int flags);

    Archive::ObjectId activeSpace() const { return m_activeSpace; }
    // Another space deselects everything but controllers and universes.
    void setActiveSpace(Archive::ObjectId spaceId);
    void setSelectionFilter(std::unique_ptr<SelectionFilter> filter);
    std::unique_ptr<SelectionFilter> takeSelectionFilter();
    // The selected fixtures in the order in which they were first selected.
    const std::vector<std::uint32_t>& selectedFixtureOrder() const { return m_fixtureOrder; }

    // Space 0 active, controller 0 and the default universe selected.
    void activateProject();
    // Everything deselected (announced), then no active space (silently).
    void deactivateProject();

    bool allElementsSelected(Archive::ObjectId fixtureId) const;
    bool allInstancesSelected(Archive::ObjectId fixtureId) const;
    // False for a space without fixture instances.
    bool allSpaceInstancesSelected(Archive::ObjectId spaceId) const;
    bool anySpaceInstanceSelected(Archive::ObjectId spaceId) const;
    bool allGroupFixturesSelected(Archive::ObjectId groupId) const;
    std::size_t selectedCount(Archive::ArrayId arrayId) const;
    std::size_t selectionSize(Archive::ArrayId arrayId) const;

signals:
    void activeSpaceChanged(Archive::ObjectId oldSpaceId, Archive::ObjectId newSpaceId);

protected:
    void endChangesHook() override;
    void aboutToEmitChanges(const IdChangeSet& deselected, const IdChangeSet& selected) override;

private:
    int filtered(Archive::ArrayId arrayId, Archive::ObjectId id, int flags) const;
    int filtered(Archive::ArrayId arrayId, const bitvector& ids, int flags) const;
    void requestContext(std::uint8_t context);
    void changeActiveSpace(Archive::ObjectId spaceId);
    void followSelectionWithActiveSpace(const IdChangeSet& deselected, const IdChangeSet& selected);
    void updateFixtureOrder(const IdChangeSet& deselected);
    void selectPlain(Archive::ArrayId arrayId, Archive::ObjectId id, int flags,
                     std::uint8_t context, bool filter);
    void selectPlainSet(Archive::ArrayId arrayId, const bitvector& ids, int flags,
                        std::uint8_t context, bool filter);
    void prepareStationSelection();

    TovikContextManager* m_contextManager = nullptr;
    std::unique_ptr<SelectionFilter> m_filter;
    Archive::ObjectId m_activeSpace = Archive::INVALID_OBJECT;
    std::vector<std::uint32_t> m_fixtureOrder;
    std::vector<std::uint32_t> m_pendingOrder;
    std::uint8_t m_pendingContext = 0;
    bool m_contextPending = false;
    bool m_selectingDefaultUniverse = false;
};
