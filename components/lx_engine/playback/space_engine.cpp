// Scene starts and releases, the space tree's holds, the per-tick hooks, the readers and the
// DALI targets of the space engine.
#include "components/lx_engine/playback/space_engine.h"

#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/post_to_application.h"
#include "components/lx_engine/playback/space_override_change_event.h"
#include "components/lx_engine/playback/static_scene_playback.h"
#include "components/lx_engine/playback/timeline_playback.h"

#include "model/dali_el.h"
#include "model/programming/cuelist.h"
#include "model/programming/look.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/space.h"

#include "protocols/dali_fade_times.h"

#include "zelkor_core/logging.h"

#include "archive/object_access.h"

#include <algorithm>

namespace {

// A timeline that stops walking its cues starts no further elements; the running ones go on.
void stopWalking(PlaybackBase* playback)
{
    if (auto* timeline = dynamic_cast<TimelinePlayback*>(playback))
        timeline->cueRunning = false;
}

// Calls the visit with each playback of the record there is, current first.
template <class Visit> void forEachPlayback(const SpaceRecord& record, Visit visit)
{
    for (PlaybackBase* playback : {record.currentPlayback.get(), record.previousPlayback.get()}) {
        if (playback != nullptr)
            visit(*playback);
    }
}

} // namespace

SpaceEngine::SpaceEngine(PlaybackEngine& engine,
                         const std::unique_ptr<AbstractIntegrationEngine>& integrations)
    : m_engine(engine), m_integrations(integrations)
{
    m_offScenes.fill(-1);
}

SpaceEngine::~SpaceEngine()
{
    // The playbacks' elements live in the play fixture elements: take them out first.
    for (const std::uint32_t spaceId : m_recordOrder) {
        SpaceRecord& record = *m_records[spaceId];
        if (record.previousPlayback)
            record.previousPlayback->stop();
        if (record.currentPlayback)
            record.currentPlayback->stop();
    }
}

SpaceRecord* SpaceEngine::recordOf(std::uint32_t spaceId) const
{
    return spaceId < spaceLimit ? m_records[spaceId].get() : nullptr;
}

const SpaceRecord* SpaceEngine::record(std::uint32_t spaceId) const
{
    return recordOf(spaceId);
}

void SpaceEngine::walkDown(std::uint32_t from, const bitvector& spaces,
                           bitvector SpaceRecord::*link, const Walk& visit)
{
    // The visited set ends walks over a space tree with a cycle.
    bitvector visited(spaceCount);
    if (from < spaceLimit)
        visited.set(from);
    walkDown(from, spaces, link, visit, visited);
}

void SpaceEngine::walkDown(std::uint32_t from, const bitvector& spaces,
                           bitvector SpaceRecord::*link, const Walk& visit, bitvector& visited)
{
    for (const std::size_t id : Zelkor::setBitIds(spaces)) {
        SpaceRecord* below = recordOf(std::uint32_t(id));
        if (below == nullptr || visited.test(id))
            continue;
        visited.set(id);
        visit(std::uint32_t(id), *below);
        walkDown(from, (*below).*link, link, visit, visited);
    }
}

// --- scenes ---

SpaceRecord* SpaceEngine::sceneRecord(unsigned int sceneId, Archive::ConstObjectPtr<Scene>& scene,
                                      std::uint32_t& spaceId) const
{
    if (sceneId >= sceneLimit)
        return nullptr;
    scene = Archive::findObject<Scene>(sceneId);
    if (!scene)
        return nullptr;
    spaceId = scene->location().spaceId;
    return recordOf(spaceId);
}

