// What every IO-module package parser shares outside its template: the API-version gate and the
// key fetch and value checks with their messages. `IoMJsonParserBase<T>` is the door; these
// functions keep the Qt regular expressions and the texts out of its header.
#pragma once

#include "zelkor_core/software_version.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QString>

namespace IoModules::JsonStreaming {

// The gate "at least major.minor": ioModuleApiAtLeast with patch 0, so a pre-release of
// major.minor.0 counts as older.
bool isAtLeast(const SoftwareVersion& version, int major, int minor);

namespace detail {

// The key's value when it passes the presence and type rules; otherwise fault holds the message
// and a null value comes back.
QJsonValue readValue(const QJsonObject& json, QLatin1String key, QJsonValue::Type expectedType,
                     bool optional, bool strictType, QString& fault);
// "Null", "Bool", "Number", "String", "Array", "Object"; empty for any other type.
QString jsonTypeName(QJsonValue::Type type);
// A whole number in the range of an unsigned (or signed) integer of that many bits; NaN fails.
bool fitsUnsignedBits(double value, int bits);
bool fitsSignedBits(double value, int bits);
QString bitsMessage(QLatin1String key, int bits, bool isSigned);
// Four decimal octets 0 to 255, one to three digits each, leading zeros allowed.
bool isIpv4Address(const QString& text);
// The expression's error text; null when it is valid.
QString regexError(const QString& pattern);

} // namespace detail
} // namespace IoModules::JsonStreaming
