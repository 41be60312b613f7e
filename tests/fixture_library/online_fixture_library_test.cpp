#include "fixture_library/online_fixture_library.h"

#include "library_test_support.h"

#include "support/settings_sandbox.h"
#include "support/test_files.h"
#include "support/test_http_server.h"

#include "zelkor_core/progress_handler.h"
#include "zelkor_core/versioned_settings.h"

#include <QBuffer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using TestHttp::HttpResponse;
using TestHttp::TestHttpServer;

const QString prefix = QStringLiteral("/fixture_library/v4");
const QString indexKey = QStringLiteral("/fixtures/fixture_index.sqlite");
const QStringList tableKeys = {indexKey, QStringLiteral("/fixtures/functions.txt"),
                               QStringLiteral("/fixtures/manufacturers.txt"),
                               QStringLiteral("/fixtures/colours.txt"),
                               QStringLiteral("/fixtures/huecomponents.txt")};

QStringList& logLines()
{
    static QStringList lines;
    return lines;
}

void collectLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logLines() << message;
}

bool logHas(const QString& start)
{
    for (const QString& line : logLines()) {
        if (line.startsWith(start))
            return true;
    }
    return false;
}

QByteArray pngBytes()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(qRgb(255, 255, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

class OnlineFixtureLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearDefaultSettings();
        ASSERT_TRUE(server.isListening());
        ASSERT_TRUE(work.isValid());
        logLines().clear();
        previousHandler = qInstallMessageHandler(&collectLog);
        folders.write(QStringLiteral("system/fixtures/manufacturers.txt"),
                      "Generic = 0\nAcme = 1\nExample Light Co = 7\nNameless = 8\n");
        fixtureLibrary = folders.load();
        FixtureLibraryAccess::setInstance(fixtureLibrary.get());
    }
    void TearDown() override
    {
        online.reset();
        FixtureLibraryAccess::setInstance(nullptr);
        qInstallMessageHandler(previousHandler);
    }

    QString root() const { return work.path() + QStringLiteral("/downloads"); }

    // An index made by the sqlite3 program: table "fixtures" with the rows given as SQL values.
    QByteArray makeIndex(const QStringList& rows, const QString& table = QStringLiteral("fixtures"))
    {
        const QString path = work.path() + QStringLiteral("/index_%1.sqlite").arg(++indexCount);
        QString sql =
            QStringLiteral("CREATE TABLE %1 (manuId INTEGER, modelId INTEGER, "
                           "modeId INTEGER, name TEXT, filename TEXT, revision INTEGER, "
                           "generatorRev INTEGER, class TEXT, modeName TEXT, gobos TEXT);")
                .arg(table);
        for (const QString& row : rows)
            sql += QStringLiteral("INSERT INTO %1 VALUES (%2);").arg(table, row);
        EXPECT_EQ(QProcess::execute(QStringLiteral("sqlite3"), {path, sql}), 0);
        return TestFiles::readFile(path);
    }

    void serveTables(const QByteArray& index)
    {
        server.serve(prefix + indexKey, {200, index, {{"ETag", "\"idx-gzip\""}}});
        server.serve(prefix + tableKeys[1], {200, "Intensity = i\n", {{"ETag", "fn-gzip"}}});
        server.serve(prefix + tableKeys[2], {200, "Acme = 1\n", {{"ETag", "\"mf\""}}});
        server.serve(prefix + tableKeys[3], {200, "Red, 255, 0, 0\n", {{"ETag", "\"co\""}}});
        server.serve(prefix + tableKeys[4], {200, "hue\n", {{"ETag", "\"hc\""}}});
    }

    // A mirror over the server; waits for the answers of its start-up requests.
    void start(int replies = 5)
    {
        online = std::make_unique<OnlineFixtureLibrary>(server.baseUrl(), folders.systemFolder(),
                                                        folders.userFolder(), root());
        errors = std::make_unique<QSignalSpy>(online.get(),
                                              &OnlineFixtureLibrary::onlineFixtureLibraryError);
        downloaded =
            std::make_unique<QSignalSpy>(online.get(), &OnlineFixtureLibrary::newFixtureDownloaded);
        finished = std::make_unique<QSignalSpy>(online->findChild<QNetworkAccessManager*>(),
                                                &QNetworkAccessManager::finished);
        waitForReplies(replies);
    }

    void waitForReplies(int count)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return finished->count() >= count; }, 10000))
            << finished->count() << " of " << count;
        // The replies' own handler has run by now; let deferred deletes go.
        QCoreApplication::processEvents();
    }

    static QString tag(const QString& key)
    {
        return VersionedSettings::instance()->value(key, QString(), false).toString();
    }

    QByteArray definition(int model = 2)
    {
        LibraryTest::Definition fixture;
        fixture.manufacturer = 7;
        fixture.model = model;
        return LibraryTest::scrambled(LibraryTest::definitionText(fixture));
    }

    TestHttpServer server;
    QTemporaryDir work;
    LibraryTest::LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> fixtureLibrary;
    std::unique_ptr<OnlineFixtureLibrary> online;
    std::unique_ptr<QSignalSpy> errors;
    std::unique_ptr<QSignalSpy> downloaded;
    std::unique_ptr<QSignalSpy> finished;
    QtMessageHandler previousHandler = nullptr;
    int indexCount = 0;
};

} // namespace

