// SpaceEngine: plays scenes per space. A project has at most 30 spaces (ids 0-29) in a tree;
// each plays at most one scene at a time in its own playback slots, may own an off scene, and
// its child spaces follow it by their type: a Dependent child is held by its parent's scenes and
// switched off with it, an Independent child is left alone, and an Independent Except Off child
// only has its fixtures switched off by the parent's off scene. On top of the scenes come space
// and group overrides and the spaces' intensity masters.
//
// One member of the playback engine, run on the engine thread: command execution (scene
// starts and releases, overrides, the preview space), the per-tick hooks and the project-change
// handling call it. Other threads only read, under the space mutex, and learn of changes
// through the states and override events posted once per tick to the application object.
#pragma once

#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/override_data.h"
#include "components/lx_engine/playback/space_record.h"
#include "components/lx_engine/playback/space_states_change_event.h"

#include "archive/array_object_change.h"
#include "archive/const_object_ptr.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AbstractIntegrationEngine;
class Cuelist;
class DaliEl;
class Look;
class PlaybackEngine;
class Scene;
class Space;
class TagSet;

class SpaceEngine : public AbstractSpaceEngine
{
public:
    // Ids the engine keeps; objects beyond them are skipped (and reported once per load).
    static constexpr std::uint32_t sceneLimit = 500;
    static constexpr std::uint32_t tagLimit = 800;
    static constexpr std::uint32_t tagSetLimit = 40;
    static constexpr std::uint32_t fixtureLimit = 2000;
    static constexpr std::int32_t fullLevel = 0x10000;
    static constexpr std::uint32_t spaceLimit = spaceCount;

    // The integration engine is the playback engine's member (null while none is installed).
    SpaceEngine(PlaybackEngine& engine,
                const std::unique_ptr<AbstractIntegrationEngine>& integrations);
    ~SpaceEngine() override;
    SpaceEngine(const SpaceEngine&) = delete;
    SpaceEngine& operator=(const SpaceEngine&) = delete;

    // --- scenes ---
    // Starts the scene in its space with the fade (0x7fffffff: the content's own) at the
    // engine time; unknown scenes and scenes of spaces without a record are ignored.
    void startScene(unsigned int sceneId, int fade, long long time) override;
    // Releases the scene's space (whatever it plays) to its off scene and lets its dependants go.
    void releaseScene(unsigned int sceneId, int fade, long long time) override;

    // --- project ---
    void load() override;
    void clear() override;
    void rebuildMasks() override;
    void processChanges(Archive::ArrayId arrayId,
                        const Archive::ArrayObjectChanges& changes) override;
    void spacesChanged(const Archive::ArrayObjectChanges& changes);
    void scenesChanged(const Archive::ArrayObjectChanges& changes);
    void tagSetsChanged(const Archive::ArrayObjectChanges& changes);
    void tagsChanged(const Archive::ArrayObjectChanges& changes);
    void staticScenesChanged(const Archive::ArrayObjectChanges& changes);
    void timelinesChanged(const Archive::ArrayObjectChanges& changes);
    void cueListsChanged(const Archive::ArrayObjectChanges& changes);
    // Space groups that were made, deleted or moved between spaces update the group lists.
    void groupsChanged(const Archive::ArrayObjectChanges& changes);
    // Every current timeline playback of a space walks its cues again.
    void refreshTimelinePlaybacks() override;

    // --- per tick ---
    void prepareTick() override;
    void postChanges() override;
    void resetSpaces() override;
    void limitOverrideToSpace(std::uint32_t spaceId, PlaybackBase& playback) override;

    // --- overrides ---
    void setSpaceOverride(std::uint32_t key, const UserApi::OverrideData& values) override;
    void clearSpaceOverride(std::uint32_t spaceId, std::int32_t fade) override;

    // --- intensity masters ---
    void initialiseGroupFader(std::uint8_t spaceIndex, GroupFader& record,
                              const std::function<void(std::uint32_t)>& attach) override;
    void cleanupGroupFader(std::uint8_t spaceIndex, GroupFader& record,
                           const std::function<void(std::uint32_t)>& detach) override;
    void clearGroupFaders() override;
    void setIntensityMastersChanged(const boost::dynamic_bitset<std::uint64_t>& spaces) override;

