// MediaClipRunnable: one media analysis of the metadata provider as a job of its thread pool,
// which deletes it after running.
#pragma once

#include "components/lx_engine/playback/media_meta_data_provider.h"

#include <QRunnable>

class MediaClipRunnable : public QRunnable
{
public:
    MediaClipRunnable(MediaMetaDataProvider* provider,
                      MediaMetaDataProvider::MetaDataRequest request);

    void run() override;

private:
    MediaMetaDataProvider* m_provider;
    MediaMetaDataProvider::MetaDataRequest m_request;
};
