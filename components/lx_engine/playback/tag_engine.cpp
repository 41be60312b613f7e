#include "components/lx_engine/playback/tag_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/active_tags_change_event.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/post_to_application.h"

#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "zelkor_core/assertions.h"
#include "zelkor_core/logging.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char* tagEngineSource = "components/lx_engine/playback/tag_engine";
constexpr unsigned int tagLogCategory = 5;
constexpr unsigned int tagLogLevel = 2;

// An id of the project as an engine index: -1 for "none" and for ids at or beyond the limit.
int tagEngineIndex(std::uint32_t id, int limit)
{
    return id < std::uint32_t(limit) ? int(id) : -1;
}

// Whether a change entry's new version is an object of the array's class; one of another
// class counts as absent.
template <class T> bool tagEngineHoldsObject(const ObjectSlot& version)
{
    return bool(Archive::ConstObjectPtr<T>(version));
}

} // namespace

TagEngine::TagEngine(AbstractSpaceEngine& spaces,
                     const std::unique_ptr<AbstractIntegrationEngine>& integrations,
                     const PlaybackEngine& engine)
    : m_spaces(spaces), m_integrations(integrations), m_engine(engine), m_active(tagCount),
      m_work(tagCount)
{
    resetTables();
}

TagEngine::~TagEngine() = default;

void TagEngine::resetTables()
{
    m_tagSetOfTag.assign(tagCount, -1);
    m_slots.assign(tagSetCount, TagSetSlot(tagCount));
    m_rotaryExclusions.clear();
    m_spaceData.fill(SpaceTagData());
    m_requirements.assign(sceneCount, SceneTagRequirements(tagCount));
}

void TagEngine::reportSkip(const std::string& what, std::int64_t id, unsigned line)
{
    if (m_reportedSkips.insert(what).second)
        reportError("Skipping " + what + " " + std::to_string(id), line, tagEngineSource);
}

// --- loading ---

void TagEngine::load()
{
    clearTables();
    std::array<int, spaceCount> parents;
    parents.fill(-1);
    for (Archive::ObjectIterator<Space> it; it.next();) {
        const int space = tagEngineIndex(it.id(), spaceCount);
        if (space < 0) {
            reportSkip("space beyond the spaces: id", it.id(), __LINE__);
            continue;
        }
        parents[space] = tagEngineIndex(it.get()->getLocation().spaceId, spaceCount);
    }
    loadTagSets();
    loadScenes(parents);
    activateDefaults();
}

void TagEngine::loadTagSets()
{
    for (Archive::ObjectIterator<TagSet> it; it.next();) {
        const TagSet& set = *it.get();
        if (!set.isEnabled())
            continue;
        const int tagSetId = tagEngineIndex(it.id(), tagSetCount);
        if (tagSetId < 0) {
            reportSkip("tag set beyond the tag sets: id", it.id(), __LINE__);
            continue;
        }
        TagSetSlot& slot = m_slots[std::size_t(tagSetId)];
        slot.loaded = true;
        slot.defaultTag = tagEngineIndex(set.defaultTag(), int(tagCount));
        for (std::uint32_t id : set.tagIds()) {
            const int tag = tagEngineIndex(id, int(tagCount));
            if (tag < 0) {
                reportSkip("tag beyond the tags: id", id, __LINE__);
                continue;
            }
            slot.tags.set(std::size_t(tag));
            m_tagSetOfTag[std::size_t(tag)] = tagSetId;
        }
        // A stored fade beyond the engine's range is cut below the own-fade mark.
        slot.fade = int(std::min<std::int64_t>(set.getFadeTime().count() / 10, setFade - 1));
        if (set.usesTagGroup()) {
            // Its tags other than the default tag keep out scenes that do not mention the set.
            Tags exclusion = slot.tags;
            if (slot.defaultTag >= 0)
                exclusion.reset(std::size_t(slot.defaultTag));
            m_rotaryExclusions.push_back(std::move(exclusion));
        }
        if (m_integrations)
            m_integrations->tagSetLoaded(tagSetId, set.type() == TagSet::Type::Emergency, *this);
    }
}

void TagEngine::loadScenes(const std::array<int, spaceCount>& parents)
{
    for (Archive::ObjectIterator<Scene> it; it.next();) {
        const int sceneId = tagEngineIndex(it.id(), sceneCount);
        if (sceneId < 0) {
            reportSkip("scene beyond the scenes: id", it.id(), __LINE__);
            continue;
        }
        const std::uint32_t location = it.get()->location().spaceId;
        const int space = tagEngineIndex(location, spaceCount);
        if (space < 0) {
            if (location != Archive::INVALID_OBJECT)
                reportSkip("scene in a space beyond the spaces: scene", sceneId, __LINE__);
            continue;
        }
        m_requirements[std::size_t(sceneId)].space = space;
        m_spaceData[std::size_t(space)].parent = parents[std::size_t(space)];
        addSceneTags(sceneId, space, it.get()->tags());
    }
}

