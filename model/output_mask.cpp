#include "model/output_mask.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QVariant>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

const Archive::ModelFactoryRegistrar outputMaskRegistrar(OutputMask::staticTypeCode(),
                                                         &Archive::newInstance<OutputMask>);

// Mask bytes are read in chunks of this size, so that a region size larger than the stream
// fails at the end of the data instead of allocating what the size claims.
constexpr std::size_t maskChunkBytes = 64 * 1024;

// Row length of an 8-bit image, padded to a multiple of 4 bytes.
std::int64_t maskRowBytes(std::int32_t width)
{
    return ((std::int64_t(width) * 8 + 31) / 8) & ~std::int64_t(3);
}

bool maskSizeIsPositive(const QSize& size)
{
    return size.width() > 0 && size.height() > 0;
}

QSize maskRegionSizeOf(const InStream& in)
{
    const QVariant value = in.storedValue(OutputMask::regionSizeSlot);
    return value.userType() == QMetaType::QSize ? value.toSize() : QSize();
}

[[noreturn]] void throwMaskReadError()
{
    throw std::runtime_error("Error reading from file");
}

Image readMaskImage(InStream& in, const QSize& size)
{
    if (!maskSizeIsPositive(size))
        return Image();
    const std::int64_t total = maskRowBytes(size.width()) * size.height();
    std::vector<std::uint8_t> bytes;
    std::vector<char> chunk;
    while (std::int64_t(bytes.size()) < total) {
        chunk.resize(std::size_t(
            std::min<std::int64_t>(maskChunkBytes, total - std::int64_t(bytes.size()))));
        in.readRawData(chunk.data(), chunk.size());
        if (in.failed())
            throwMaskReadError();
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    Image image;
    if (!image.create(size.width(), size.height(), Image::FormatGrayscale8) ||
        image.byteCount(0) != total)
        throwMaskReadError();
    std::memcpy(image.planeData(0), bytes.data(), bytes.size());
    return image;
}

void writeMaskImage(OutStream& out, const Image& image, const QSize& size)
{
    if (!maskSizeIsPositive(size))
        return;
    const std::size_t rowBytes = std::size_t(maskRowBytes(size.width()));
    const std::uint8_t* pixels =
        image.format() == Image::FormatGrayscale8 ? image.constPlaneData(0) : nullptr;
    const std::size_t stride = pixels ? std::size_t(image.stride(0)) : 0;
    const std::size_t copied = std::min(rowBytes, stride);
    std::vector<char> row(rowBytes, 0);
    for (int y = 0; y < size.height(); ++y) {
        std::fill(row.begin(), row.end(), 0);
        if (pixels && y < image.height())
            std::memcpy(row.data(), pixels + std::size_t(y) * stride, copied);
        out.writeRawData(row.data(), row.size());
    }
}

bool sameMaskImage(const Image& a, const Image& b)
{
    if (a.width() != b.width() || a.height() != b.height() || a.format() != b.format())
        return false;
    const std::int64_t count = a.byteCount(0);
    if (count != b.byteCount(0))
        return false;
    const std::uint8_t* first = a.constPlaneData(0);
    const std::uint8_t* second = b.constPlaneData(0);
    if (first == second || count == 0)
        return true;
    return first && second && std::memcmp(first, second, std::size_t(count)) == 0;
}

} // namespace

void OutputMask::clear()
{
    *this = OutputMask();
}

bool OutputMask::operator==(const OutputMask& other) const
{
    return kind == other.kind && maskFlag == other.maskFlag && parameter1 == other.parameter1 &&
           parameter2 == other.parameter2 && imageName == other.imageName &&
           imageId == other.imageId && sameMaskImage(image, other.image);
}

void OutputMask::write(OutStream& out, const QSize& regionSize) const
{
    out << static_cast<quint8>(kind) << maskFlag;
    if (kind == ImageMask)
        out << imageId << imageName;
    else if (kind == ParametricMask)
        out << static_cast<quint8>(parameter1) << static_cast<quint8>(parameter2);
    if (hasImage())
        writeMaskImage(out, image, regionSize);
}

void OutputMask::read(InStream& in)
{
    OutputMask mask;
    quint8 storedKind = 0;
    in >> storedKind >> mask.maskFlag;
    Archive::StreamDetail::checkElement(in);
    mask.kind = storedKind;
    if (mask.kind == ImageMask) {
        if (in.version >= 178)
            in >> mask.imageId;
        in >> mask.imageName;
    } else if (mask.kind == ParametricMask) {
        quint8 first = 0;
        quint8 second = 0;
        in >> first >> second;
        mask.parameter1 = first;
        mask.parameter2 = second;
    }
    Archive::StreamDetail::checkElement(in);
    if (mask.hasImage())
        mask.image = readMaskImage(in, maskRegionSizeOf(in));
    *this = mask;
}
