#include "io_modules/io_m_api_names.h"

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