void SpaceEngine::startScene(unsigned int sceneId, int fade, long long time)
{
    Archive::ConstObjectPtr<Scene> scene;
    std::uint32_t spaceId = 0;
    SpaceRecord* record = sceneRecord(sceneId, scene, spaceId);
    if (record == nullptr)
        return;

    makeRoom(*record);
    bool offStarted = false;
    playContent(spaceId, *record, *scene, fade, time, offStarted);
    // The playback kept as previous goes on under the new scene: what it starts later stays
    // under the new scene's elements instead of taking its fixtures back.
    if (record->previousPlayback)
        record->previousPlayback->addCover(record->currentPlayback.get());
    if (!offStarted)
        coverDependants(spaceId, record->dependants, record->currentPlayback.get());
    coverHolders(*record, record->currentPlayback.get());
    logStarted(sceneId, *scene, spaceId);
    std::vector<std::uint32_t> switchedOff;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        moveToScene(spaceId, std::int32_t(sceneId));
        m_states[spaceId].heldByAncestor = 0;
        if (offStarted)
            switchOffDependants(spaceId, record->offDependants, switchedOff);
        else
            holdDependants(spaceId, record->dependants);
    }
    // Releases queue trigger events and send DALI commands: they run with the mutex released.
    for (const std::uint32_t dependant : switchedOff)
        releasePlaybacks(*m_records[dependant], fade, time);
    deliverActiveScenes();
}

void SpaceEngine::releaseScene(unsigned int sceneId, int fade, long long time)
{
    Archive::ConstObjectPtr<Scene> scene;
    std::uint32_t spaceId = 0;
    SpaceRecord* record = sceneRecord(sceneId, scene, spaceId);
    if (record == nullptr)
        return;

    releasePlaybacks(*record, fade, time);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        moveToScene(spaceId, m_offScenes[spaceId]);
        m_states[spaceId].heldByAncestor = record->holders.any() ? 1 : 0;
        clearOverrideOfDependants(spaceId, record->dependants);
    }
    deliverActiveScenes();
}

void SpaceEngine::makeRoom(SpaceRecord& record)
{
    // The first start after a tick keeps what was current running as previous; a second
    // start in the same tick discards the first one's playback and leaves previous alone.
    if (record.tickedSinceStart) {
        std::swap(record.currentPlayback, record.previousPlayback);
        record.tickedSinceStart = false;
    }
    if (record.currentPlayback) {
        record.currentPlayback->stop();
        forgetCover(record.currentPlayback.get());
        record.currentPlayback.reset();
    }
}

void SpaceEngine::coverDependants(std::uint32_t holder, const bitvector& dependants,
                                  const PlaybackBase* cover)
{
    if (cover == nullptr)
        return;
    walkDown(
        holder, dependants, &SpaceRecord::dependants, [cover](std::uint32_t, SpaceRecord& record) {
            forEachPlayback(record, [cover](PlaybackBase& playback) { playback.addCover(cover); });
        });
}

void SpaceEngine::coverHolders(const SpaceRecord& record, const PlaybackBase* cover)
{
    if (cover == nullptr)
        return;
    for (const std::size_t holder : Zelkor::setBitIds(record.holders)) {
        if (const SpaceRecord* holding = recordOf(std::uint32_t(holder)))
            forEachPlayback(*holding,
                            [cover](PlaybackBase& playback) { playback.addCover(cover); });
    }
}

void SpaceEngine::forgetCover(const PlaybackBase* going)
{
    if (going == nullptr)
        return;
    for (const std::unique_ptr<SpaceRecord>& record : m_records) {
        if (record)
            forEachPlayback(*record,
                            [going](PlaybackBase& playback) { playback.removeCover(going); });
    }
}

