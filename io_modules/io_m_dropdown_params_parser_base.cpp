#include "io_modules/io_m_dropdown_params_parser_base.h"

#include "model/io_m_property_template.h"

#include <QSet>

namespace {

// The JSON type an item value must have for the property type; undefined for the others.
QJsonValue::Type itemValueType(std::uint8_t propertyType)
{
    switch (propertyType) {
    case IoMPropertyTemplate::Int:
    case IoMPropertyTemplate::Double:
        return QJsonValue::Double;
    case IoMPropertyTemplate::String:
    case IoMPropertyTemplate::IpAddress:
        return QJsonValue::String;
    case IoMPropertyTemplate::Bool:
        return QJsonValue::Bool;
    default:
        return QJsonValue::Undefined;
    }
}

} // namespace

template <class T>
void IoMDropdownParamsParserBase<T>::parseItems(const QJsonObject& editor, IoMDropdownItems& items,
                                                QStringList& errors)
{
    const QJsonValue list =
        this->readValue(editor, QLatin1String("items"), QJsonValue::Array, errors, false);
    if (!list.isArray())
        return;
    const QString kept = this->errorPrefix;
    const QJsonArray elements = list.toArray();
    itemCount = elements.size();
    const QJsonValue::Type expected = itemValueType(propertyType);
    QSet<QString> names;
    for (int i = 0; i < elements.size(); ++i) {
        this->errorPrefix = kept + QObject::tr("Item %1: ").arg(i + 1);
        const QJsonValue element = elements.at(i);
        if (!element.isObject()) {
            this->addError(errors,
                           QObject::tr("This must be an object with a \"text\" key, and a "
                                       "value matching the type specified by the property"));
            this->errorPrefix = kept;
            continue;
        }
        const QJsonObject item = element.toObject();
        const QJsonValue text =
            this->readValue(item, QLatin1String("text"), QJsonValue::String, errors, false);
        const QString name = text.isString() ? text.toString() : QString(QLatin1String(""));
        if (names.contains(name))
            this->addError(errors, QObject::tr("This item name is already used"));
        names.insert(name);

        const QJsonValue value = this->readValue(item, QLatin1String("value"), expected, errors,
                                                 expected == QJsonValue::String);
        if (expected != QJsonValue::Undefined && value.type() == expected) {
            QVariant itemValue;
            if (propertyType == IoMPropertyTemplate::Int) {
                if (this->checkSignedBits(QLatin1String("value"), errors, value.toDouble()))
                    itemValue = QVariant(qint32(value.toDouble()));
            } else if (propertyType == IoMPropertyTemplate::IpAddress) {
                itemValue = QVariant(
                    this->checkIpAddress(value.toString(), QLatin1String("value"), errors));
            } else {
                itemValue = value.toVariant();
            }
            if (text.isString())
                items.push_back(IoMDropdownItem{text.toString(), itemValue});
        } else if (expected == QJsonValue::Undefined) {
            this->addError(errors, QObject::tr("Cannot check value is of the correct type as no "
                                               "type has been defined for this property"));
        } else {
            this->addError(
                errors, QObject::tr("Value is of type %1; %2 expected")
                            .arg(this->jsonTypeName(value.type()), this->jsonTypeName(expected)));
        }
        this->errorPrefix = kept;
    }
}

template class IoMDropdownParamsParserBase<IoMDropdownParams>;
template class IoMDropdownParamsParserBase<IoMMultipleDropdownParams>;
