// The picture of an image file, or of a region of it, as an image layer shows it. Reading it
// once and handing it on lets a caller that checks whether a file is a picture give the layer
// the pixels it has already decoded, instead of the layer decoding the file again.
//
// A region larger than maximumPictureSide() on a side is held reduced to fit it, keeping its
// aspect ratio: no screen shows that many pixels of it at once, and the layer stretches the
// picture to the region's full size. A scan of 30,000 x 30,000 pixels would otherwise take
// 3.6 GB as one picture. The header's size decides, before anything is decoded, how a file is
// read, so that no form is ever held whole beyond the bound: JPEG reads the region scaled;
// 8-bit colour PNG that is not interlaced, which cannot read a region alone, reads the whole
// image scaled so that the region fits the bound and takes the region from it, where that whole
// image stays within the bound; a region of it that would need more, and every other PNG (grey,
// palette, 16-bit, interlaced) and every BMP with plain rows, is read row by row into the
// reduced picture (a region within the bound at full size).
// A file of another form (GIF, a run-length BMP) is decoded whole only when that stays within
// the bound, and refused otherwise, with a message that says why and what to do instead.
//
// A region that passes the image's edges is read where it lies on the image; the picture then
// covers only that part of the region (area), and the rest of it shows nothing of the file: black
// for an opaque picture, transparent for one with alpha, as Qt's reader fills it. A region
// without area that is not null (a null region is the whole image, as a project's crop of
// 0 x 0 is), or one wholly off the image, reads no pixels.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

struct ImageFilePicture
{
    Q_DECLARE_TR_FUNCTIONS(ImageFilePicture)

public:
    // The decoded pixels, possibly reduced; null when the file does not decode.
    QImage picture;
    // The size of the region read, at full resolution: (-1, -1) without a file, (0, 0) when
    // it does not decode.
    QSize size{-1, -1};
    // The size the file's header gives for the whole image; invalid when it gives none.
    QSize imageSize{-1, -1};
    // Where the picture lies in the region, in its full-resolution pixels from its top-left
    // corner: the whole region, unless the region passes the image's edges.
    QRect area;
    // Why a picture that is there is not read: its size and form and what to do instead; empty
    // when it is read, or when the file is no picture.
    QString refusal;
};

// Reads the region of the file (a null region reads the whole image).
ImageFilePicture readImageFilePicture(const QString& fileName, const QRect& sourceRect);

// A stored crop in the whole pixels the reading takes: left and top rounded, right and bottom one
// before the rounded far edges; halves round upward. Edges beyond 2^29 pixels are held there and
// one that is not a number is 0, so that a damaged crop from a project made elsewhere converts to
// integers without overflow.
QRect wholePixelRegion(const QRectF& crop);

// The size of the whole image as its header gives it (a top-down BMP's too), without decoding
// it; invalid when the file is no picture.
QSize imageFileSize(const QString& fileName);

// The longest side, in pixels, of a picture as it is held: twice the longest side of the
// largest screen in device pixels, and at least 4096.
int maximumPictureSide();