void SpaceEngine::playContent(std::uint32_t spaceId, SpaceRecord& record, const Scene& scene,
                              std::int32_t& fade, std::int64_t time, bool& offStarted)
{
    const std::uint32_t content = scene.content();
    if (content == Archive::INVALID_OBJECT)
        return;
    switch (scene.type()) {
    case Scene::Dynamic:
    case Scene::Timeline: {
        const auto cuelist = Archive::findObject<Cuelist>(content);
        if (!cuelist)
            return;
        auto playback = std::make_unique<TimelinePlayback>(m_engine, cuelist);
        playback->elementMask = record.mask;
        playback->start(time, fade);
        record.currentPlayback = std::move(playback);
        fillCueListDali(record, *cuelist, fade);
        return;
    }
    case Scene::Static:
    case Scene::Off: {
        const auto staticScene = Archive::findObject<StaticScene>(content);
        if (!staticScene)
            return;
        if (fade == PlaybackBase::ownFade)
            fade = staticScene->look().getFadeTime();
        if (scene.type() == Scene::Off) {
            // Every parameter to its default value, at the scene's fade.
            UserApi::OverrideData off{-3, -3, -3, -3, -3, fade, 0};
            auto playback = std::make_unique<PlaybackBase>(m_engine, std::int32_t(spaceId));
            PlaybackBase& made = *playback;
            record.currentPlayback = std::move(playback);
            made.refresh();
            made.setOverridesInSet(record.offMask, off);
            if (record.offDaliElements.any())
                giveDaliTarget(made, record.offDaliElements, offDaliTarget(fade));
            offStarted = true;
            return;
        }
        auto playback = std::make_unique<StaticScenePlayback>(m_engine, staticScene);
        playback->elementMask = record.mask;
        playback->start(time, true, fade);
        PlaybackBase& made = *playback;
        record.currentPlayback = std::move(playback);
        if (record.daliElements.any()) {
            giveDaliTarget(made, record.daliElements - addressedElements(staticScene->look()),
                           offDaliTarget(fade));
        }
        return;
    }
    default:
        return;
    }
}

void SpaceEngine::fillCueListDali(SpaceRecord& record, const Cuelist& cuelist, std::int32_t fade)
{
    if (record.daliElements.none() || !record.currentPlayback)
        return;
    const Cue* first = nullptr;
    for (const Cue& cue : cuelist.cues()) {
        if (cue.number >= 0) {
            first = &cue;
            break;
        }
    }
    if (fade == PlaybackBase::ownFade)
        fade = first != nullptr ? first->look.getFadeTime() : 0;
    PlaybackBase& playback = *record.currentPlayback;
    const DaliEl off = offDaliTarget(fade);
    if (first == nullptr || first->number != 0) {
        giveDaliTarget(playback, record.daliElements, off);
        return;
    }
    const Look& look = first->look;
    const bool addressesElements =
        std::any_of(look.lkels.begin(), look.lkels.end(),
                    [](const Lkel& lkel) { return lkel.getElementId() != 0xFFFF; });
    if (addressesElements) {
        giveDaliTarget(playback, record.daliElements - addressedElements(look), off);
        return;
    }
    if (look.lkels.empty()) {
        if (look.releaseMap.empty() && look.sequences.empty() && look.fragments.empty() &&
            look.daliEls.empty())
            giveDaliTarget(playback, record.daliElements, off);
        return;
    }
    // Only references of no single fixture element: the first existing static scene decides.
    for (const Lkel& lkel : look.lkels) {
        if (lkel.getElementId() != 0xFFFF || lkel.getType() != LKEL_REFERENCE)
            continue;
        if (const auto referenced = Archive::findObject<StaticScene>(lkel.getReferenceId())) {
            giveDaliTarget(playback, record.daliElements - addressedElements(referenced->look()),
                           off);
            return;
        }
    }
}

void SpaceEngine::releasePlaybacks(SpaceRecord& record, std::int32_t fade, std::int64_t time)
{
    if (!record.currentPlayback)
        return;
    if (record.previousPlayback) {
        record.previousPlayback->releaseAt(time, 0);
        stopWalking(record.previousPlayback.get());
    }
    PlaybackBase& current = *record.currentPlayback;
    current.releaseAt(time, fade);
    // The release is the space's latest command: its off targets go above what covered the
    // released playback from below (a held space's own scene), as the devices take them. The
    // scenes and overrides of the spaces still holding this one stay on top of it.
    std::vector<const PlaybackBase*> holding;
    for (const std::size_t holder : Zelkor::setBitIds(record.holders)) {
        if (const SpaceRecord* holds = recordOf(std::uint32_t(holder))) {
            holding.push_back(holds->currentPlayback.get());
            holding.push_back(holds->previousPlayback.get());
        }
    }
    current.keepCoversIf([&holding](const PlaybackBase* cover) {
        return std::find(holding.begin(), holding.end(), cover) != holding.end();
    });
    if (record.offDaliElements.any())
        giveDaliTarget(current, record.offDaliElements, offDaliTarget(fade));
    stopWalking(&current);
    // Released, they cover nothing any more: what a holder starts later goes above them, as
    // do its DALI targets, whose elements a release leaves in place.
    forgetCover(record.previousPlayback.get());
    forgetCover(&current);
}

