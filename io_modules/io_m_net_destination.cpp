#include "io_modules/io_m_net_destination.h"

#include "io_modules/io_m_network_policy.h"
#include "io_modules/io_m_state_record.h"
#include "io_modules/io_modules_api.h"
#include "protocols/network_scope.h"
#include "zelkor_core/logging.h"

namespace IoMNetDestination {

namespace {

bool refused(const char* className, const QString& host)
{
    const QString line =
        QString::fromLatin1(className) + QLatin1String(": ") + IoMNetworkPolicy::refusalText(host);
    gDebugLog(5, 2, "%s", line.toLocal8Bit().constData());
    return false;
}

// A state that belongs to no module reaches nothing.
template <bool (IoMNetworkPolicy::*check)(std::uint32_t, const QString&)>
bool permitted(lua_State* L, const char* className, const QString& host)
{
    const IoMStateRecord* record = IoMStateRecord::of(L);
    IoMNetworkPolicy* policy = IoM::networkPolicy();
    return (record && policy && (policy->*check)(record->moduleId, host)) ||
           refused(className, host);
}

} // namespace

bool allowed(lua_State* L, const char* className, const QString& host)
{
    return permitted<&IoMNetworkPolicy::allows>(L, className, host);
}

bool allowedGroup(lua_State* L, const char* className, const QString& group)
{
    return permitted<&IoMNetworkPolicy::allowsGroup>(L, className, group);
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
