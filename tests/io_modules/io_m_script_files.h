// Writing the files of a test package: plain scripts, scrambled ".dat" scripts and folders.
#pragma once

#include "zelkor_core/io/basic_encrypted_file.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

inline void writeScriptFile(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The bytes as the program's stream scrambler stores them.
inline QByteArray scrambled(const QByteArray& text)
{
    QByteArray stored;
    {
        QBuffer buffer(&stored);
        BasicEncryptedFile file(&buffer);
        file.openForWriting();
        file.write(text);
        file.close();
    }
    return stored;
}

inline void writeScrambledFile(const QString& path, const QByteArray& text)
{
    writeScriptFile(path, scrambled(text));
}