void SpaceEngine::logStarted(std::uint32_t sceneId, const Scene& scene, std::uint32_t spaceId) const
{
    const auto space = Archive::findObject<Space>(spaceId);
    const QString sceneName =
        m_engine.displayName(getArrayIdForType<Scene>(), sceneId, scene.userObjectId().number());
    const QString spaceName = m_engine.displayName(getArrayIdForType<Space>(), spaceId,
                                                   space ? space->userId().number() : spaceId);
    gDebugLog(5, 2, "Started %s in %s", sceneName.toUtf8().constData(),
              spaceName.toUtf8().constData());
}

void SpaceEngine::recordSceneState(std::uint32_t spaceId, std::int32_t sceneId,
                                   PlaybackAPI::SceneState state)
{
    m_changedSpaces.insert(spaceId);
    if (sceneId != -1) {
        const auto entry = std::find_if(m_sceneChanges.begin(), m_sceneChanges.end(),
                                        [sceneId](const SceneStateChange& change) {
                                            return change.sceneId == std::uint32_t(sceneId);
                                        });
        if (entry != m_sceneChanges.end())
            entry->state = state;
        else
            m_sceneChanges.push_back({std::uint8_t(spaceId), std::uint32_t(sceneId), state});
    }
    // A space gone to no scene (-1) tells its endpoints as well.
    if (state == PlaybackAPI::SceneState::Active)
        m_activeScenes.emplace_back(spaceId, sceneId);
}

void SpaceEngine::moveToScene(std::uint32_t spaceId, std::int32_t sceneId)
{
    SpaceState& state = m_states[spaceId];
    const std::int32_t old = state.sceneId;
    if (old != sceneId && old != -1)
        recordSceneState(spaceId, old, PlaybackAPI::SceneState::Inactive);
    state.sceneId = sceneId;
    state.overridden = 0;
    recordSceneState(spaceId, sceneId, PlaybackAPI::SceneState::Active);
}

void SpaceEngine::holdDependants(std::uint32_t holder, const bitvector& dependants)
{
    walkDown(holder, dependants, &SpaceRecord::dependants,
             [this, holder](std::uint32_t spaceId, SpaceRecord& record) {
                 SpaceState& state = m_states[spaceId];
                 if (state.heldByAncestor == 0) {
                     state.heldByAncestor = 1;
                     recordSceneState(spaceId, state.sceneId, PlaybackAPI::SceneState::Overridden);
                 }
                 record.holders.set(holder);
             });
}

void SpaceEngine::clearOverrideOfDependants(std::uint32_t holder, const bitvector& dependants)
{
    // What the holder plays covers the dependants no longer.
    const SpaceRecord* holding = recordOf(holder);
    const PlaybackBase* covers[] = {holding != nullptr ? holding->currentPlayback.get() : nullptr,
                                    holding != nullptr ? holding->previousPlayback.get() : nullptr};
    walkDown(holder, dependants, &SpaceRecord::dependants,
             [this, holder, &covers](std::uint32_t spaceId, SpaceRecord& record) {
                 forEachPlayback(record, [&covers](PlaybackBase& playback) {
                     for (const PlaybackBase* cover : covers)
                         playback.removeCover(cover);
                 });
                 record.holders.reset(holder);
                 if (record.holders.any())
                     return;
                 SpaceState& state = m_states[spaceId];
                 state.heldByAncestor = 0;
                 recordSceneState(spaceId, state.sceneId,
                                  state.overridden != 0 ? PlaybackAPI::SceneState::Modified
                                                        : PlaybackAPI::SceneState::Active);
             });
}

