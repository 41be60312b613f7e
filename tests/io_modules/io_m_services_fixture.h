// A module-like Lua state with the whole IO-module API beside a running runtime (an empty
// project), so that the objects scripts create reach the services of the runtime context. The
// runtime thread stays idle: tests drive the services' passes from their own thread.
#pragma once

#include "io_m_lua_fixture.h"

#include "io_modules/io_m_lua_api.h"
#include "io_modules/io_modules_api.h"
#include "model/io_m_meta_types.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"

#include <climits>

class IoMServicesFixture : public IoMLuaFixture
{
protected:
    IoMServicesFixture()
    {
        registerIoMMetaTypes();
        dbId = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                         projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        IoM::initialise(QString(), QString(), QString());
        IoM::heartbeat();
        IoMLuaApi::registerAll(L);
        run("api = iomodulesV270");
    }
    ~IoMServicesFixture() override
    {
        // The script objects go before the services they are registered with, as a module's
        // state goes before the context's services.
        lua_close(L);
        L = nullptr;
        IoM::shutdown();
        Archive::Database::destroy(dbId);
    }

    int dbId = -1;
};
