// The mask of a video output region: none, a parametric mask with two parameters, or a mask
// taken from an image resource, with an 8-bit mask image of the region's size (one byte per
// pixel, rows padded to 4 bytes). Copies share the image.
//
// Stored inside a tagged block (code 402) by the region that holds it: the region hands its size
// to the reader through stream context value 2, and the writer takes it as an argument, so the
// image bytes in the stream always match the region's size.
#pragma once

#include "zelkor_core/image.h"

#include <QSize>
#include <QString>
#include <QUuid>

#include <cstdint>

class InStream;
class OutStream;

class OutputMask
{
public:
    enum Kind : std::uint8_t { NoMask = 0, ParametricMask = 1, ImageMask = 2 };

    static constexpr int staticTypeCode() { return 402; }
    // The context slot through which a region hands its size to the mask reader.
    static constexpr int regionSizeSlot = 2;

    std::uint8_t kind = NoMask;
    bool maskFlag = false;
    std::uint8_t parameter1 = 0;
    std::uint8_t parameter2 = 0;
    QString imageName;
    QUuid imageId;
    Image image;

    // Kind 0, every field cleared and a new empty image.
    void clear();
    // Whether the kind carries a mask image in the stream.
    bool hasImage() const { return kind == ParametricMask || kind == ImageMask; }

    // Equal fields and equal image size and bytes.
    bool operator==(const OutputMask& other) const;
    bool operator!=(const OutputMask& other) const { return !(*this == other); }

    // The body without its tags. The image has exactly the bytes of an image of the region's
    // size: missing rows and columns are written as 0, extra ones are left out.
    void write(OutStream& out, const QSize& regionSize) const;
    // Reads the body; the region size comes from context value 2 (a QSize). A size that is not
    // positive gives an empty image and no bytes; an image longer than the stream is refused
    // with "Error reading from file" before anything is allocated for it.
    void read(InStream& in);
};
