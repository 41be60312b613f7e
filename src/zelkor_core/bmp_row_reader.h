// BmpRowReader reads the header of a BMP file itself and its uncompressed rows one at a time
// (1, 4 and 8 bits with a palette, 16 and 32 bits with or without bit fields, 24 bits), top-down
// or bottom-up, into a region of it held at a given size (PictureReduction), so that a BMP of any
// size is held within the bound without being decoded whole. Qt gives a top-down BMP's size as
// invalid (a negative height), and decodes any BMP whole; the image file reading takes this
// reader for the size, and for the rows of a BMP larger than the bound.
#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QString>

#include <cstdint>
#include <vector>

class BmpRowReader
{
    Q_DECLARE_TR_FUNCTIONS(BmpRowReader)

public:
    struct Header
    {
        // A BMP header of a size this reader knows; the form may still be one it cannot read.
        bool valid = false;
        QSize size;
        bool topDown = false;
        int bitCount = 0;
        int compression = 0;
        std::int64_t pixelsAt = 0;
        std::uint32_t masks[4] = {0, 0, 0, 0};
        std::vector<QRgb> palette;
        // Whether its rows are plain: uncompressed, or bit fields of 16 or 32 bits.
        bool rowsReadable() const;
        bool hasAlpha() const { return masks[3] != 0; }
    };

    // The most of the file's first bytes the header and its palette take.
    static constexpr int headerBytes = 14 + 124 + 16 + 256 * 4;
    // From the file's first bytes (headerBytes, or all of a shorter file).
    static Header header(const QByteArray& start);

    // The header's form in words, as a message names it ("a run-length compressed 8-bit BMP").
    static QString formName(const Header& header);

    // The region (inside the image) held at the target size (at most the region's size); a null
    // image when the rows cannot be read or the file is shorter than its rows.
    static QImage read(const QString& fileName, const Header& header, const QRect& region,
                       const QSize& target);
};
