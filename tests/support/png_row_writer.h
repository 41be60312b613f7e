// Writes a PNG file row by row with libpng, in any of its forms (grey, palette, colour, with or
// without alpha, 1 to 16 bits, interlaced or not), so that a test can make a picture far larger
// than it could hold: only one row is ever in memory. Header only.
#pragma once

#include <QFile>
#include <QString>

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

class PngRowWriter
{
public:
    // Fills one row of the file in its own layout (png_get_rowbytes bytes; 16-bit samples big
    // endian, small depths packed from the high bit).
    using RowFill = std::function<void(int y, unsigned char* row)>;

    struct Form
    {
        int colourType = PNG_COLOR_TYPE_RGB;
        int bitDepth = 8;
        bool interlaced = false;
        // Palette entries for PNG_COLOR_TYPE_PALETTE.
        std::vector<png_color> palette;
    };

    // Whether the file was written.
    static bool write(const QString& path, int width, int height, const Form& form,
                      const RowFill& fill)
    {
        std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
        if (!file)
            return false;
        png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png ? png_create_info_struct(png) : nullptr;
        // On the heap, so that libpng's jump back on an error leaves it intact.
        const auto row = std::make_unique<std::vector<unsigned char>>();
        const bool written =
            png && info && writeRows(png, info, file, width, height, form, fill, row.get());
        png_destroy_write_struct(&png, &info);
        return std::fclose(file) == 0 && written;
    }

private:
    static bool writeRows(png_structp png, png_infop info, std::FILE* file, int width, int height,
                          const Form& form, const RowFill& fill, std::vector<unsigned char>* row)
    {
        if (setjmp(png_jmpbuf(png)))
            return false;
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), form.bitDepth,
                     form.colourType, form.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (form.colourType == PNG_COLOR_TYPE_PALETTE)
            png_set_PLTE(png, info, form.palette.data(), int(form.palette.size()));
        png_write_info(png, info);
        const int passes = form.interlaced ? png_set_interlace_handling(png) : 1;
        row->assign(png_get_rowbytes(png, info), 0);
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < height; ++y) {
                fill(y, row->data());
                png_write_row(png, row->data());
            }
        }
        png_write_end(png, nullptr);
        return true;
    }
};
