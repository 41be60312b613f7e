// The progress of an RDM discovery on one universe as module scripts would see it: started,
// device-found, finished and error handlers (`rdm.DiscoveryResponse`). Nothing creates one in
// this system.
#pragma once

#include "protocols/rdm_fixture_device_info.h"
#include "script/lua/lua_bind_ref.h"

#include <QObject>

#include <memory>

class IoMRdmDiscoveryResponse : public QObject
{
    Q_OBJECT

public:
    enum Handler { Started = 0, DeviceFound = 1, Finished = 2, Error = 3 };

    IoMRdmDiscoveryResponse(const Rdm::UniverseKey& universe, lua_State* L);
    ~IoMRdmDiscoveryResponse() override;

    const Rdm::UniverseKey& universe() const;
    LuaBind::LuaRef handler(Handler which) const;
    void setHandler(Handler which, LuaBind::LuaRef handler);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
