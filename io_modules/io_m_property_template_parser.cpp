#include "io_modules/io_m_property_template_parser.h"

#include "io_modules/io_m_property_editor_template_parser.h"
#include "io_modules/type_lookup.h"

#include <QSet>

#include <algorithm>

using IoModules::JsonStreaming::isAtLeast;

namespace {

using PropertyTypes = IoModules::JsonStreaming::detail::TypeLookup<IoMPropertyTemplate::Type>;

constexpr std::uint8_t firstResourceType = IoMPropertyTemplate::Serial;

} // namespace

void IoMPropertyTemplateParser::parseObject(const QJsonObject& json, IoMPropertyTemplate& out,
                                            QStringList& errors)
{
    out = IoMPropertyTemplate();
    readText(json, QLatin1String("name"), errors, out.name, false);
    readAliases(json, out.name, out.aka, errors);

    QString typeName;
    if (readText(json, QLatin1String("type"), errors, typeName, false)) {
        out.type = PropertyTypes::typeFromString(typeName);
        if (out.type == IoMPropertyTemplate::noType)
            addError(errors, QObject::tr("type must be one of: %1")
                                 .arg(PropertyTypes::allStrings().join(QLatin1String(", "))));
        else if (out.type == IoMPropertyTemplate::UniverseKey && !isAtLeast(apiVersion, 2, 7))
            addError(errors, QObject::tr("UniverseKey requires API version 2.7 or newer"));
    }

    const QJsonValue editor = readValue(json, QLatin1String("editor"), QJsonValue::Object, errors,
                                        out.type >= firstResourceType);
    if (editor.isObject()) {
        if (out.type < firstResourceType) {
            IoMPropertyEditorTemplateParser parser(apiVersion);
            parser.errorPrefix = QObject::tr("Editor: ");
            parser.propertyType = out.type;
            QStringList local;
            IoMPropertyEditorTemplate parsed;
            parser.parse(editor.toObject(), parsed, local);
            out.editor = parsed;
            for (const QString& message : qAsConst(local))
                addError(errors, message);
        } else if (out.type != IoMPropertyTemplate::noType) {
            addError(errors, QObject::tr("Editor must not be specified for a resource type"));
        }
    }

    if (propertyKind == 1 || propertyKind == 2) {
        out.variablesEnabled = true;
        readBool(json, QLatin1String("variablesEnabled"), errors, out.variablesEnabled);
    }
}

IoMPropertyTemplateList parsePropertyTemplates(const QJsonArray& array,
                                               const SoftwareVersion& apiVersion,
                                               std::uint8_t propertyKind,
                                               const QString& prefixFormat)
{
    IoMPropertyTemplateList list;
    QSet<QString> seen;
    for (int i = 0; i < array.size(); ++i) {
        const QString prefix = prefixFormat.arg(i + 1);
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            list.errors.append(prefix + QObject::tr("This must be an object with a name, a type, "
                                                    "and an editor object"));
            continue;
        }
        list.templates.emplace_back();
        IoMPropertyTemplate& property = list.templates.back();
        IoMPropertyTemplateParser parser(apiVersion, propertyKind);
        parser.errorPrefix = prefix;
        parser.parse(element.toObject(), property, list.errors);

        QStringList names = property.aka;
        names.append(property.name);
        std::sort(names.begin(), names.end());
        for (const QString& name : qAsConst(names)) {
            if (seen.contains(name))
                list.errors.append(
                    prefix +
                    QObject::tr("The name %1 is already used by another property").arg(name));
            else
                seen.insert(name);
        }
    }
    return list;
}
