#include "components/lx_engine/playback/media_clip_runnable.h"

#include <utility>

MediaClipRunnable::MediaClipRunnable(MediaMetaDataProvider* provider,
                                     MediaMetaDataProvider::MetaDataRequest request)
    : m_provider(provider), m_request(std::move(request))
{
    setAutoDelete(true);
}

void MediaClipRunnable::run()
{
    m_provider->executeMetaDataRequest(m_request);
}
