#include "io_modules/io_m_rdm_response.h"

#include "io_modules/call_lua_handler.h"
#include "io_modules/io_m_shared_hold.h"

#include <array>
#include <utility>

struct IoMRdmResponse::Record
{
    std::array<LuaBind::LuaRef, 4> handlers;
};

IoMRdmResponse::IoMRdmResponse(lua_State* L) : m_record(std::make_unique<Record>())
{
    m_record->handlers.fill(LuaBind::LuaRef(L));
}

IoMRdmResponse::~IoMRdmResponse() = default;

LuaBind::LuaRef IoMRdmResponse::handler(Handler which) const
{
    return m_record->handlers[which];
}

void IoMRdmResponse::setHandler(Handler which, LuaBind::LuaRef handler)
{
    m_record->handlers[which] = std::move(handler);
}

void IoMRdmResponse::callRxHandler(const LuaBind::LuaRef& data)
{
    const LuaBind::LuaRef handler = m_record->handlers[Rx];
    const LuaBind::RefCountedPtr<IoMRdmResponse> self = holdShared(this);
    const QString description = QStringLiteral("RDM rx handler");
    if (self)
        callLuaHandler(handler, description, self, data);
    else
        callLuaHandler(handler, description, LuaBind::LuaRef(handler.state()), data);
}