void SpaceEngine::switchOffDependants(std::uint32_t spaceId, const bitvector& offDependants,
                                      std::vector<std::uint32_t>& switchedOff)
{
    walkDown(spaceId, offDependants, &SpaceRecord::offDependants,
             [this, &switchedOff](std::uint32_t dependant, SpaceRecord&) {
                 switchedOff.push_back(dependant);
                 moveToScene(dependant, m_offScenes[dependant]);
                 m_states[dependant].heldByAncestor = 0;
             });
}

void SpaceEngine::deliverActiveScenes()
{
    std::vector<std::pair<std::uint32_t, std::int32_t>> active;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        active.swap(m_activeScenes);
    }
    if (!m_integrations)
        return;
    for (const auto& [spaceId, sceneId] : active) {
        if (m_endpoints.test(spaceId))
            m_integrations->setSpaceActiveScene(spaceId, sceneId);
    }
}

// --- per tick ---

void SpaceEngine::prepareTick()
{
    for (const std::uint32_t spaceId : m_recordOrder) {
        SpaceRecord& record = *m_records[spaceId];
        if (record.previousPlayback)
            record.previousPlayback->refresh();
        if (record.currentPlayback)
            record.currentPlayback->refresh();
        record.tickedSinceStart = true;
    }
}

void SpaceEngine::postChanges()
{
    std::unique_ptr<PlaybackAPI::SpaceStatesChangeEvent> states;
    std::unique_ptr<PlaybackAPI::SpaceOverrideChangeEvent> overrides;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_changedSpaces.empty()) {
            states = std::make_unique<PlaybackAPI::SpaceStatesChangeEvent>(
                std::move(m_changedSpaces), std::move(m_sceneChanges));
            m_changedSpaces.clear();
            m_sceneChanges.clear();
        }
        if (!m_overrides.empty()) {
            overrides =
                std::make_unique<PlaybackAPI::SpaceOverrideChangeEvent>(std::move(m_overrides));
            m_overrides.clear();
        }
    }
    if (states)
        PlaybackAPI::postToApplication(states.release());
    if (overrides)
        PlaybackAPI::postToApplication(overrides.release());
}

void SpaceEngine::resetSpaces()
{
    for (std::uint32_t spaceId = 0; spaceId < spaceLimit; ++spaceId) {
        SpaceRecord* record = recordOf(spaceId);
        if (record == nullptr)
            continue;
        forEachPlayback(*record, [](PlaybackBase& playback) {
            playback.stop();
            stopWalking(&playback);
            playback.resetTimeBase();
        });
        std::lock_guard<std::mutex> lock(m_mutex);
        // Nothing plays any more, so no ancestor holds the space either.
        record->holders.reset();
        m_states[spaceId] = SpaceState{100, m_offScenes[spaceId], 0, 0};
        // No change is recorded for the application, but the space's active-scene endpoint
        // learns it: a scene started again later is a change there.
        m_activeScenes.emplace_back(spaceId, m_offScenes[spaceId]);
    }
    deliverActiveScenes();
}

void SpaceEngine::refreshTimelinePlaybacks()
{
    for (const std::uint32_t spaceId : m_recordOrder) {
        if (auto* timeline =
                dynamic_cast<TimelinePlayback*>(m_records[spaceId]->currentPlayback.get()))
            timeline->kill();
    }
}

void SpaceEngine::limitOverrideToSpace(std::uint32_t spaceId, PlaybackBase& playback)
{
    const SpaceRecord* record = recordOf(spaceId);
    playback.elementMask = record != nullptr ? record->mask : nullptr;
}

// --- DALI targets ---

DaliEl SpaceEngine::offDaliTarget(std::int32_t fade)
{
    // A release with the default fade fades the DALI elements over the default time too.
    if (fade == PlaybackBase::ownFade)
        fade = PlaybackBase::defaultReleaseFade;
    DaliEl target;
    target.set(DaliEl::Level, 0);
    target.setFadeTimeCode(std::uint8_t(daliFadeTimeCode(fade)));
    return target;
}

