// Reading a background picture within the program's bound: every form of PNG and BMP larger
// than the bound is held reduced with the look of the whole picture decoded and reduced; a crop
// that passes the picture's edges or has no area never costs its own size; a form that cannot be
// read within the bound is refused with its size and form; pictures within the bound read as
// Qt reads them.
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/image_layer.h"

#include "support/bmp_row_writer.h"
#include "support/peak_memory.h"
#include "support/png_row_writer.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace image_file_picture_test {

// Three vertical bands of colour over a lighter lower half; the right half half transparent
// where the form has alpha.
QRgb patternAt(int x, int y, int width, int height, bool alpha)
{
    static const QRgb bands[] = {qRgb(200, 40, 30), qRgb(30, 170, 60), qRgb(40, 60, 210)};
    const int band = std::min(2, int(std::int64_t(x) * 3 / width));
    QRgb colour = bands[band];
    if (y >= height / 2)
        colour = qRgb(qRed(colour) / 2 + 100, qGreen(colour) / 2 + 100, qBlue(colour) / 2 + 100);
    return qRgba(qRed(colour), qGreen(colour), qBlue(colour), alpha && x >= width / 2 ? 128 : 255);
}

int paletteIndexAt(int x, int y, int width, int height)
{
    return std::min(2, int(std::int64_t(x) * 3 / width)) + (y >= height / 2 ? 3 : 0);
}

QVector<QRgb> patternPalette(int width, int height)
{
    QVector<QRgb> palette(6);
    for (int i = 0; i < 6; ++i)
        palette[i] = patternAt((i % 3) * width / 3, i < 3 ? 0 : height - 1, width, height, false);
    return palette;
}

void put16(unsigned char* at, int value8)
{
    at[0] = at[1] = static_cast<unsigned char>(value8);
}

struct Form
{
    const char* name;
    // PNG: colour type, bit depth, interlaced; BMP: bit count, top-down.
    bool bmp;
    int colourTypeOrBits;
    int bitDepth;
    bool interlacedOrTopDown;
};

// Writes the pattern in the form; whether the file was written.
bool writeForm(const QString& path, const Form& form, int width, int height)
{
    if (form.bmp) {
        const int bits = form.colourTypeOrBits;
        const QVector<QRgb> palette = bits == 1   ? patternPalette(width, height).mid(0, 2)
                                      : bits <= 8 ? patternPalette(width, height)
                                                  : QVector<QRgb>();
        return BmpRowWriter::write(
            path, width, height, bits, form.interlacedOrTopDown, palette,
            [&](int y, unsigned char* row) {
                for (int x = 0; x < width; ++x) {
                    if (bits <= 8) {
                        const int index = bits == 1 ? paletteIndexAt(x, y, width, height) % 2
                                                    : paletteIndexAt(x, y, width, height);
                        const int bit = x * bits;
                        row[bit / 8] |= static_cast<unsigned char>(index << (8 - bits - bit % 8));
                        continue;
                    }
                    const QRgb colour = patternAt(x, y, width, height, false);
                    unsigned char* p = row + x * (bits / 8);
                    p[0] = uchar(qBlue(colour));
                    p[1] = uchar(qGreen(colour));
                    p[2] = uchar(qRed(colour));
                }
            });
    }
    PngRowWriter::Form png;
    png.colourType = form.colourTypeOrBits;
    png.bitDepth = form.bitDepth;
    png.interlaced = form.interlacedOrTopDown;
    if (png.colourType == PNG_COLOR_TYPE_PALETTE)
        for (const QRgb colour : patternPalette(width, height))
            png.palette.push_back(
                png_color{uchar(qRed(colour)), uchar(qGreen(colour)), uchar(qBlue(colour))});
    const bool alpha = (png.colourType & PNG_COLOR_MASK_ALPHA) != 0;
    const int channels = png.colourType == PNG_COLOR_TYPE_RGB          ? 3
                         : png.colourType == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : png.colourType == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                       : 1;
    return PngRowWriter::write(path, width, height, png, [&](int y, unsigned char* row) {
        const int bytes = png.bitDepth == 16 ? 2 : 1;
        if (png.bitDepth < 8)
            std::fill(row, row + (width * png.bitDepth + 7) / 8, 0);
        for (int x = 0; x < width; ++x) {
            const QRgb colour = patternAt(x, y, width, height, alpha);
            int samples[4] = {qRed(colour), qGreen(colour), qBlue(colour), qAlpha(colour)};
            if (png.colourType == PNG_COLOR_TYPE_GRAY ||
                png.colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
                samples[0] = qGray(colour);
                samples[1] = qAlpha(colour);
            }
            if (png.colourType == PNG_COLOR_TYPE_PALETTE)
                samples[0] = paletteIndexAt(x, y, width, height);
            if (png.bitDepth < 8) {
                const int value = png.colourType == PNG_COLOR_TYPE_PALETTE
                                      ? samples[0]
                                      : samples[0] >> (8 - png.bitDepth);
                const int bit = x * png.bitDepth;
                row[bit / 8] |= uchar(value << (8 - png.bitDepth - bit % 8));
                continue;
            }
            unsigned char* p = row + x * channels * bytes;
            for (int c = 0; c < channels; ++c) {
                if (bytes == 2)
                    put16(p + 2 * c, samples[c]);
                else
                    p[c] = uchar(samples[c]);
            }
        }
    });
}

