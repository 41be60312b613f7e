// Reading a background picture far larger than the bound in each form the program reads: the
// whole picture (held reduced) and a small crop (held at full resolution), beside the same
// picture as a colour PNG that is not interlaced, which Qt scales while reading. Each form's
// time per read and the peak growth of the process over a read (peak_kB). The files are made
// once per run, row by row.
#include "zelkor_core/image_file_picture.h"

#include "tests/support/bmp_row_writer.h"
#include "tests/support/peak_memory.h"
#include "tests/support/png_row_writer.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>

namespace {

constexpr int pictureSide = 12000;

bool onPlanLine(int x, int y)
{
    return x < 20 || y < 20 || x >= pictureSide - 20 || y >= pictureSide - 20 || x % 500 < 3 ||
           y % 500 < 3;
}

enum Form {
    ColourPng,
    InterlacedColourPng,
    GreyPng,
    PalettePng,
    Colour16Png,
    TopDownBmp,
    BottomUpBmp
};

const char* const formNames[] = {"colour.png",   "interlaced-colour.png", "grey.png",
                                 "palette.png",  "colour-16-bit.png",     "top-down.bmp",
                                 "bottom-up.bmp"};

QString pictureOf(Form form)
{
    static QTemporaryDir folder;
    static std::map<int, QString> made;
    const auto found = made.find(form);
    if (found != made.end())
        return found->second;
    const QString path = folder.filePath(QString::fromLatin1(formNames[form]));
    if (form == TopDownBmp || form == BottomUpBmp) {
        BmpRowWriter::write(path, pictureSide, pictureSide, 24, form == TopDownBmp, {},
                            [](int y, unsigned char* row) {
                                for (int x = 0; x < pictureSide; ++x) {
                                    const bool line = onPlanLine(x, y);
                                    row[3 * x] = line ? 40 : 235;
                                    row[3 * x + 1] = line ? 30 : 240;
                                    row[3 * x + 2] = line ? 30 : 245;
                                }
                            });
    } else {
        PngRowWriter::Form png;
        png.interlaced = form == InterlacedColourPng;
        png.colourType = form == GreyPng      ? PNG_COLOR_TYPE_GRAY
                         : form == PalettePng ? PNG_COLOR_TYPE_PALETTE
                                              : PNG_COLOR_TYPE_RGB;
        png.bitDepth = form == Colour16Png ? 16 : 8;
        png.palette = {png_color{245, 240, 235}, png_color{30, 30, 40}};
        const int bytes = png.colourType == PNG_COLOR_TYPE_RGB ? 3 * png.bitDepth / 8 : 1;
        PngRowWriter::write(
            path, pictureSide, pictureSide, png, [&png, bytes](int y, unsigned char* row) {
                for (int x = 0; x < pictureSide; ++x) {
                    const bool line = onPlanLine(x, y);
                    const int value = png.colourType == PNG_COLOR_TYPE_PALETTE ? (line ? 1 : 0)
                                                                               : (line ? 35 : 240);
                    std::memset(row + std::size_t(x) * bytes, value, std::size_t(bytes));
                }
            });
    }
    made.emplace(form, path);
    return path;
}

void readForm(benchmark::State& state, const QRect& region)
{
    const auto form = Form(state.range(0));
    const QString path = pictureOf(form);
    std::int64_t peak = 0;
    QSize held;
    for (auto _ : state) {
        const PeakMemory memory;
        const ImageFilePicture read = readImageFilePicture(path, region);
        held = read.picture.size();
        benchmark::DoNotOptimize(read.picture.constBits());
        peak = std::max(peak, memory.growthKilobytes());
    }
    state.SetLabel(formNames[form]);
    state.counters["peak_kB"] = double(peak);
    state.counters["held_side"] = double(held.width());
}

void BM_ReadWholePicture(benchmark::State& state)
{
    readForm(state, QRect());
}
BENCHMARK(BM_ReadWholePicture)
    ->DenseRange(ColourPng, BottomUpBmp)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_ReadSmallCrop(benchmark::State& state)
{
    readForm(state, QRect(pictureSide / 2, pictureSide / 2, 1000, 1000));
}
BENCHMARK(BM_ReadSmallCrop)
    ->DenseRange(ColourPng, BottomUpBmp)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