TEST(OnlineFixtureLibraryAddressTest, OnlyHttpsOrLoopbackHttpWithAHostIsUsed)
{
    const struct
    {
        const char* address;
        const char* used;
    } cases[] = {{"", ""},
                 {"   ", ""},
                 {"ftp://127.0.0.1", ""},
                 {"http://", ""},
                 {"not a url", ""},
                 {"/fixture_library", ""},
                 {"http://example.com", ""},
                 {"http://10.0.0.1:8080", ""},
                 {"https://example.com", "https://example.com"},
                 {"https://example.com/some/path?x=1#y", "https://example.com"},
                 {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
                 {"http://127.5.0.1", "http://127.5.0.1"},
                 {"http://[::1]:81/", "http://[::1]:81"},
                 {"http://localhost", "http://localhost"}};
    for (const auto& entry : cases)
        EXPECT_EQ(
            OnlineFixtureLibrary::usableBaseUrl(QString::fromLatin1(entry.address)).toString(),
            QString::fromLatin1(entry.used))
            << entry.address;
}

TEST_F(OnlineFixtureLibraryTest, SettingDefaultsToEmptyAndAnOffMirrorSendsNothing)
{
    EXPECT_EQ(OnlineFixtureLibrary::baseUrlSetting(), QString());
    serveTables(makeIndex({"7, 2, 0, 'Par', 'par.dat', 1, 1, 'led', 'Standard', ''"}));
    // The index already on disk still opens.
    TestFiles::writeFile(root() + indexKey,
                         makeIndex({"7, 2, 0, 'Par', 'par.dat', 1, 1, 'led', 'Standard', ''"}));
    OnlineFixtureLibrary off(OnlineFixtureLibrary::baseUrlSetting(), folders.systemFolder(),
                             folders.userFolder(), root());
    QSignalSpy errorSpy(&off, &OnlineFixtureLibrary::onlineFixtureLibraryError);
    EXPECT_FALSE(off.isEnabled());
    EXPECT_TRUE(off.fixtureQuery().isActive());
    EXPECT_TRUE(off.fixtureQuery().next());
    ProgressHandler progress;
    EXPECT_EQ(off.downloadFixture(*fixtureLibrary, FixtureModelKey(7, 2, 0), progress), QString());
    off.downloadFixtures({prefix + QStringLiteral("/fixtures/example_light_co/par.dat")},
                         &progress);
    QTest::qWait(200);
    EXPECT_TRUE(server.requests.empty());
    EXPECT_EQ(errorSpy.count(), 0);
}

TEST_F(OnlineFixtureLibraryTest, FirstStartFetchesIndexAndTablesWithEmptyTags)
{
    const QByteArray index = makeIndex({"7, 2, 0, 'Par', 'par.dat', 1, 1, 'led', 'Standard', ''"});
    serveTables(index);
    start();
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("/fixtures")).isDir());
    EXPECT_TRUE(QFileInfo(root() + QStringLiteral("/gobos")).isDir());
    ASSERT_EQ(server.requests.size(), 5u);
    for (const QString& key : tableKeys) {
        const auto* request = server.requestFor(prefix + key);
        ASSERT_NE(request, nullptr) << key.toStdString();
        EXPECT_EQ(request->method, "GET");
        ASSERT_TRUE(request->headers.contains("if-none-match")) << key.toStdString();
        EXPECT_EQ(request->headers.value("if-none-match"), QByteArray());
    }
    EXPECT_EQ(TestFiles::readFile(root() + indexKey), index);
    EXPECT_EQ(TestFiles::readFile(root() + tableKeys[3]), "Red, 255, 0, 0\n");
    EXPECT_EQ(tag(indexKey), "\"idx\"");
    EXPECT_EQ(tag(tableKeys[1]), "fn");
    EXPECT_EQ(tag(tableKeys[2]), "\"mf\"");
    EXPECT_EQ(downloaded->count(), 0);
    EXPECT_EQ(errors->count(), 0);
    ASSERT_TRUE(online->fixtureQuery().isActive());
    ASSERT_TRUE(online->fixtureQuery().next());
    EXPECT_EQ(online->fixtureQuery().value(4).toString(), "par.dat");
}

