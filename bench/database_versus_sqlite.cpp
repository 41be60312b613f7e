// The object database against SQLite on the same data: 100,000 small records written and read
// back, by the database's save and open (one array file, or segment files of 1,000) and by
// SQLite's C library (prepared statements, one transaction). Each iteration times both sides;
// the counters give both times in milliseconds and their ratio (database / SQLite), so one run
// tells whether the database keeps up.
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

// A small record: a number and a short text, about 44 bytes in an array file.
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

const Archive::Registrar recordRegistrar(Record::staticTypeCode(), QStringLiteral("BenchRecord"),
                                         &Archive::newInstance<Record, Archive::ObjectBase>);

// What SQLite reads back per row: the slot fields and the record's own.
struct RecordRow
{
    quint32 id = 0;
    quint32 sequence = 0;
    quint32 modifiedTime = 0;
    qint32 value = 0;
    QString text;
};

QString recordText(int i)
{
    return QStringLiteral("item %1").arg(i, 5, 10, QLatin1Char('0'));
}

double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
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
    // One commit of every record; its note that the delivery to the transponders was slow is
    // not part of the measurement and stays out of the report.
    void fill()
    {
        const DebugPrintWriter previous = setDebugPrintWriter([](const char*) {});
        Archive::EditTransaction transaction(dbId);
        for (int i = 0; i < recordCount; ++i) {
            auto record = std::make_shared<Record>();
            record->value = i;
            record->text = recordText(i);
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(recordArray, id, Archive::ObjectPtr<Record>(record), dbId);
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

    sqlite3* db = nullptr;
};

std::vector<RecordRow> makeRows()
{
    std::vector<RecordRow> rows(recordCount);
    for (int i = 0; i < recordCount; ++i)
        rows[i] = RecordRow{quint32(i), 0x01000001u, 1700000000u, i, recordText(i)};
    return rows;
}

// Creates the file and writes every row in one transaction through one prepared statement.
void sqliteWrite(const QString& path, const std::vector<RecordRow>& rows)
{
    Sqlite sqlite(path);
    sqlite.execute("CREATE TABLE record (id INTEGER PRIMARY KEY, sequence INTEGER NOT NULL, "
                   "modified INTEGER NOT NULL, value INTEGER NOT NULL, text TEXT NOT NULL)");
    sqlite.execute("BEGIN");
    sqlite3_stmt* insert = sqlite.prepare("INSERT INTO record VALUES (?1, ?2, ?3, ?4, ?5)");
    for (const RecordRow& row : rows) {
        const QByteArray text = row.text.toUtf8();
        sqlite3_bind_int64(insert, 1, row.id);
        sqlite3_bind_int64(insert, 2, row.sequence);
        sqlite3_bind_int64(insert, 3, row.modifiedTime);
        sqlite3_bind_int(insert, 4, row.value);
        sqlite3_bind_text(insert, 5, text.constData(), text.size(), SQLITE_TRANSIENT);
        if (sqlite3_step(insert) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(sqlite.db));
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite.execute("COMMIT");
}

// Opens the file and reads every row into memory.
void sqliteRead(const QString& path, std::vector<RecordRow>& rows)
{
    Sqlite sqlite(path);
    sqlite3_stmt* select = sqlite.prepare("SELECT id, sequence, modified, value, text FROM record");
    while (sqlite3_step(select) == SQLITE_ROW) {
        RecordRow row;
        row.id = quint32(sqlite3_column_int64(select, 0));
        row.sequence = quint32(sqlite3_column_int64(select, 1));
        row.modifiedTime = quint32(sqlite3_column_int64(select, 2));
        row.value = sqlite3_column_int(select, 3);
        row.text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(select, 4)),
                                     sqlite3_column_bytes(select, 4));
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

const char* layoutLabel(std::uint32_t segmentSize)
{
    return segmentSize == 0 ? "one array file" : "segments of 1000";
}

// Opening the saved database (every record read and made an object) against SQLite opening
// its file and reading every row.
void BM_OpenVersusSqlite(benchmark::State& state)
{
    const auto segmentSize = std::uint32_t(state.range(0));
    QTemporaryDir temp;
    const QString folder = temp.filePath(QStringLiteral("database"));
    const QString sqlitePath = temp.filePath(QStringLiteral("records.sqlite"));
    {
        RecordDatabase db(segmentSize);
        db.start(folder);
        db.fill();
        db.save();
    }
    sqliteWrite(sqlitePath, makeRows());
    double databaseMs = 0, sqliteMs = 0;
    for (auto _ : state) {
        {
            RecordDatabase db(segmentSize);
            const auto start = std::chrono::steady_clock::now();
            db.open(folder);
            databaseMs += elapsedMs(start);
            state.PauseTiming();
        }
        state.ResumeTiming();
        std::vector<RecordRow> rows;
        const auto start = std::chrono::steady_clock::now();
        sqliteRead(sqlitePath, rows);
        sqliteMs += elapsedMs(start);
        if (rows.size() != std::size_t(recordCount))
            state.SkipWithError("SQLite read the wrong number of rows");
        state.PauseTiming();
        rows.clear();
        state.ResumeTiming();
    }
    reportTimes(state, databaseMs, sqliteMs);
    state.SetLabel(layoutLabel(segmentSize));
}
BENCHMARK(BM_OpenVersusSqlite)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Saving a database freshly filled with the records against SQLite creating its file and
// inserting every row.
void BM_SaveVersusSqlite(benchmark::State& state)
{
    const auto segmentSize = std::uint32_t(state.range(0));
    QTemporaryDir temp;
    const std::vector<RecordRow> rows = makeRows();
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
            db.fill();
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            db.save();
            databaseMs += elapsedMs(start);
            state.PauseTiming();
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        sqliteWrite(sqlitePath, rows);
        sqliteMs += elapsedMs(start);
        state.PauseTiming();
        QDir(folder).removeRecursively();
        QFile::remove(sqlitePath);
        state.ResumeTiming();
    }
    reportTimes(state, databaseMs, sqliteMs);
    state.SetLabel(layoutLabel(segmentSize));
}
BENCHMARK(BM_SaveVersusSqlite)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
