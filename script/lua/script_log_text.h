// Text from a script as a log line shows it: valid UTF-8 as it is, a NUL as "\0" and every byte
// that is not part of a valid UTF-8 sequence as "\xHH", so nothing after a NUL is lost and no
// raw bytes reach the log sinks.
#pragma once

#include <QByteArray>

#include <cstddef>

namespace ScriptApi {

QByteArray escapedLogText(const char* text, std::size_t length);
inline QByteArray escapedLogText(const QByteArray& text)
{
    return escapedLogText(text.constData(), static_cast<std::size_t>(text.size()));
}

} // namespace ScriptApi