// How far the held picture's look is from the reference: the mean difference of a channel, and
// the share of pixels that differ by more than a quarter of the scale in some channel.
struct LookDifference
{
    double mean = 0;
    double farShare = 0;
};

LookDifference lookDifference(const QImage& held, const QImage& reference)
{
    const QImage a = held.convertToFormat(QImage::Format_ARGB32);
    const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
    LookDifference difference;
    if (a.size() != b.size() || a.isNull()) {
        difference.mean = 255;
        difference.farShare = 1;
        return difference;
    }
    double total = 0;
    std::int64_t far = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int d[4] = {std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))};
            total += d[0] + d[1] + d[2] + d[3];
            if (*std::max_element(d, d + 4) > 64)
                ++far;
        }
    }
    const double pixels = double(a.width()) * a.height();
    difference.mean = total / (pixels * 4);
    difference.farShare = double(far) / pixels;
    return difference;
}

const Form forms[] = {
    {"colour.png", false, PNG_COLOR_TYPE_RGB, 8, false},
    {"interlaced-colour.png", false, PNG_COLOR_TYPE_RGB, 8, true},
    {"interlaced-alpha.png", false, PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    {"grey.png", false, PNG_COLOR_TYPE_GRAY, 8, false},
    {"grey-4-bit.png", false, PNG_COLOR_TYPE_GRAY, 4, false},
    {"palette.png", false, PNG_COLOR_TYPE_PALETTE, 8, false},
    {"interlaced-palette.png", false, PNG_COLOR_TYPE_PALETTE, 4, true},
    {"colour-16-bit.png", false, PNG_COLOR_TYPE_RGB, 16, false},
    {"grey-alpha-16-bit.png", false, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false},
    {"interlaced-grey-16-bit.png", false, PNG_COLOR_TYPE_GRAY, 16, true},
    {"bottom-up-24.bmp", true, 24, 0, false},
    {"top-down-24.bmp", true, 24, 0, true},
    {"top-down-32.bmp", true, 32, 0, true},
    {"bottom-up-8.bmp", true, 8, 0, false},
    {"top-down-4.bmp", true, 4, 0, true},
    {"bottom-up-1.bmp", true, 1, 0, false},
};

class ImageFilePictureTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
};

