#include "model/interface/theme_image_source_lookup.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

ThemeImageSourceLookup::ThemeImageSourceLookup(const QUuid& uuid, const QString& path,
                                               std::uint8_t kind)
    : uuid(uuid), kind(kind)
{
    setPath(path);
}

ThemeImageSourceLookup::ThemeImageSourceLookup(const QString& path, std::uint8_t kind)
    : ThemeImageSourceLookup(QUuid(), path, kind)
{
}

void ThemeImageSourceLookup::setPath(const QString& newPath)
{
    path = newPath;
    QFile file(newPath);
    if (newPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(&file);
    md5 = hash.result();
}

bool ThemeImageSourceLookup::isValid() const
{
    return !uuid.isNull() || (!path.isEmpty() && QFileInfo::exists(path));
}

void ThemeImageSourceLookup::write(OutStream& out) const
{
    out << uuid << path << quint8(kind) << md5;
}

void ThemeImageSourceLookup::read(InStream& in)
{
    QUuid readUuid;
    QString readPath;
    quint8 readKind = 0;
    QByteArray readMd5;
    in >> readUuid >> readPath >> readKind >> readMd5;
    Archive::StreamDetail::checkElement(in);
    uuid = readUuid;
    path = readPath;
    kind = readKind;
    md5 = readMd5;
}
