// Packing and unpacking a project folder with the file archive (gzip tar). Entries are written
// in 8192-byte chunks and read through a 1024-byte buffer; every extracted file is flushed and
// synced before the next entry, so extraction is bound by the disk's sync time.
#include "zelkor_core/io/file_archive.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// A folder of `files` files of `size` bytes each (compressible, like project arrays) in a
// subfolder, plus one incompressible file of 1 MiB (a media file).
class ProjectFolder
{
public:
    ProjectFolder(int files, int size)
    {
        QDir(temp.path()).mkpath("project/arrays");
        for (int i = 0; i < files; ++i) {
            QByteArray bytes;
            bytes.reserve(size);
            while (bytes.size() < size)
                bytes += QByteArray("object ") + QByteArray::number(bytes.size() + i) + ';';
            bytes.truncate(size);
            write(QStringLiteral("project/arrays/%1.bin").arg(i), bytes);
            totalBytes += bytes.size();
        }
        QByteArray media(1 << 20, Qt::Uninitialized);
        unsigned value = 99;
        for (char& c : media) {
            value = value * 1103515245u + 12345u;
            c = char(value >> 16);
        }
        write(QStringLiteral("project/media.bin"), media);
        totalBytes += media.size();
    }

    QString path() const { return temp.path() + "/project"; }

    QTemporaryDir temp;
    qint64 totalBytes = 0;

private:
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(temp.path() + "/" + name);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }
};

QByteArray pack(const ProjectFolder& folder, int compression, bool* ok)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    FileArchive archive;
    *ok = archive.openWriter(&buffer, FileArchive::GzipTar, compression) &&
          archive.addFolderContents(folder.path(), QString()) && archive.close();
    return bytes;
}

// Packing into memory: default gzip and stored gzip (level 0).
void BM_PackFolder(benchmark::State& state)
{
    const int compression = int(state.range(1));
    ProjectFolder folder(int(state.range(0)), 4096);
    qint64 packed = 0;
    for (auto _ : state) {
        bool ok = false;
        packed = pack(folder, compression, &ok).size();
        if (!ok) {
            state.SkipWithError("packing failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * folder.totalBytes);
    state.counters["packed_bytes"] = double(packed);
    state.SetLabel(compression == FileArchive::StoredGzip ? "stored gzip" : "gzip");
}
BENCHMARK(BM_PackFolder)
    ->ArgsProduct({{10, 100}, {FileArchive::DefaultCompression, FileArchive::StoredGzip}})
    ->Unit(benchmark::kMillisecond);

// Extracting everything into a fresh folder (each file synced).
void BM_ExtractAll(benchmark::State& state)
{
    ProjectFolder folder(int(state.range(0)), 4096);
    bool ok = false;
    QByteArray bytes = pack(folder, FileArchive::DefaultCompression, &ok);
    int round = 0;
    for (auto _ : state) {
        const QString target = folder.temp.path() + QStringLiteral("/out%1").arg(round++);
        QDir().mkpath(target);
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!ok || !FileArchive::extractAll(&buffer, target, FileArchive::GzipTar)) {
            state.SkipWithError("extraction failed");
            break;
        }
        state.PauseTiming();
        QDir(target).removeRecursively();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * folder.totalBytes);
}
BENCHMARK(BM_ExtractAll)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Listing the entries (reads every entry header through the 1024-byte buffer).
void BM_ListEntries(benchmark::State& state)
{
    ProjectFolder folder(int(state.range(0)), 4096);
    bool ok = false;
    QByteArray bytes = pack(folder, FileArchive::DefaultCompression, &ok);
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        FileArchive archive;
        QStringList names;
        if (!ok || !archive.openReader(&buffer, FileArchive::GzipTar) ||
            !archive.entryNames(names)) {
            state.SkipWithError("listing failed");
            break;
        }
        benchmark::DoNotOptimize(names);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ListEntries)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
