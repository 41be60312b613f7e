// NetworkScope: how far the program may reach on the network. Runs of the whole application in
// tests and CI are confined to loopback: then the interface table lists nothing, the KiNET client
// does not open, sockets send and connect only to 127.0.0.0/8 and multicast groups are joined only
// on loopback interfaces. Anything that sends on its own (controller discovery, the node beacon,
// the release feed, the online fixture library) asks here first.
//
// The scope is read once: the environment variable TESSARO_NETWORK_SCOPE ("loopback" or "all";
// any other value confines), else the settings key "Network/Scope", else loopback when CI=true
// and all otherwise.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

class NetworkScope
{
public:
    enum Scope { Loopback, All };

    static Scope current();
    static bool isConfined() { return current() == Loopback; }
    // Whether traffic to the IPv4 address (host order) may leave now.
    static bool allows(uint32_t address);
    // Whether requests to the host of an address may leave now: a loopback host always, any
    // other only when the scope is all. Names other than "localhost" are not looked up, so a
    // confined program sends no name query either.
    static bool allowsHost(const QString& host);
    // "localhost" (any letter case) or an address in 127.0.0.0/8 or ::1.
    static bool isLoopbackHost(const QString& host);
    // Replaces the scope in force, for tests that run inside a network namespace of their own.
    static void set(Scope scope);
    // Forgets the scope in force, so that the next question reads the environment and the
    // settings again; for tests that change them.
    static void reload();
    // "loopback" or "all".
    static std::optional<Scope> parse(const QString& text);
};
