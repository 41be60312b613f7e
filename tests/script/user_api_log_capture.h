// The script caller, a Python oracle, and the lines the user command layer logs, with their
// category and level, captured through a log sink for the life of the capture.
#pragma once

#include "protocols/python_script.h"
#include "script/lua/user_api_caller.h"

#include "zelkor_core/logging.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace UserApiTest {

inline const UserApi::Caller script = UserApi::ScriptApiCaller{};

struct LoggedLine
{
    unsigned int category = 0;
    unsigned int level = 0;
    std::string text;

    bool operator==(const LoggedLine& other) const
    {
        return category == other.category && level == other.level && text == other.text;
    }
};

inline std::ostream& operator<<(std::ostream& out, const LoggedLine& line)
{
    return out << line.category << "/" << line.level << " \"" << line.text << "\"";
}

class LogCapture
{
public:
    LogCapture() { addLogSink(&LogCapture::sink, this); }
    ~LogCapture() { removeLogSink(&LogCapture::sink, this); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LoggedLine> take()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<LoggedLine> result;
        result.swap(m_lines);
        return result;
    }

private:
    // Categorised messages arrive as 130 + 8 * category + level, each with its newline.
    static void sink(unsigned int number, long, const char* text, void* context)
    {
        if (number < 130)
            return;
        auto* self = static_cast<LogCapture*>(context);
        std::string line(text);
        if (!line.empty() && line.back() == '\n')
            line.pop_back();
        std::lock_guard<std::mutex> lock(self->m_mutex);
        self->m_lines.push_back(LoggedLine{(number - 130) / 8, (number - 130) % 8, line});
    }

    std::mutex m_mutex;
    std::vector<LoggedLine> m_lines;
};

// The lines a Python 3 program prints (the exact-fraction oracle of the level arithmetic); empty
// when it does not finish within 30 s.
inline QStringList pythonLines(const QString& program)
{
    QProcess python;
    python.start(systemPython(), {QStringLiteral("-c"), program});
    if (!python.waitForFinished(30000))
        return {};
    return QString::fromUtf8(python.readAllStandardOutput())
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Values joined by commas, for a Python list.
template <typename Values> QString pythonList(const Values& values)
{
    QStringList listed;
    for (const auto value : values)
        listed << QString::number(value);
    return listed.join(QLatin1Char(','));
}

} // namespace UserApiTest
