// A tmpfs of a given size mounted on a folder for a test's scope, so that a test can fill a
// small volume of its own; mounting needs root, so tests skip when mounted() is false.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>

class MountedTmpfs
{
public:
    // size as mount takes it ("32m").
    MountedTmpfs(const QString& folder, const char* size) : m_folder(QFile::encodeName(folder))
    {
        QDir().mkpath(folder);
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0,
                            (QByteArray("size=") + size).constData()) == 0;
    }
    // Unmounted lazily, so that a file still open does not keep the mount.
    ~MountedTmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    MountedTmpfs(const MountedTmpfs&) = delete;
    MountedTmpfs& operator=(const MountedTmpfs&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Takes every byte left on the volume that holds the file, as another program filling the disk
// would: in large blocks first, then page by page.
inline void fillVolume(const QString& file)
{
    QFile filler(file);
    if (!filler.open(QIODevice::Append))
        return;
    for (const int size : {1 << 20, 4096}) {
        const QByteArray block(size, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
}
