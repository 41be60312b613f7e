#include "zelkor_core/bmp_row_reader.h"

#include "zelkor_core/picture_reduction.h"

#include <QFile>

#include <algorithm>

namespace {

enum Compression { Plain = 0, RunLength8 = 1, RunLength4 = 2, BitFields = 3, AlphaBitFields = 6 };

std::uint32_t little32(const QByteArray& bytes, int at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 |
           std::uint32_t(b[3]) << 24;
}

std::uint16_t little16(const QByteArray& bytes, int at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return std::uint16_t(b[0] | b[1] << 8);
}

std::int64_t rowBytes(const BmpRowReader::Header& header)
{
    return (std::int64_t(header.size.width()) * header.bitCount + 31) / 32 * 4;
}

// One channel of a bit-field pixel, scaled to 8 bits.
struct Channel
{
    explicit Channel(std::uint32_t mask) : mask(mask)
    {
        if (mask == 0)
            return;
        while (((mask >> shift) & 1u) == 0)
            ++shift;
        std::uint32_t bits = mask >> shift;
        while (bits) {
            top = top << 1 | 1u;
            bits >>= 1;
        }
    }
    int of(std::uint32_t pixel) const
    {
        return top ? int((((pixel & mask) >> shift) * 255 + top / 2) / top) : 255;
    }
    std::uint32_t mask;
    int shift = 0;
    std::uint32_t top = 0;
};

} // namespace

bool BmpRowReader::Header::rowsReadable() const
{
    switch (compression) {
    case Plain:
        return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 ||
               bitCount == 24 || bitCount == 32;
    case BitFields:
    case AlphaBitFields:
        return bitCount == 16 || bitCount == 32;
    default:
        return false;
    }
}

BmpRowReader::Header BmpRowReader::header(const QByteArray& start)
{
    Header header;
    if (start.size() < 26 || !start.startsWith("BM"))
        return header;
    const std::uint32_t infoSize = little32(start, 14);
    const bool core = infoSize == 12;
    if (!core && (infoSize < 40 || infoSize > 124))
        return header;
    if (start.size() < int(14 + infoSize))
        return header;
    header.pixelsAt = little32(start, 10);
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (core) {
        width = little16(start, 18);
        height = little16(start, 20);
        header.bitCount = little16(start, 24);
    } else {
        width = std::int32_t(little32(start, 18));
        height = std::int32_t(little32(start, 22));
        header.bitCount = little16(start, 28);
        header.compression = int(little32(start, 30));
    }
    header.topDown = height < 0;
    height = std::abs(height);
    if (width <= 0 || height <= 0 || width > 0x7fffffff || height > 0x7fffffff)
        return header;
    header.size = QSize(int(width), int(height));
    header.valid = true;

    int tableAt = int(14 + infoSize);
    if (header.compression == BitFields || header.compression == AlphaBitFields) {
        const int count = header.compression == AlphaBitFields || infoSize >= 56 ? 4 : 3;
        const int masksAt = infoSize >= 52 ? 54 : tableAt;
        if (start.size() < masksAt + count * 4)
            return header;
        for (int i = 0; i < count; ++i)
            header.masks[i] = little32(start, masksAt + 4 * i);
        if (infoSize < 52)
            tableAt += count * 4;
    } else if (header.bitCount == 16) {
        header.masks[0] = 0x7c00;
        header.masks[1] = 0x03e0;
        header.masks[2] = 0x001f;
    } else if (header.bitCount >= 24) {
        header.masks[0] = 0xff0000;
        header.masks[1] = 0x00ff00;
        header.masks[2] = 0x0000ff;
    }
    if (header.bitCount <= 8) {
        const std::uint32_t used = core ? 0 : little32(start, 46);
        const int entries = int(
            std::min<std::uint32_t>(used ? used : 1u << header.bitCount, 1u << header.bitCount));
        const int entrySize = core ? 3 : 4;
        const QByteArray table = start.mid(tableAt, entries * entrySize);
        const auto* b = reinterpret_cast<const unsigned char*>(table.constData());
        for (int i = 0; i + 1 <= table.size() / entrySize; ++i)
            header.palette.push_back(
                qRgb(b[i * entrySize + 2], b[i * entrySize + 1], b[i * entrySize]));
    }
    return header;
}