TEST_F(OnlineFixtureLibraryTest, SecondStartSendsTheStoredTagsAnd304ChangesNothing)
{
    const QByteArray index = makeIndex({"7, 2, 0, 'Par', 'par.dat', 1, 1, 'led', 'Standard', ''"});
    serveTables(index);
    start();
    online.reset();
    server.requests.clear();
    const std::map<QString, QByteArray> tags = {{indexKey, "\"idx\""},
                                                {tableKeys[1], "fn"},
                                                {tableKeys[2], "\"mf\""},
                                                {tableKeys[3], "\"co\""},
                                                {tableKeys[4], "\"hc\""}};
    for (const QString& key : tableKeys) {
        const QByteArray expected = tags.at(key);
        server.serveWith(prefix + key, [expected](const TestHttp::HttpRequest& request) {
            if (request.headers.value("if-none-match") == expected)
                return HttpResponse{304, {}, {{"ETag", expected}}};
            return HttpResponse{200, "changed", {{"ETag", "\"new\""}}};
        });
    }
    start();
    ASSERT_EQ(server.requests.size(), 5u);
    for (const auto& request : server.requests)
        EXPECT_EQ(request.headers.value("if-none-match"), tags.at(request.path.mid(prefix.size())));
    EXPECT_EQ(TestFiles::readFile(root() + indexKey), index);
    EXPECT_EQ(TestFiles::readFile(root() + tableKeys[1]), "Intensity = i\n");
    EXPECT_EQ(tag(tableKeys[1]), "fn");
    EXPECT_TRUE(online->fixtureQuery().isActive());
    EXPECT_TRUE(online->fixtureQuery().next());

    // A table that went missing is asked for with an empty tag.
    online.reset();
    server.requests.clear();
    QFile::remove(root() + tableKeys[3]);
    start();
    ASSERT_NE(server.requestFor(prefix + tableKeys[3]), nullptr);
    EXPECT_EQ(server.requestFor(prefix + tableKeys[3])->headers.value("if-none-match"), "");
    EXPECT_EQ(TestFiles::readFile(root() + tableKeys[3]), "changed");
    EXPECT_EQ(tag(tableKeys[3]), "\"new\"");
}

