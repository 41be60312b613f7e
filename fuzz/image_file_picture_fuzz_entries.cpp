#include "image_file_picture_fuzz_entries.h"

#include "zelkor_core/image_file_picture.h"

#include <QFile>
#include <QRect>
#include <QTemporaryDir>

#include <zlib.h>

#include <cstring>
#include <vector>

namespace {

int cropNumberAt(const std::uint8_t* at)
{
    return std::int16_t(std::uint16_t(at[0] | at[1] << 8));
}

// Gives every chunk of a PNG its right checksum, so that a mutated chunk reaches the decoder
// rather than ending at libpng's checksum test.
void mendPngChecksums(std::vector<std::uint8_t>& bytes)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0)
        return;
    std::size_t at = 8;
    while (at + 12 <= bytes.size()) {
        const std::uint32_t length = std::uint32_t(bytes[at]) << 24 |
                                     std::uint32_t(bytes[at + 1]) << 16 |
                                     std::uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12)
            return;
        const std::size_t end = at + 8 + length;
        const auto crc = std::uint32_t(crc32(0, bytes.data() + at + 4, uInt(length + 4)));
        for (int i = 0; i < 4; ++i)
            bytes[end + std::size_t(i)] = std::uint8_t(crc >> (24 - 8 * i));
        at = end + 4;
    }
}

} // namespace

int fuzzImageFilePicture(const std::uint8_t* data, std::size_t size)
{
    // A picture's file of a few megabytes at most: more only makes each run slower.
    if (size < 8 || size > 4 * 1024 * 1024)
        return 0;
    static const QTemporaryDir dir;
    if (!dir.isValid())
        return 0;
    const QString path = dir.filePath(QStringLiteral("picture"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        std::vector<std::uint8_t> bytes(data, data + size - 8);
        mendPngChecksums(bytes);
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    }
    const std::uint8_t* crop = data + size - 8;
    const QRect region(cropNumberAt(crop), cropNumberAt(crop + 2), cropNumberAt(crop + 4),
                       cropNumberAt(crop + 6));
    (void)readImageFilePicture(path, QRect());
    (void)readImageFilePicture(path, region);
    (void)imageFileSize(path);
    return 0;
}
