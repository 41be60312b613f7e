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
    const ushort* c = text.utf16();
    if (text.size() != 16 || c[4] != '-' || c[7] != '-' || c[10] != 'T' || c[13] != ':')
        return invalid;
    int fields[5] = {};
    const int starts[5] = {0, 5, 8, 11, 14};
    for (int k = 0; k < 5; ++k) {
        for (int i = starts[k]; i < starts[k] + (k == 0 ? 4 : 2); ++i) {
            if (c[i] < '0' || c[i] > '9')
                return invalid;
            fields[k] = fields[k] * 10 + (c[i] - '0');
        }
    }
    const QDate date(fields[0], fields[1], fields[2]);
    const QTime time(fields[3], fields[4]);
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
