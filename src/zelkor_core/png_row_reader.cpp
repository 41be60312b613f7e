#include "zelkor_core/png_row_reader.h"

#include "zelkor_core/picture_reduction.h"

#include <QFile>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

quint32 bigEndian32(const unsigned char* bytes)
{
    return quint32(bytes[0]) << 24 | quint32(bytes[1]) << 16 | quint32(bytes[2]) << 8 | bytes[3];
}

// libpng reports its errors by a jump back to the reading function; both its errors and its
// warnings stay quiet (a file that does not decode is simply no picture).
void pngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp) {}

// What the reading keeps on the heap, so that the jump back from libpng leaves it intact.
struct RowReading
{
    std::vector<unsigned char> row;
    std::unique_ptr<PictureReduction> reduction;
};

// Reads the rows into the reduction; false on a decoding error.
bool readRows(png_structp png, png_infop info, std::FILE* file, const QRect& region,
              const QSize& target, RowReading* const reading)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_init_io(png, file);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (QRect(0, 0, int(width), int(height)).intersected(region) != region)
        return false;
    const int colourType = png_get_color_type(png, info);
    const bool alpha =
        (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    // Every form becomes 8-bit RGBA: palettes, small grey depths and transparency expanded,
    // 16 bits scaled (rounded) to 8, grey copied to the three colours, a filler for opaque rows.
    png_set_expand(png);
    png_set_scale_16(png);
    if ((colourType & PNG_COLOR_MASK_COLOR) == 0)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != png_size_t(width) * 4)
        return false;
    reading->row.resize(std::size_t(width) * 4);
    reading->reduction = std::make_unique<PictureReduction>(region, target, alpha);
    PictureReduction& reduction = *reading->reduction;
    if (!reduction.isValid())
        return false;
    unsigned char* row = reading->row.data();
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
        for (png_uint_32 y = 0; y <= png_uint_32(region.bottom()); ++y) {
            png_read_row(png, row, nullptr);
            reduction.addPixels(int(y), 0, 1, row, int(width));
        }
        return reduction.isComplete();
    }
    // Without libpng's interlace handling each of the seven passes comes as a small image of
    // its own; its pixels go straight to their places, so no pass is kept for the next.
    for (int pass = 0; pass < 7; ++pass) {
        const png_uint_32 columns = PNG_PASS_COLS(width, pass);
        const png_uint_32 rows = PNG_PASS_ROWS(height, pass);
        if (columns == 0 || rows == 0)
            continue;
        const int startColumn = int(PNG_PASS_START_COL(pass));
        const int columnStep = 1 << PNG_PASS_COL_SHIFT(pass);
        for (png_uint_32 passRow = 0; passRow < rows; ++passRow) {
            png_read_row(png, row, nullptr);
            reduction.addPixels(int(PNG_ROW_FROM_PASS_ROW(passRow, pass)), startColumn, columnStep,
                                row, int(columns));
        }
    }
    return reduction.isComplete();
}

} // namespace

PngRowReader::Header PngRowReader::header(const QByteArray& start)
{
    Header header;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (start.size() < 33 || std::memcmp(start.constData(), signature, 8) != 0 ||
        start.mid(12, 4) != "IHDR")
        return header;
    const auto* bytes = reinterpret_cast<const unsigned char*>(start.constData());
    const quint32 width = bigEndian32(bytes + 16);
    const quint32 height = bigEndian32(bytes + 20);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return header;
    header.valid = true;
    header.size = QSize(int(width), int(height));
    header.bitDepth = bytes[24];
    header.colourType = bytes[25];
    header.interlaced = bytes[28] != 0;
    return header;
}

QString PngRowReader::formName(const Header& header)
{
    QString kind;
    switch (header.colourType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        kind = tr("grey");
        break;
    case PNG_COLOR_TYPE_PALETTE:
        kind = tr("palette");
        break;
    default:
        kind = tr("colour");
        break;
    }
    if (header.bitDepth == 16)
        kind = tr("16-bit %1").arg(kind);
    return header.interlaced ? tr("an interlaced %1 PNG").arg(kind) : tr("a %1 PNG").arg(kind);
}

QImage PngRowReader::read(const QString& fileName, const QRect& region, const QSize& target)
{
    std::FILE* file = std::fopen(QFile::encodeName(fileName).constData(), "rb");
    if (!file)
        return QImage();
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &pngError, &pngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const auto reading = std::make_unique<RowReading>();
    const bool read = png && info && readRows(png, info, file, region, target, reading.get());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return read ? reading->reduction->take() : QImage();
}
