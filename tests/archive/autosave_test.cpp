// Autosave: the timers that a commit starts and the save they run.
#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "zelkor_core/logging.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>
#include <mutex>

namespace {

struct Counter : Archive::ObjectBase
{
    int typeCode() const override { return 52; }
    ObjectBase* clone() const override { return new Counter(*this); }
};

int createDatabase(int delay, int maxDelay)
{
    Archive::DatabaseSettings s;
    s.name = "autosave";
    s.binarySuffix = "quib";
    s.textSuffix = "quibt";
    s.indexFileName = ".index";
    s.streamVersion = 738;
    s.autoSaveDelay = delay;
    s.autoSaveMaxDelay = maxDelay;
    const Archive::ArrayDefinition definitions[] = {{1, 0x80000000u, "items", 100}, {-1}};
    return Archive::Database::create(s, definitions);
}

void addItem(int dbId)
{
    Archive::EditTransaction transaction(dbId);
    Archive::ObjectId id = Archive::INVALID_OBJECT;
    Archive::addObject(1, id, Archive::ObjectPtr<Counter>::create(), dbId);
    transaction.commit();
}

// Runs the event loop for about `ms` milliseconds.
void runEventLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until the database's timers have stopped; at most five seconds.
bool waitForAutosave(const Archive::Database& db)
{
    QElapsedTimer clock;
    clock.start();
    for (int round = 0; round < 1000 && clock.elapsed() < 5000; ++round) {
        if (!db.isAutoSaveTimerRunning() && !db.isAutoSaveMaxTimerRunning())
            return true;
        runEventLoopFor(5);
    }
    return false;
}

// Asks for the autosave timer every `step` ms for `span` ms; answers whether the database stayed
// unsaved all the while. `gapsShort` tells whether every gap between two requests stayed below
// half the delay (a slower run proves nothing).
bool staysUnsavedWhileRequested(Archive::Database& db, int step, int span, int delay,
                                bool& gapsShort)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    gapsShort = true;
    emit db.requestAutoSaveTimer();
    for (int round = 0; round < 1000 && clock.elapsed() < span; ++round) {
        runEventLoopFor(step);
        const qint64 now = clock.elapsed();
        gapsShort = gapsShort && now - last < delay / 2;
        last = now;
        if (!db.modified())
            return false;
        emit db.requestAutoSaveTimer();
    }
    return db.modified();
}

struct LogCapture
{
    static void sink(unsigned int category, long, const char* text, void* context)
    {
        auto* capture = static_cast<LogCapture*>(context);
        std::lock_guard<std::mutex> guard(capture->mutex);
        capture->lines.emplace_back(category, text);
    }
    LogCapture() { addLogSink(&LogCapture::sink, this); }
    ~LogCapture() { removeLogSink(&LogCapture::sink, this); }
    std::mutex mutex;
    std::vector<std::pair<unsigned, std::string>> lines;
};

class AutosaveTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (dbId > 0)
            Archive::Database::destroy(dbId);
    }
    void openNew(int delay, int maxDelay, const QString& where)
    {
        dbId = createDatabase(delay, maxDelay);
        Archive::DatabaseOpenOptions options;
        options.path = where;
        options.version = 738;
        options.openExisting = false;
        Archive::Database::open(options, dbId);
    }
    QTemporaryDir temp;
    int dbId = -1;
};

TEST(AutosaveDelays, MaximumIsTheLargerOfSettingAndFourTimesTheDelay)
{
    struct Case
    {
        int delay, maxDelay, expected;
    };
    for (const Case& c :
         {Case{100, 50, 400}, Case{100, 1000, 1000}, Case{INT_MAX, INT_MAX, INT_MAX},
          Case{INT_MAX, 5, 5}, Case{1000, INT_MAX, INT_MAX}}) {
        const int id = createDatabase(c.delay, c.maxDelay);
        EXPECT_EQ(Archive::Database::get(id).files.autoSaveMaxDelay, c.expected) << c.delay;
        Archive::Database::destroy(id);
    }
}

TEST_F(AutosaveTest, NoTimerWithoutAutosave)
{
    openNew(INT_MAX, INT_MAX, temp.path() + "/db");
    addItem(dbId);
    const auto& db = Archive::Database::get(dbId);
    EXPECT_FALSE(db.isAutoSaveTimerRunning());
    EXPECT_FALSE(db.isAutoSaveMaxTimerRunning());
}

TEST_F(AutosaveTest, CommitStartsBothTimersAndTheSaveStopsThem)
{
    const QString folder = temp.path() + "/db";
    openNew(5, 0, folder);
    auto& db = Archive::Database::get(dbId);
    // A new database asks for the timers at once; a commit asks again.
    EXPECT_TRUE(db.isAutoSaveTimerRunning());
    EXPECT_TRUE(db.isAutoSaveMaxTimerRunning());
    addItem(dbId);
    EXPECT_TRUE(db.isAutoSaveTimerRunning());
    ASSERT_TRUE(waitForAutosave(db));
    EXPECT_TRUE(QFile::exists(folder + "/.index"));
    EXPECT_TRUE(QFile::exists(folder + "/items.quib"));
    EXPECT_FALSE(Archive::Database::isModified(dbId));
}

TEST_F(AutosaveTest, QuietDelayRestartsOnEveryRequest)
{
    // Requests every 30 ms for twice the delay: a timer that kept its first start would have
    // saved after 300 ms. No maximum timer (setting INT_MAX).
    const int delay = 300;
    const QString folder = temp.path() + "/db";
    openNew(delay, INT_MAX, folder);
    auto& db = Archive::Database::get(dbId);
    ASSERT_FALSE(db.isAutoSaveMaxTimerRunning());
    bool gapsShort = false;
    bool unsaved = false;
    for (int attempt = 0; attempt < 3 && !gapsShort; ++attempt) {
        if (!db.modified())
            addItem(dbId);
        unsaved = staysUnsavedWhileRequested(db, 30, 2 * delay, delay, gapsShort);
    }
    if (!gapsShort)
        GTEST_SKIP() << "the event loop stalled for half the delay in every attempt";
    EXPECT_TRUE(unsaved);
    // Once the requests pause, the quiet delay passes and the save runs.
    ASSERT_TRUE(waitForAutosave(db));
    EXPECT_FALSE(db.modified());
    EXPECT_TRUE(QFile::exists(folder + "/.index"));
}

TEST_F(AutosaveTest, FailureIsLoggedAndStopsBothTimers)
{
    const QString blocker = temp.path() + "/file";
    openNew(5, 0, blocker);
    QFile file(blocker); // a file where the database folder should be
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    LogCapture capture;
    addItem(dbId);
    const auto& db = Archive::Database::get(dbId);
    ASSERT_TRUE(waitForAutosave(db));
    EXPECT_TRUE(Archive::Database::isModified(dbId));
    std::lock_guard<std::mutex> guard(capture.mutex);
    ASSERT_FALSE(capture.lines.empty());
    EXPECT_EQ(capture.lines.back().first, 114u);
    EXPECT_EQ(capture.lines.back().second, "Error autosaving database\n");
}

} // namespace
