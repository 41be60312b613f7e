// Log-file sink: line format with the local time, truncate and append, inert on failure and
// silent after destruction.
#include "zelkor_core/log_file.h"
#include "zelkor_core/logging.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// Fixes the time zone to UTC and the time locale to "C" for one test.
class FixedTimeLocale
{
public:
    FixedTimeLocale()
    {
        const char* tz = std::getenv("TZ");
        m_hadTz = tz != nullptr;
        if (m_hadTz)
            m_tz = tz;
        m_timeLocale = std::setlocale(LC_TIME, nullptr);
        setenv("TZ", "UTC", 1);
        tzset();
        std::setlocale(LC_TIME, "C");
    }
    ~FixedTimeLocale()
    {
        if (m_hadTz)
            setenv("TZ", m_tz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        std::setlocale(LC_TIME, m_timeLocale.c_str());
    }

private:
    bool m_hadTz = false;
    std::string m_tz;
    std::string m_timeLocale;
};

TEST(LogFile, WritesLocalTimeThenText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("app.log");
    FixedTimeLocale fixed;
    {
        LogFile log(path, false);
        ASSERT_TRUE(log.isOpen());
        LogFile::callback(114, 0, "first\n", &log);
        LogFile::callback(3, 1700000000,
                          "gr\xc3\xbc\xc3\x9f"
                          "e\n",
                          &log);
    }
    EXPECT_EQ(readAll(path), QByteArray("01/01/70 00:00:00 - first\n"
                                        "11/14/23 22:13:20 - gr\xc3\xbc\xc3\x9f"
                                        "e\n"));
}

TEST(LogFile, RegisteredUntilDestroyed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("run.log");
    {
        LogFile log(path, false);
        logLine(114, "Error autosaving database\n");
    }
    logLine(114, "after destruction\n");
    const QByteArray content = readAll(path);
    EXPECT_TRUE(content.endsWith(" - Error autosaving database\n")) << content.constData();
    EXPECT_EQ(content.count('\n'), 1);
}

TEST(LogFile, TruncatesOrAppends)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("keep.log");
    {
        QFile seed(path);
        ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
        seed.write("old line\n");
    }
    {
        LogFile log(path, true);
        LogFile::callback(3, 0, "added\n", &log);
    }
    EXPECT_TRUE(readAll(path).startsWith("old line\n"));
    EXPECT_TRUE(readAll(path).endsWith(" - added\n"));
    {
        LogFile log(path, false);
    }
    EXPECT_EQ(readAll(path), QByteArray());
}

TEST(LogFile, UnopenableFileIsInert)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("missing/folder/x.log");
    LogFile log(path, false);
    EXPECT_FALSE(log.isOpen());
    logLine(3, "nowhere\n");
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
