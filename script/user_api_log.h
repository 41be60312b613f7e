// The log lines of the user command layer: each line is composed whole (prefix, command text and
// the names as they are stored) and logged through a "%s" format, so that nothing taken from the
// project or from a caller is ever read as a format directive. Long lines are cut by the log's
// own buffer.
#pragma once

#include "script/lua/user_api_caller.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace UserApi {

// Log categories and levels of the command lines.
constexpr unsigned int ioCategory = 4;
constexpr unsigned int controllerApiCategory = 6;
constexpr unsigned int normalLevel = 2;
constexpr unsigned int extendedLevel = 3;
constexpr unsigned int verboseLevel = 4;

// The fade value that means the target's default time.
constexpr std::int32_t defaultTime = 2147483647;

// Logs the caller's prefix followed by text.
void logCommand(unsigned int category, unsigned int level, const Caller& caller,
                const QByteArray& text);

// Hundredths of a second as seconds with two decimals ("1.50").
QByteArray secondsText(std::int32_t hundredths);
// " in default time" for the default-time value, else " in 1.50s".
QByteArray fadeText(std::int32_t fade);
// A name as UTF-8 bytes.
inline QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

} // namespace UserApi
