#include "zelkor_core/image_file_picture.h"

#include "zelkor_core/bmp_row_reader.h"
#include "zelkor_core/picture_reduction.h"
#include "zelkor_core/png_row_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

bool fits(const QSize& size, int side)
{
    return size.width() <= side && size.height() <= side;
}

// The size scaled by the factor (at most 1), at least one pixel each way.
QSize scaledBy(const QSize& size, double factor)
{
    if (factor >= 1.0)
        return size;
    return QSize(std::max(1, int(std::lround(size.width() * factor))),
                 std::max(1, int(std::lround(size.height() * factor))));
}

// The most pixels a whole image is read at on its way to a region of it, where the reader cannot
// read the region alone: 1 GB in 32 bits, for the moment of the read.
constexpr std::int64_t wholeImageBudget = std::int64_t(256) * 1024 * 1024;

// The longest side of a PNG or BMP read row by row, as libpng limits it by default.
constexpr int maximumRowPixels = 1000000;

// Formats that Qt's PNG reader scales line by line while reading; others it decodes whole first.
bool scaledWhileRead(QImage::Format format)
{
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32;
}

// The picture scaled down to the target size a band of rows at a time, so that only one band is
// ever held in 32 bits (a grey or one-bit scan takes four or thirty-two times its own size so).
QImage reduced(const QImage& source, const QSize& target)
{
    const QImage::Format format =
        source.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    QImage result(target, format);
    if (result.isNull())
        return result;
    constexpr int bandRows = 64;
    const double rowsPerRow = double(source.height()) / target.height();
    for (int y = 0; y < target.height(); y += bandRows) {
        const int rows = std::min(bandRows, target.height() - y);
        const int top = std::min(source.height() - 1, int(std::floor(y * rowsPerRow)));
        const int bottom =
            std::clamp(int(std::ceil((y + rows) * rowsPerRow)), top + 1, source.height());
        const QImage band =
            source.copy(0, top, source.width(), bottom - top)
                .convertToFormat(format)
                .scaled(target.width(), rows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (band.isNull())
            return QImage();
        const auto bytes = std::size_t(std::min(result.bytesPerLine(), band.bytesPerLine()));
        for (int row = 0; row < rows; ++row)
            std::memcpy(result.scanLine(y + row), band.constScanLine(row), bytes);
    }
    return result;
}

// The form of a file as its header gives it.
struct FileHeaders
{
    // From the file's first bytes; the file is opened once, for them and for Qt's reader.
    explicit FileHeaders(QFile& file)
        : png(PngRowReader::header(file.peek(BmpRowReader::headerBytes))),
          bmp(png.valid ? BmpRowReader::Header()
                        : BmpRowReader::header(file.peek(BmpRowReader::headerBytes)))
    {
    }
    PngRowReader::Header png;
    BmpRowReader::Header bmp;
};

QString refusalText(const QString& form, const QSize& size)
{
    return ImageFilePicture::tr("The picture is %1 of %L2 x %L3 pixels, which the program cannot "
                                "read in this form without holding more than it allows for a "
                                "picture. Save it as a colour PNG that is not interlaced or as a "
                                "JPEG, or at a smaller size, and use that file.")
        .arg(form)
        .arg(size.width())
        .arg(size.height());
}

// A picture with a side longer than a row reader takes: no other form reads it either, so only a
// smaller size helps.
QString tooLongText(const QString& form, const QSize& size, int longestSide)
{
    return ImageFilePicture::tr("The picture is %1 of %L2 x %L3 pixels, and the program reads no "
                                "picture longer than %L4 pixels on a side. Save it at a smaller "
                                "size and use that file.")
        .arg(form)
        .arg(size.width())
        .arg(size.height())
        .arg(longestSide);
}

// The form of a file that Qt's reader decodes whole ("a GIF image"), with the article its
// abbreviation takes when spoken letter by letter ("an ICO image").
QString imageFormName(const QByteArray& format)
{
    if (format.isEmpty())
        return ImageFilePicture::tr("an image");
    const QString name = QString::fromLatin1(format);
    return QByteArrayLiteral("AEFHILMNORSX").contains(format.at(0))
               ? ImageFilePicture::tr("an %1 image").arg(name)
               : ImageFilePicture::tr("a %1 image").arg(name);
}

// Reads the part of the image (inside it) at the target size, the part's size scaled by the
// factor. A null picture when the file does not decode, with a refusal when it is not read.
QImage readPart(QImageReader& reader, const QString& fileName, const FileHeaders& headers,
                const QSize& imageSize, const QRect& part, const QSize& target, double factor,
                QString& refusal)
{
    const int side = maximumPictureSide();
    const QRect whole(QPoint(0, 0), imageSize);
    const bool readerClips = reader.supportsOption(QImageIOHandler::ClipRect);
    // A part within the bound is read as it is where the reader clips or the whole image fits
    // the bound (a reader that cannot clip decodes the whole image); a part of a small image in a
    // far larger region is then scaled down with it.
    if (fits(part.size(), side) && (readerClips || fits(imageSize, side))) {
        reader.setClipRect(part == whole ? QRect() : part);
        const QImage picture = reader.read();
        if (picture.isNull() || picture.size() == target)
            return picture;
        return picture.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    const bool readerScales = reader.supportsOption(QImageIOHandler::ScaledSize);
    if (readerClips && readerScales) {
        reader.setClipRect(part);
        reader.setScaledSize(target);
        return reader.read();
    }
    const PngRowReader::Header& png = headers.png;
    // A row of the file is held while it is read: libpng's own limit on a side keeps it small,
    // and Qt's reader, on the same libpng, reads no longer PNG either.
    if ((png.valid || headers.bmp.valid) &&
        (imageSize.width() > maximumRowPixels || imageSize.height() > maximumRowPixels)) {
        refusal = tooLongText(png.valid ? PngRowReader::formName(png)
                                        : BmpRowReader::formName(headers.bmp),
                              imageSize, maximumRowPixels);
        return QImage();
    }
    // Qt's reader scales a colour PNG that is not interlaced while reading the whole image,
    // scaled so that the region fits the bound, as far as the whole image so scaled stays within
    // wholeImageBudget pixels. Where that whole image stays within the bound (the whole picture
    // held reduced) it is read so and the part taken from it; a part at a scale that would make
    // it larger is read row by row instead, in no more than its own pixels.
    const double byBudget =
        std::sqrt(double(wholeImageBudget) / (double(imageSize.width()) * imageSize.height()));
    const QSize scaled = scaledBy(imageSize, std::min(factor, byBudget));
    if (png.valid && !png.interlaced && readerScales && scaledWhileRead(reader.imageFormat()) &&
        std::int64_t(scaled.width()) * scaled.height() <= std::int64_t(side) * side) {
        reader.setScaledSize(scaled);
        const QImage picture = reader.read();
        const double x = double(scaled.width()) / imageSize.width();
        const double y = double(scaled.height()) / imageSize.height();
        QRect inPicture = QRectF(part.x() * x, part.y() * y, part.width() * x, part.height() * y)
                              .toAlignedRect() &
                          QRect(QPoint(0, 0), picture.size());
        // Rounded outwards, the part may pass the bound by a pixel or two.
        inPicture.setWidth(std::min(inPicture.width(), side));
        inPicture.setHeight(std::min(inPicture.height(), side));
        return part == whole || picture.isNull() ? picture : picture.copy(inPicture);
    }
    if (png.valid) {
        // An interlaced PNG keeps the sums of every held row until its last pass; at twice the
        // bound's bytes beside the held picture (a PNG many times the bound) it is refused.
        if (png.interlaced &&
            PictureReduction::sumBytes(part, target) > std::int64_t(side) * side * 4 * 2) {
            refusal = refusalText(PngRowReader::formName(png), imageSize);
            return QImage();
        }
        return PngRowReader::read(fileName, part, target);
    }
    const BmpRowReader::Header& bmp = headers.bmp;
    if (bmp.valid && bmp.rowsReadable())
        return BmpRowReader::read(fileName, bmp, part, target);
    // Other forms (a run-length BMP too) are decoded whole: only as far as that stays within the
    // bound.
    if (std::int64_t(imageSize.width()) * imageSize.height() > std::int64_t(side) * side) {
        refusal = refusalText(bmp.valid ? BmpRowReader::formName(bmp)
                                        : imageFormName(reader.format().toUpper()),
                              imageSize);
        return QImage();
    }
    reader.setClipRect(part == whole ? QRect() : part);
    const QImage picture = reader.read();
    return picture.isNull() ? picture : reduced(picture, target);
}

} // namespace

QRect wholePixelRegion(const QRectF& crop)
{
    // Whole pixels and their differences hold edges this far out.
    static constexpr double farthestEdge = 1 << 29;
    const auto edge = [](double value) {
        const double held =
            std::isnan(value) ? 0.0 : std::clamp(value, -farthestEdge, farthestEdge);
        return int(std::floor(held + 0.5));
    };
    return QRect(QPoint(edge(crop.x()), edge(crop.y())),
                 QPoint(edge(crop.x() + crop.width()) - 1, edge(crop.y() + crop.height()) - 1));
}

int maximumPictureSide()
{
    int side = 4096;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QSize pixels = screen->size() * screen->devicePixelRatio();
            side = std::max(side, 2 * std::max(pixels.width(), pixels.height()));
        }
    }
    return side;
}

