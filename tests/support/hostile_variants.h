// Variant values in the binary stream's encoding (QDataStream version 16, big-endian) that no
// stored record holds and whose Qt readers a hostile file can turn against the program: counts
// and image headers that claim gigabytes, and types that need a GUI application. Each is made
// here byte by byte: the type id, the null flag, then the payload.
#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace TestSupport {

struct HostileVariant
{
    const char* name;
    QByteArray bytes;
};

inline QByteArray bigEndian32(std::uint32_t value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The variant head: type id and null flag 0.
inline QByteArray variantHead(std::uint32_t typeId)
{
    return bigEndian32(typeId) + QByteArray(1, '\0');
}

// CRC-32 of PNG chunks (ISO 3309, reflected, polynomial 0xEDB88320).
inline std::uint32_t pngChunkCrc(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG signature and an IHDR chunk claiming an RGBA image of width x height, with no data.
inline QByteArray pngHeader(std::uint32_t width, std::uint32_t height)
{
    const QByteArray body = QByteArray("IHDR") + bigEndian32(width) + bigEndian32(height) +
                            QByteArray::fromHex("0806000000");
    return QByteArray::fromHex("89504e470d0a1a0a") + bigEndian32(13) + body +
           bigEndian32(pngChunkCrc(body));
}

inline std::vector<HostileVariant> hostileVariants()
{
    const QByteArray claims = bigEndian32(0x10000000u) + QByteArray::fromHex("0102030405");
    // An image, pixmap or bitmap: a marker byte 1 ("not null"), then a PNG file.
    const QByteArray hugePng = QByteArray(1, '\1') + pngHeader(20000, 20000);
    return {
        {"QPolygonF", variantHead(86) + claims},
        {"QPolygon", variantHead(71) + claims},
        {"QRegion", variantHead(72) + claims},
        {"QImage", variantHead(70) + hugePng},
        {"QPixmap", variantHead(65) + hugePng},
        {"QBitmap", variantHead(73) + hugePng},
        {"QBrush", variantHead(66) + QByteArray::fromHex("04") + claims},
        {"QTextFormat", variantHead(78) + bigEndian32(1) + claims},
        {"QBitArray", variantHead(13) + claims},
        {"QUrl", variantHead(17) + claims},
        {"QRegularExpression", variantHead(44) + claims},
        {"unknown type 5000", variantHead(5000) + claims},
        // A user type that no stored record holds, by name ("QList<int>" with its zero).
        {"user type QList<int>",
         variantHead(1024) + bigEndian32(11) + QByteArray("QList<int>", 11) + claims},
        // Inside a list and inside a map the same value is refused as well.
        {"QPolygonF in a list", variantHead(9) + bigEndian32(1) + variantHead(86) + claims},
        {"QImage in a map", variantHead(8) + bigEndian32(1) + bigEndian32(2) +
                                QByteArray::fromHex("0061") + variantHead(70) + hugePng},
    };
}

} // namespace TestSupport
