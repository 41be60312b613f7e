#include "cloud/cloud_provider_library_service.h"

CloudProviderLibraryService::CloudProviderLibraryService(const QString& downloadFolder)
    : m_library(downloadFolder, nullptr)
{
}
