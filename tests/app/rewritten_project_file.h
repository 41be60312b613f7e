// Project files whose database a test writes itself: a new project of the program is saved at
// the path and opened again, the test rewrites the database folder of its working folder, and
// the project file is exported from the working folder with the header it had.
#pragma once

#include "app_run.h"

#include "appengine/tovik_app_engine.h"

#include "project/data_file_header.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_file_names.h"
#include "project/project_save_options.h"

#include <QFile>
#include <QSaveFile>
#include <QString>

#include <gtest/gtest.h>

#include <functional>

// `rewrite` gets the open project's database id and the path of its database folder.
inline void
rewriteProjectDatabase(const QString& path,
                       const std::function<void(int dbId, const QString& database)>& rewrite)
{
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    DataFileHeader header;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_GT(readDataFileHeader(header, file, error), 0) << error.toStdString();
    }
    AppRun writer({path});
    ASSERT_TRUE(AppRun::waitUntil([&] {
        return writer.app->engine() && writer.app->engine()->hasActiveProject() &&
               writer.app->project();
    }));
    auto* document = dynamic_cast<PendaxTessaroProject*>(writer.app->project());
    ASSERT_NE(document, nullptr);
    rewrite(document->databaseId(),
            writer.app->currentProjectPath() + QLatin1Char('/') + projectDatabaseFolderName);
    if (::testing::Test::HasFatalFailure())
        return;
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    qint64 bytes = 0;
    ASSERT_TRUE(document->exportProject(ProjectSaveOptions(), file, &header, bytes, nullptr));
    ASSERT_TRUE(file.commit());
}
