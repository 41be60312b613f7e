#include "components/lx_engine/playback/completion_storage.h"

#include "components/lx_engine/playback/completion_level_el.h"
#include "components/lx_engine/playback/play_el_pool.h"

#include <cstdint>

CompletionStorage::CompletionStorage()
    : m_narrowPool(PlayElPool::poolOf<CompletionLevelEl<std::uint8_t>>()),
      m_widePool(PlayElPool::poolOf<CompletionLevelEl<std::uint16_t>>())
{
}

CompletionStorage::~CompletionStorage()
{
    m_narrowPool.endRun(m_narrow);
    m_widePool.endRun(m_wide);
}