DaliEl SpaceEngine::overrideDaliTarget(const UserApi::OverrideData& values)
{
    // Only plain levels become DALI values: -1 leaves a component alone, and the hold and
    // default markers (-2, -3) have no DALI value. Levels are taken within 0 to full.
    const auto level = [](std::int32_t value) {
        return std::uint32_t(std::min<std::int32_t>(value, fullLevel));
    };
    DaliEl target;
    if (values.intensity >= 0)
        target.set(DaliEl::Level, std::uint8_t((level(values.intensity) * 254) >> 16));
    const std::int32_t colours[] = {values.red, values.green, values.blue};
    for (std::uint8_t kind = DaliEl::FirstColour; kind <= DaliEl::ThirdColour; ++kind) {
        const std::int32_t value = colours[kind - DaliEl::FirstColour];
        if (value >= 0)
            target.set(kind, std::uint8_t((0xFE0000u - level(value) * 254) >> 16));
    }
    if (values.temperature >= 0)
        target.set(DaliEl::ColourTemperature,
                   std::uint8_t((level(values.temperature) * 254) >> 16));
    // An override reaches DALI elements at once.
    target.setFadeTimeCode(std::uint8_t(daliFadeTimeCode(0)));
    return target;
}

void SpaceEngine::giveDaliTarget(PlaybackBase& playback, const bitvector& elements,
                                 const DaliEl& target)
{
    std::map<std::uint32_t, DaliEl> targets;
    for (const std::size_t id : Zelkor::setBitIds(elements))
        targets.emplace(std::uint32_t(id), target);
    if (!targets.empty())
        playback.addDaliLook(targets, PlaybackBase::ownFade);
}

bitvector SpaceEngine::addressedElements(const Look& look)
{
    bitvector addressed(SpaceRecord::elementBits);
    for (const Lkel& lkel : look.lkels) {
        if (lkel.getElementId() < addressed.size())
            addressed.set(lkel.getElementId());
    }
    // The look's DALI targets address their fixture elements as well.
    for (const auto& entry : look.daliEls) {
        if (entry.first < addressed.size())
            addressed.set(entry.first);
    }
    return addressed;
}

// --- readers ---

SpaceState SpaceEngine::getSpaceState(int spaceId) const
{
    if (spaceId < 0 || spaceId >= spaceCount)
        return SpaceState();
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_states[spaceId];
}

std::int32_t SpaceEngine::getOffScene(int spaceId) const
{
    if (spaceId < 0 || spaceId >= spaceCount)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_offScenes[spaceId];
}

std::vector<std::uint32_t> SpaceEngine::getChildSceneIds(int spaceId) const
{
    if (spaceId < 0 || spaceId >= spaceCount)
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_childSceneIds[spaceId];
}

std::vector<std::uint32_t> SpaceEngine::getChildGroupIds(int spaceId) const
{
    if (spaceId < 0 || spaceId >= spaceCount)
        return {};
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_childGroupIds[spaceId];
}

bitvector SpaceEngine::getChildSpaces(int spaceId) const
{
    if (spaceId < 0 || spaceId >= spaceCount)
        return bitvector(spaceCount);
    // Records are made, changed and dropped under the mutex.
    std::lock_guard<std::mutex> lock(m_mutex);
    const SpaceRecord* found = recordOf(std::uint32_t(spaceId));
    return found != nullptr ? found->childSpaces : bitvector(spaceCount);
}

std::int32_t SpaceEngine::spaceIdOfNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_spaceNumbers.find(number);
    return it != m_spaceNumbers.end() ? std::int32_t(it->second) : -1;
}

std::int32_t SpaceEngine::sceneIdOfNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_sceneNumbers.find(number);
    return it != m_sceneNumbers.end() ? std::int32_t(it->second) : -1;
}

std::int32_t SpaceEngine::tagSetIdOfNumber(std::uint32_t number) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_tagSetNumbers.find(number);
    return it != m_tagSetNumbers.end() ? it->second.tagSetId : -1;
}

std::int32_t SpaceEngine::tagIdOfNumbers(std::uint32_t tagSetNumber, std::uint32_t tagNumber) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto set = m_tagSetNumbers.find(tagSetNumber);
    if (set == m_tagSetNumbers.end())
        return -1;
    const auto tag = set->second.tags.find(tagNumber);
    return tag != set->second.tags.end() ? std::int32_t(tag->second) : -1;
}
