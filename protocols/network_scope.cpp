#include "protocols/network_scope.h"

#include "zelkor_core/debug_print.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QSettings>

#include <atomic>

namespace {

constexpr int scopeUnread = -1;
std::atomic<int> scopeInForce{scopeUnread};

NetworkScope::Scope configuredScope()
{
    const QByteArray fromEnvironment = qgetenv("TESSARO_NETWORK_SCOPE");
    if (!fromEnvironment.isEmpty()) {
        if (const auto scope = NetworkScope::parse(QString::fromLatin1(fromEnvironment)))
            return *scope;
        _gDebugPrint("Unknown network scope %s, confined to loopback\n",
                     fromEnvironment.constData());
        return NetworkScope::Loopback;
    }
    // Settings are read only once the application has named its store.
    if (QCoreApplication::instance() && !QCoreApplication::organizationName().isEmpty()) {
        const QString fromSettings = QSettings().value(QStringLiteral("Network/Scope")).toString();
        if (!fromSettings.isEmpty())
            return NetworkScope::parse(fromSettings).value_or(NetworkScope::Loopback);
    }
    return qgetenv("CI") == "true" ? NetworkScope::Loopback : NetworkScope::All;
}

} // namespace

NetworkScope::Scope NetworkScope::current()
{
    int scope = scopeInForce.load(std::memory_order_acquire);
    if (scope == scopeUnread) {
        int expected = scopeUnread;
        scopeInForce.compare_exchange_strong(expected, configuredScope(),
                                             std::memory_order_acq_rel);
        scope = scopeInForce.load(std::memory_order_acquire);
    }
    return Scope(scope);
}

bool NetworkScope::allows(uint32_t address)
{
    return (address >> 24) == 127 || current() == All;
}

bool NetworkScope::allowsHost(const QString& host)
{
    return isLoopbackHost(host) || current() == All;
}

bool NetworkScope::isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

void NetworkScope::reload()
{
    scopeInForce.store(scopeUnread, std::memory_order_release);
}

void NetworkScope::set(Scope scope)
{
    scopeInForce.store(scope, std::memory_order_release);
}

std::optional<NetworkScope::Scope> NetworkScope::parse(const QString& text)
{
    if (text == QLatin1String("loopback"))
        return Loopback;
    if (text == QLatin1String("all"))
        return All;
    return std::nullopt;
}