TEST_F(OnlineFixtureLibraryTest, IndexErrorsOtherThanNotFoundAreReported)
{
    const struct
    {
        int indexStatus;
        int tableStatus;
        int signals_;
    } cases[] = {{404, 200, 0}, {500, 200, 1}, {200, 500, 0}, {200, 404, 0}};
    const QByteArray index = makeIndex({});
    for (const auto& entry : cases) {
        online.reset();
        QDir(root()).removeRecursively();
        serveTables(index);
        if (entry.indexStatus != 200)
            server.serve(prefix + indexKey, {entry.indexStatus, "x", {}});
        server.serve(prefix + tableKeys[2], {entry.tableStatus, "Acme = 1\n", {}});
        logLines().clear();
        start();
        EXPECT_EQ(errors->count(), entry.signals_) << entry.indexStatus << " " << entry.tableStatus;
        const bool failed = entry.indexStatus != 200 || entry.tableStatus != 200;
        EXPECT_EQ(logHas(QStringLiteral("Error server responded with the following ")), failed);
        EXPECT_EQ(QFileInfo::exists(root() + indexKey), entry.indexStatus == 200);
        EXPECT_EQ(QFileInfo::exists(root() + tableKeys[2]), entry.tableStatus == 200);
    }
}

TEST_F(OnlineFixtureLibraryTest, RedirectOutsideTheServerIsRefused)
{
    TestHttpServer other;
    other.serve(prefix + tableKeys[1], {200, "Elsewhere = i\n", {}});
    serveTables(makeIndex({}));
    server.serve(prefix + tableKeys[1],
                 {302, {}, {{"Location", (other.baseUrl() + prefix + tableKeys[1]).toLatin1()}}});
    // A redirect within the server is followed.
    server.serve(prefix + tableKeys[2],
                 {302, {}, {{"Location", (server.baseUrl() + prefix + "/moved").toLatin1()}}});
    server.serve(prefix + "/moved", {200, "Moved = m\n", {}});
    start();
    EXPECT_EQ(other.requests.size(), 0u);
    EXPECT_EQ(errors->count(), 1);
    EXPECT_TRUE(QFileInfo::exists(root() + tableKeys[2]));
    EXPECT_TRUE(logHas(QStringLiteral("Fixture library request redirected to ") + other.baseUrl()));
    EXPECT_FALSE(QFileInfo::exists(root() + tableKeys[1]));
    EXPECT_EQ(tag(tableKeys[1]), QString());
}

TEST_F(OnlineFixtureLibraryTest, MalformedIndexesAreRefusedKeepingTheOldOne)
{
    const QByteArray good = makeIndex({"7, 2, 0, 'Par', 'par.dat', 1, 1, 'led', 'Standard', ''"});
    const QByteArray bad[] = {QByteArray("not a database"),
                              makeIndex({}, QStringLiteral("models"))};
    for (const QByteArray& served : bad) {
        online.reset();
        QDir(root()).removeRecursively();
        TestFiles::writeFile(root() + indexKey, good);
        serveTables(served);
        server.serve(prefix + indexKey, {200, served, {{"ETag", "\"bad\""}}});
        start();
        EXPECT_EQ(TestFiles::readFile(root() + indexKey), good);
        EXPECT_EQ(tag(indexKey), QString());
        EXPECT_TRUE(logHas(QStringLiteral("Refused the downloaded file ")));
        // The held index stays open.
        EXPECT_TRUE(online->fixtureQuery().isActive());
        EXPECT_TRUE(online->fixtureQuery().next());
    }
}

class OnlineDownloadTest : public OnlineFixtureLibraryTest
{
protected:
    void SetUp() override
    {
        OnlineFixtureLibraryTest::SetUp();
        serveTables(
            makeIndex({"7, 2, 0, 'Par', 'par.dat', 1, 1, 'led', 'Standard', 'star.png'",
                       "7, 3, 0, 'Wash', 'wash.dat', 1, 1, 'led', 'Std', 'star.png,,star.png'",
                       "7, 4, 0, 'Spot', 'spot.dat', 1, 1, 'led', 'Std', 'star.png'",
                       "8, 1, 0, 'None', 'none.dat', 1, 1, 'led', 'Std', ''",
                       "1, 9, 0, 'Gone', 'gone.dat', 1, 1, 'led', 'Std', ''"}));
        start();
        server.requests.clear();
        finished->clear();
    }

