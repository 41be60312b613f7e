// The picture of an image file, or of a region of it, as an image layer shows it. Reading it
// once and handing it on lets a caller that checks whether a file is a picture give the layer
// the pixels it has already decoded, instead of the layer decoding the file again.
#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

struct ImageFilePicture
{
    // The decoded pixels; null when the file does not decode.
    QImage picture;
    // The size of the region read: (-1, -1) without a file, (0, 0) when it does not decode.
    QSize size{-1, -1};
    // The size the file's header gives for the whole image; invalid when it gives none.
    QSize imageSize{-1, -1};
};

// Reads the region of the file (a null region reads the whole image).
ImageFilePicture readImageFilePicture(const QString& fileName, const QRect& sourceRect);
