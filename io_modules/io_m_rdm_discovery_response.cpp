#include "io_modules/io_m_rdm_discovery_response.h"

#include <array>
#include <utility>

struct IoMRdmDiscoveryResponse::Record
{
    Rdm::UniverseKey universe;
    std::array<LuaBind::LuaRef, 4> handlers;
};

IoMRdmDiscoveryResponse::IoMRdmDiscoveryResponse(const Rdm::UniverseKey& universe, lua_State* L)
    : m_record(std::make_unique<Record>())
{
    m_record->universe = universe;
    m_record->handlers.fill(LuaBind::LuaRef(L));
}

IoMRdmDiscoveryResponse::~IoMRdmDiscoveryResponse() = default;

const Rdm::UniverseKey& IoMRdmDiscoveryResponse::universe() const
{
    return m_record->universe;
}

LuaBind::LuaRef IoMRdmDiscoveryResponse::handler(Handler which) const
{
    return m_record->handlers[which];
}

void IoMRdmDiscoveryResponse::setHandler(Handler which, LuaBind::LuaRef handler)
{
    m_record->handlers[which] = std::move(handler);
}
