// The image file picture fuzz target's entry over damaged pictures: every byte of the headers of
// an interlaced PNG and of a BMP wider than the bound, in turn set to 0, 0x80 and 0xff, read whole
// and in crops at the picture's edges and a few columns wide, returns without a fault (the
// address sanitizer build catches a read or write outside what the readers hold).
#include "image_file_picture_fuzz_entries.h"

#include "zelkor_core/image_file_picture.h"

#include "support/bmp_row_writer.h"
#include "support/png_row_writer.h"

#include <QFile>
#include <QRect>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace image_file_picture_fuzz_test {

QByteArray cropBytes(const QRect& crop)
{
    QByteArray bytes;
    for (const int value : {crop.x(), crop.y(), crop.width(), crop.height()})
        bytes.append(char(value & 0xff)).append(char((value >> 8) & 0xff));
    return bytes;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ImageFilePictureFuzzEntry, DamagedHeadersAndNarrowCropsReadWithoutFault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const int width = maximumPictureSide() + 100;
    const int height = 9;
    const QString png = dir.filePath(QStringLiteral("interlaced.png"));
    PngRowWriter::Form form;
    form.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    form.interlaced = true;
    ASSERT_TRUE(PngRowWriter::write(png, width, height, form, [width](int y, unsigned char* row) {
        for (int x = 0; x < width * 4; ++x)
            row[x] = static_cast<unsigned char>(x * 7 + y);
    }));
    const QString bmp = dir.filePath(QStringLiteral("bottom-up.bmp"));
    ASSERT_TRUE(
        BmpRowWriter::write(bmp, width, height, 24, false, {}, [width](int y, unsigned char* row) {
            for (int x = 0; x < width * 3; ++x)
                row[x] = static_cast<unsigned char>(x * 5 + y);
        }));
    const QRect crops[] = {QRect(),
                           QRect(0, 0, 1, height),
                           QRect(0, 0, 3, 2),
                           QRect(-5, -5, 20, 20),
                           QRect(width - 2, 0, 3, 3),
                           QRect(1, 1, 1, 1)};
    for (const QString& path : {png, bmp}) {
        const QByteArray original = fileBytes(path);
        ASSERT_GT(original.size(), 80);
        int calls = 0;
        for (const QRect& crop : crops) {
            const QByteArray input = original + cropBytes(crop);
            EXPECT_EQ(fuzzImageFilePicture(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                           std::size_t(input.size())),
                      0);
            ++calls;
        }
        for (int at = 0; at < 80; ++at) {
            for (const char value : {'\x00', '\x80', '\xff'}) {
                QByteArray input = original + cropBytes(crops[at % 6]);
                input[at] = value;
                EXPECT_EQ(
                    fuzzImageFilePicture(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                         std::size_t(input.size())),
                    0);
                ++calls;
            }
        }
        EXPECT_EQ(calls, 6 + 80 * 3);
    }
}

} // namespace image_file_picture_fuzz_test
