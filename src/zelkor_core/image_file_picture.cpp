#include "zelkor_core/image_file_picture.h"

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

// The size scaled down to fit the side, keeping the aspect ratio.
QSize reducedSize(const QSize& size, int side)
{
    return scaledBy(size, double(side) / std::max(size.width(), size.height()));
}

// The most pixels a whole image is read at on its way to a region of it, where the reader cannot
// read the region alone: 1 GB in 32 bits, for the moment of the read.
constexpr std::int64_t wholeImageBudget = std::int64_t(256) * 1024 * 1024;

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

} // namespace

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

ImageFilePicture readImageFilePicture(const QString& fileName, const QRect& sourceRect)
{
    ImageFilePicture read;
    if (!QFileInfo(fileName).exists())
        return read;
    QImageReader reader(fileName);
    read.imageSize = reader.size();
    const QRect whole(QPoint(0, 0), read.imageSize);
    const QRect region = sourceRect.isNull() ? whole : sourceRect;
    const int side = maximumPictureSide();
    const bool readerClips = reader.supportsOption(QImageIOHandler::ClipRect);
    // A region within the bound is read as it is, as is one that is not inside the image: the
    // reader decides what such a region shows. A reader that cannot clip decodes the whole image.
    if (!read.imageSize.isValid() || region.isEmpty() || !whole.contains(region) ||
        (fits(region.size(), side) && (readerClips || fits(read.imageSize, side)))) {
        reader.setClipRect(sourceRect);
        read.picture = reader.read();
        read.size = read.picture.size();
        return read;
    }
    const bool readerScales = reader.supportsOption(QImageIOHandler::ScaledSize);
    if (readerClips && readerScales) {
        reader.setClipRect(region);
        reader.setScaledSize(reducedSize(region.size(), side));
        read.picture = reader.read();
    } else if (readerScales && scaledWhileRead(reader.imageFormat())) {
        // The whole image scaled while it is read, then the region's part of it: scaled so that
        // the region fits the bound (a region within it keeps its own pixels), as far as the
        // whole image so scaled stays within wholeImageBudget pixels.
        const double byRegion =
            std::min(1.0, double(side) / std::max(region.width(), region.height()));
        const double byBudget = std::sqrt(
            double(wholeImageBudget) / (double(read.imageSize.width()) * read.imageSize.height()));
        const double factor = std::min(byRegion, byBudget);
        const QSize scaled = scaledBy(read.imageSize, factor);
        reader.setScaledSize(scaled);
        const QImage picture = reader.read();
        const double x = double(scaled.width()) / read.imageSize.width();
        const double y = double(scaled.height()) / read.imageSize.height();
        QRect part = QRectF(region.x() * x, region.y() * y, region.width() * x, region.height() * y)
                         .toAlignedRect() &
                     QRect(QPoint(0, 0), picture.size());
        // Rounded outwards, the part may pass the bound by a pixel or two.
        part.setWidth(std::min(part.width(), side));
        part.setHeight(std::min(part.height(), side));
        read.picture = region == whole || picture.isNull() ? picture : picture.copy(part);
    } else {
        reader.setClipRect(sourceRect);
        const QImage picture = reader.read();
        read.picture =
            picture.isNull() ? picture : reduced(picture, reducedSize(region.size(), side));
    }
    read.size = read.picture.isNull() ? QSize(0, 0) : region.size();
    return read;
}
