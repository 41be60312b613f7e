#include "project/project_file_names.h"

#include <QString>
#include <gtest/gtest.h>

TEST(ProjectFileNames, NamesOfTheWorkingFolder)
{
    EXPECT_EQ(QString(projectDatabaseFolderName), QStringLiteral("archive.quib"));
    EXPECT_EQ(QString(pendaxProjectMarkerName), QStringLiteral(".pendax_project"));
}
