#include "zelkor_core/unicast_send_gate.h"

#include "zelkor_core/clocks.h"
#include "zelkor_core/network_interface_lookup.h"

#include <map>

namespace {

constexpr int32_t kReleased = -1;
constexpr int32_t kPassOnce = 0;
constexpr int32_t kHeldAfterPass = 240;
constexpr int64_t kResetIntervalMs = 250;

struct GateState
{
    uint32_t network = 0;
    uint32_t netmask = 0;
    bool offSubnetAllowed = false;
    int64_t lastReset = 0;
    std::map<uint32_t, int32_t> destinations;
};

std::unique_ptr<GateState> g_state;
std::shared_ptr<NetworkInterfaceLookup> g_lookup;
std::function<int64_t()> g_clock;

int64_t now()
{
    return g_clock ? g_clock() : millisecondsSinceStart();
}

} // namespace

void UnicastSendGate::setInterfaceLookup(std::shared_ptr<NetworkInterfaceLookup> lookup)
{
    g_lookup = std::move(lookup);
}

void UnicastSendGate::setClock(std::function<int64_t()> clock)
{
    g_clock = std::move(clock);
}

void UnicastSendGate::create(unsigned interfaceIndex)
{
    if (g_state)
        return;
    auto state = std::make_unique<GateState>();
    if (g_lookup) {
        const uint32_t address = g_lookup->interfaceIpAddress(interfaceIndex);
        state->netmask = g_lookup->interfaceNetmask(interfaceIndex);
        state->network = address & state->netmask;
        state->offSubnetAllowed = g_lookup->interfaceGateway(interfaceIndex) != 0;
    }
    g_state = std::move(state);
}

void UnicastSendGate::destroy()
{
    g_state.reset();
}

bool UnicastSendGate::exists()
{
    return g_state != nullptr;
}

void UnicastSendGate::tick()
{
    if (!g_state)
        return;
    const int64_t time = now();
    if (time - g_state->lastReset <= kResetIntervalMs)
        return;
    g_state->lastReset = time;
    for (auto& destination : g_state->destinations)
        destination.second = kReleased;
}

bool UnicastSendGate::allows(uint32_t address)
{
    if (!g_state)
        return false;
    if ((address & g_state->netmask) != g_state->network)
        return g_state->offSubnetAllowed;
    auto it = g_state->destinations.find(address);
    if (it == g_state->destinations.end()) {
        g_state->destinations.emplace(address, int32_t(address & 0xFF));
        return false;
    }
    if (it->second == kReleased)
        return true;
    if (it->second == kPassOnce) {
        it->second = kHeldAfterPass;
        return true;
    }
    return false;
}
