// The engine's space, tag and schedule engines: their construction on one another, the seams
// that replace them, and the engine operations that start and reset them.
#include "components/lx_engine/playback/abstract_integration_engine.h"
#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/playback_engine.h"
#include "components/lx_engine/playback/schedule_engine.h"
#include "components/lx_engine/playback/space_engine.h"
#include "components/lx_engine/playback/tag_engine.h"

void PlaybackEngine::dropTagAndSchedule()
{
    // Emptied first: the integration endpoints they registered refer back to them.
    if (m_scheduleEngine)
        m_scheduleEngine->unloadProject();
    m_scheduleEngine.reset();
    if (m_tagEngine)
        m_tagEngine->clear();
    m_tagEngine.reset();
}

void PlaybackEngine::makeTagAndSchedule()
{
    if (!m_tagEngine)
        m_tagEngine = std::make_unique<TagEngine>(*m_spaceEngine, m_integrationEngine, *this);
    m_scheduleEngine =
        std::make_unique<ScheduleEngine>(*m_tagEngine, m_astronomicalEvents, m_integrationEngine);
}

void PlaybackEngine::setSpaceEngine(std::unique_ptr<AbstractSpaceEngine> engine)
{
    dropTagAndSchedule();
    if (m_spaceEngine)
        m_spaceEngine->clear();
    m_spaceEngine.reset();
    m_spaceEngine =
        engine ? std::move(engine) : std::make_unique<SpaceEngine>(*this, m_integrationEngine);
    makeTagAndSchedule();
}

void PlaybackEngine::setTagEngine(std::unique_ptr<AbstractTagEngine> engine)
{
    dropTagAndSchedule();
    m_tagEngine = std::move(engine);
    makeTagAndSchedule();
}

void PlaybackEngine::setScheduleEngine(std::unique_ptr<AbstractScheduleEngine> engine)
{
    if (m_scheduleEngine)
        m_scheduleEngine->unloadProject();
    m_scheduleEngine.reset();
    if (engine)
        m_scheduleEngine = std::move(engine);
    else
        makeTagAndSchedule();
}

std::shared_ptr<Scheduling::ScheduleRefreshInterface> PlaybackEngine::scheduleRefresher()
{
    return m_scheduleEngine ? m_scheduleEngine->makeRefresher(*this) : nullptr;
}

void PlaybackEngine::startIntegrations()
{
    if (m_integrationEngine)
        m_integrationEngine->rebuild();
}

void PlaybackEngine::startSpaceAndSceneSupport()
{
    // The start-up callback would hand the wall clock to the schedule, where it has no effect:
    // the tags get none.
    if (m_tagEngine)
        m_tagEngine->enableSceneControl({});
}

bitvector PlaybackEngine::activeTags() const
{
    return m_tagEngine ? m_tagEngine->getActiveTags() : bitvector(AbstractTagEngine::tagCount);
}

void PlaybackEngine::activateTagNow(std::uint32_t tagId, std::int32_t fade, std::int64_t time)
{
    if (m_tagEngine)
        m_tagEngine->activateTag(tagId, fade, time);
}

bitvector PlaybackEngine::spacesWithMasters() const
{
    bitvector spaces(AbstractSpaceEngine::spaceCount);
    for (const auto& entry : m_groupFaders) {
        const GroupFaderKey key = entry.first;
        if (GroupFaderKeys::kind(key) == GroupFaderKeys::spaceKind &&
            GroupFaderKeys::spaceIndex(key) < spaces.size())
            spaces.set(GroupFaderKeys::spaceIndex(key));
    }
    return spaces;
}