    QString fixturePath(const QString& file) const
    {
        return prefix + QStringLiteral("/fixtures/example_light_co/") + file;
    }

    QString download(const FixtureModelKey& key)
    {
        ProgressHandler progress;
        return online->downloadFixture(*fixtureLibrary, key, progress);
    }
};

TEST_F(OnlineDownloadTest, FixtureGoesIntoTheManufacturerFolder)
{
    const QByteArray bytes = definition();
    server.serve(fixturePath(QStringLiteral("par.dat")), {200, bytes, {}});
    const QString local = root() + QStringLiteral("/fixtures/example_light_co/par.dat");
    EXPECT_EQ(download(FixtureModelKey(7, 2, 0)), local);
    ASSERT_EQ(server.requests.size(), 1u);
    EXPECT_EQ(server.requests[0].path, fixturePath(QStringLiteral("par.dat")));
    EXPECT_FALSE(server.requests[0].headers.contains("if-none-match"));
    EXPECT_EQ(TestFiles::readFile(local), bytes);
    ASSERT_EQ(downloaded->count(), 1);
    EXPECT_EQ(downloaded->at(0).at(0).toString(), local);
    // The library takes the downloaded file.
    EXPECT_TRUE(fixtureLibrary->addDownloadedFixture(local));
}

TEST_F(OnlineDownloadTest, FailuresGiveAnEmptyPathAndKeepTheOldFile)
{
    const QString local = root() + QStringLiteral("/fixtures/example_light_co/par.dat");
    const QByteArray old = definition();
    TestFiles::writeFile(local, old);
    LibraryTest::Definition duplicate;
    duplicate.manufacturer = 7;
    duplicate.extra << "parameter = Intensity"
                    << "type = ltp8bit"
                    << "range = 0, 255, %"
                    << "parameter = Intensity"
                    << "type = ltp8bit"
                    << "range = 0, 255, %";
    const struct
    {
        const char* what;
        HttpResponse response;
    } cases[] = {{"empty body", {200, {}, {}}},
                 {"not found", {404, "x", {}}},
                 {"server error", {500, "x", {}}},
                 {"rejected definition",
                  {200, LibraryTest::scrambled(LibraryTest::definitionText(duplicate)), {}}},
                 {"garbage", {200, LibraryTest::scrambled("no definition at all\n"), {}}}};
    for (const auto& entry : cases) {
        server.serve(fixturePath(QStringLiteral("par.dat")), entry.response);
        EXPECT_EQ(download(FixtureModelKey(7, 2, 0)), QString()) << entry.what;
        EXPECT_EQ(TestFiles::readFile(local), old) << entry.what;
    }
    EXPECT_EQ(downloaded->count(), 0);
    // Keys the index does not list, or whose manufacturer has no folder name, send nothing.
    server.requests.clear();
    EXPECT_EQ(download(FixtureModelKey(7, 99, 0)), QString());
    EXPECT_EQ(download(FixtureModelKey(0x7FFF, 2, 0)), QString());
    EXPECT_TRUE(server.requests.empty());
}

TEST_F(OnlineDownloadTest, CancelAbortsTheWait)
{
    server.holdBack(fixturePath(QStringLiteral("par.dat")));
    ProgressHandler progress;
    progress.setCancelFlag(std::make_shared<std::atomic<bool>>(false));
    QTimer::singleShot(100, [&] { progress.cancel(); });
    EXPECT_EQ(online->downloadFixture(*fixtureLibrary, FixtureModelKey(7, 2, 0), progress),
              QString());
    EXPECT_EQ(progress.stageCount(), 0);
    EXPECT_TRUE(logHas(QStringLiteral("Error server responded with the following ")));
}

