// Object stream throughput: a batch of small records (number, double, text, uuid, flag) written
// and read through the binary stream (in memory and to a file) and the text stream (file); and
// a project's full load of triggers, conditions and actions beside a plain QDataStream copy of
// the same bytes.
#include "model/trigger.h"
#include "model/trigger_action.h"
#include "model/trigger_condition.h"

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/text_in_stream.h"
#include "archive/text_out_stream.h"

#include <QBuffer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <QDataStream>
#include <QFile>

#include <benchmark/benchmark.h>

#include <memory>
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

// The capacities of a project: 1,024 triggers, 4,096 conditions and 4,096 actions, of every type
// in turn, each with a message, a device and a few parameters.
struct TriggerObjects
{
    std::vector<std::unique_ptr<Trigger>> triggers;
    std::vector<std::unique_ptr<TriggerCondition>> conditions;
    std::vector<std::unique_ptr<TriggerAction>> actions;
};

constexpr int triggerCapacity = 1024;
constexpr int conditionCapacity = 4096;
constexpr int actionCapacity = 4096;

TriggerObjects makeTriggerObjects()
{
    TriggerObjects objects;
    const SerialString message = SerialString::fromText(QStringLiteral("GO 12"));
    for (int i = 0; i < triggerCapacity; ++i) {
        auto trigger = std::make_unique<Trigger>();
        trigger->setUserObjectId(
            UserObjectId(std::uint32_t(i + 1), QStringLiteral("Trigger %1").arg(i)));
        trigger->data().setType(i % TRIGGER_NUM_TYPES);
        trigger->data().message = message;
        trigger->data().device = RDKey(101, std::uint8_t(i));
        for (int k = 0; k < 4; ++k) {
            trigger->insertCondition(std::uint32_t(4 * i + k), -1);
            trigger->insertAction(std::uint32_t(4 * i + k), -1);
        }
        objects.triggers.push_back(std::move(trigger));
    }
    for (int i = 0; i < conditionCapacity; ++i) {
        auto condition = std::make_unique<TriggerCondition>();
        condition->setTriggerId(std::uint32_t(i / 4));
        condition->data().setType(i % CONDITION_NUM_TYPES);
        condition->data().message = message;
        condition->data().timeline = std::uint32_t(i);
        objects.conditions.push_back(std::move(condition));
    }
    for (int i = 0; i < actionCapacity; ++i) {
        auto action = std::make_unique<TriggerAction>();
        action->setTriggerId(std::uint32_t(i / 4));
        const int type = i % ACTION_NUM_TYPES;
        action->data().setType(
            type == ACTION_LEGACY_CONTENT_TARGET ? ACTION_TRANSITION_CONTENT_TARGET : type);
        action->data().message = message;
        action->data().text = QStringLiteral("Text %1").arg(i);
        action->data().target = std::uint32_t(i);
        objects.actions.push_back(std::move(action));
    }
    return objects;
}

void writeTriggerObjects(OutStream& out, const TriggerObjects& objects)
{
    for (const auto& trigger : objects.triggers)
        trigger->streamOut(out);
    for (const auto& condition : objects.conditions)
        condition->streamOut(out);
    for (const auto& action : objects.actions)
        action->streamOut(out);
}

void readTriggerObjects(InStream& in, TriggerObjects& objects)
{
    for (auto& trigger : objects.triggers) {
        trigger = std::make_unique<Trigger>();
        trigger->streamIn(in);
    }
    for (auto& condition : objects.conditions) {
        condition = std::make_unique<TriggerCondition>();
        condition->streamIn(in);
    }
    for (auto& action : objects.actions) {
        action = std::make_unique<TriggerAction>();
        action->streamIn(in);
    }
}

QByteArray triggerObjectBytes(const TriggerObjects& objects)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream out(streamVersion, &buffer);
    writeTriggerObjects(out, objects);
    return bytes;
}

// Every trigger, condition and action written to a file and read back into new objects, the way
// a project's array files are saved and opened.
void BM_TriggerObjectsFileRoundTrip(benchmark::State& state)
{
    TriggerObjects objects = makeTriggerObjects();
    QTemporaryDir temp;
    const QString path = temp.path() + "/triggers.bin";
    const QByteArray header("bench");
    for (auto _ : state) {
        {
            BinaryOutStream out(streamVersion);
            out.open(path, &header);
            writeTriggerObjects(out, objects);
            out.close();
        }
        BinaryInStream in;
        in.open(path, streamVersion);
        readTriggerObjects(in, objects);
        if (in.failed()) {
            state.SkipWithError("trigger objects read failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * 2 * QFileInfo(path).size());
    state.SetItemsProcessed(state.iterations() *
                            (triggerCapacity + conditionCapacity + actionCapacity));
}
BENCHMARK(BM_TriggerObjectsFileRoundTrip)->Unit(benchmark::kMillisecond);

// The same bytes copied from one file into another through plain QDataStream operations, 32
// bits at a time (the rest byte by byte): the floor the object streams are measured against.
void BM_TriggerBytesPlainFileCopy(benchmark::State& state)
{
    QTemporaryDir temp;
    const QString source = temp.path() + "/source.bin";
    const QString target = temp.path() + "/copy.bin";
    {
        QFile file(source);
        file.open(QIODevice::WriteOnly);
        file.write(triggerObjectBytes(makeTriggerObjects()));
    }
    const qint64 size = QFileInfo(source).size();
    for (auto _ : state) {
        QFile inFile(source);
        QFile outFile(target);
        inFile.open(QIODevice::ReadOnly);
        outFile.open(QIODevice::WriteOnly);
        QDataStream in(&inFile);
        QDataStream out(&outFile);
        qint64 left = size;
        quint32 word = 0;
        for (; left >= 4; left -= 4) {
            in >> word;
            out << word;
        }
        quint8 byte = 0;
        for (; left > 0; --left) {
            in >> byte;
            out << byte;
        }
        outFile.close();
    }
    state.SetBytesProcessed(state.iterations() * 2 * size);
}
BENCHMARK(BM_TriggerBytesPlainFileCopy)->Unit(benchmark::kMillisecond);

} // namespace
