// A module-like Lua state for the network tests: the whole IO-module API beside a running
// runtime, a network scope confined to loopback, and the state recorded as belonging to a
// module whose properties name 127.0.0.1 and the multicast group 239.1.2.3, the destinations
// its sockets may reach.
#pragma once

#include "io_m_net_peers.h"
#include "io_m_services_fixture.h"

#include "io_modules/io_m_state_record.h"
#include "model/io_module.h"
#include "protocols/network_scope.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

// Outlives the Lua state that names it.
struct IoMNetStateRecordHolder
{
    IoMStateRecord stateRecord;
};

class IoMNetFixture : private IoMNetStateRecordHolder, public IoMServicesFixture
{
protected:
    IoMNetFixture()
    {
        NetworkScope::set(NetworkScope::Loopback);
        auto module = Archive::ObjectPtr<IoModule>::create();
        module->setPropertyValues({{QStringLiteral("Server"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("Group"), QStringLiteral("239.1.2.3")}});
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(getArrayIdForType<IoModule>(), id, module, dbId);
        transaction.commit();
        stateRecord.moduleId = id;
        stateRecord.apiVersion = SoftwareVersion(2, 7, 0);
        IoMStateRecord::attach(L, &stateRecord);
    }
    ~IoMNetFixture() override { NetworkScope::reload(); }

    bool waitForLua(const std::string& condition, int milliseconds = 5000)
    {
        return ioMWaitUntil([&] { return eval(condition) == "true"; }, milliseconds);
    }
};