    // --- readers, any thread (under the space mutex) ---
    SpaceState getSpaceState(int spaceId) const override;
    std::int32_t getOffScene(int spaceId) const override;
    std::vector<std::uint32_t> getChildSceneIds(int spaceId) const override;
    std::vector<std::uint32_t> getChildGroupIds(int spaceId) const override;
    bitvector getChildSpaces(int spaceId) const override;
    std::int32_t spaceIdOfNumber(std::uint32_t number) const override;
    std::int32_t sceneIdOfNumber(std::uint32_t number) const override;
    std::int32_t tagSetIdOfNumber(std::uint32_t number) const override;
    std::int32_t tagIdOfNumbers(std::uint32_t tagSetNumber, std::uint32_t tagNumber) const override;

    // The working data of a space, engine thread; null when the space has none.
    const SpaceRecord* record(std::uint32_t spaceId) const;

private:
    using Walk = std::function<void(std::uint32_t, SpaceRecord&)>;
    struct TagSetNumbers
    {
        std::int32_t tagSetId = -1;
        std::map<std::uint32_t, std::uint32_t> tags;
    };

    SpaceRecord* recordOf(std::uint32_t spaceId) const;
    SpaceRecord& ensureRecord(std::uint32_t spaceId);
    void destroyRecord(std::uint32_t spaceId);
    // Visits every space reached from the set through the link set of each visited record
    // (dependants, offDependants), depth first, each space once; `from` is never visited.
    void walkDown(std::uint32_t from, const bitvector& spaces, bitvector SpaceRecord::*link,
                  const Walk& visit);
    void walkDown(std::uint32_t from, const bitvector& spaces, bitvector SpaceRecord::*link,
                  const Walk& visit, bitvector& visited);

    // --- scenes (space_engine.cpp) ---
    // The committed scene and its space's record; null when the id is out of range or either
    // is missing.
    SpaceRecord* sceneRecord(unsigned int sceneId, Archive::ConstObjectPtr<Scene>& scene,
                             std::uint32_t& spaceId) const;
    // Swaps current into previous after a tick, then discards what is current.
    void makeRoom(SpaceRecord& record);
    // The playbacks of the dependants, and of theirs, go on under the cover.
    void coverDependants(std::uint32_t holder, const bitvector& dependants,
                         const PlaybackBase* cover);
    // What the space's holders play goes on under its own new playback.
    void coverHolders(const SpaceRecord& record, const PlaybackBase* cover);
    // Takes a playback about to go out of every space playback's covers.
    void forgetCover(const PlaybackBase* going);
    // Makes the playback of the scene's content current; a fade of 0x7fffffff becomes the
    // content's own.
    void playContent(std::uint32_t spaceId, SpaceRecord& record, const Scene& scene,
                     std::int32_t& fade, std::int64_t time, bool& offStarted);
    void fillCueListDali(SpaceRecord& record, const Cuelist& cuelist, std::int32_t fade);
    void releasePlaybacks(SpaceRecord& record, std::int32_t fade, std::int64_t time);
    void logStarted(std::uint32_t sceneId, const Scene& scene, std::uint32_t spaceId) const;
    // Under the space mutex.
    void recordSceneState(std::uint32_t spaceId, std::int32_t sceneId,
                          PlaybackAPI::SceneState state);
    void moveToScene(std::uint32_t spaceId, std::int32_t sceneId);
    void holdDependants(std::uint32_t holder, const bitvector& dependants);
    void clearOverrideOfDependants(std::uint32_t holder, const bitvector& dependants);
    // Moves the off dependants to their off scenes and lists them, in walk order, for their
    // playbacks to be released once the mutex is let go.
    void switchOffDependants(std::uint32_t spaceId, const bitvector& offDependants,
                             std::vector<std::uint32_t>& switchedOff);
    // After the space mutex is released: the active scenes recorded under it go to the spaces'
    // endpoints.
    void deliverActiveScenes();

    // --- DALI targets ---
    static DaliEl offDaliTarget(std::int32_t fade);
    static DaliEl overrideDaliTarget(const UserApi::OverrideData& values);
    static void giveDaliTarget(PlaybackBase& playback, const bitvector& elements,
                               const DaliEl& target);
    // The fixture elements (below 2,000) that the look's elements address.
    static bitvector addressedElements(const Look& look);

