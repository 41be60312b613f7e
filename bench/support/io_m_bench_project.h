// Shared by the IO-module benchmarks: a project of IO modules whose module main scripts the
// benchmark writes.
#pragma once

#include "model/io_m_instance.h"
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
#include <cstdint>
#include <vector>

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

// One module of API 2.7.0 (controller API 12) with one instance running `script` as its instance
// main script; each template names a trigger (16), condition (17) or action (18) of the given
// type id.
struct IoMBenchInstanceProject
{
    struct Template
    {
        int kind;
        QString name;
        std::uint16_t typeId;
    };

    IoMBenchInstanceProject(const QString& name, const QByteArray& script,
                            const std::vector<Template>& templates)
    {
        registerIoMMetaTypes();
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        auto module = Archive::ObjectPtr<IoModule>::create();
        IoMPackage package;
        package.uuid = QUuid::createUuid();
        package.name = name;
        package.ioModuleApiVersion = SoftwareVersion(2, 7, 0);
        package.controllerApiVersion = 12;
        package.instanceMain = QStringLiteral("instance.lua");
        const QString folder = modules() + QLatin1Char('/') + package.uuid.toString();
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/instance.lua"));
        file.open(QIODevice::WriteOnly);
        file.write(script);
        file.close();
        module->setPackage(package);
        for (const Template& entry : templates) {
            IoMTriggerConditionActionTemplate made;
            made.name = entry.name;
            module->configuration().setTemplates(entry.kind, {made});
            module->assignTemplateId(IoMTypeKey(entry.kind, entry.typeId), 0);
        }
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId moduleId = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<IoModule>(), moduleId, module, dbId);
        auto instance = Archive::ObjectPtr<IoMInstance>::create();
        instance->setModuleId(moduleId);
        Archive::addObject(41, instanceId, instance, dbId);
        transaction.commit();
    }
    ~IoMBenchInstanceProject() { Archive::Database::destroy(dbId); }

    QString modules() const { return root.filePath(QStringLiteral("io_modules")); }

    QTemporaryDir root;
    int dbId = -1;
    Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
};
