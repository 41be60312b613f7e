// Writes an uncompressed BMP file row by row (1, 4, 8 bits with a palette, 24 or 32 bits), top-down
// or bottom-up, so that a test can make a picture far larger than it could hold: only one row is
// ever in memory; or only a header, for a file whose form or size is all that matters. Header only.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QRgb>
#include <QString>
#include <QVector>

#include <cstdint>
#include <functional>

class BmpRowWriter
{
public:
    // Fills one row of the file in its own layout (rowBytes bytes, blue first).
    using RowFill = std::function<void(int y, unsigned char* row)>;

    static int rowBytes(int width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

    // The 14-byte file header and the 40-byte info header, then the palette.
    static QByteArray header(int width, int height, int bitCount, bool topDown,
                             const QVector<QRgb>& palette, std::uint32_t compression = 0)
    {
        const std::uint32_t tableBytes = std::uint32_t(palette.size()) * 4;
        const std::uint32_t pixelsAt = 14 + 40 + tableBytes;
        const std::uint64_t pixelBytes = std::uint64_t(rowBytes(width, bitCount)) * height;
        QByteArray bytes;
        const auto put16 = [&bytes](std::uint32_t v) {
            bytes.append(char(v & 0xff)).append(char((v >> 8) & 0xff));
        };
        const auto put32 = [&put16](std::uint32_t v) {
            put16(v & 0xffff);
            put16(v >> 16);
        };
        bytes.append("BM");
        put32(std::uint32_t(pixelsAt + pixelBytes));
        put32(0);
        put32(pixelsAt);
        put32(40);
        put32(std::uint32_t(width));
        put32(std::uint32_t(topDown ? -height : height));
        put16(1);
        put16(std::uint32_t(bitCount));
        put32(compression);
        put32(std::uint32_t(pixelBytes));
        put32(2835);
        put32(2835);
        put32(std::uint32_t(palette.size()));
        put32(0);
        for (const QRgb colour : palette) {
            bytes.append(char(qBlue(colour))).append(char(qGreen(colour)));
            bytes.append(char(qRed(colour))).append(char(0));
        }
        return bytes;
    }

    // Whether the file was written; rows are asked for in the order they lie in the file.
    static bool write(const QString& path, int width, int height, int bitCount, bool topDown,
                      const QVector<QRgb>& palette, const RowFill& fill)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        if (file.write(header(width, height, bitCount, topDown, palette)) < 0)
            return false;
        QByteArray row(rowBytes(width, bitCount), '\0');
        for (int i = 0; i < height; ++i) {
            row.fill('\0');
            fill(topDown ? i : height - 1 - i, reinterpret_cast<unsigned char*>(row.data()));
            if (file.write(row) != row.size())
                return false;
        }
        return file.flush();
    }
};
