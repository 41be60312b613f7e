// The object database against SQLite on the same data, side by side in one run: 100,000 records
// written and read back by the database's save and open (one array file, or segment files of
// 1,000) and by SQLite's C library (prepared statements, one transaction); and 10,000 adds with
// one commit against as many inserts in one transaction into SQLite in memory (":memory:") and on
// disk. Each row is a 5-column record (id, sequence, modified time, a number and a short text) or
// a 3-column one (id, sequence, a number); the database keeps id, sequence and modified time in
// its slots, so its objects hold the rest. Each iteration times both sides; the counters give both
// times in milliseconds and their ratio (database / SQLite), so one run tells whether the
// database keeps up.
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/in_stream.h"
#include "archive/object_access.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "zelkor_core/debug_print.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

constexpr Archive::ArrayId recordArray = 5;
constexpr std::uint16_t recordStreamVersion = 738;
constexpr int recordCount = 100000;
constexpr int addCount = 10000;

// A 5-column row's own fields: a number and a short text, about 44 bytes in an array file.
struct Record : Archive::ObjectBase
{
    static int staticTypeCode() { return 9702; }
    void streamIn(InStream& in) override { in >> value >> text; }
    void streamOut(OutStream& out) const override { out << value << text; }
    int typeCode() const override { return staticTypeCode(); }
    ObjectBase* clone() const override { return new Record(*this); }
    qint32 value = 0;
    QString text;
};

// A 3-column row's own field: a number, about 22 bytes in an array file.
struct ValueRecord : Archive::ObjectBase
{
    static int staticTypeCode() { return 9703; }
    void streamIn(InStream& in) override { in >> value; }
    void streamOut(OutStream& out) const override { out << value; }
    int typeCode() const override { return staticTypeCode(); }
    ObjectBase* clone() const override { return new ValueRecord(*this); }
    qint32 value = 0;
};

const Archive::Registrar recordRegistrar(Record::staticTypeCode(), QStringLiteral("BenchRecord"),
                                         &Archive::newInstance<Record, Archive::ObjectBase>);
const Archive::Registrar
    valueRecordRegistrar(ValueRecord::staticTypeCode(), QStringLiteral("BenchValueRecord"),
                         &Archive::newInstance<ValueRecord, Archive::ObjectBase>);

// One row as SQLite reads it back: the slot fields and the record's own (the text only in the
// 5-column row).
struct RecordRow
{
    quint32 id = 0;
    quint32 sequence = 0;
    quint32 modifiedTime = 0;
    qint32 value = 0;
    QString text;
};

// The row's shape on both sides: the columns and SQLite's statements for them.
struct RowShape
{
    int columns;
    const char* create;
    const char* insert;
    const char* select;
};

const RowShape fiveColumns{
    5,
    "CREATE TABLE record (id INTEGER PRIMARY KEY, sequence INTEGER NOT NULL, "
    "modified INTEGER NOT NULL, value INTEGER NOT NULL, text TEXT NOT NULL)",
    "INSERT INTO record VALUES (?1, ?2, ?3, ?4, ?5)",
    "SELECT id, sequence, modified, value, text FROM record"};
const RowShape threeColumns{3,
                            "CREATE TABLE record (id INTEGER PRIMARY KEY, sequence INTEGER NOT "
                            "NULL, value INTEGER NOT NULL)",
                            "INSERT INTO record VALUES (?1, ?2, ?3)",
                            "SELECT id, sequence, value FROM record"};

const RowShape& shapeOf(std::int64_t columns)
{
    return columns == 3 ? threeColumns : fiveColumns;
}

QString recordText(int i)
{
    return QStringLiteral("item %1").arg(i, 5, 10, QLatin1Char('0'));
}

std::vector<RecordRow> makeRows(const RowShape& shape, int count)
{
    std::vector<RecordRow> rows(count);
    for (int i = 0; i < count; ++i)
        rows[i] = RecordRow{quint32(i), 0x01000001u, 1700000000u, i,
                            shape.columns == 5 ? recordText(i) : QString()};
    return rows;
}

// The database object of a row.
Archive::ObjectPtr<Archive::ObjectBase> recordOf(const RowShape& shape, const RecordRow& row)
{
    if (shape.columns == 3) {
        auto record = std::make_shared<ValueRecord>();
        record->value = row.value;
        return Archive::ObjectPtr<Archive::ObjectBase>(record);
    }
    auto record = std::make_shared<Record>();
    record->value = row.value;
    record->text = row.text;
    return Archive::ObjectPtr<Archive::ObjectBase>(record);
}

