// Puts a network scope in force for one test and restores the previous one.
#pragma once

#include "protocols/network_scope.h"

#include <QByteArray>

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

// Sets the environment variables CI and TESSARO_NETWORK_SCOPE (null: unset) for one test and
// has the scope read from the configuration again, as a program starting with them does;
// restores both variables and the scope that was in force.
class NetworkScopeEnvironment
{
public:
    NetworkScopeEnvironment(const char* ci, const char* scope)
        : m_previous(NetworkScope::current()), m_ci("CI"), m_scope("TESSARO_NETWORK_SCOPE")
    {
        m_ci.set(ci);
        m_scope.set(scope);
        NetworkScope::reload();
    }
    ~NetworkScopeEnvironment()
    {
        m_ci.restore();
        m_scope.restore();
        NetworkScope::set(m_previous);
    }
    NetworkScopeEnvironment(const NetworkScopeEnvironment&) = delete;
    NetworkScopeEnvironment& operator=(const NetworkScopeEnvironment&) = delete;

private:
    struct Variable
    {
        explicit Variable(const char* variableName)
            : name(variableName), wasSet(qEnvironmentVariableIsSet(variableName)),
              value(qgetenv(variableName))
        {
        }
        void set(const char* text) const
        {
            if (text)
                qputenv(name, text);
            else
                qunsetenv(name);
        }
        void restore() const { set(wasSet ? value.constData() : nullptr); }

        const char* name;
        bool wasSet;
        QByteArray value;
    };

    NetworkScope::Scope m_previous;
    Variable m_ci;
    Variable m_scope;
};

// The whole network for a test that runs inside network namespaces of its own: the variable
// TESSARO_NETWORK_SCOPE "all" for the programs it starts, and the scope in force in this process,
// which is read once and would otherwise stay as an earlier test of the program read it; both
// put back after.
class WholeNetworkScope
{
public:
    WholeNetworkScope()
        : m_previous(NetworkScope::current()),
          m_wasSet(qEnvironmentVariableIsSet("TESSARO_NETWORK_SCOPE")),
          m_before(qgetenv("TESSARO_NETWORK_SCOPE"))
    {
        qputenv("TESSARO_NETWORK_SCOPE", "all");
        NetworkScope::set(NetworkScope::All);
    }
    ~WholeNetworkScope()
    {
        if (m_wasSet)
            qputenv("TESSARO_NETWORK_SCOPE", m_before);
        else
            qunsetenv("TESSARO_NETWORK_SCOPE");
        NetworkScope::set(m_previous);
    }
    WholeNetworkScope(const WholeNetworkScope&) = delete;
    WholeNetworkScope& operator=(const WholeNetworkScope&) = delete;

private:
    NetworkScope::Scope m_previous;
    bool m_wasSet;
    QByteArray m_before;
};
