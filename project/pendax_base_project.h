// The first project document class over ArchiveProject: it keeps the project file's header
// record and gives the working folder its project policy where that does not depend on the
// application: working folders live below the data location's "projects" folder (at most 6 are
// kept), the header is written and read in front of the archive, and after expansion the data
// files of older projects get their current names. The folder is named after the header's UUID,
// which follows the UUID of the project's object database once that is open.
#pragma once

#include "project/data_file_header.h"

#include "zelkor_core/app/archive_project.h"

#include <cstdint>

class PendaxBaseProject : public ArchiveProject
{
public:
    // The most working folders left on disk.
    static constexpr int keptWorkingFolders = 6;

    PendaxBaseProject(std::uint8_t productKind, std::uint8_t editionCode, bool keepFolder);
    ~PendaxBaseProject() override;

    QUuid uuid() const override;
    // QStandardPaths' writable DataLocation followed by "/projects/".
    QString workingFoldersRoot() const override;
    bool writeHeader(QIODevice& device) override;
    int readHeader(QIODevice& device, QString& errorText) override;
    // "palette.quib" becomes "static_scene.quib", and for header versions up to 2 so does
    // "scene.quib"; a name that is taken already is left alone. Never fails.
    bool checkExpanded(const QString& folderPath) override;
    void prepareDatabaseSpec(Archive::DatabaseOpenOptions& options, bool newProject) override;
    void modifiedChanged(bool modified) override;
    // Copies the database's UUID into the header.
    void uuidChanged(const QUuid& uuid) override;

    const DataFileHeader& header() const { return m_header; }
    // The pre-save step stamps the save revision here.
    DataFileHeader& header() { return m_header; }

private:
    DataFileHeader m_header;
};
