// Puts a network scope in force for one test and restores the previous one.
#pragma once

#include "protocols/network_scope.h"

class NetworkScopeGuard
{
public:
    explicit NetworkScopeGuard(NetworkScope::Scope scope) : m_previous(NetworkScope::current())
    {
        NetworkScope::set(scope);
    }
    ~NetworkScopeGuard() { NetworkScope::set(m_previous); }
    NetworkScopeGuard(const NetworkScopeGuard&) = delete;
    NetworkScopeGuard& operator=(const NetworkScopeGuard&) = delete;

private:
    NetworkScope::Scope m_previous;
};
