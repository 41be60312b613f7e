#include "project/pendax_tessaro_project.h"

#include "project/cached_data_removal.h"
#include "project/flavour_definition.h"
#include "project/project_file_names.h"

PendaxTessaroProject::PendaxTessaroProject(const FlavourDefinition& flavour, bool keepFolder)
    : PendaxEditorProject(productKind, std::uint8_t(flavour.flavourCode()), keepFolder),
      m_flavour(flavour)
{
}

PendaxTessaroProject::~PendaxTessaroProject() = default;

int PendaxTessaroProject::prepareExistingFolder(const QString& folderPath, QString& errorText)
{
    const QStringList cached = {QString(projectDatabaseFolderName),
                                QStringLiteral("custom_certificate")};
    return removeCachedData(folderPath, cached, errorText) ? 1 : 0;
}
