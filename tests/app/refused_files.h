// Files a test makes for the program to refuse, and what a refusal must leave untouched: a
// path no one can open for reading (a Unix socket bound there) and the state of a folder
// (every entry with its size and a digest of its bytes).
#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Every entry under the folder with its size and a digest of its bytes.
inline QStringList folderState(const QString& folder)
{
    QStringList state;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QString path = entries.next();
        const QFileInfo info(path);
        QString line = path + QLatin1Char(' ') + QString::number(info.size());
        QFile file(path);
        if (info.isFile() && file.open(QIODevice::ReadOnly))
            line += QLatin1Char(' ') +
                    QString::fromLatin1(
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex());
        state << line;
    }
    state.sort();
    return state;
}

// A Unix socket bound at a path: a file that no one can open for reading.
class SocketFile
{
public:
    ~SocketFile()
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    bool bindTo(const QString& path)
    {
        m_socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (m_socket < 0 || std::size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
        return ::bind(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }

private:
    int m_socket = -1;
};
