#include "components/lx_engine/playback/abstract_schedule_engine.h"
#include "components/lx_engine/playback/abstract_space_engine.h"
#include "components/lx_engine/playback/abstract_tag_engine.h"
#include "components/lx_engine/playback/playback_engine.h"

void PlaybackEngine::setSpaceEngine(std::unique_ptr<AbstractSpaceEngine> engine)
{
    m_spaceEngine = std::move(engine);
}

void PlaybackEngine::setTagEngine(std::unique_ptr<AbstractTagEngine> engine)
{
    m_tagEngine = std::move(engine);
}

void PlaybackEngine::setScheduleEngine(std::unique_ptr<AbstractScheduleEngine> engine)
{
    m_scheduleEngine = std::move(engine);
}

std::shared_ptr<Scheduling::ScheduleRefreshInterface> PlaybackEngine::scheduleRefresher()
{
    return m_scheduleEngine ? m_scheduleEngine->makeRefresher(*this) : nullptr;
}
