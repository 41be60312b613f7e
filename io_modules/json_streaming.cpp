#include "io_modules/json_streaming.h"

#include "io_modules/io_m_api_names.h"

#include <QObject>
#include <QRegularExpression>

#include <cmath>

namespace IoModules::JsonStreaming {

bool isAtLeast(const SoftwareVersion& version, int major, int minor)
{
    return ioModuleApiAtLeast(version, major, minor, 0);
}

namespace detail {

QJsonValue readValue(const QJsonObject& json, QLatin1String key, QJsonValue::Type expectedType,
                     bool optional, bool strictType, QString& fault)
{
    const QJsonValue value = json.value(key);
    const QJsonValue::Type type = value.type();
    if (type == QJsonValue::Undefined || type == QJsonValue::Null) {
        if (optional)
            return value;
        fault = type == QJsonValue::Undefined ? QObject::tr("Key \"%1\" must be specified").arg(key)
                                              : QObject::tr("Key \"%1\" requires a value").arg(key);
        return QJsonValue();
    }
    if (type == expectedType || !strictType)
        return value;
    fault =
        QObject::tr("Key \"%1\" requires a value of type %2").arg(key, jsonTypeName(expectedType));
    return QJsonValue();
}

QString jsonTypeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return QStringLiteral("Null");
    case QJsonValue::Bool:
        return QStringLiteral("Bool");
    case QJsonValue::Double:
        return QStringLiteral("Number");
    case QJsonValue::String:
        return QStringLiteral("String");
    case QJsonValue::Array:
        return QStringLiteral("Array");
    case QJsonValue::Object:
        return QStringLiteral("Object");
    default:
        return QString();
    }
}

bool fitsUnsignedBits(double value, int bits)
{
    return std::trunc(value) == value && value >= 0.0 && value <= std::ldexp(1.0, bits) - 1.0;
}

bool fitsSignedBits(double value, int bits)
{
    const double half = std::ldexp(1.0, bits - 1);
    return std::trunc(value) == value && value >= -half && value <= half - 1.0;
}

QString bitsMessage(QLatin1String key, int bits, bool isSigned)
{
    return isSigned
               ? QObject::tr("Key \"%1\" must be a %2-bit integer").arg(key, QString::number(bits))
               : QObject::tr("Key \"%1\" must be a %2-bit unsigned integer")
                     .arg(key, QString::number(bits));
}

bool isIpv4Address(const QString& text)
{
    const QString octet = QStringLiteral("(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)");
    const QRegularExpression pattern(QLatin1Char('^') + octet + QStringLiteral("\\.") + octet +
                                     QStringLiteral("\\.") + octet + QStringLiteral("\\.") + octet +
                                     QLatin1Char('$'));
    return pattern.match(text).hasMatch();
}

QString regexError(const QString& pattern)
{
    const QRegularExpression expression(pattern);
    return expression.isValid() ? QString() : expression.errorString();
}

} // namespace detail
} // namespace IoModules::JsonStreaming
