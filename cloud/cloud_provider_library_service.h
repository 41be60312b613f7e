// The provider list's member of the application engine (member 30): it owns the one
// `OnlineCloudProviderLibrary`, over the folder "downloads" of the application's local data
// location and without a proxy, for the engine's lifetime.
#pragma once

#include "appengine/engine_service.h"
#include "cloud/online_cloud_provider_library.h"

class CloudProviderLibraryService : public EngineService
{
public:
    static constexpr int member = 30;

    explicit CloudProviderLibraryService(const QString& downloadFolder);

    OnlineCloudProviderLibrary& library() { return m_library; }
    QObject* object() override { return &m_library; }

private:
    OnlineCloudProviderLibrary m_library;
};
