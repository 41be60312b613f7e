#include "zelkor_core/log_file.h"

#include "zelkor_core/logging.h"

#include <QString>

#include <ctime>

LogFile::LogFile(const QString& path, bool append)
{
    m_file.setFileName(path);
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
    if (!m_file.open(mode))
        return;
    m_stream.setDevice(&m_file);
    // Messages arrive as UTF-8 bytes; writing them back as UTF-8 keeps every character intact
    // whatever the process locale's codec is.
    m_stream.setCodec("UTF-8");
    addLogSink(&LogFile::callback, this);
}

LogFile::~LogFile()
{
    removeLogSink(&LogFile::callback, this);
    m_stream.flush();
    m_stream.setDevice(nullptr);
    m_file.close();
}

void LogFile::callback(unsigned int category, long time, const char* text, void* context)
{
    static_cast<LogFile*>(context)->write(time, text);
}

void LogFile::write(long time, const char* text)
{
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    char stamp[20];
    if (localtime_r(&seconds, &local) == nullptr ||
        std::strftime(stamp, sizeof stamp, "%x %X", &local) == 0)
        stamp[0] = '\0';
    m_stream << QString::fromLocal8Bit(stamp) << " - " << QString::fromUtf8(text);
    m_stream.flush();
}
