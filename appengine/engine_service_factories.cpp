#include "appengine/engine_service_factories.h"

#include "appengine/engine_service.h"

#include <array>
#include <stdexcept>
#include <string>

namespace {

constexpr int slotCount = EngineServiceFactories::IoModuleRuntime + 1;

// The member numbers whose classes later parts of the application provide.
constexpr std::array<bool, slotCount> serviceMembers()
{
    std::array<bool, slotCount> members{};
    constexpr int single[] = {2, 3, 4, 6, 7, 8, 10, 16, 17, 19, 20, 94, 95, 97, 98};
    for (int member : single)
        members[member] = true;
    constexpr int ranges[][2] = {{22, 25}, {28, 32}, {34, 49}, {51, 57}, {59, 66},
                                 {68, 70}, {73, 75}, {77, 80}, {83, 92}};
    for (const auto& range : ranges)
        for (int member = range[0]; member <= range[1]; ++member)
            members[member] = true;
    members[EngineServiceFactories::TriggerRuntime] = true;
    members[EngineServiceFactories::ScriptRuntime] = true;
    members[EngineServiceFactories::IoModuleRuntime] = true;
    return members;
}

constexpr std::array<bool, slotCount> serviceMemberTable = serviceMembers();

std::array<EngineServiceFactories::Factory, slotCount>& factories()
{
    static std::array<EngineServiceFactories::Factory, slotCount> table;
    return table;
}

} // namespace

namespace EngineServiceFactories {

bool isServiceMember(int member)
{
    return member >= 0 && member < slotCount && serviceMemberTable[std::size_t(member)];
}

void set(int member, Factory factory)
{
    if (!isServiceMember(member))
        throw std::invalid_argument("no engine service member " + std::to_string(member));
    factories()[std::size_t(member)] = std::move(factory);
}

Factory get(int member)
{
    if (!isServiceMember(member))
        return {};
    return factories()[std::size_t(member)];
}

void clearAll()
{
    for (Factory& factory : factories())
        factory = nullptr;
}

} // namespace EngineServiceFactories
