// The Lua class "TouchDevice": a touch station by its key (device type in the low byte, number
// in the high byte), with no members; scripts pass it on.
#pragma once

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class TouchDevice
{
public:
    explicit TouchDevice(std::uint16_t deviceKey) : key(deviceKey) {}

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::uint16_t key;
};

} // namespace ScriptApi
