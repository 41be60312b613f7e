#include "project/pendax_editor_project.h"

#include "project/project_file_names.h"

#include "model/legacy_streamed_data.h"

#include "archive/database_open_options.h"

#include <QFileInfo>

PendaxEditorProject::PendaxEditorProject(std::uint8_t productKind, std::uint8_t editionCode,
                                         bool keepFolder)
    : PendaxBaseProject(productKind, editionCode, keepFolder)
{
}

PendaxEditorProject::~PendaxEditorProject()
{
    m_legacyData.reset();
    m_initialisationData.reset();
}

QDateTime PendaxEditorProject::folderTime(const QString& folderPath) const
{
    const QFileInfo marker(folderPath + QLatin1Char('/') + projectDatabaseFolderName +
                           QLatin1Char('/') + pendaxProjectMarkerName);
    return marker.exists() ? marker.lastModified() : QDateTime();
}

void PendaxEditorProject::prepareDatabaseSpec(Archive::DatabaseOpenOptions& options,
                                              bool newProject)
{
    if (newProject)
        return;
    m_legacyData = std::make_shared<LegacyStreamedData>();
    options.context = LegacyStreamedData::toVariant(m_legacyData);
}

void PendaxEditorProject::setInitialisationData(std::unique_ptr<InitialisationData> data)
{
    m_initialisationData = std::move(data);
}

std::unique_ptr<PendaxEditorProject::InitialisationData>
PendaxEditorProject::takeInitialisationData()
{
    return std::move(m_initialisationData);
}