// Each form, wider than the bound: the whole picture, a region inside it, a region within the
// bound (held at full resolution) and one that passes the picture's edges are each held within
// the bound, at the size of the region scaled to fit it, and look like the whole picture
// decoded and reduced.
TEST_F(ImageFilePictureTest, EveryFormLargerThanTheBoundIsHeldReducedWithItsLook)
{
    const int side = maximumPictureSide();
    const QSize size(side + side / 2, 60);
    const QRect whole(QPoint(0, 0), size);
    const QRect regions[] = {
        QRect(),
        QRect(100, 10, size.width() - 200, 40),
        QRect(size.width() / 3 + 10, 0, 500, 60),
        QRect(size.width() - 300, -20, 600, 100),
    };
    for (const Form& form : forms) {
        const QString path = dir.filePath(QString::fromLatin1(form.name));
        ASSERT_TRUE(writeForm(path, form, size.width(), size.height())) << form.name;
        const QImage full = QImageReader(path).read();
        ASSERT_FALSE(full.isNull()) << form.name;
        for (const QRect& region : regions) {
            SCOPED_TRACE(std::string(form.name) + " region at " + std::to_string(region.x()));
            const QRect shown = region.isNull() ? whole : region;
            const QRect part = shown & whole;
            const ImageFilePicture read = readImageFilePicture(path, region);
            EXPECT_EQ(read.imageSize, size);
            EXPECT_EQ(read.size, shown.size());
            EXPECT_EQ(read.area, part.translated(-shown.topLeft()));
            EXPECT_TRUE(read.refusal.isEmpty());
            const double factor =
                std::min(1.0, double(side) / std::max(shown.width(), shown.height()));
            const QSize expected(std::max(1, int(std::lround(part.width() * factor))),
                                 std::max(1, int(std::lround(part.height() * factor))));
            // The colour PNG read whole at a scale takes its region rounded outwards.
            EXPECT_NEAR(read.picture.width(), expected.width(), 1);
            EXPECT_NEAR(read.picture.height(), expected.height(), 1);
            EXPECT_LE(read.picture.width(), side);
            const QImage reference =
                full.copy(part)
                    .convertToFormat(full.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                            : QImage::Format_RGB32)
                    .scaled(read.picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            const LookDifference difference = lookDifference(read.picture, reference);
            EXPECT_LT(difference.mean, 4.0);
            EXPECT_LT(difference.farShare, 0.02);
        }
    }
}

// The forms that Qt decodes whole before reducing (interlaced, grey, 16-bit PNG, BMP) take no
// more than the held picture and the sums of its rows while they are read; a crop within the
// bound of any of them, the colour PNG that Qt scales while reading included, no more than its
// own pixels.
TEST_F(ImageFilePictureTest, ReadingAFormRowByRowHoldsNoMoreThanTheReducedPicture)
{
    const int side = maximumPictureSide();
    const QSize size(24000, 4000);
    const Form large[] = {
        {"colour.png", false, PNG_COLOR_TYPE_RGB, 8, false},
        {"interlaced-colour.png", false, PNG_COLOR_TYPE_RGB, 8, true},
        {"grey.png", false, PNG_COLOR_TYPE_GRAY, 8, false},
        {"colour-16-bit.png", false, PNG_COLOR_TYPE_RGB, 16, false},
        {"top-down-8.bmp", true, 8, 0, true},
    };
    const QSize reduced(side, int(std::lround(double(side) * size.height() / size.width())));
    const std::int64_t heldKilobytes = std::int64_t(reduced.width()) * reduced.height() * 4 / 1024;
    const QRect crop(10000, 1000, 2000, 2000);
    const std::int64_t cropKilobytes = std::int64_t(crop.width()) * crop.height() * 4 / 1024;
    for (const Form& form : large) {
        SCOPED_TRACE(form.name);
        const QString path = dir.filePath(QString::fromLatin1(form.name));
        ASSERT_TRUE(writeForm(path, form, size.width(), size.height()));
        for (const QRect& region : {QRect(), crop}) {
            SCOPED_TRACE(region.width());
            std::int64_t growth = 0;
            QSize held;
            {
                const PeakMemory peak;
                const ImageFilePicture read = readImageFilePicture(path, region);
                held = read.picture.size();
                growth = peak.growthKilobytes();
            }
            EXPECT_EQ(held, region.isNull() ? reduced : crop.size());
            // The picture, the sums of an interlaced file's rows (at most twice the picture) and
            // a few rows of the file.
            const std::int64_t bound = region.isNull() ? 3 * heldKilobytes : cropKilobytes;
            EXPECT_LT(growth, bound + 16 * 1024 + PeakMemory::hugePageKilobytes +
                                  PeakMemory::quarantineKilobytes)
                << "the peak grew by " << growth << " kB";
        }
        QFile::remove(path);
    }
}

// A crop a few columns wide at the picture's left edge of an interlaced PNG wider than the bound
// takes, from each of the seven passes, only the pixels that lie in it, where a pass whose first
// column lies right of the crop was taken as a pixel of it, outside what the reading holds.
TEST_F(ImageFilePictureTest, ANarrowCropOfAnInterlacedPngTakesOnlyItsOwnPixels)
{
    const int side = maximumPictureSide();
    const QSize size(side + 100, 40);
    const Form interlaced[] = {
        {"interlaced-colour.png", false, PNG_COLOR_TYPE_RGB, 8, true},
        {"interlaced-alpha.png", false, PNG_COLOR_TYPE_RGB_ALPHA, 8, true},
    };
    const QRect crops[] = {QRect(0, 0, 1, 40), QRect(0, 3, 2, 30), QRect(0, 0, 3, 40),
                           QRect(0, 0, 4, 17), QRect(1, 0, 2, 40), QRect(side + 97, 0, 3, 40)};
    for (const Form& form : interlaced) {
        const QString path = dir.filePath(QString::fromLatin1(form.name));
        ASSERT_TRUE(writeForm(path, form, size.width(), size.height())) << form.name;
        const QImage full = QImageReader(path).read();
        ASSERT_FALSE(full.isNull()) << form.name;
        for (const QRect& crop : crops) {
            SCOPED_TRACE(std::string(form.name) + " crop " + std::to_string(crop.x()) + " " +
                         std::to_string(crop.width()));
            const ImageFilePicture read = readImageFilePicture(path, crop);
            ASSERT_EQ(read.picture.size(), crop.size());
            // Half-transparent pixels come back from the premultiplied picture a step off.
            const LookDifference difference = lookDifference(read.picture, full.copy(crop));
            EXPECT_LT(difference.mean, 1.0);
            EXPECT_EQ(difference.farShare, 0.0);
        }
    }
}

// A stored crop far larger than its 64 x 48 picture keeps its full size, holds only the picture's
// part within the bound and places it where it lies; a crop without area (other than the null
// one, which is the whole picture), or wholly off the picture, reads no pixels.
TEST_F(ImageFilePictureTest, ACropPassingThePictureHoldsOnlyThePictureAtItsPlace)
{
    const int side = maximumPictureSide();
    const QString path = dir.filePath(QStringLiteral("small.png"));
    QImage small(64, 48, QImage::Format_RGB32);
    small.fill(qRgb(200, 100, 50));
    ASSERT_TRUE(small.save(path, "PNG"));
    struct Case
    {
        QRect crop;
        QRect area;
    };
    const Case cases[] = {
        {QRect(0, 0, 20000, 20000), QRect(0, 0, 64, 48)},
        {QRect(0, 0, 200000, 200000), QRect(0, 0, 64, 48)},
        {QRect(-1000, -2000, 20000, 20000), QRect(1000, 2000, 64, 48)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crop.width());
        const PeakMemory peak;
        ImageLayer layer;
        layer.setScaleMode(ImageLayer::Stretch);
        layer.setImage(path, c.crop);
        EXPECT_LT(peak.growthKilobytes(),
                  16 * 1024 + PeakMemory::hugePageKilobytes + PeakMemory::quarantineKilobytes);
        EXPECT_EQ(layer.imageSize(), c.crop.size());
        EXPECT_EQ(layer.pictureArea(), c.area);
        EXPECT_FALSE(layer.pixmap().isNull());
        EXPECT_LE(layer.pixmap().width(), side);
        EXPECT_LE(layer.pixmap().height(), side);
    }
    const QRect none[] = {QRect(10, 10, 0, 30), QRect(10, 10, 30, -5), QRect(-5, 0, -20, 30),
                          QRect(1000, 1000, 50, 50), QRect(-200, 0, 100, 48)};
    for (const QRect& crop : none) {
        SCOPED_TRACE(crop.x());
        const ImageFilePicture read = readImageFilePicture(path, crop);
        EXPECT_TRUE(read.picture.isNull());
        EXPECT_EQ(read.size, QSize(0, 0));
        EXPECT_TRUE(read.refusal.isEmpty());
    }
}

// A crop within the bound that passes the picture's edges looks as Qt's reader shows it: the
// picture at its place, black around an opaque one and nothing around one with alpha.
TEST_F(ImageFilePictureTest, ACropPassingThePictureLooksAsQtClipsIt)
{
    QImage opaque(64, 48, QImage::Format_RGB32);
    opaque.fill(qRgb(200, 100, 50));
    QImage seeThrough(64, 48, QImage::Format_ARGB32);
    seeThrough.fill(qRgba(200, 100, 50, 128));
    const QRect crop(-10, -20, 100, 90);
    for (const QImage& picture : {opaque, seeThrough}) {
        SCOPED_TRACE(picture.hasAlphaChannel());
        const QString path = dir.filePath(QStringLiteral("clipped.png"));
        ASSERT_TRUE(picture.save(path, "PNG"));
        QImageReader reader(path);
        reader.setClipRect(crop);
        const QImage clipped = reader.read();
        ASSERT_EQ(clipped.size(), crop.size());
        ImageLayer layer;
        layer.setScaleMode(ImageLayer::Stretch);
        layer.setImage(path, crop);
        layer.setRect(QRectF(0, 0, crop.width(), crop.height()));
        QImage painted(crop.size(), QImage::Format_ARGB32);
        painted.fill(qRgb(255, 255, 255));
        QImage expected = painted;
        {
            QPainter painter(&painted);
            layer.paint(&painter);
            QPainter reference(&expected);
            reference.drawImage(0, 0, clipped);
        }
        const LookDifference difference = lookDifference(painted, expected);
        EXPECT_LT(difference.mean, 1.0);
        EXPECT_EQ(difference.farShare, 0.0);
    }
}

// Files whose form cannot be read within the bound are refused before anything is decoded, with
// their size and form.
TEST_F(ImageFilePictureTest, AFormThatCannotBeReadWithinTheBoundIsRefusedWithItsSizeAndForm)
{
    const auto writeBytes = [this](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    // A GIF screen and image of 10,000 x 10,000 pixels.
    QByteArray gif("GIF89a");
    const auto little16 = [](QByteArray& bytes, int value) {
        bytes.append(char(value & 0xff)).append(char(value >> 8));
    };
    little16(gif, 10000);
    little16(gif, 10000);
    gif.append(char(0)).append(char(0)).append(char(0));
    gif.append(',');
    little16(gif, 0);
    little16(gif, 0);
    little16(gif, 10000);
    little16(gif, 10000);
    gif.append(char(0)).append(char(2)).append(char(2)).append(char(0x4c)).append(char(1));
    gif.append(char(0)).append(';');
    // A run-length BMP of 9,000 x 9,000 pixels.
    QByteArray rle = BmpRowWriter::header(9000, 9000, 8, false, QVector<QRgb>(256, 0), 1);
    rle.append(QByteArray(64, '\0'));
    // An interlaced colour PNG of 100,000 x 100,000 pixels, far beyond what its passes allow:
    // its header and nothing more.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray ihdr("IHDR");
    const auto big32 = [](QByteArray& bytes, quint32 value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xff));
    };
    big32(ihdr, 100000);
    big32(ihdr, 100000);
    ihdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(1));
    big32(png, 13);
    png.append(ihdr);
    big32(png,
          quint32(crc32(0, reinterpret_cast<const Bytef*>(ihdr.constData()), uInt(ihdr.size()))));
    const QString interlaced = writeBytes("huge-interlaced.png", png);
    // A colour PNG that is not interlaced, 1,200,000 pixels wide: longer than libpng reads.
    QByteArray longPng("\x89PNG\r\n\x1a\n", 8);
    QByteArray longIhdr("IHDR");
    big32(longIhdr, 1200000);
    big32(longIhdr, 10);
    longIhdr.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    big32(longPng, 13);
    longPng.append(longIhdr);
    big32(longPng, quint32(crc32(0, reinterpret_cast<const Bytef*>(longIhdr.constData()),
                                 uInt(longIhdr.size()))));
    struct Case
    {
        QString path;
        const char* size;
        const char* form;
        // What the message says to do instead.
        const char* advice = "JPEG";
    };
    const char* const smaller = "Save it at a smaller size";
    const Case cases[] = {
        {writeBytes("huge.gif", gif), "10,000 x 10,000", "a GIF image"},
        {writeBytes("huge.xpm", "/* XPM */\nstatic const char* huge[] = {\n\"20000 20000 1 1\",\n"
                                "\". c #000000\",\n};\n"),
         "20,000 x 20,000", "an XPM image"},
        {writeBytes("huge-rle.bmp", rle), "9,000 x 9,000", "a run-length compressed 8-bit BMP"},
        {interlaced, "100,000 x 100,000", "an interlaced colour PNG"},
        {writeBytes("wide.bmp", BmpRowWriter::header(2000000, 10, 24, true, {})), "2,000,000 x 10",
         "a top-down 24-bit BMP", smaller},
        {writeBytes("wide-8.bmp", BmpRowWriter::header(2000000, 10, 8, false, QVector<QRgb>(256))),
         "2,000,000 x 10", "an 8-bit BMP", smaller},
        {writeBytes("long.png", longPng), "1,200,000 x 10", "a colour PNG", smaller},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const PeakMemory peak;
        const ImageFilePicture read = readImageFilePicture(c.path, QRect());
        EXPECT_LT(peak.growthKilobytes(),
                  16 * 1024 + PeakMemory::hugePageKilobytes + PeakMemory::quarantineKilobytes);
        EXPECT_TRUE(read.picture.isNull());
        EXPECT_TRUE(read.refusal.contains(QString::fromLatin1(c.size)))
            << read.refusal.toStdString();
        EXPECT_TRUE(read.refusal.contains(QString::fromLatin1(c.form)))
            << read.refusal.toStdString();
        EXPECT_TRUE(read.refusal.contains(QString::fromLatin1(c.advice)))
            << read.refusal.toStdString();
    }
}

