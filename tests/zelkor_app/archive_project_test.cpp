#include "zelkor_core/app/archive_project.h"

#include "archive/database_open_options.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class RecordingProject : public ArchiveProject
{
public:
    RecordingProject() : ArchiveProject(false, 6) {}
    QString workingFoldersRoot() const override { return QString(); }
    void prepareDatabaseSpec(Archive::DatabaseOpenOptions&, bool) override {}
    void modifiedChanged(bool modified) override
    {
        calls << QStringLiteral("modified %1").arg(modified);
    }
    void uuidChanged(const QUuid&) override { calls << QStringLiteral("uuid"); }
    QStringList calls;
};

TEST(ArchiveProject, StartsEmptyAndTellsOnlyRealChanges)
{
    RecordingProject project;
    EXPECT_TRUE(project.uuid().isNull());
    EXPECT_EQ(project.databaseId(), -1);
    EXPECT_FALSE(project.isModified());
    EXPECT_EQ(project.softwareVersion(), SoftwareVersion());
    project.setModified(false);
    project.setModified(true);
    project.setModified(true);
    project.setModified(false);
    const QUuid id = QUuid::createUuid();
    project.setUuid(id);
    project.setUuid(id);
    EXPECT_EQ(project.uuid(), id);
    EXPECT_EQ(project.calls, (QStringList{"modified 1", "modified 0", "uuid"}));
}

} // namespace
