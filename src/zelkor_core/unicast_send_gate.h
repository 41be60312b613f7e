// UnicastSendGate: the process-wide gate that the KiNET output asks before it sends a datagram to
// one IPv4 address instead of the interface's broadcast address. Off-subnet destinations pass
// when the interface has a gateway; on-subnet destinations are held per address until a periodic
// reset (tick) releases them. Without a gate state every destination is refused.
// Addresses are in the host order of the interface lookup. No lock is taken.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class NetworkInterfaceLookup;

class UnicastSendGate
{
public:
    // The interface table the gate reads at create(); set once at start-up.
    static void setInterfaceLookup(std::shared_ptr<NetworkInterfaceLookup> lookup);
    // The millisecond clock of tick(); an empty function restores the since-start clock.
    static void setClock(std::function<int64_t()> clock);

    // Creates the gate state from the interface's address, netmask and gateway, unless one
    // exists already.
    static void create(unsigned interfaceIndex);
    static void destroy();
    // Releases every known destination when more than 250 ms have passed since the last reset.
    static void tick();
    static bool allows(uint32_t address);

    static bool exists();
};