// Runs `work` with the benchmark's timer running and answers its time in milliseconds. Called
// with the timer paused; leaves it paused.
template <class Work> double timedMs(benchmark::State& state, Work work)
{
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    work();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.PauseTiming();
    return took.count();
}

// A database holding nothing yet, whose one array keeps its slots in one file (segment size 0)
// or in segment files.
class RecordDatabase
{
public:
    explicit RecordDatabase(std::uint32_t segmentSize)
    {
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("Bench");
        settings.binarySuffix = QStringLiteral("bnb");
        settings.textSuffix = QStringLiteral("bnt");
        settings.indexFileName = QStringLiteral(".bench_project");
        settings.streamVersion = recordStreamVersion;
        const Archive::ArrayDefinition definitions[] = {
            {int(recordArray), 0x80000000u | segmentSize, QStringLiteral("record"),
             recordCount + 1000},
            {-1, 0, QString(), 0}};
        dbId = Archive::Database::create(settings, definitions, -1);
    }
    ~RecordDatabase() { Archive::Database::destroy(dbId); }
    RecordDatabase(const RecordDatabase&) = delete;
    RecordDatabase& operator=(const RecordDatabase&) = delete;

    void start(const QString& path) { open(path, false); }
    void open(const QString& path, bool existing = true)
    {
        Archive::DatabaseOpenOptions options;
        options.path = path;
        options.version = recordStreamVersion;
        options.openExisting = existing;
        Archive::Database::open(options, dbId);
    }
    // One commit adding every row; its note that the delivery to the transponders was slow is
    // not part of the measurement and stays out of the report.
    void add(const RowShape& shape, const std::vector<RecordRow>& rows)
    {
        const DebugPrintWriter previous = setDebugPrintWriter([](const char*) {});
        Archive::EditTransaction transaction(dbId);
        for (const RecordRow& row : rows) {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(recordArray, id, recordOf(shape, row), dbId);
        }
        transaction.commit();
        setDebugPrintWriter(previous);
    }
    void save() { Archive::Database::save(dbId); }

    int dbId = -1;
};