void TagEngine::addSceneTags(int sceneId, int spaceId, const Tags& tags)
{
    // (tag set, tag) in ascending tag order; tags of no loaded set are left out.
    std::vector<std::pair<int, int>> collected;
    bool carriesTag = false;
    for (auto bit = tags.find_first(); bit != Tags::npos; bit = tags.find_next(bit)) {
        if (bit >= tagCount) {
            reportSkip("scene tag beyond the tags: scene", sceneId, __LINE__);
            break;
        }
        carriesTag = true;
        const int tagSetId = m_tagSetOfTag[bit];
        if (tagSetId < 0)
            continue;
        insertSpace(m_slots[std::size_t(tagSetId)], spaceId);
        collected.emplace_back(tagSetId, int(bit));
    }
    if (!carriesTag)
        return;
    m_spaceData[std::size_t(spaceId)].scenes.push_back(sceneId);
    std::stable_sort(collected.begin(), collected.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    SceneTagRequirements& requirements = m_requirements[std::size_t(sceneId)];
    for (auto first = collected.begin(); first != collected.end();) {
        const auto last = std::find_if(first, collected.end(),
                                       [first](const auto& e) { return e.first != first->first; });
        if (last - first == 1) {
            requirements.required.set(std::size_t(first->second));
        } else {
            Tags anyOf(tagCount);
            for (auto it = first; it != last; ++it)
                anyOf.set(std::size_t(it->second));
            requirements.anyOf.push_back(std::move(anyOf));
        }
        first = last;
    }
}

void TagEngine::insertSpace(TagSetSlot& slot, int spaceId) const
{
    auto& spaces = slot.spaces;
    if (std::find(spaces.begin(), spaces.end(), spaceId) != spaces.end())
        return;
    const int parent = m_spaceData[std::size_t(spaceId)].parent;
    const auto parentAt = std::find(spaces.begin(), spaces.end(), parent);
    if (parent >= 0 && parentAt != spaces.end())
        spaces.insert(parentAt + 1, spaceId);
    else
        spaces.push_back(spaceId);
}

void TagEngine::clearTables()
{
    if (m_integrations) {
        for (int tagSetId = 0; tagSetId < tagSetCount; ++tagSetId) {
            if (m_slots[std::size_t(tagSetId)].loaded)
                m_integrations->tagSetUnloaded(tagSetId);
        }
    }
    resetTables();
}

void TagEngine::clear()
{
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        m_before.reset();
        m_active.reset();
    }
    m_selections.fill(SpaceSelection());
    clearTables();
    m_rebuildNeeded = false;
    m_reportedSkips.clear();
}

// --- active tags ---

void TagEngine::noteBefore()
{
    if (!m_before)
        m_before = m_active;
}

void TagEngine::notifySource(int tagSetId, int tagId)
{
    TagSetSlot& slot = m_slots[std::size_t(tagSetId)];
    if (slot.reported && slot.reportedTag == tagId)
        return;
    slot.reported = true;
    slot.reportedTag = tagId;
    if (m_integrations)
        m_integrations->activeTagChanged(tagSetId, tagId);
}

void TagEngine::activateDefaults()
{
    std::vector<int> activated;
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        for (int tagSetId = 0; tagSetId < tagSetCount; ++tagSetId) {
            const TagSetSlot& slot = m_slots[std::size_t(tagSetId)];
            if (slot.tags.none() || slot.defaultTag < 0 || slot.tags.intersects(m_active))
                continue;
            noteBefore();
            m_active.set(std::size_t(slot.defaultTag));
            activated.push_back(tagSetId);
        }
    }
    for (int tagSetId : activated)
        notifySource(tagSetId, m_slots[std::size_t(tagSetId)].defaultTag);
}

void TagEngine::logActivation(int tagId, int tagSetId) const
{
    const auto tag = Archive::findObject<Tag>(std::uint32_t(tagId));
    const auto set = Archive::findObject<TagSet>(std::uint32_t(tagSetId));
    const QString tagName = m_engine.displayName(getArrayIdForType<Tag>(), std::uint32_t(tagId),
                                                 tag ? tag->userObjectId().number() : 0);
    const QString setName =
        m_engine.displayName(getArrayIdForType<TagSet>(), std::uint32_t(tagSetId),
                             set ? set->userObjectId().number() : 0);
    gDebugLog(tagLogCategory, tagLogLevel, "%s activated in %s", tagName.toUtf8().constData(),
              setName.toUtf8().constData());
}

