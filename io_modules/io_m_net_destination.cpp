#include "io_modules/io_m_net_destination.h"

#include "protocols/network_scope.h"
#include "zelkor_core/logging.h"

#include <QCoreApplication>

namespace IoMNetDestination {

namespace {

bool refused(const char* className, const QString& host)
{
    const QString line =
        QCoreApplication::translate("QObject", "%1: Host %2 is not set in the module's properties")
            .arg(QString::fromLatin1(className), host);
    gDebugLog(5, 2, "%s", line.toLocal8Bit().constData());
    return false;
}

} // namespace

bool allowed(lua_State*, const char* className, const QString& host)
{
    return NetworkScope::allowsHost(host) || refused(className, host);
}

bool allowedGroup(lua_State*, const char*, const QString&)
{
    return true;
}

QHostAddress localAddress()
{
    return NetworkScope::isConfined() ? QHostAddress(QHostAddress::LocalHost)
                                      : QHostAddress(QHostAddress::AnyIPv4);
}

QNetworkInterface multicastInterface()
{
    if (!NetworkScope::isConfined())
        return QNetworkInterface();
    for (const QNetworkInterface& candidate : QNetworkInterface::allInterfaces())
        if (candidate.flags() & QNetworkInterface::IsLoopBack)
            return candidate;
    return QNetworkInterface();
}

} // namespace IoMNetDestination
