// Shared by the IO-module benchmarks: a project of IO modules whose module main scripts the
// benchmark writes.
#pragma once

#include "model/io_m_meta_types.h"
#include "model/io_module.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <climits>

// `count` modules of API 2.7.0, each running `script` as its module main script.
struct IoMBenchProject
{
    IoMBenchProject(int count, const QByteArray& script)
    {
        registerIoMMetaTypes();
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < count; ++i) {
            auto module = Archive::ObjectPtr<IoModule>::create();
            IoMPackage package;
            package.uuid = QUuid::createUuid();
            package.name = QStringLiteral("Bench %1").arg(i);
            package.ioModuleApiVersion = SoftwareVersion(2, 7, 0);
            package.moduleMain = QStringLiteral("main.lua");
            const QString folder = modules() + QLatin1Char('/') + package.uuid.toString();
            QDir().mkpath(folder);
            QFile file(folder + QStringLiteral("/main.lua"));
            file.open(QIODevice::WriteOnly);
            file.write(script);
            module->setPackage(package);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<IoModule>(), id, module, dbId);
        }
        transaction.commit();
    }
    ~IoMBenchProject() { Archive::Database::destroy(dbId); }

    QString modules() const { return root.filePath(QStringLiteral("io_modules")); }

    QTemporaryDir root;
    int dbId = -1;
};
