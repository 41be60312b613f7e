// Test helpers of the frame-array files: a temporary frame-array folder, raw file bytes in and
// out, header bytes, and running an outside tool on the files.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

// The 12-byte header: the magic least significant byte first, then the two counts big-endian.
inline QByteArray frameHeader(std::uint32_t magic, std::uint32_t channels, std::uint32_t frames)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((magic >> (8 * i)) & 0xFF));
    for (const std::uint32_t word : {channels, frames}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((word >> shift) & 0xFF));
    }
    return bytes;
}

inline QByteArray frameBytes(const std::vector<int>& values)
{
    QByteArray bytes;
    for (const int value : values)
        bytes.append(char(value & 0xFF));
    return bytes;
}

class FrameFolder
{
public:
    FrameFolder() { EXPECT_TRUE(m_root.isValid()); }

    // The frame-array folder, ending with a slash.
    QString path() const { return m_root.path() + "/"; }
    QString file(const QString& name) const { return path() + name; }
    QString file(const QUuid& uuid, const char* extension) const
    {
        return path() + uuid.toString() + extension;
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(out.write(bytes), bytes.size());
    }
    static QByteArray read(const QString& path)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    // The first `count` bytes of a file.
    static QByteArray readHead(const QString& path, qint64 count)
    {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) ? in.read(count) : QByteArray();
    }
    // The file names of the folder, hidden ones included, sorted.
    QStringList names() const
    {
        return QDir(path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                                      QDir::Name);
    }

private:
    QTemporaryDir m_root;
};

// Runs a program to its end (bounded to 30 s); its standard output, or "exit N: <stderr>" when it
// fails.
inline QString runTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return QStringLiteral("timed out");
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QStringLiteral("exit %1: %2")
            .arg(process.exitCode())
            .arg(QString::fromLocal8Bit(process.readAllStandardError()));
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}
