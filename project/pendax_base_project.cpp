#include "project/pendax_base_project.h"

#include "project/project_file_names.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Renames a data file unless the new name is taken; a failure leaves both as they are.
void renameDataFile(const QString& folder, const QString& from, const QString& to)
{
    const QString source = folder + QLatin1Char('/') + from;
    const QString target = folder + QLatin1Char('/') + to;
    const QFileInfo targetInfo(target);
    if (!QFileInfo::exists(source) || targetInfo.exists() || targetInfo.isSymLink())
        return;
    QFile::rename(source, target);
}

} // namespace

PendaxBaseProject::PendaxBaseProject(std::uint8_t productKind, std::uint8_t editionCode,
                                     bool keepFolder)
    : ArchiveProject(keepFolder, keptWorkingFolders)
{
    initDataFileHeader(m_header);
    m_header.productKind = productKind;
    m_header.editionCode = editionCode;
}

PendaxBaseProject::~PendaxBaseProject() = default;

QUuid PendaxBaseProject::uuid() const
{
    return m_header.uuid;
}

QString PendaxBaseProject::workingFoldersRoot() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DataLocation) +
           QStringLiteral("/projects/");
}

bool PendaxBaseProject::writeHeader(QIODevice& device)
{
    return writeDataFileHeader(m_header, device);
}

int PendaxBaseProject::readHeader(QIODevice& device, QString& errorText)
{
    return readDataFileHeader(m_header, device, errorText);
}

bool PendaxBaseProject::checkExpanded(const QString& folderPath)
{
    const QString database = folderPath + QLatin1Char('/') + projectDatabaseFolderName;
    const QString staticScenes = QStringLiteral("static_scene.quib");
    renameDataFile(database, QStringLiteral("palette.quib"), staticScenes);
    if (m_header.version <= 2)
        renameDataFile(database, QStringLiteral("scene.quib"), staticScenes);
    return true;
}

void PendaxBaseProject::prepareDatabaseSpec(Archive::DatabaseOpenOptions&, bool) {}

void PendaxBaseProject::modifiedChanged(bool) {}

void PendaxBaseProject::uuidChanged(const QUuid& uuid)
{
    m_header.uuid = uuid;
}