    // --- loading (space_engine_load.cpp) ---
    void loadSpace(std::uint32_t spaceId, const Space& space);
    void loadScene(std::uint32_t sceneId, const Scene& scene);
    // The scene in its space's scene list, off scene and the content maps (under the mutex).
    void addSceneEntries(std::uint32_t sceneId, const Scene& scene);
    void removeSceneEntries(std::uint32_t sceneId, const Scene& scene);
    void loadTagSet(std::uint32_t tagSetId, const TagSet& tagSet);
    void fillTagNumbers(TagSetNumbers& entry, const TagSet& tagSet);
    // Reports the set's tags beyond the engine's; outside the mutex, as the log runs hooks.
    void reportSkippedTags(const TagSet& tagSet);
    void removeSpace(std::uint32_t spaceId, const Space& old);
    void modifySpace(std::uint32_t spaceId, const Space& now, const Space& old);
    // The space and its ancestors up the Dependent links from it: the spaces whose scenes reach
    // a Dependent child of it.
    bitvector dependentAncestorsFrom(std::uint32_t parent) const;
    void collectElements();
    void propagateElements();
    // Keeps the spaces' element sets before an edit of spaces or fixture instances, unless
    // kept already.
    void keepSetsBeforeEdit();
    // After the mask build that follows an edit of spaces or fixture instances: every space
    // playback drops what it placed on elements its space's sets no longer hold, so that a
    // space let go by a holder, or a fixture moved to another space, shows what lies under
    // instead of the old scene.
    void dropElementsLeftBehind();
    // Reports the first skip of each kind per load.
    void reportSkip(const std::string& what, std::int64_t id, unsigned line);

    // --- overrides (space_engine_overrides.cpp) ---
    void mergeOverride(std::uint32_t key, const UserApi::OverrideData& values);
    PlaybackBase& currentOverridePlayback(SpaceRecord& record);

    // --- intensity masters (space_engine_masters.cpp) ---
    // The space's level from its masters, then its dependants' (each space once).
    void recomputeLevel(std::uint32_t spaceId, bitvector& visited);

    PlaybackEngine& m_engine;
    const std::unique_ptr<AbstractIntegrationEngine>& m_integrations;

    // Guards the states, the lists and number maps the readers copy, the change lists and the
    // override map.
    mutable std::mutex m_mutex;
    std::array<SpaceState, spaceCount> m_states{};
    std::array<std::vector<std::uint32_t>, spaceCount> m_childGroupIds;
    std::array<std::vector<std::uint32_t>, spaceCount> m_childSceneIds;
    std::array<std::int32_t, spaceCount> m_offScenes{};
    std::map<std::uint32_t, std::uint32_t> m_spaceNumbers;
    std::map<std::uint32_t, std::uint32_t> m_sceneNumbers;
    std::map<std::uint32_t, TagSetNumbers> m_tagSetNumbers;
    std::set<std::uint32_t> m_changedSpaces;
    std::vector<SceneStateChange> m_sceneChanges;
    std::map<std::uint32_t, UserApi::OverrideData> m_overrides;
    // Recorded under the mutex, delivered after it: (space, scene) made active.
    std::vector<std::pair<std::uint32_t, std::int32_t>> m_activeScenes;

    // Engine thread only.
    std::array<std::unique_ptr<SpaceRecord>, spaceCount> m_records;
    std::vector<std::uint32_t> m_recordOrder;
    // The spaces whose integration endpoints exist.
    bitvector m_endpoints = bitvector(spaceCount);
    // Content id -> space id: the static scenes of Static and Off scenes, the cue lists of
    // Dynamic and Timeline scenes.
    std::map<std::uint32_t, std::uint32_t> m_staticContent;
    std::map<std::uint32_t, std::uint32_t> m_cueContent;
    std::set<std::string> m_reportedSkips;
    // The spaces' element sets as a space edit found them, until the mask build after it.
    struct SetsBeforeEdit
    {
        std::uint32_t spaceId;
        bitvector mask;
        bitvector offMask;
        bitvector daliElements;
        bitvector offDaliElements;
    };
    std::vector<SetsBeforeEdit> m_setsBeforeEdit;
};
