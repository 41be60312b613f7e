// A log sink that appends every categorised message to a text file as
// "<local date> <local time> - <text>". A file that cannot be opened gives an inert object.
// Registered from a successful construction until destruction.
#pragma once

#include <QFile>
#include <QTextStream>

class QString;

class LogFile
{
public:
    // Opens `path` write-only, truncating it unless `append` is true.
    LogFile(const QString& path, bool append);
    ~LogFile();

    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool isOpen() const { return m_file.isOpen(); }

    // The sink callback; `context` is the LogFile.
    static void callback(unsigned int category, long time, const char* text, void* context);

private:
    void write(long time, const char* text);

    QFile m_file;
    QTextStream m_stream;
};
