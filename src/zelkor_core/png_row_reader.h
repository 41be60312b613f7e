// PngRowReader reads a PNG file row by row with libpng, in every form the format has (grey,
// palette, colour, with or without alpha, 1 to 16 bits, interlaced or not), into a region of it
// held at a given size (PictureReduction): only a row of the file and the held picture's sums
// are in memory, never the whole image. Qt's own reader scales only 8-bit colour PNGs that are
// not interlaced while it reads; the image file reading takes this reader for the others.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class PngRowReader
{
    Q_DECLARE_TR_FUNCTIONS(PngRowReader)

public:
    // What the file's header (its first chunk) says; valid false when it is no PNG.
    struct Header
    {
        bool valid = false;
        QSize size;
        int bitDepth = 0;
        int colourType = -1;
        bool interlaced = false;
    };

    // From the file's first bytes (at least 33).
    static Header header(const QByteArray& start);

    // The header's form in words, as a message names it ("an interlaced grey PNG").
    static QString formName(const Header& header);

    // The region (inside the image) held at the target size (at most the region's size); a null
    // image when the file does not decode.
    static QImage read(const QString& fileName, const QRect& region, const QSize& target);
};
