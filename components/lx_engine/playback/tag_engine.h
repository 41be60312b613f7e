// TagEngine: keeps the active tags (at most one per tag set) and lets them choose the scene of
// each space. A scene fits the active tags when its tags are satisfied: a tag that is the
// scene's only one in its set must be active, of two or more in one set one must be; among the
// fitting tagged scenes of a space the one that uses up the most active tags plays (ties to the
// lower scene id), started and released through the space engine. The schedule, the
// integration sinks and the flat interface activate tags and request scenes through
// AbstractTagEngine.
//
// A member of the playback engine, run on the engine thread. Other threads read copies of the
// active tags under the tag mutex; changes leave once per loop iteration as
// PlaybackAPI::ActiveTagsChangeEvent. Log lines go to category 5 "Trigger", level 2 "Normal".
#pragma once

#include "components/lx_engine/playback/abstract_tag_engine.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AbstractIntegrationEngine;
class AbstractSpaceEngine;
class PlaybackEngine;

class TagEngine : public AbstractTagEngine
{
public:
    static constexpr int tagSetCount = 40;
    static constexpr int sceneCount = 500;
    static constexpr int spaceCount = 30;
    // As a fade: the activated tag's set's own fade.
    static constexpr int setFade = 0x7fffffff;

    using Tags = bitvector;

    // One fitting scene of a space and the number of active tags its tags use up.
    struct Candidate
    {
        int sceneId = -1;
        std::int64_t score = 0;
        bool operator==(const Candidate& other) const
        {
            return sceneId == other.sceneId && score == other.score;
        }
    };

    // Display names of the log line come from the engine's display-name hook. The integration
    // engine is the playback engine's member (null while none is installed).
    TagEngine(AbstractSpaceEngine& spaces,
              const std::unique_ptr<AbstractIntegrationEngine>& integrations,
              const PlaybackEngine& engine);
    ~TagEngine() override;
    TagEngine(const TagEngine&) = delete;
    TagEngine& operator=(const TagEngine&) = delete;

    // A request starts the scene at once while scene control is on (again when forced) and
    // stands until a tag choice supersedes it; a withdrawal of the standing request lets the
    // tags choose again. Scene ids beyond 499 or scenes of no loaded space are ignored.
    void requestScene(unsigned int sceneId, int fade, bool force, long long time) override;
    void withdrawScene(unsigned int sceneId, int fade, long long time) override;
    int getTagSet(unsigned int tagId) const override;
    int getActiveTag(unsigned int tagSetId) const override;
    // Engine thread and the integration sinks only: reads without the tag mutex.
    bool isTagActive(unsigned int tagId) const override;
    // Makes the tag the only active one of its set and, with scene control on, lets the set's
    // spaces choose again (also when the tag was active already). A tag of no enabled set does
    // nothing. fade setFade: the set's fade.
    void activateTag(unsigned int tagId, int fade, long long time) override;

    // Builds the tables from the enabled tag sets and the scenes of the project, then activates
    // the default tags. Starts from cleared tables.
    void load() override;
    // Engine clear: no active tag, no selection, cleared tables.
    void clear() override;
    Tags getActiveTags() const override;
    void processChanges(Archive::ArrayId arrayId,
                        const Archive::ArrayObjectChanges& changes) override;
    void rebuildIfNeeded(std::int64_t engineTime) override;
    void enableSceneControl(const std::function<void()>& onEnabled) override;
    void disableSceneControl() override;
    void postChanges() override;

    // Activates the default tag of every set of which no tag is active.
    void activateDefaults();
    // Drops what load built (the sets' integration entries with it); active tags and the
    // spaces' selections stay.
    void clearTables();
    // Every space of the project chooses its scene, in id order, with fade 0.
    void evaluateAll(long long time);
    bool isSceneControlOn() const { return m_sceneControl; }
    // The space's candidates of its last evaluation, best first; empty beyond the spaces.
    std::vector<Candidate> lastCandidates(int spaceId) const;

private:
    struct TagSetSlot
    {
        explicit TagSetSlot(std::size_t tagCount) : tags(tagCount) {}
        bool loaded = false;
        int defaultTag = -1;
        // Hundredths of a second.
        int fade = 0;
        Tags tags;
        // Spaces with scenes tagged from the set, a child directly after its listed parent.
        std::vector<int> spaces;
        // What the set's integration source last reported.
        bool reported = false;
        int reportedTag = -1;
    };
    struct SceneTagRequirements
    {
        explicit SceneTagRequirements(std::size_t tagCount) : required(tagCount) {}
        int space = -1;
        // Tags that must be active: each the scene's only one in its set.
        Tags required;
        // Per set with two or more of the scene's tags: one of them must be active.
        std::vector<Tags> anyOf;
    };
    struct SpaceTagData
    {
        int parent = -1;
        // Tagged scenes of the space in scene id order.
        std::vector<int> scenes;
    };
    struct SpaceSelection
    {
        std::vector<Candidate> candidates;
        int requested = -1;
        int active = -1;
    };

    void resetTables();
    void loadTagSets();
    void loadScenes(const std::array<int, spaceCount>& parents);
    void addSceneTags(int sceneId, int spaceId, const Tags& tags);
    void insertSpace(TagSetSlot& slot, int spaceId) const;
    // The loaded scene's space; -1 for none and for scene ids beyond the scenes.
    int spaceOfScene(unsigned int sceneId) const;
    // Tells the set's integration source about the tag unless it reports it already.
    void notifySource(int tagSetId, int tagId);
    void evaluate(int spaceId, int fade, long long time);
    void findCandidates(int spaceId, std::vector<Candidate>& found);
    void startChoice(SpaceSelection& selection, int sceneId, int fade, long long time);
    void forgetScene(int spaceId, int sceneId);
    // Notes the active tags as they were before the first change since the last post; the tag
    // mutex is held.
    void noteBefore();
    void logActivation(int tagId, int tagSetId) const;
    // One report per kind of skipped id until the next clear.
    void reportSkip(const std::string& what, std::int64_t id, unsigned line);

    AbstractSpaceEngine& m_spaces;
    const std::unique_ptr<AbstractIntegrationEngine>& m_integrations;
    const PlaybackEngine& m_engine;

    std::vector<int> m_tagSetOfTag;
    std::vector<TagSetSlot> m_slots;
    std::vector<Tags> m_rotaryExclusions;
    std::array<SpaceTagData, spaceCount> m_spaceData;
    std::vector<SceneTagRequirements> m_requirements;
    std::array<SpaceSelection, spaceCount> m_selections;

    mutable std::mutex m_tagMutex;
    Tags m_active;
    std::optional<Tags> m_before;

    bool m_sceneControl = false;
    bool m_rebuildNeeded = false;
    std::set<std::string> m_reportedSkips;

    // Reused by every evaluation, so matching allocates nothing.
    Tags m_work;
    std::vector<Candidate> m_found;
};
