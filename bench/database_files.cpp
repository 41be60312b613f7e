// Database saves: a folder database rewrites only the segments holding modified ids, a
// single-file database is rewritten whole.
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/in_stream.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/registry.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr Archive::ArrayId notesArray = 5;
constexpr std::uint16_t streamVersion = 738;
constexpr int noteCount = 10000;

struct Note : Archive::ObjectBase
{
    static int staticTypeCode() { return 9701; }
    void streamIn(InStream& in) override { in >> value >> text; }
    void streamOut(OutStream& out) const override { out << value << text; }
    int typeCode() const override { return staticTypeCode(); }
    ObjectBase* clone() const override { return new Note(*this); }
    qint32 value = 0;
    QString text;
};

const Archive::Registrar noteRegistrar(Note::staticTypeCode(), QStringLiteral("BenchNote"),
                                       &Archive::newInstance<Note, Archive::ObjectBase>);

// A new database on disk holding `noteCount` notes, saved once; destroyed with the scope.
class SavedDatabase
{
public:
    SavedDatabase(bool singleFile, std::uint32_t segmentSize)
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("Bench");
        settings.singleFile = singleFile;
        settings.binary = true;
        settings.binarySuffix = QStringLiteral("bnb");
        settings.textSuffix = QStringLiteral("bnt");
        settings.indexFileName = QStringLiteral(".bench_project");
        settings.streamVersion = streamVersion;
        const Archive::ArrayDefinition definitions[] = {
            {int(notesArray), 0x80000000u | segmentSize, QStringLiteral("note"), noteCount},
            {-1, 0, QString(), 0}};
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::DatabaseOpenOptions options;
        options.path = temp.path() + (singleFile ? "/bench.bnb" : "/bench");
        options.version = streamVersion;
        options.openExisting = false;
        Archive::Database::open(options, dbId);
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < noteCount; ++i) {
            auto note = std::make_shared<Note>();
            note->value = i;
            note->text = QStringLiteral("note number %1").arg(i);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(notesArray, id, Archive::ObjectPtr<Note>(note), dbId);
        }
        transaction.commit();
        Archive::Database::save(dbId);
    }
    ~SavedDatabase() { Archive::Database::destroy(dbId); }
    SavedDatabase(const SavedDatabase&) = delete;
    SavedDatabase& operator=(const SavedDatabase&) = delete;

    // Changes `count` notes spread evenly over the array.
    void change(int count, int value)
    {
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < count; ++i) {
            const auto id = Archive::ObjectId(i * (noteCount / count));
            Archive::ObjectPtr<Note>(Archive::editObject(notesArray, id, dbId))->value = value;
        }
        transaction.commit();
    }

    QTemporaryDir temp;
    int dbId = -1;
};

// Saving after `changed` notes changed, in a folder database with segments of 100 ids: only
// the segments holding them are rewritten, so one change should cost about 1/100 of a change
// in every segment. Range(1) 0 is a single-file database for comparison (always whole).
void BM_SaveAfterChanges(benchmark::State& state)
{
    const int changed = int(state.range(0));
    const bool singleFile = state.range(1) == 0;
    SavedDatabase db(singleFile, singleFile ? 0u : 100u);
    int value = 0;
    for (auto _ : state) {
        state.PauseTiming();
        db.change(changed, ++value);
        state.ResumeTiming();
        Archive::Database::save(db.dbId);
    }
    state.SetLabel(singleFile ? "single file" : "folder, segments of 100");
}
BENCHMARK(BM_SaveAfterChanges)
    ->ArgsProduct({{1, 10, 100}, {1}})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

} // namespace