QSize imageFileSize(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return QSize(-1, -1);
    const FileHeaders headers(file);
    if (headers.bmp.valid)
        return headers.bmp.size;
    const QSize size = QImageReader(&file).size();
    return size.isValid() ? size : QSize(-1, -1);
}

ImageFilePicture readImageFilePicture(const QString& fileName, const QRect& sourceRect)
{
    ImageFilePicture read;
    if (!QFileInfo(fileName).exists())
        return read;
    QFile file(fileName);
    read.size = QSize(0, 0);
    if (!file.open(QIODevice::ReadOnly))
        return read;
    const FileHeaders headers(file);
    QImageReader reader(&file);
    read.imageSize = headers.bmp.valid   ? headers.bmp.size
                     : headers.png.valid ? headers.png.size
                                         : reader.size();
    // Without a size from the header nothing tells what decoding the file would take.
    if (!read.imageSize.isValid()) {
        read.imageSize = QSize(-1, -1);
        return read;
    }
    const QRect whole(QPoint(0, 0), read.imageSize);
    const QRect region = sourceRect.isNull() ? whole : sourceRect;
    const QRect part = region.isEmpty() ? QRect() : region & whole;
    if (part.isEmpty())
        return read;
    const double factor =
        std::min(1.0, double(maximumPictureSide()) / std::max(region.width(), region.height()));
    const QSize target = scaledBy(part.size(), factor);
    read.picture =
        readPart(reader, fileName, headers, read.imageSize, part, target, factor, read.refusal);
    if (read.picture.isNull())
        return read;
    read.size = region.size();
    read.area = part.translated(-region.topLeft());
    return read;
}
