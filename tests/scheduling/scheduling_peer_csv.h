// Rows of the CSV files the scheduling peers write (peers/scheduling_peers.py). The peer tests
// run as ctest entries that set SCHEDULING_PEER_DIR after the script has run; without it, as in
// the library's own test list, they skip.
#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace scheduling_peers {

inline QString peerFile(const char* name)
{
    const char* dir = std::getenv("SCHEDULING_PEER_DIR");
    return dir ? QString::fromLocal8Bit(dir) + QLatin1Char('/') + QLatin1String(name) : QString();
}

inline std::vector<QStringList> readRows(const QString& path)
{
    std::vector<QStringList> rows;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    QString line;
    while (in.readLineInto(&line)) {
        if (!line.isEmpty())
            rows.push_back(line.split(QLatin1Char(',')));
    }
    return rows;
}

// "yyyy-MM-ddTHH:mm" as a UTC-spec'd value, invalid for any other text. Read by position: the
// zone rows hold hundreds of thousands of them, and the general parser goes through the local
// time zone for each.
inline QDateTime minuteValue(const QString& text)
{
    QDateTime invalid;
    invalid.setTimeSpec(Qt::UTC);
    if (text.size() != 16 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-') ||
        text[10] != QLatin1Char('T') || text[13] != QLatin1Char(':'))
        return invalid;
    const auto number = [&text](int from, int length, int& value) {
        value = 0;
        for (int i = from; i < from + length; ++i) {
            if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9'))
                return false;
            value = value * 10 + (text[i].unicode() - '0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day) || !number(11, 2, hour) ||
        !number(14, 2, minute))
        return invalid;
    const QDate date(year, month, day);
    const QTime time(hour, minute);
    if (!date.isValid() || !time.isValid())
        return invalid;
    return QDateTime(date, time, Qt::UTC);
}

} // namespace scheduling_peers

// Skips the test when no peer ran; fails when the peer ran but wrote nothing.
#define SCHEDULING_PEER_ROWS(rows, name)                                                           \
    const QString peerPath = scheduling_peers::peerFile(name);                                     \
    if (peerPath.isEmpty())                                                                        \
        GTEST_SKIP() << "runs as its own ctest entry after the peer script";                       \
    const std::vector<QStringList> rows = scheduling_peers::readRows(peerPath);                    \
    ASSERT_FALSE(rows.empty()) << peerPath.toStdString()