QString BmpRowReader::formName(const Header& header)
{
    const QString bits = tr("%1-bit").arg(header.bitCount);
    switch (header.compression) {
    case RunLength8:
    case RunLength4:
        return tr("a run-length compressed %1 BMP").arg(bits);
    case Plain:
    case BitFields:
    case AlphaBitFields:
        if (header.topDown)
            return tr("a top-down %1 BMP").arg(bits);
        // "an 8-bit", as the number is spoken.
        return bits.startsWith(QLatin1Char('8')) ? tr("an %1 BMP").arg(bits)
                                                 : tr("a %1 BMP").arg(bits);
    default:
        return tr("a BMP with embedded JPEG or PNG data");
    }
}

QImage BmpRowReader::read(const QString& fileName, const Header& header, const QRect& region,
                          const QSize& target)
{
    if (!header.valid || !header.rowsReadable() ||
        !QRect(QPoint(0, 0), header.size).contains(region))
        return QImage();
    QFile file(fileName);
    const std::int64_t stride = rowBytes(header);
    if (!file.open(QIODevice::ReadOnly) ||
        file.size() < header.pixelsAt + stride * header.size.height())
        return QImage();
    PictureReduction reduction(region, target, header.hasAlpha());
    if (!reduction.isValid())
        return QImage();
    const Channel red(header.masks[0]);
    const Channel green(header.masks[1]);
    const Channel blue(header.masks[2]);
    const Channel alpha(header.masks[3]);
    std::vector<unsigned char> row(static_cast<std::size_t>(stride));
    std::vector<unsigned char> rgba(std::size_t(region.width()) * 4);
    const int bits = header.bitCount;
    const auto paletteColour = [&header](unsigned index) {
        return index < header.palette.size() ? header.palette[index] : qRgb(0, 0, 0);
    };
    const bool plainColour = header.compression == Plain && (bits == 24 || bits == 32);
    // The rows in the order they lie in the file.
    for (int fileRow = 0; fileRow < header.size.height(); ++fileRow) {
        const int y = header.topDown ? fileRow : header.size.height() - 1 - fileRow;
        if (y < region.top() || y > region.bottom())
            continue;
        if (!file.seek(header.pixelsAt + stride * fileRow) ||
            file.read(reinterpret_cast<char*>(row.data()), stride) != stride)
            return QImage();
        if (plainColour) {
            // The common forms without bit fields: blue, green, red (and a pad byte).
            const int bytes = bits / 8;
            const unsigned char* p = &row[std::size_t(region.left()) * bytes];
            for (int i = 0; i < region.width(); ++i, p += bytes) {
                unsigned char* out = &rgba[std::size_t(i) * 4];
                out[0] = p[2];
                out[1] = p[1];
                out[2] = p[0];
                out[3] = 255;
            }
            reduction.addPixels(y, region.left(), 1, rgba.data(), region.width());
            continue;
        }
        for (int i = 0; i < region.width(); ++i) {
            const std::int64_t x = region.left() + i;
            unsigned char* out = &rgba[std::size_t(i) * 4];
            QRgb colour = 0;
            if (bits <= 8) {
                const std::int64_t bit = x * bits;
                const unsigned byte = row[std::size_t(bit / 8)];
                const unsigned index = (byte >> (8 - bits - int(bit % 8))) & ((1u << bits) - 1);
                colour = paletteColour(index);
            } else {
                const unsigned char* p = &row[std::size_t(x * (bits / 8))];
                std::uint32_t pixel = 0;
                if (bits == 16)
                    pixel = std::uint32_t(p[0] | p[1] << 8);
                else if (bits == 24)
                    pixel = std::uint32_t(p[0] | p[1] << 8 | p[2] << 16);
                else
                    pixel = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 |
                            std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
                colour = qRgba(red.of(pixel), green.of(pixel), blue.of(pixel),
                               header.hasAlpha() ? alpha.of(pixel) : 255);
            }
            out[0] = uchar(qRed(colour));
            out[1] = uchar(qGreen(colour));
            out[2] = uchar(qBlue(colour));
            out[3] = uchar(qAlpha(colour));
        }
        reduction.addPixels(y, region.left(), 1, rgba.data(), region.width());
    }
    return reduction.isComplete() ? reduction.take() : QImage();
}