// A run-length BMP wider than the bound whose whole picture stays within it is decoded whole and
// held reduced, as it was read before the row readers came, not refused.
TEST_F(ImageFilePictureTest, ARunLengthBmpWithinTheBoundIsReadReduced)
{
    const int side = maximumPictureSide();
    const int width = side + 1000;
    const int height = 8;
    QVector<QRgb> palette(256, 0);
    palette[1] = qRgb(200, 40, 30);
    palette[2] = qRgb(30, 170, 60);
    QByteArray pixels;
    for (int y = 0; y < height; ++y) {
        // Runs of at most 255 pixels: the left half of index 1, the right half of index 2.
        for (int x = 0; x < width;) {
            const int index = x < width / 2 ? 1 : 2;
            const int run = std::min({255, width - x, x < width / 2 ? width / 2 - x : width - x});
            pixels.append(char(run)).append(char(index));
            x += run;
        }
        pixels.append(char(0)).append(char(y == height - 1 ? 1 : 0));
    }
    QByteArray bytes = BmpRowWriter::header(width, height, 8, false, palette, 1);
    bytes.append(pixels);
    const QString path = dir.filePath(QStringLiteral("rle.bmp"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const QImage full = QImageReader(path).read();
    ASSERT_EQ(full.size(), QSize(width, height));
    const ImageFilePicture read = readImageFilePicture(path, QRect());
    EXPECT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
    EXPECT_EQ(read.size, QSize(width, height));
    ASSERT_EQ(read.picture.width(), side);
    const QImage reference =
        full.convertToFormat(QImage::Format_RGB32)
            .scaled(read.picture.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const LookDifference difference = lookDifference(read.picture, reference);
    EXPECT_LT(difference.mean, 4.0);
    EXPECT_LT(difference.farShare, 0.02);
}

// A BMP that Qt sizes as invalid (top-down, negative height) has its true size; a 263-byte file
// claiming 16,000 x 16,000 pixels is no picture and costs nothing.
TEST_F(ImageFilePictureTest, ATopDownBmpHasItsSizeAndAShortOneIsNoPicture)
{
    const QString small = dir.filePath(QStringLiteral("top-down.bmp"));
    ASSERT_TRUE(writeForm(small, {"top-down.bmp", true, 24, 0, true}, 300, 200));
    EXPECT_EQ(imageFileSize(small), QSize(300, 200));
    const ImageFilePicture read = readImageFilePicture(small, QRect());
    EXPECT_EQ(read.imageSize, QSize(300, 200));
    EXPECT_EQ(read.picture.size(), QSize(300, 200));

    const QString shortFile = dir.filePath(QStringLiteral("short.bmp"));
    QByteArray bytes = BmpRowWriter::header(16000, 16000, 24, true, {});
    bytes.append(QByteArray(263 - bytes.size(), '\x7f'));
    QFile file(shortFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == 263);
    file.close();
    const PeakMemory peak;
    const ImageFilePicture none = readImageFilePicture(shortFile, QRect());
    EXPECT_LT(peak.growthKilobytes(),
              16 * 1024 + PeakMemory::hugePageKilobytes + PeakMemory::quarantineKilobytes);
    EXPECT_EQ(none.imageSize, QSize(16000, 16000));
    EXPECT_TRUE(none.picture.isNull());
}

// Pictures within the bound read exactly as Qt's reader reads them, in every form.
TEST_F(ImageFilePictureTest, PicturesWithinTheBoundReadAsQtReadsThem)
{
    const QRect regions[] = {QRect(), QRect(20, 10, 100, 50)};
    for (const Form& form : forms) {
        const QString path =
            dir.filePath(QStringLiteral("within-") + QString::fromLatin1(form.name));
        ASSERT_TRUE(writeForm(path, form, 300, 200)) << form.name;
        for (const QRect& region : regions) {
            SCOPED_TRACE(std::string(form.name) + " " + std::to_string(region.x()));
            QImageReader reader(path);
            reader.setClipRect(region);
            const QImage qt = reader.read();
            const ImageFilePicture read = readImageFilePicture(path, region);
            EXPECT_EQ(read.picture, qt);
            EXPECT_EQ(read.size, qt.size());
        }
    }
}

} // namespace image_file_picture_test
