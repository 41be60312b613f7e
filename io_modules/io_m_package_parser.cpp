#include "io_modules/io_m_package_parser.h"

#include "io_modules/io_m_contributor_parser.h"

#include "components/lx_engine/playback/api_versions.h"

using IoModules::JsonStreaming::isAtLeast;

void IoMPackageParser::parseObject(const QJsonObject& json, IoMPackage& out, QStringList& errors)
{
    out = IoMPackage();
    QString text;
    if (readText(json, QLatin1String("uuid"), errors, text, false))
        out.uuid = checkUuid(text, QLatin1String("uuid"), errors);
    if (readText(json, QLatin1String("version"), errors, text, false))
        out.version = checkSoftwareVersion(text, QLatin1String("version"), errors);
    if (readText(json, QLatin1String("ioModuleApiVersion"), errors, text, false)) {
        out.ioModuleApiVersion =
            checkSoftwareVersion(text, QLatin1String("ioModuleApiVersion"), errors);
        // Not behind the file prefix: the loader shows it as a message of its own.
        if (!LxEngine::isSupportedIoModuleApiVersion(out.ioModuleApiVersion))
            errors.append(QObject::tr("%1: version provided is unsupported.")
                              .arg(QLatin1String("ioModuleApiVersion")));
    }
    const QJsonValue controller =
        readValue(json, QLatin1String("controllerApiVersion"), QJsonValue::Double, errors, false);
    if (controller.isDouble() &&
        checkUnsignedBits(QLatin1String("controllerApiVersion"), errors, controller.toDouble()))
        out.controllerApiVersion = std::uint16_t(controller.toDouble());
    readText(json, QLatin1String("name"), errors, out.name, false);
    readText(json, QLatin1String("description"), errors, out.description);
    readAuthor(json, out, errors);
    readContributors(json, out, errors);
    readText(json, QLatin1String("config"), errors, out.config, false);
    readText(json, QLatin1String("category"), errors, out.category);
    readText(json, QLatin1String("status"), errors, out.status);
    if (isAtLeast(out.ioModuleApiVersion, 2, 0)) {
        readText(json, QLatin1String("instanceMain"), errors, out.instanceMain, false);
        readText(json, QLatin1String("moduleMain"), errors, out.moduleMain);
    } else {
        readText(json, QLatin1String("main"), errors, out.instanceMain, false);
    }
    readSources(json, out, errors);
}

IoMContributor IoMPackageParser::parseContributor(const QJsonObject& json, const QString& prefix,
                                                  QStringList& errors) const
{
    IoMContributorParser parser;
    parser.errorPrefix = prefix;
    IoMContributor contributor;
    QStringList local;
    parser.parse(json, contributor, local);
    for (const QString& message : qAsConst(local))
        addError(errors, message);
    return contributor;
}

void IoMPackageParser::readAuthor(const QJsonObject& json, IoMPackage& out, QStringList& errors)
{
    const QJsonValue author =
        readValue(json, QLatin1String("author"), QJsonValue::Object, errors, false, false);
    if (author.isObject())
        out.author = parseContributor(author.toObject(), QObject::tr("Author: "), errors);
    else if (author.isString())
        out.author.name = author.toString();
    else if (!author.isNull() && !author.isUndefined())
        addError(errors, QObject::tr("Author can be a name. Otherwise, it must be an object with a "
                                     "name, and optionally an email and url"));
}

void IoMPackageParser::readContributors(const QJsonObject& json, IoMPackage& out,
                                        QStringList& errors)
{
    const QJsonValue list =
        readValue(json, QLatin1String("contributors"), QJsonValue::Array, errors, true);
    if (!list.isArray())
        return;
    const QJsonArray elements = list.toArray();
    std::vector<IoMContributor> contributors;
    for (int i = 0; i < elements.size(); ++i) {
        const QString prefix = QObject::tr("Contributor %1: ").arg(i + 1);
        const QJsonValue element = elements.at(i);
        if (element.isObject())
            contributors.push_back(parseContributor(element.toObject(), prefix, errors));
        else
            addError(errors, prefix + QObject::tr("This must be an object with a name, and "
                                                  "optionally an email and url"));
    }
    out.contributors = std::move(contributors);
}

void IoMPackageParser::readSources(const QJsonObject& json, IoMPackage& out, QStringList& errors)
{
    const QJsonValue list =
        readValue(json, QLatin1String("sources"), QJsonValue::Array, errors, true);
    if (!list.isArray())
        return;
    const QJsonArray elements = list.toArray();
    for (int i = 0; i < elements.size(); ++i) {
        const QJsonValue element = elements.at(i);
        if (element.isString()) {
            out.sources.insert(element.toString());
            continue;
        }
        // The element's prefix is made only for a refusal, not for each of many sources.
        const QString kept = errorPrefix;
        errorPrefix = kept + QObject::tr("Source %1: ").arg(i + 1);
        addError(errors, QObject::tr("This must be a string"));
        errorPrefix = kept;
    }
}