TEST_F(OnlineDownloadTest, BatchFetchesTheSharedGoboOnceWithoutEarlyProgress)
{
    std::int64_t now = 1000;
    online->setClock([&] { return now; });
    server.serveOthers([this](const TestHttp::HttpRequest& request) {
        if (request.path.startsWith(prefix + QStringLiteral("/gobos/")))
            return HttpResponse{200, pngBytes(), {}};
        return HttpResponse{200, definition(), {}};
    });
    ProgressHandler progress([](qint64, qint64, void*) {});
    const QStringList paths = {fixturePath(QStringLiteral("par.dat")),
                               fixturePath(QStringLiteral("spot.dat")),
                               fixturePath(QStringLiteral("wash.dat"))};
    online->downloadFixtures(paths, &progress);
    auto* watchdog = online->findChild<QTimer*>();
    ASSERT_NE(watchdog, nullptr);
    EXPECT_TRUE(watchdog->isActive());
    EXPECT_EQ(watchdog->interval(), 20000);
    waitForReplies(4);
    QTest::qWait(100);
    // Three files and "star.png" once; the empty part is dropped.
    EXPECT_EQ(server.requests.size(), 4u);
    EXPECT_EQ(progress.stageCount(), 0);
    EXPECT_EQ(progress.text(), QString());
    EXPECT_FALSE(watchdog->isActive());
    EXPECT_EQ(TestFiles::readFile(root() + QStringLiteral("/gobos/star.png")), pngBytes());
    EXPECT_EQ(downloaded->count(), 4);
}

TEST_F(OnlineDownloadTest, LateBatchShowsProgressAndTheWatchdogEndsAStalledOne)
{
    std::int64_t now = 1000;
    online->setClock([&] { return now; });
    server.serveOthers([](const TestHttp::HttpRequest&) {
        return HttpResponse{200, pngBytes(), {}};
    });
    server.holdBack(prefix + QStringLiteral("/gobos/late.png"));
    ProgressHandler progress([](qint64, qint64, void*) {});
    online->downloadFixtures(
        {prefix + QStringLiteral("/gobos/a.png"), prefix + QStringLiteral("/gobos/late.png")},
        &progress);
    // The first answer comes 1500 ms after the start: the stage opens.
    now = 2500;
    waitForReplies(1);
    EXPECT_EQ(progress.stageCount(), 1);
    EXPECT_EQ(progress.text(), "Downloading fixtures and relevant gobos");
    auto* watchdog = online->findChild<QTimer*>();
    EXPECT_TRUE(watchdog->isActive());
    online->downloadTimedOut();
    EXPECT_EQ(progress.stageCount(), 0);
}

TEST_F(OnlineDownloadTest, UnsafeKeysAndUndecodableGobosAreNeverWritten)
{
    server.serveOthers([](const TestHttp::HttpRequest&) {
        return HttpResponse{200, pngBytes(), {}};
    });
    server.serve(prefix + QStringLiteral("/gobos/broken.png"), {200, "not an image", {}});
    ProgressHandler progress;
    const QStringList paths = {prefix + QStringLiteral("/gobos/../../escaped.png"),
                               prefix + QStringLiteral("/gobos/./dot.png"),
                               prefix + QStringLiteral("/gobos//double.png"),
                               prefix + QStringLiteral("/gobos/broken.png"),
                               prefix + QStringLiteral("/elsewhere/x.png"),
                               QStringLiteral("/outside/prefix.png")};
    online->downloadFixtures(paths, &progress);
    waitForReplies(paths.size());
    EXPECT_EQ(downloaded->count(), 0);
    EXPECT_FALSE(QFileInfo::exists(work.path() + QStringLiteral("/escaped.png")));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/escaped.png")));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/gobos/broken.png")));
    EXPECT_FALSE(QFileInfo::exists(root() + QStringLiteral("/elsewhere")));
}
