#include "iomodule_json_fuzz_entries.h"

#include "io_modules/io_m_configuration_parser.h"
#include "io_modules/io_m_package_parser.h"

#include <QByteArray>
#include <QJsonDocument>

int fuzzIoModuleJson(const std::uint8_t* data, std::size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();
    QStringList errors;
    IoMPackage package;
    IoMPackageParser packageParser;
    packageParser.errorPrefix = QStringLiteral("package.json: ");
    packageParser.parse(json, package, errors);
    for (const SoftwareVersion& api : {SoftwareVersion(1, 0, 0), SoftwareVersion(2, 2, 0, 0x41),
                                       SoftwareVersion(2, 7, 0), package.ioModuleApiVersion}) {
        IoMConfiguration configuration;
        IoMConfigurationParser parser(api);
        parser.errorPrefix = QStringLiteral("config.json: ");
        parser.parse(json, configuration, errors);
    }
    return 0;
}