class Sqlite
{
public:
    explicit Sqlite(const QString& path)
    {
        if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Sqlite() { sqlite3_close(db); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void execute(const char* sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        return statement;
    }

    // Inserts every row in one transaction through one prepared statement.
    void insert(const RowShape& shape, const std::vector<RecordRow>& rows)
    {
        execute("BEGIN");
        sqlite3_stmt* insert = prepare(shape.insert);
        for (const RecordRow& row : rows) {
            sqlite3_bind_int64(insert, 1, row.id);
            sqlite3_bind_int64(insert, 2, row.sequence);
            QByteArray text;
            if (shape.columns == 3) {
                sqlite3_bind_int(insert, 3, row.value);
            } else {
                text = row.text.toUtf8();
                sqlite3_bind_int64(insert, 3, row.modifiedTime);
                sqlite3_bind_int(insert, 4, row.value);
                sqlite3_bind_text(insert, 5, text.constData(), text.size(), SQLITE_TRANSIENT);
            }
            if (sqlite3_step(insert) != SQLITE_DONE)
                throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        execute("COMMIT");
    }

    sqlite3* db = nullptr;
};

// Creates the file and writes every row.
void sqliteWrite(const QString& path, const RowShape& shape, const std::vector<RecordRow>& rows)
{
    Sqlite sqlite(path);
    sqlite.execute(shape.create);
    sqlite.insert(shape, rows);
}

// Opens the file and reads every row into memory.
void sqliteRead(const QString& path, const RowShape& shape, std::vector<RecordRow>& rows)
{
    Sqlite sqlite(path);
    sqlite3_stmt* select = sqlite.prepare(shape.select);
    while (sqlite3_step(select) == SQLITE_ROW) {
        RecordRow row;
        row.id = quint32(sqlite3_column_int64(select, 0));
        row.sequence = quint32(sqlite3_column_int64(select, 1));
        if (shape.columns == 3) {
            row.value = sqlite3_column_int(select, 2);
        } else {
            row.modifiedTime = quint32(sqlite3_column_int64(select, 2));
            row.value = sqlite3_column_int(select, 3);
            row.text =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 4)),
                                  sqlite3_column_bytes(select, 4));
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(select);
}

void reportTimes(benchmark::State& state, double databaseMs, double sqliteMs)
{
    const double iterations = double(state.iterations());
    state.counters["database_ms"] = databaseMs / iterations;
    state.counters["sqlite_ms"] = sqliteMs / iterations;
    state.counters["ratio"] = sqliteMs > 0 ? databaseMs / sqliteMs : 0.0;
}

std::string rowLabel(const RowShape& shape)
{
    return shape.columns == 3 ? "3 columns" : "5 columns";
}

std::string layoutLabel(std::uint32_t segmentSize, const RowShape& shape)
{
    return (segmentSize == 0 ? "one array file, " : "segments of 1000, ") + rowLabel(shape);
}

// Opening the saved database (every record read and made an object) against SQLite opening
// its file and reading every row.
void BM_OpenVersusSqlite(benchmark::State& state)
{
    const auto segmentSize = std::uint32_t(state.range(0));
    const RowShape& shape = shapeOf(state.range(1));
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("database"));
    const QString sqlitePath = temp.filePath(QStringLiteral("records.sqlite"));
    const std::vector<RecordRow> written = makeRows(shape, recordCount);
    {
        RecordDatabase db(segmentSize);
        db.start(folder);
        db.add(shape, written);
        db.save();
    }
    sqliteWrite(sqlitePath, shape, written);
    double databaseMs = 0, sqliteMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            RecordDatabase db(segmentSize);
            databaseMs += timedMs(state, [&] { db.open(folder); });
        }
        std::vector<RecordRow> rows;
        sqliteMs += timedMs(state, [&] { sqliteRead(sqlitePath, shape, rows); });
        if (rows.size() != std::size_t(recordCount))
            state.SkipWithError("SQLite read the wrong number of rows");
        rows.clear();
        state.ResumeTiming();
    }
    reportTimes(state, databaseMs, sqliteMs);
    state.SetLabel(layoutLabel(segmentSize, shape));
}
BENCHMARK(BM_OpenVersusSqlite)
    ->ArgsProduct({{0, 1000}, {5, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Saving a database freshly filled with the records against SQLite creating its file and
// inserting every row.
void BM_SaveVersusSqlite(benchmark::State& state)
{
    const auto segmentSize = std::uint32_t(state.range(0));
    const RowShape& shape = shapeOf(state.range(1));
    QTemporaryDir temp;
    const std::vector<RecordRow> rows = makeRows(shape, recordCount);
    double databaseMs = 0, sqliteMs = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = temp.filePath(QStringLiteral("database%1").arg(round));
        const QString sqlitePath = temp.filePath(QStringLiteral("records%1.sqlite").arg(round));
        ++round;
        {
            RecordDatabase db(segmentSize);
            db.start(folder);
            db.add(shape, rows);
            databaseMs += timedMs(state, [&] { db.save(); });
        }
        sqliteMs += timedMs(state, [&] { sqliteWrite(sqlitePath, shape, rows); });
        QDir(folder).removeRecursively();
        QFile::remove(sqlitePath);
        state.ResumeTiming();
    }
    reportTimes(state, databaseMs, sqliteMs);
    state.SetLabel(layoutLabel(segmentSize, shape));
}
BENCHMARK(BM_SaveVersusSqlite)
    ->ArgsProduct({{0, 1000}, {5, 3}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// 10,000 new objects added in one transaction and committed to a fresh database, against as
// many rows inserted in one transaction into an empty table of SQLite in memory or on disk.
// Making the database and opening SQLite with its table are not timed.
void BM_AddCommitVersusSqlite(benchmark::State& state)
{
    const RowShape& shape = shapeOf(state.range(0));
    const bool onDisk = state.range(1) != 0;
    QTemporaryDir temp;
    const std::vector<RecordRow> rows = makeRows(shape, addCount);
    double databaseMs = 0, sqliteMs = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            RecordDatabase db(0);
            databaseMs += timedMs(state, [&] { db.add(shape, rows); });
        }
        const QString sqlitePath =
            onDisk ? temp.filePath(QStringLiteral("records%1.sqlite").arg(round++))
                   : QStringLiteral(":memory:");
        {
            Sqlite sqlite(sqlitePath);
            sqlite.execute(shape.create);
            sqliteMs += timedMs(state, [&] { sqlite.insert(shape, rows); });
        }
        if (onDisk)
            QFile::remove(sqlitePath);
        state.ResumeTiming();
    }
    reportTimes(state, databaseMs, sqliteMs);
    state.SetLabel(rowLabel(shape) + (onDisk ? ", SQLite on disk" : ", SQLite in memory"));
}
BENCHMARK(BM_AddCommitVersusSqlite)
    ->ArgsProduct({{5, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
