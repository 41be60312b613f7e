// A project over an object database: the working folder plus what the application base needs
// to know about the project (its UUID, the id of its database, the software version that wrote
// it and whether it has unsaved changes). The project layer derives its document classes from
// it; ZelkorApp owns the current one.
#pragma once

#include "zelkor_core/software_version.h"
#include "zelkor_core/working_folder.h"

#include <QUuid>

namespace Archive {
struct DatabaseOpenOptions;
}

class ArchiveProject : public WorkingFolder
{
public:
    ArchiveProject(bool keepFolder, int leftoverLimit) : WorkingFolder(keepFolder, leftoverLimit) {}

    QUuid uuid() const override { return m_uuid; }

    // Completes the database open options that the application obtained for this project.
    virtual void prepareDatabaseSpec(Archive::DatabaseOpenOptions& options, bool newProject) = 0;
    // Told after the modified flag changed.
    virtual void modifiedChanged(bool modified) = 0;
    // Told after the UUID changed.
    virtual void uuidChanged(const QUuid& uuid) = 0;

    // Stores the flag and tells modifiedChanged when it changes.
    void setModified(bool modified);
    bool isModified() const { return m_modified; }
    // Stores the UUID and tells uuidChanged when it changes.
    void setUuid(const QUuid& uuid);

    int databaseId() const { return m_databaseId; }
    void setDatabaseId(int id) { m_databaseId = id; }
    const SoftwareVersion& softwareVersion() const { return m_softwareVersion; }
    void setSoftwareVersion(const SoftwareVersion& version) { m_softwareVersion = version; }

private:
    QUuid m_uuid;
    int m_databaseId = -1;
    SoftwareVersion m_softwareVersion;
    bool m_modified = false;
};
