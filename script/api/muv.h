// The Lua class "MUV": a remote I/O device by its key (device type in the low byte, number in
// the high byte). Counts come from the device-type table, input settings from the project's
// remote device; outputs and input states have no live source here and answer false.
#pragma once

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class MUV
{
public:
    explicit MUV(std::uint16_t deviceKey) : key(deviceKey) {}

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::uint8_t deviceType() const { return static_cast<std::uint8_t>(key & 0xFF); }
    std::uint8_t deviceNumber() const { return static_cast<std::uint8_t>(key >> 8); }

    std::uint16_t key;
};

} // namespace ScriptApi
