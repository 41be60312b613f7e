// The progress of one RDM get or set request as module scripts would see it: started, rx,
// finished and error handlers (`rdm.Response`). Nothing creates one in this system.
#pragma once

#include "script/lua/lua_bind_ref.h"

#include <QObject>

#include <memory>

class IoMRdmResponse : public QObject
{
    Q_OBJECT

public:
    enum Handler { Started = 0, Rx = 1, Finished = 2, Error = 3 };

    explicit IoMRdmResponse(lua_State* L);
    ~IoMRdmResponse() override;

    LuaBind::LuaRef handler(Handler which) const;
    void setHandler(Handler which, LuaBind::LuaRef handler);
    // Delivers a received reply: rx_handler(response, data).
    void callRxHandler(const LuaBind::LuaRef& data);

private:
    struct Record;
    std::unique_ptr<Record> m_record;
};
