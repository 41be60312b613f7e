// The project document of this application, one per open project: PendaxEditorProject made
// for product kind 2 and the running edition's flavour code, which clears the cached database
// and certificate of a working folder before a project file is expanded into it again.
#pragma once

#include "project/pendax_editor_project.h"
#include "project/project_save_options.h"

#include <QtGlobal>

#include <functional>

class AppUserInterface;
class FlavourDefinition;
class FileArchive;
class SaveColourSource;

namespace Archive {
class archive_exception;
}

class PendaxTessaroProject : public PendaxEditorProject
{
public:
    // The product kind of this application's projects.
    static constexpr std::uint8_t productKind = 2;

    // The flavour is not owned; it outlives every project.
    PendaxTessaroProject(const FlavourDefinition& flavour, bool keepFolder);
    ~PendaxTessaroProject() override;

    // Removes "archive.quib", then "custom_certificate"; 1 with the error when that fails.
    int prepareExistingFolder(const QString& folderPath, QString& errorText) override;

    // Answers whether the save goes on after a database error.
    using ErrorReporter = std::function<bool(const Archive::archive_exception& error)>;

    // The box that asks to break another instance's lock; true only for "Break Lock". Without a
    // user interface the lock is kept.
    bool shouldBreakLock() override;
    // The header read, then the product check and (unless developer mode runs the edition of
    // code 1) the edition check: -1 with "%1 cannot open %2 projects" when either fails.
    int readHeader(QIODevice& device, QString& errorText) override;
    // The whole project's body; argument, when not null, is a qint64 that receives the bytes
    // written.
    bool writeContents(QIODevice& device, void* argument, ProgressHandler* progress) override;

    // The options of a whole-project body: no controller, the resources the project's properties
    // name (its media, pictures and recordings).
    ProjectSaveOptions wholeProjectOptions() const;
    // The header (when given) and the body for the options.
    bool exportProject(const ProjectSaveOptions& options, QIODevice& device,
                       const DataFileHeader* header, qint64& bytesWritten,
                       ProgressHandler* progress);
    // Stamps the project before a save (provenance, replication UUID, file name, colours,
    // resources), commits and saves the database. On a database error the edit is rolled back
    // and the reporter's answer returned; the modified flag then stays set.
    bool prepareSave(const QString& targetPath, const SaveColourSource* colours,
                     const ErrorReporter& reportError);
    // Replaces "resources", "framearrays" and "custom_certificate" of this working folder with
    // those of the source folder.
    void copyProjectFolders(const QString& sourceFolder);

    void setUserInterface(AppUserInterface* userInterface) { m_userInterface = userInterface; }
    void setDeveloperMode(bool on) { m_developerMode = on; }
    // Follows the application's modified state; a successful pre-save step clears it.
    void modifiedChanged(bool modified) override { m_modified = modified; }
    bool isModified() const { return m_modified; }

    const FlavourDefinition& flavour() const { return m_flavour; }

private:
    bool writeBody(const ProjectSaveOptions& options, QIODevice& device, qint64& bytesWritten,
                   ProgressHandler* progress);
    bool addControllerDatabase(FileArchive& archive, std::int32_t controllerId,
                               ProgressHandler* progress, bool& failed);

    const FlavourDefinition& m_flavour;
    AppUserInterface* m_userInterface = nullptr;
    bool m_developerMode = false;
    bool m_modified = false;
};
