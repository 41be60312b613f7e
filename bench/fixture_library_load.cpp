// The fixture library's start-up load over a few thousand generated definitions: packed into
// the built-in library file, and as one file each in the installed folder.
#include "fixture_library/fixture_library.h"
#include "fixture_library/unscramble_library_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QByteArray generatedDefinition(int index)
{
    QByteArray text = "fixture = Generated " + QByteArray::number(index) +
                      "\nmanuid = " + QByteArray::number(1 + index / 1000) +
                      "\nmodelid = " + QByteArray::number(index % 1000) +
                      "\nmodeid = 0\nclass = led\n"
                      "dimensions = 20x20\nrdmkey = 1a2b," +
                      QByteArray::number(index, 16) +
                      ",1\npatchgroup = intensity\nelement = Cell\n";
    for (const char* function : {"Intensity", "Cyan", "Magenta", "Yellow", "Amber", "Strobe"})
        text += QByteArray("parameter = ") + function + "\ntype = ltp8bit\nrange = 0, 255, %\n";
    return text;
}

const QByteArray functionTable =
    "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\nColour Temperature = c\nAmber = a\n"
    "White = a\nStrobe = i\n";

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void loadLibrary(benchmark::State& state, const QTemporaryDir& root)
{
    for (auto _ : state) {
        FixtureLibrary library(root.path() + QStringLiteral("/system"),
                               root.path() + QStringLiteral("/user"),
                               root.path() + QStringLiteral("/downloads"));
        library.load(nullptr);
        benchmark::DoNotOptimize(library.entries().size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_LoadPackedLibrary(benchmark::State& state)
{
    QTemporaryDir root;
    writeBytes(root.path() + QStringLiteral("/system/fixtures/functions.txt"), functionTable);
    QByteArray packed;
    for (int i = 0; i < state.range(0); ++i)
        packed += generatedDefinition(i);
    writeBytes(root.path() + QStringLiteral("/system/fixtures/fixture_library.dat"),
               unscrambleLibraryBytes(packed));
    loadLibrary(state, root);
}
BENCHMARK(BM_LoadPackedLibrary)->Arg(3000)->Unit(benchmark::kMillisecond);

void BM_LoadLibraryFolders(benchmark::State& state)
{
    QTemporaryDir root;
    writeBytes(root.path() + QStringLiteral("/system/fixtures/functions.txt"), functionTable);
    for (int i = 0; i < state.range(0); ++i)
        writeBytes(root.path() + QStringLiteral("/system/fixtures/m%1/f%2.txt").arg(i / 100).arg(i),
                   generatedDefinition(i));
    loadLibrary(state, root);
}
BENCHMARK(BM_LoadLibraryFolders)->Arg(3000)->Unit(benchmark::kMillisecond);

} // namespace
