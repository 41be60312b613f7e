// Object stream throughput: a batch of small records (number, double, text, uuid, flag) written
// and read through the binary stream (in memory and to a file) and the text stream (file).
#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/text_in_stream.h"
#include "archive/text_out_stream.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr quint16 streamVersion = 738;

struct Record
{
    qint32 number = 0;
    double level = 0;
    QString name;
    QUuid uuid;
    bool enabled = false;
};

std::vector<Record> makeRecords(int count)
{
    std::vector<Record> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Record& r = records[std::size_t(i)];
        r.number = i;
        r.level = i * 0.37;
        r.name = QStringLiteral("Fixture %1 wall").arg(i);
        r.uuid = QUuid::createUuid();
        r.enabled = (i & 1) != 0;
    }
    return records;
}

void writeRecords(OutStream& out, const std::vector<Record>& records)
{
    for (const Record& r : records)
        out << r.number << r.level << r.name << r.uuid << r.enabled;
}

void readRecords(InStream& in, std::vector<Record>& records)
{
    for (Record& r : records)
        in >> r.number >> r.level >> r.name >> r.uuid >> r.enabled;
}

// Binary writes into an attached memory device (as clipboard data is written).
void BM_BinaryWriteMemory(benchmark::State& state)
{
    const auto records = makeRecords(int(state.range(0)));
    QByteArray bytes;
    for (auto _ : state) {
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(streamVersion, &buffer);
        writeRecords(out, records);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BinaryWriteMemory)->Arg(10000);

// Binary reads from an attached memory device.
void BM_BinaryReadMemory(benchmark::State& state)
{
    auto records = makeRecords(int(state.range(0)));
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(streamVersion, &buffer);
        writeRecords(out, records);
    }
    for (auto _ : state) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        BinaryInStream in(&buffer);
        readRecords(in, records);
        if (in.failed()) {
            state.SkipWithError("binary read failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BinaryReadMemory)->Arg(10000);

// A binary file: open with header, records, close (flush and close checked).
void BM_BinaryFileRoundTrip(benchmark::State& state)
{
    auto records = makeRecords(int(state.range(0)));
    QTemporaryDir temp;
    const QString path = temp.path() + "/records.bin";
    const QByteArray header("bench");
    for (auto _ : state) {
        {
            BinaryOutStream out(streamVersion);
            out.open(path, &header);
            writeRecords(out, records);
            out.close();
        }
        BinaryInStream in;
        in.open(path, streamVersion);
        readRecords(in, records);
    }
    state.SetBytesProcessed(state.iterations() * 2 * QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BinaryFileRoundTrip)->Arg(10000)->Unit(benchmark::kMillisecond);

// The text stream writes the same records as indented elements to a file.
void BM_TextFileWrite(benchmark::State& state)
{
    const auto records = makeRecords(int(state.range(0)));
    QTemporaryDir temp;
    const QString path = temp.path() + "/records.txt";
    for (auto _ : state) {
        TextOutStream out(streamVersion);
        out.open(path);
        writeRecords(out, records);
        out.close();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextFileWrite)->Arg(10000)->Unit(benchmark::kMillisecond);

// ... and reads them back.
void BM_TextFileRead(benchmark::State& state)
{
    auto records = makeRecords(int(state.range(0)));
    QTemporaryDir temp;
    const QString path = temp.path() + "/records.txt";
    {
        TextOutStream out(streamVersion);
        out.open(path);
        writeRecords(out, records);
        out.close();
    }
    for (auto _ : state) {
        TextInStream in;
        in.open(path, streamVersion);
        readRecords(in, records);
        if (in.failed()) {
            state.SkipWithError("text read failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TextFileRead)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
