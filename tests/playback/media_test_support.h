// Test media made at test time with the installed ffmpeg programs, and ffprobe's view of it.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace MediaTools {

inline bool haveFfmpeg()
{
    return !QStandardPaths::findExecutable("ffmpeg").isEmpty() &&
           !QStandardPaths::findExecutable("ffprobe").isEmpty();
}

// Runs a program of the ffmpeg suite; its standard output, or a null array on failure.
inline QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QByteArray();
    const QByteArray out = process.readAllStandardOutput();
    return out.isNull() ? QByteArray("") : out;
}

// Makes dir/name with ffmpeg from the given input and output arguments; a failure fails the test.
inline QString make(const QTemporaryDir& dir, const QString& name, const QStringList& arguments)
{
    const QString path = dir.filePath(name);
    const QStringList all = QStringList{"-nostdin", "-loglevel", "error", "-y"} + arguments;
    EXPECT_FALSE(run("ffmpeg", all + QStringList{path}).isNull()) << name.toStdString();
    return path;
}

// ffprobe's streams and format of a file as one JSON object.
inline QJsonObject probe(const QString& path)
{
    return QJsonDocument::fromJson(run("ffprobe", {"-v", "error", "-show_streams", "-show_format",
                                                   "-of", "json", path}))
        .object();
}

// ffmpeg's own decoding of one video frame (by index) to raw pixels of the given format, converted
// with the readers' scaler flags for packed output.
inline QByteArray rawFrame(const QString& path, int index, const QString& pixelFormat)
{
    return run("ffmpeg", {"-nostdin", "-loglevel", "error", "-i", path, "-vf",
                          QString("select=eq(n\\,%1)").arg(index), "-frames:v", "1", "-sws_flags",
                          "bicubic+accurate_rnd+full_chroma_int", "-f", "rawvideo", "-pix_fmt",
                          pixelFormat, "-"});
}

} // namespace MediaTools

#define SKIP_WITHOUT_FFMPEG()                                                                      \
    do {                                                                                           \
        if (!MediaTools::haveFfmpeg())                                                             \
            GTEST_SKIP() << "the ffmpeg programs are not installed";                               \
    } while (false)
