// A project database with IO modules whose packages sit in a temporary modules folder, and the
// lines the runtime logs (category "Trigger") and scripts print, as "<level> <text>".
#pragma once

#include "io_m_script_files.h"

#include "model/io_m_meta_types.h"
#include "model/io_module.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/logging.h"

#include <QTemporaryDir>
#include <QUuid>

#include <climits>
#include <mutex>
#include <string>
#include <vector>

class IoMRuntimeFixture : public ::testing::Test
{
protected:
    IoMRuntimeFixture()
    {
        registerIoMMetaTypes();
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        modulesFolder = root.filePath(QStringLiteral("io_modules"));
        clearLines();
        addLogSink(&record, nullptr);
    }
    ~IoMRuntimeFixture() override
    {
        removeLogSink(&record, nullptr);
        Archive::Database::destroy(dbId);
    }

    // A module whose package folder holds `script` as its module main script "main.lua" (none
    // when null).
    Archive::ObjectId addModule(const char* script, const SoftwareVersion& api = {2, 7, 0},
                                const IoModule::Properties& properties = {},
                                const char* name = "Test module")
    {
        auto module = Archive::ObjectPtr<IoModule>::create();
        IoMPackage package;
        package.uuid = QUuid::createUuid();
        package.name = QString::fromUtf8(name);
        package.ioModuleApiVersion = api;
        package.controllerApiVersion = 12;
        package.version = SoftwareVersion(1, 2, 3);
        if (script) {
            package.moduleMain = QStringLiteral("main.lua");
            writeScriptFile(packageFolder(package.uuid) + "/main.lua", script);
        }
        module->setPackage(package);
        module->setPropertyValues(properties);
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<IoModule>(), id, module, dbId);
        transaction.commit();
        return id;
    }

    QString packageFolder(const QUuid& uuid) const
    {
        return modulesFolder + QLatin1Char('/') + uuid.toString();
    }

    static std::vector<std::string> lines()
    {
        std::lock_guard<std::mutex> lock(mutex());
        return logged();
    }
    static void clearLines()
    {
        std::lock_guard<std::mutex> lock(mutex());
        logged().clear();
    }

    QTemporaryDir root;
    QString modulesFolder;
    int dbId = -1;

private:
    static std::mutex& mutex()
    {
        static std::mutex m;
        return m;
    }
    static std::vector<std::string>& logged()
    {
        static std::vector<std::string> all;
        return all;
    }
    // Category 5 ("Trigger") and 6 (script print), any level.
    static void record(unsigned int category, long, const char* text, void*)
    {
        const unsigned int facility = (category - 130) / 8;
        if (category < 130 || (facility != 5 && facility != 6))
            return;
        std::string line = std::to_string((category - 130) % 8) + " " + text;
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        std::lock_guard<std::mutex> lock(mutex());
        logged().push_back(line);
    }
};
