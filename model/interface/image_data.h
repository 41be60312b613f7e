// The bytes of one image file with their MD5 digest and a number (0 when new), as archives up
// to version 694 store theme images: inside a record tagged 158, the bytes, the digest and the
// number (int32). A stored empty digest is computed from the bytes when read.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class ImageData
{
public:
    static constexpr int staticTypeCode() { return 158; }

    // The file's bytes and digest; both empty when the file does not open.
    void loadFile(const QString& path);
    void setBytes(const QByteArray& bytes);

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const ImageData& other) const
    {
        return bytes == other.bytes && md5 == other.md5 && number == other.number;
    }
    bool operator!=(const ImageData& other) const { return !(*this == other); }

    QByteArray bytes;
    QByteArray md5;
    std::int32_t number = 0;
};
