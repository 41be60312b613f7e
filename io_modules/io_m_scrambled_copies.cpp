#include "io_modules/io_m_scrambled_copies.h"

#include "io_modules/io_m_script_loader.h"
#include "zelkor_core/io/basic_encrypted_file.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The whole file as stored; false when it cannot be opened or read to its end.
bool readWholeFile(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    // Only regular files are opened: a FIFO or a device would block the read for ever.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError && bytes.size() == file.size();
}

QByteArray transformBytes(const QByteArray& bytes, bool scramble)
{
    QByteArray result;
    if (scramble) {
        QBuffer buffer(&result);
        BasicEncryptedFile file(&buffer);
        file.openForWriting();
        file.write(bytes);
        file.close();
    } else {
        QBuffer buffer;
        buffer.setData(bytes);
        BasicEncryptedFile file(&buffer);
        file.openForReading();
        result = file.readAll();
        file.close();
    }
    return result;
}

// Replaces `path` with the bytes in one step: a failed write leaves the old file.
bool commitFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

bool isScrambledFile(const QString& name)
{
    return QFileInfo(name).suffix() == QLatin1String("dat");
}

bool writeScrambledCopy(const QString& source, const QString& destination)
{
    if (isScrambledFile(source))
        return QFile::copy(source, destination);
    QByteArray bytes;
    if (!readWholeFile(source, bytes))
        return false;
    return commitFile(scrambledName(destination), transformBytes(bytes, true));
}

bool writePlainCopy(const QString& source, const QString& destination)
{
    if (!isScrambledFile(source))
        return QFile::copy(source, destination);
    QByteArray bytes;
    if (!readWholeFile(source, bytes))
        return false;
    const QByteArray plain = transformBytes(bytes, false);
    if (plain.isEmpty())
        return false;
    return commitFile(destination, plain);
}

bool copyFile(const QString& source, const QString& destination, bool scramble)
{
    if (!scramble || isScrambledFile(source))
        return QFile::copy(source, destination);
    return writeScrambledCopy(source, destination);
}
