// The picture of an image file, or of a region of it, as an image layer shows it. Reading it
// once and handing it on lets a caller that checks whether a file is a picture give the layer
// the pixels it has already decoded, instead of the layer decoding the file again.
//
// A region larger than maximumPictureSide() on a side is held reduced to fit it, keeping its
// aspect ratio: no screen shows that many pixels of it at once, and the layer stretches the
// picture to the region's full size. A scan of 30,000 x 30,000 pixels would otherwise take
// 3.6 GB as one picture. Where the image format allows, only the reduced picture is ever
// decoded: JPEG reads the region scaled; 8-bit colour PNG, which cannot read a region alone,
// reads the whole image scaled so that the region fits the bound (a region within it at full
// size) and takes the region from it, the whole image so read kept to a budget, so that only a
// small region of a very large PNG is held coarser than its own pixels. Other files are decoded
// whole, then reduced.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

struct ImageFilePicture
{
    // The decoded pixels, possibly reduced; null when the file does not decode.
    QImage picture;
    // The size of the region read, at full resolution: (-1, -1) without a file, (0, 0) when
    // it does not decode.
    QSize size{-1, -1};
    // The size the file's header gives for the whole image; invalid when it gives none.
    QSize imageSize{-1, -1};
};

// Reads the region of the file (a null region reads the whole image).
ImageFilePicture readImageFilePicture(const QString& fileName, const QRect& sourceRect);

// The longest side, in pixels, of a picture as it is held: twice the longest side of the
// largest screen in device pixels, and at least 4096.
int maximumPictureSide();
