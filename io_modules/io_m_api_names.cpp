#include "io_modules/io_m_api_names.h"

#include <QCoreApplication>

#include <tuple>

QString ioModuleApiNamespaceName(const SoftwareVersion& version)
{
    return QStringLiteral("iomodulesV%1%2%3")
        .arg(QString::number(version.major), QString::number(version.minor),
             QString::number(version.patch));
}

QString controllerApiNamespaceName(std::uint16_t version)
{
    return QStringLiteral("controllerV") + QString::number(version);
}

bool ioModuleApiAtLeast(const SoftwareVersion& version, int major, int minor, int patch)
{
    const auto have = std::make_tuple(int(version.major), int(version.minor), int(version.patch));
    const auto need = std::make_tuple(major, minor, patch);
    if (have != need)
        return have > need;
    return version.release <= SoftwareVersion::NumberMask;
}

QString ioModuleApiGateText(const QString& member, int major, int minor)
{
    return QCoreApplication::translate("QObject", "%1 requires API version %2.%3 or newer")
        .arg(member)
        .arg(major)
        .arg(minor);
}

void requireIoModuleApi(lua_State* L, const SoftwareVersion& version, const char* member, int major,
                        int minor)
{
    if (ioModuleApiAtLeast(version, major, minor, 0))
        return;
    const QByteArray text = ioModuleApiGateText(QString::fromUtf8(member), major, minor).toUtf8();
    luaL_error(L, "%s", text.constData());
}
