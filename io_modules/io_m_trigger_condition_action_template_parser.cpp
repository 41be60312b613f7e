#include "io_modules/io_m_trigger_condition_action_template_parser.h"

#include "io_modules/io_m_property_template_parser.h"

void IoMTriggerConditionActionTemplateParser::parseObject(const QJsonObject& json,
                                                          IoMTriggerConditionActionTemplate& out,
                                                          QStringList& errors)
{
    out = IoMTriggerConditionActionTemplate();
    out.kind = templateType;
    readText(json, QLatin1String("name"), errors, out.name, false);
    readAliases(json, out.name, out.aka, errors);
    readText(json, QLatin1String("icon"), errors, out.icon);
    const QJsonValue properties =
        readValue(json, QLatin1String("properties"), QJsonValue::Array, errors, true);
    if (!properties.isArray())
        return;
    IoMPropertyTemplateList list = parsePropertyTemplates(
        properties.toArray(), apiVersion, templateType, QObject::tr("Property %1: "));
    for (const QString& message : qAsConst(list.errors))
        addError(errors, message);
    for (IoMPropertyTemplate& property : list.templates)
        out.properties.push_back(std::move(property));
}
