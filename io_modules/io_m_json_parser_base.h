// The base of every IO-module package parser: one parser per record type T fills T from a JSON
// object key by key. A parse never stops at a fault: each fault becomes one translated message
// (context QObject) behind the parser's `errorPrefix`, and the record keeps what the valid values
// gave. Owners build a parser on the stack, set its prefix, call `parse` and judge validity from
// the collected messages.
#pragma once

#include "io_modules/io_m_name_set.h"
#include "io_modules/json_streaming.h"

#include "zelkor_core/software_version.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <cstdint>

template <class T> class IoMJsonParserBase
{
public:
    // Put before every message; each prefix carries its own trailing ": ".
    QString errorPrefix;

    // An object without keys records "JSON document is empty" and leaves out untouched.
    void parse(const QJsonObject& json, T& out, QStringList& errors)
    {
        if (json.isEmpty()) {
            addError(errors, QObject::tr("JSON document is empty"));
            return;
        }
        parseObject(json, out, errors);
    }

    virtual void parseObject(const QJsonObject& json, T& out, QStringList& errors) = 0;

    void addError(QStringList& errors, const QString& message) const
    {
        errors.append(errorPrefix.isNull() ? message : errorPrefix + message);
    }

    // The value of key, or a null value after one message for an absent or null required key or,
    // with strictType, for a value of another type. An absent or null optional key comes back as
    // it is, without a message.
    QJsonValue readValue(const QJsonObject& json, QLatin1String key, QJsonValue::Type expectedType,
                         QStringList& errors, bool optional, bool strictType = true) const
    {
        QString fault;
        const QJsonValue value = IoModules::JsonStreaming::detail::readValue(
            json, key, expectedType, optional, strictType, fault);
        if (!fault.isNull())
            addError(errors, fault);
        return value;
    }

    static QString jsonTypeName(QJsonValue::Type type)
    {
        return IoModules::JsonStreaming::detail::jsonTypeName(type);
    }

    QUuid checkUuid(const QString& text, QLatin1String key, QStringList& errors) const
    {
        const QUuid uuid(text);
        if (uuid.isNull())
            addError(errors, QObject::tr("Key \"%1\" must be a uuid in the format "
                                         "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx where each x is a "
                                         "hexadecimal digit")
                                 .arg(key));
        return uuid;
    }

    // All zero after a message when the text is no version or major, minor and patch are 0.
    SoftwareVersion checkSoftwareVersion(const QString& text, QLatin1String key,
                                         QStringList& errors) const
    {
        const SoftwareVersion version = SoftwareVersion::parse(text);
        if (!version.isNull())
            return version;
        addError(errors,
                 QObject::tr("Key \"%1\" is not a valid software version, e.g. 1.0, 0.1, 2, 2.1.4")
                     .arg(key));
        return SoftwareVersion();
    }

    // A whole number from 0 to 65535.
    bool checkUnsignedBits(QLatin1String key, QStringList& errors, double value) const
    {
        if (IoModules::JsonStreaming::detail::fitsUnsignedBits(value, 16))
            return true;
        addError(errors, IoModules::JsonStreaming::detail::bitsMessage(key, 16, false));
        return false;
    }

    // A whole number in the signed 32-bit range.
    bool checkSignedBits(QLatin1String key, QStringList& errors, double value) const
    {
        if (IoModules::JsonStreaming::detail::fitsSignedBits(value, 32))
            return true;
        addError(errors, IoModules::JsonStreaming::detail::bitsMessage(key, 32, true));
        return false;
    }

    // The text when it is an IPv4 address in dotted decimals, else a null string.
    QString checkIpAddress(const QString& text, QLatin1String key, QStringList& errors) const
    {
        if (IoModules::JsonStreaming::detail::isIpv4Address(text))
            return text;
        addError(errors, QObject::tr("Key \"%1\" is not a valid IP address").arg(key));
        return QString();
    }

    bool checkRegex(const QString& pattern, QLatin1String key, QStringList& errors) const
    {
        const QString error = IoModules::JsonStreaming::detail::regexError(pattern);
        if (error.isNull())
            return true;
        addError(errors,
                 QObject::tr("Value for key \"%1\" is not a valid regex: %2").arg(key, error));
        return false;
    }

    // The "aka" list of a template: each alias behind the prefix "aka %1: "; a repeat of the
    // name or of an accepted alias and a non-string are refused. Accepted aliases go to aliases.
    void readAliases(const QJsonObject& json, const QString& name, QStringList& aliases,
                     QStringList& errors)
    {
        const QJsonValue aka =
            readValue(json, QLatin1String("aka"), QJsonValue::Array, errors, true);
        if (!aka.isArray())
            return;
        const QJsonArray elements = aka.toArray();
        IoMNameSet accepted(elements.size());
        for (int i = 0; i < elements.size(); ++i) {
            const QJsonValue element = elements.at(i);
            const QString alias = element.toString();
            QString refusal;
            if (!element.isString())
                refusal = QObject::tr("This must be a string");
            else if (alias == name)
                refusal = QObject::tr("This cannot be the same as the name");
            else if (!accepted.insert(alias))
                refusal = QObject::tr("This alias is already used");
            else {
                aliases.append(alias);
                continue;
            }
            // The element's prefix is made only for a refusal, not for each of many aliases.
            const QString kept = errorPrefix;
            errorPrefix = kept + QObject::tr("aka %1: ").arg(i + 1);
            addError(errors, refusal);
            errorPrefix = kept;
        }
    }

    // An optional Number key that passes checkSignedBits, stored in out; false otherwise.
    bool readInt32(const QJsonObject& json, QLatin1String key, QStringList& errors,
                   std::int32_t& out) const
    {
        const QJsonValue value = readValue(json, key, QJsonValue::Double, errors, true);
        if (!value.isDouble() || !checkSignedBits(key, errors, value.toDouble()))
            return false;
        out = std::int32_t(value.toDouble());
        return true;
    }

    // A String key stored in out; false when absent, null or refused.
    bool readText(const QJsonObject& json, QLatin1String key, QStringList& errors, QString& out,
                  bool optional = true) const
    {
        const QJsonValue value = readValue(json, key, QJsonValue::String, errors, optional);
        if (!value.isString())
            return false;
        out = value.toString();
        return true;
    }

    // An optional Number or Bool key stored in out.
    bool readNumber(const QJsonObject& json, QLatin1String key, QStringList& errors,
                    double& out) const
    {
        const QJsonValue value = readValue(json, key, QJsonValue::Double, errors, true);
        if (!value.isDouble())
            return false;
        out = value.toDouble();
        return true;
    }
    bool readBool(const QJsonObject& json, QLatin1String key, QStringList& errors, bool& out) const
    {
        const QJsonValue value = readValue(json, key, QJsonValue::Bool, errors, true);
        if (!value.isBool())
            return false;
        out = value.toBool();
        return true;
    }

protected:
    IoMJsonParserBase() = default;
    // Parsers are local objects of their concrete type, never deleted through the base.
    ~IoMJsonParserBase() = default;
    IoMJsonParserBase(const IoMJsonParserBase&) = default;
    IoMJsonParserBase& operator=(const IoMJsonParserBase&) = default;
};