void TagEngine::activateTag(unsigned int tagId, int fade, long long time)
{
    const int tagSetId = getTagSet(tagId);
    if (tagSetId < 0)
        return;
    logActivation(int(tagId), tagSetId);
    const TagSetSlot& slot = m_slots[std::size_t(tagSetId)];
    bool wasActive = false;
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        wasActive = m_active.test(tagId);
        noteBefore();
        m_active -= slot.tags;
        m_active.set(tagId);
    }
    if (!wasActive)
        notifySource(tagSetId, int(tagId));
    if (!m_sceneControl)
        return;
    if (fade == setFade)
        fade = slot.fade;
    for (int space : slot.spaces)
        evaluate(space, fade, time);
}

int TagEngine::getTagSet(unsigned int tagId) const
{
    return tagId < tagCount ? m_tagSetOfTag[tagId] : -1;
}

int TagEngine::getActiveTag(unsigned int tagSetId) const
{
    if (tagSetId >= unsigned(tagSetCount))
        return -1;
    const Tags& tags = m_slots[tagSetId].tags;
    for (auto bit = tags.find_first(); bit != Tags::npos; bit = tags.find_next(bit)) {
        if (m_active.test(bit))
            return int(bit);
    }
    return -1;
}

bool TagEngine::isTagActive(unsigned int tagId) const
{
    return tagId < tagCount && m_active.test(tagId);
}

TagEngine::Tags TagEngine::getActiveTags() const
{
    std::lock_guard<std::mutex> lock(m_tagMutex);
    return m_active;
}

void TagEngine::postChanges()
{
    std::unique_ptr<PlaybackAPI::ActiveTagsChangeEvent> event;
    {
        std::lock_guard<std::mutex> lock(m_tagMutex);
        if (!m_before)
            return;
        event =
            std::make_unique<PlaybackAPI::ActiveTagsChangeEvent>(m_active, m_active - *m_before);
        m_before.reset();
    }
    PlaybackAPI::postToApplication(event.release());
}

// --- scene choice ---

int TagEngine::spaceOfScene(unsigned int sceneId) const
{
    return sceneId < unsigned(sceneCount) ? m_requirements[sceneId].space : -1;
}

void TagEngine::requestScene(unsigned int sceneId, int fade, bool force, long long time)
{
    const int space = spaceOfScene(sceneId);
    if (space < 0)
        return;
    SpaceSelection& selection = m_selections[std::size_t(space)];
    selection.requested = int(sceneId);
    if (m_sceneControl && (int(sceneId) != selection.active || force)) {
        selection.active = int(sceneId);
        m_spaces.startScene(sceneId, fade, time);
    }
}

void TagEngine::withdrawScene(unsigned int sceneId, int fade, long long time)
{
    const int space = spaceOfScene(sceneId);
    if (space < 0)
        return;
    SpaceSelection& selection = m_selections[std::size_t(space)];
    if (selection.requested != int(sceneId))
        return;
    selection.requested = -1;
    if (m_sceneControl)
        evaluate(space, fade, time);
}

void TagEngine::findCandidates(int spaceId, std::vector<Candidate>& found)
{
    found.clear();
    const std::int64_t activeCount = std::int64_t(m_active.count());
    for (int sceneId : m_spaceData[std::size_t(spaceId)].scenes) {
        const SceneTagRequirements& requirements = m_requirements[std::size_t(sceneId)];
        if (!requirements.required.is_subset_of(m_active))
            continue;
        m_work = m_active;
        m_work -= requirements.required;
        const bool fits = std::all_of(requirements.anyOf.begin(), requirements.anyOf.end(),
                                      [this](const Tags& s) {
                                          if (!s.intersects(m_work))
                                              return false;
                                          m_work -= s;
                                          return true;
                                      });
        if (!fits)
            continue;
        const bool excluded =
            std::any_of(m_rotaryExclusions.begin(), m_rotaryExclusions.end(),
                        [this](const Tags& exclusion) { return exclusion.intersects(m_work); });
        if (excluded)
            continue;
        found.push_back({sceneId, activeCount - std::int64_t(m_work.count())});
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.score != b.score ? a.score > b.score : a.sceneId < b.sceneId;
    });
}

void TagEngine::startChoice(SpaceSelection& selection, int sceneId, int fade, long long time)
{
    if (sceneId == selection.active)
        return;
    selection.active = sceneId;
    m_spaces.startScene(unsigned(sceneId), fade, time);
}

