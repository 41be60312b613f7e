// Where a touch interface theme takes one image from: a source identifier, or a file path with
// the MD5 digest of the file's bytes when the path was set, and the kind of the source. Stored
// inside a record tagged 711: uuid, path, kind (uint8), md5.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

#include <cstdint>

class InStream;
class OutStream;

class ThemeImageSourceLookup
{
public:
    static constexpr int staticTypeCode() { return 711; }

    // A cleared record: no identifier, no path, kind 0, no digest.
    ThemeImageSourceLookup() = default;
    ThemeImageSourceLookup(const QUuid& uuid, const QString& path, std::uint8_t kind);
    ThemeImageSourceLookup(const QString& path, std::uint8_t kind);

    // Stores the path; when the file opens, the digest becomes the MD5 of its bytes, otherwise
    // it keeps its value.
    void setPath(const QString& path);
    // An identifier is set, or a file exists at the path.
    bool isValid() const;
    void clear() { *this = ThemeImageSourceLookup(); }

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const ThemeImageSourceLookup& other) const
    {
        return uuid == other.uuid && path == other.path && kind == other.kind && md5 == other.md5;
    }
    bool operator!=(const ThemeImageSourceLookup& other) const { return !(*this == other); }

    QUuid uuid;
    QString path;
    std::uint8_t kind = 0;
    QByteArray md5;
};
