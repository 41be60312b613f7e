// The Lua class "HJU": a button panel station with eight buttons and LEDs, by its key (104 in
// the low byte, the station number in the high byte). Buttons read released; LED effects are
// checked and have no further effect here.
#pragma once

#include <cstdint>

namespace LuaBind {
class Namespace;
}

namespace ScriptApi {

class HJU
{
public:
    explicit HJU(std::uint16_t deviceKey) : key(deviceKey) {}

    static void registerClass(const LuaBind::Namespace& target, int version);

    std::uint16_t key;
};

} // namespace ScriptApi