void TagEngine::evaluate(int spaceId, int fade, long long time)
{
    findCandidates(spaceId, m_found);
    SpaceSelection& selection = m_selections[std::size_t(spaceId)];
    if (m_found.empty()) {
        if (selection.requested == -1 && selection.active != -1) {
            const int scene = selection.active;
            selection.active = -1;
            m_spaces.releaseScene(unsigned(scene), fade, time);
        }
    } else if (m_found.size() == 1) {
        startChoice(selection, m_found.front().sceneId, fade, time);
        selection.requested = -1;
    } else {
        const auto& last = selection.candidates;
        const auto firstNew = std::find_if(m_found.begin(), m_found.end(), [&last](const auto& c) {
            return std::find(last.begin(), last.end(), c) == last.end();
        });
        if (firstNew != m_found.end()) {
            startChoice(selection, firstNew->sceneId, fade, time);
            selection.requested = -1;
        } else if (selection.requested == -1) {
            // Every candidate is kept from the last evaluation.
            const int active = selection.active;
            const bool activeKept =
                std::any_of(m_found.begin(), m_found.end(),
                            [active](const auto& c) { return c.sceneId == active; });
            if (!activeKept)
                startChoice(selection, m_found.front().sceneId, fade, time);
        }
    }
    selection.candidates = m_found;
}

void TagEngine::evaluateAll(long long time)
{
    // No project open (a restart before any load): no space to choose for.
    if (Archive::getArray(getArrayIdForType<Space>()) == nullptr)
        return;
    for (Archive::ObjectIterator<Space> it; it.next();) {
        const int space = tagEngineIndex(it.id(), spaceCount);
        if (space >= 0)
            evaluate(space, 0, time);
    }
}

std::vector<TagEngine::Candidate> TagEngine::lastCandidates(int spaceId) const
{
    if (spaceId < 0 || spaceId >= spaceCount)
        return {};
    return m_selections[std::size_t(spaceId)].candidates;
}

void TagEngine::enableSceneControl(const std::function<void()>& onEnabled)
{
    m_sceneControl = true;
    if (onEnabled)
        onEnabled();
    for (SpaceSelection& selection : m_selections)
        selection.active = -1;
    evaluateAll(0);
}

void TagEngine::disableSceneControl()
{
    m_sceneControl = false;
}

// --- project changes ---

void TagEngine::forgetScene(int spaceId, int sceneId)
{
    SpaceSelection& selection = m_selections[std::size_t(spaceId)];
    auto& candidates = selection.candidates;
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [sceneId](const Candidate& c) { return c.sceneId == sceneId; }),
                     candidates.end());
    if (selection.requested == sceneId)
        selection.requested = -1;
    if (selection.active == sceneId)
        selection.active = -1;
}

void TagEngine::processChanges(Archive::ArrayId arrayId, const Archive::ArrayObjectChanges& changes)
{
    const Archive::ArrayId scenes = getArrayIdForType<Scene>();
    const Archive::ArrayId spaces = getArrayIdForType<Space>();
    const Archive::ArrayId tags = getArrayIdForType<Tag>();
    const Archive::ArrayId tagSets = getArrayIdForType<TagSet>();
    if (changes.empty() ||
        (arrayId != scenes && arrayId != spaces && arrayId != tags && arrayId != tagSets))
        return;
    m_rebuildNeeded = true;
    for (const Archive::ArrayObjectChange& change : changes) {
        const ObjectSlot& now = change.newVersion;
        const bool present = arrayId == scenes   ? tagEngineHoldsObject<Scene>(now)
                             : arrayId == spaces ? tagEngineHoldsObject<Space>(now)
                             : arrayId == tags   ? tagEngineHoldsObject<Tag>(now)
                                                 : tagEngineHoldsObject<TagSet>(now);
        if (present)
            continue;
        const std::uint32_t id = change.objectId;
        if (arrayId == scenes) {
            // The space the scene had before the edit; without an old version, the loaded one.
            const auto* old = dynamic_cast<const Scene*>(change.oldVersion.object.get());
            const int space = old != nullptr ? tagEngineIndex(old->location().spaceId, spaceCount)
                                             : spaceOfScene(id);
            if (space >= 0 && id < unsigned(sceneCount))
                forgetScene(space, int(id));
        } else if (arrayId == spaces) {
            const int space = tagEngineIndex(id, spaceCount);
            if (space >= 0)
                m_selections[std::size_t(space)] = SpaceSelection();
        } else if (arrayId == tags && id < tagCount) {
            std::lock_guard<std::mutex> lock(m_tagMutex);
            if (m_active.test(id)) {
                noteBefore();
                m_active.reset(id);
            }
        }
    }
}

void TagEngine::rebuildIfNeeded(std::int64_t engineTime)
{
    if (!m_rebuildNeeded)
        return;
    m_rebuildNeeded = false;
    clearTables();
    load();
    activateDefaults();
    evaluateAll(engineTime);
}
