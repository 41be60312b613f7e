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

// "yyyy-MM-ddTHH:mm" as a UTC-spec'd value.
inline QDateTime minuteValue(const QString& text)
{
    QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-ddTHH:mm"));
    value.setTimeSpec(Qt::UTC);
    return value;
}

} // namespace scheduling_peers

// Skips the test when no peer ran; fails when the peer ran but wrote nothing.
#define SCHEDULING_PEER_ROWS(rows, name)                                                           \
    const QString peerPath = scheduling_peers::peerFile(name);                                     \
    if (peerPath.isEmpty())                                                                        \
        GTEST_SKIP() << "runs as its own ctest entry after the peer script";                       \
    const std::vector<QStringList> rows = scheduling_peers::readRows(peerPath);                    \
    ASSERT_FALSE(rows.empty()) << peerPath.toStdString()
