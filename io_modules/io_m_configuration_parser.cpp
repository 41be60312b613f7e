#include "io_modules/io_m_configuration_parser.h"

#include "io_modules/io_m_instance_status_variable_parser.h"
#include "io_modules/io_m_name_set.h"
#include "io_modules/io_m_property_template_parser.h"
#include "io_modules/io_m_trigger_condition_action_template_parser.h"
#include "io_modules/type_lookup.h"

#include <QSet>

#include <algorithm>

using IoModules::JsonStreaming::isAtLeast;

namespace {

using TemplateKinds =
    IoModules::JsonStreaming::detail::TypeLookup<IoMTriggerConditionActionTemplate::Type>;

constexpr std::uint32_t triggerTableKey = 16;
constexpr std::uint32_t conditionTableKey = 17;
constexpr std::uint32_t actionTableKey = 18;
constexpr int maximumStatusVariables = 50;

QString templateKindWord(std::uint32_t tableKey)
{
    switch (tableKey) {
    case triggerTableKey:
        return QObject::tr("Trigger");
    case conditionTableKey:
        return QObject::tr("Condition");
    default:
        return QObject::tr("Action");
    }
}

} // namespace

void IoMConfigurationParser::parseObject(const QJsonObject& json, IoMConfiguration& out,
                                         QStringList& errors)
{
    out = IoMConfiguration();
    QString text;
    if (readText(json, QLatin1String("shortName"), errors, text))
        out.setShortName(text);
    const bool api20 = isAtLeast(apiVersion, 2, 0);
    readProperties(json, QLatin1String(api20 ? "instanceProperties" : "properties"),
                   QObject::tr("Instance Property %1: "), false, out, errors);
    if (api20) {
        if (readText(json, QLatin1String("icon"), errors, text))
            out.setIcon(text);
        readProperties(json, QLatin1String("moduleProperties"), QObject::tr("Module Property %1: "),
                       true, out, errors);
    }
    readTemplates(json, QLatin1String("triggers"), triggerTableKey, out, errors);
    readTemplates(json, QLatin1String("conditions"), conditionTableKey, out, errors);
    readTemplates(json, QLatin1String("actions"), actionTableKey, out, errors);
    bool anyInstance = false;
    if (readBool(json, QLatin1String("triggersCanMatchAnyInstance"), errors, anyInstance))
        out.setTriggersCanMatchAnyInstance(anyInstance);
    if (isAtLeast(apiVersion, 2, 2))
        readStatusVariables(json, out, errors);
}

void IoMConfigurationParser::readProperties(const QJsonObject& json, QLatin1String key,
                                            const QString& prefixFormat, bool module,
                                            IoMConfiguration& out, QStringList& errors)
{
    const QJsonValue array = readValue(json, key, QJsonValue::Array, errors, true);
    if (!array.isArray())
        return;
    const IoMPropertyTemplateList list =
        parsePropertyTemplates(array.toArray(), apiVersion, 255, prefixFormat);
    for (const QString& message : list.errors)
        addError(errors, message);
    for (const IoMPropertyTemplate& property : list.templates) {
        if (module)
            out.addModuleProperty(property);
        else
            out.addInstanceProperty(property);
    }
}

void IoMConfigurationParser::readTemplates(const QJsonObject& json, QLatin1String key,
                                           std::uint32_t tableKey, IoMConfiguration& out,
                                           QStringList& errors)
{
    IoMConfiguration::TypeTemplates templates;
    const QJsonValue array = readValue(json, key, QJsonValue::Array, errors, true);
    if (array.isArray()) {
        const QString word = templateKindWord(tableKey);
        const auto type = TemplateKinds::typeFromString(key);
        const QJsonArray elements = array.toArray();
        IoMNameSet seen;
        for (int i = 0; i < elements.size(); ++i) {
            const QString prefix = QStringLiteral("%1 %2: ").arg(word).arg(i + 1);
            const QJsonValue element = elements.at(i);
            if (!element.isObject()) {
                addError(errors, prefix + QObject::tr("This must be an object"));
                continue;
            }
            IoMTriggerConditionActionTemplate parsed;
            parsed.kind = type;
            IoMTriggerConditionActionTemplateParser parser(apiVersion, type);
            parser.errorPrefix = prefix;
            QStringList local;
            parser.parse(element.toObject(), parsed, local);
            for (const QString& message : qAsConst(local))
                addError(errors, message);

            // A name taken by an earlier template (or twice by this one) is reported, the
            // reports in the order of the names; only those are sorted, not every name.
            QStringList repeats;
            const auto take = [&](const QString& name) {
                if (!seen.insert(name))
                    repeats.append(name);
            };
            for (const QString& alias : qAsConst(parsed.aka))
                take(alias);
            take(parsed.name);
            std::sort(repeats.begin(), repeats.end());
            for (const QString& name : qAsConst(repeats))
                addError(
                    errors,
                    prefix +
                        QObject::tr("The name %1 is used by other %2 templates").arg(name, word));
            templates.push_back(std::move(parsed));
        }
    }
    out.setTemplates(tableKey, templates);
}

void IoMConfigurationParser::readStatusVariables(const QJsonObject& json, IoMConfiguration& out,
                                                 QStringList& errors)
{
    const QJsonValue array =
        readValue(json, QLatin1String("instanceStatusVariables"), QJsonValue::Array, errors, true);
    if (!array.isArray())
        return;
    const QJsonArray elements = array.toArray();
    if (elements.size() > maximumStatusVariables) {
        addError(errors, QObject::tr("instanceStatusVariables has %1 entries. The maximum is %2")
                             .arg(elements.size())
                             .arg(maximumStatusVariables));
        return;
    }
    QSet<QString> keys;
    QSet<QString> labels;
    for (int i = 0; i < elements.size(); ++i) {
        const QString prefix = QStringLiteral("Instance Status Variable %1: ").arg(i + 1);
        const QJsonValue element = elements.at(i);
        if (!element.isObject()) {
            addError(errors, prefix + QObject::tr("This must be an object"));
            continue;
        }
        IoMInstanceStatusVariable variable;
        IoMInstanceStatusVariableParser parser;
        parser.errorPrefix = prefix;
        QStringList local;
        parser.parse(element.toObject(), variable, local);
        for (const QString& message : qAsConst(local))
            addError(errors, message);
        if (keys.contains(variable.key()))
            addError(errors, prefix + QObject::tr("The key %1 is used by other status variables")
                                          .arg(variable.key()));
        else
            keys.insert(variable.key());
        if (labels.contains(variable.label()))
            addError(errors, prefix + QObject::tr("The label %1 is used by other status variables")
                                          .arg(variable.label()));
        else
            labels.insert(variable.label());
        out.addInstanceStatusVariable(variable);
    }
}
