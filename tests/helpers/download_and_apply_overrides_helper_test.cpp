// The download-and-apply helper on an activated engine with a real project, through the engine's
// own node controller and the simulated controller on 127.0.0.1 serving an override database
// that the test builds with the application's own database code and packs with GNU tar: the
// flow with its texts and the one undo step, the entries passed over (no stamp, a recreated
// fixture, a UID another fixture holds), the controller marked, the login, the failures (not
// started, busy, past the override limit), a database without overrides, a broken file, hostile
// databases, Retry's emptied file and Cancel during the download.
#include "appengine/engine_project_test.h"

#include "helpers/download_and_apply_overrides_helper.h"
#include "helpers/download_overrides_pages.h"
#include "helpers/node_login_page.h"
#include "helpers/remote_archive_overrides.h"
#include "helpers/tessaro_override_database_storage.h"

#include "network/message/net_message.h"
#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"
#include "protocols/size_text.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "commands/fixture_rdm_uid_edits.h"
#include "commands/project_controller.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_message_overlay_dialog.h"

#include "project/project_file_names.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "appengine/usage_tracker.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_overrides.h"
#include "model/simple_ethernet_api_settings.h"

#include "archive/database.h"
#include "archive/database_open_options.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/event_wait.h"
#include "support/hand_made_override_file.h"

#include "network/message/status_payloads.h"

#include "zelkor_core/io/file_archive.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <climits>

namespace DownloadOverridesTests {
namespace {

constexpr std::uint64_t uidA = 0x505000000001ull;
constexpr std::uint64_t uidB = 0x505000000002ull;
constexpr std::uint64_t uidC = 0x505000000003ull;
constexpr std::uint64_t uidD = 0x505000000004ull;
constexpr std::uint64_t uidHeld = 0x505000000009ull;

QStringList labelTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        if (label->isVisibleTo(widget))
            texts << label->text();
    return texts;
}

class DownloadOverridesTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        if (QStandardPaths::findExecutable(QStringLiteral("tar")).isEmpty())
            GTEST_SKIP() << "GNU tar is needed";
        ASSERT_TRUE(staging.isValid());
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        {
            Archive::EditTransaction transaction(project->databaseId());
            if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
                Archive::ObjectId id = ProjectController::id;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            Archive::ObjectPtr<Controller>::edit(ProjectController::id)->setSerialNumber(0, serial);
            transaction.commit();
        }
        projectUuid = QUuid::createUuid();
        Archive::Database::setUuid(projectUuid, project->databaseId());
        activate();
        for (std::uint32_t number = 1; number <= 5; ++number)
            fixtures.push_back(addFixture(number));
        // The fifth fixture already holds a UID the overrides give the first.
        {
            Archive::EditTransaction transaction(project->databaseId());
            FixtureRdmUidEdits::addUid(fixtures[4], uidHeld);
            transaction.commit();
        }
    }
    void TearDown() override
    {
        helper.reset();
        simulated.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    Archive::ObjectId addFixture(std::uint32_t number)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(project->databaseId());
        auto object = Archive::ObjectPtr<Fixture>::create();
        UserObjectId userId;
        userId.setNumber(number);
        object->setUserId(userId);
        Archive::addObject(getArrayIdForType<Fixture>(), id, object);
        UsageTracker::addFixture(*Archive::ConstObjectPtr<Fixture>::findCurrent(id));
        transaction.commit();
        return id;
    }
    std::uint32_t sequenceOf(Archive::ObjectId id) const
    {
        return Archive::ConstObjectPtr<Fixture>::find(id).sequence();
    }
    static std::vector<std::uint64_t> uids(Archive::ObjectId id)
    {
        const auto found = Archive::ConstObjectPtr<Fixture>::find(id);
        return found ? found->rdmUids() : std::vector<std::uint64_t>();
    }

    // The database made with the override kinds, with the object (none when null) at id 0 of
    // typed array 0, saved as "archive.quib" and packed with GNU tar.
    QByteArray overrideArchive(const std::shared_ptr<Archive::ObjectBase>& object)
    {
        const int db = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                 overrideStorageKindTable().data(), -1);
        Archive::DatabaseOpenOptions options;
        options.path = staging.filePath(QString(projectDatabaseFolderName));
        QFile::remove(options.path);
        QDir(options.path).removeRecursively();
        options.version = projectArchiveVersion;
        options.openExisting = false;
        Archive::Database::open(options, db);
        if (object) {
            Archive::EditTransaction transaction(db);
            Archive::ObjectId id = 0;
            Archive::addObject(0, id, Archive::ObjectPtr<Archive::ObjectBase>(object), db);
            transaction.commit();
        }
        Archive::Database::saveAs(options.path, projectArchiveVersion, 1, 1, nullptr, db);
        Archive::Database::clear(db);
        Archive::Database::destroy(db);
        const QString file = staging.filePath(QStringLiteral("made.archive"));
        QFile::remove(file);
        QProcess tar;
        tar.setWorkingDirectory(staging.path());
        tar.start(QStringLiteral("tar"), {"czf", "made.archive", "archive.quib"});
        EXPECT_TRUE(tar.waitForFinished(60000) && tar.exitCode() == 0);
        QFile made(file);
        EXPECT_TRUE(made.open(QIODevice::ReadOnly));
        return made.readAll();
    }
    // Overrides for the first four fixtures: current, without a stamp, in a re-used slot (the
    // top eight bits differ), edited since (the low 24 bits differ); the first also names the
    // UID the fifth fixture holds.
    QByteArray siteOverrides()
    {
        auto overrides = std::make_shared<FixtureOverrides>();
        FixtureOverrides::Entries map;
        map[fixtures[0]] = {{uidA, uidHeld}, sequenceOf(fixtures[0])};
        map[fixtures[1]] = {{uidB}, FixtureOverrideEntry::noRevision};
        map[fixtures[2]] = {{uidC}, sequenceOf(fixtures[2]) ^ 0x01000000u};
        map[fixtures[3]] = {{uidD}, sequenceOf(fixtures[3]) ^ 0x00000003u};
        // 0x7FFFFFF0 names no fixture.
        map[0x7FFFFFF0u] = {{0x505000000077ull}, 0};
        setEntries(*overrides, map);
        return overrideArchive(overrides);
    }
    // A gzip tar that holds another file where the database should be.
    static QByteArray archiveWithout()
    {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        FileArchive archive;
        EXPECT_TRUE(archive.openWriter(&bytes, FileArchive::GzipTar));
        EXPECT_TRUE(archive.addData(QByteArray("no database here"), QStringLiteral("notes.txt")));
        EXPECT_TRUE(archive.close());
        return bytes.data();
    }
    // The entries as a controller's file holds them, stamps included.
    static void setEntries(FixtureOverrides& overrides, const FixtureOverrides::Entries& map)
    {
        const_cast<FixtureOverrides::Entries&>(overrides.entries()) = map;
    }

    SimulatedController::Identity identity() const
    {
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.status.projectUuid = projectUuid;
        identity.status.secondStatusByte |= NodeStatus::holdsOverridesFlag;
        return identity;
    }
    void connectController(const SimulatedController::Identity& identity)
    {
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] {
            return nodes->isConnected(key()) &&
                   nodes->getNodeInfo(key()).status.projectUuid == projectUuid;
        }));
    }
    NodeKey key() const { return NodeKey(7, serial); }

    void openHelper()
    {
        helper = std::make_unique<DownloadAndApplyOverridesHelper>(*engine, serial, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QApplication::processEvents();
    }
    HelperPageId current() const { return helper->history().back().id; }
    void click(QPushButton* button)
    {
        ASSERT_TRUE(eventsUntil([&] { return button->isVisible() && button->isEnabled(); }));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Download from the start page until the apply or the failed page shows.
    void download()
    {
        ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::StartPage);
        click(helper->nextButton());
        ASSERT_TRUE(eventsUntil(
            [&] {
                return current() == DownloadAndApplyOverridesHelper::ApplyPage ||
                       current() == DownloadAndApplyOverridesHelper::FailedPage;
            },
            60000));
    }
    // Clicks the overlay's button once one shows, noting its texts.
    void answer(const QString& button)
    {
        auto* poll = new QTimer(helper.get());
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [poll, button, this] {
            for (QWidget* top : QApplication::topLevelWidgets())
                for (auto* overlay : top->findChildren<TovikMessageOverlayDialog*>())
                    if (overlay->isVisible()) {
                        poll->stop();
                        for (const QLabel* label : overlay->findChildren<QLabel*>())
                            overlayTexts << label->text();
                        for (QPushButton* b : overlay->findChildren<QPushButton*>())
                            if (b->text() == button) {
                                b->click();
                                return;
                            }
                    }
        });
        poll->start();
    }

    QString serial = QStringLiteral("6602");
    QUuid projectUuid;
    NodeController* nodes = nullptr;
    std::vector<Archive::ObjectId> fixtures;
    QTemporaryDir staging;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<DownloadAndApplyOverridesHelper> helper;
    QStringList overlayTexts;
};

TEST_F(DownloadOverridesTest, AppliesTheSitesUidsAsOneStepAndMarksTheController)
{
    SimulatedController::Identity controller = identity();
    controller.download = siteOverrides();
    connectController(controller);
    NodeWatcher watcher(nodes);
    watcher.setNodeKey(key());
    ASSERT_TRUE(eventsUntil([&] { return watcher.hasUnappliedOverrides(projectUuid); }));

    openHelper();
    EXPECT_EQ(helper->title(), QStringLiteral("Download And Apply Overrides"));
    EXPECT_TRUE(helper->startPage()->isValid());
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Download"));
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::ApplyPage);
    const QStringList texts = labelTexts(helper->applyPage());
    EXPECT_TRUE(texts.contains(QStringLiteral("The download is complete")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Press Apply overrides to apply them to the project.")));
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Apply overrides"));
    // Nothing changes before the finish.
    EXPECT_TRUE(uids(fixtures[0]).empty());

    QUndoStack& stack = engineUndoManager(*engine)->projectStack();
    const int steps = stack.count();
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }));
    EXPECT_EQ(stack.count(), steps + 1);
    // Only the low 24 bits of a stamp count: the current fixture and the one whose stamp
    // differs in the top eight bits get theirs; no stamp, a fixture edited since, a missing
    // fixture and a UID another fixture holds are passed over.
    EXPECT_EQ(uids(fixtures[0]), std::vector<std::uint64_t>{uidA});
    EXPECT_TRUE(uids(fixtures[1]).empty());
    EXPECT_EQ(uids(fixtures[2]), std::vector<std::uint64_t>{uidC});
    EXPECT_TRUE(uids(fixtures[3]).empty());
    EXPECT_EQ(uids(fixtures[4]), std::vector<std::uint64_t>{uidHeld});
    EXPECT_TRUE(nodes->isMarkedNode(key()));
    EXPECT_TRUE(eventsUntil([&] { return !watcher.hasUnappliedOverrides(projectUuid); }));

    stack.undo();
    EXPECT_TRUE(uids(fixtures[0]).empty());
    EXPECT_TRUE(uids(fixtures[2]).empty());
    stack.redo();
    EXPECT_EQ(uids(fixtures[0]), std::vector<std::uint64_t>{uidA});

    // A second application has nothing left to add: no step.
    helper.reset();
    openHelper();
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::ApplyPage);
    const int after = stack.count();
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }));
    EXPECT_EQ(stack.count(), after);
}

// A controller offers overrides with bit 0x10 of its second status byte and serves a file
// whose overrides object is written here byte by byte in the stored form; the entries that
// apply are those whose stamp matches the fixture's revision in its low 24 bits.
TEST_F(DownloadOverridesTest, AHandMadeOverrideFileOfferedThroughTheStatusByteApplies)
{
    const std::uint32_t edited = sequenceOf(fixtures[3]);
    // In key order, as the stored map is.
    const std::vector<HandMadeOverrideFile::Entry> entries = {
        {fixtures[0], {uidA, uidHeld}, sequenceOf(fixtures[0])},      // applies, less uidHeld
        {fixtures[1], {uidB}, 0xFFFFFFFFu},                           // no stamp
        {fixtures[2], {uidC}, sequenceOf(fixtures[2]) ^ 0xA5000000u}, // top eight bits only
        {fixtures[3], {uidD}, edited - 1},                            // recorded an edit ago
        {0x7FFFFFF0u, {0x505000000077ull}, 0x01000001u},              // no such fixture
    };
    SimulatedController::Identity controller = identity();
    controller.download = HandMadeOverrideFile::packed(entries);
    ASSERT_FALSE(controller.download.isEmpty());

    // The flag travels in STATUS byte 29 and nowhere else.
    NetMessage::LargeBuffer status;
    ASSERT_GT(NetMessage::buildStatus(status, controller.status), 29);
    EXPECT_EQ(std::uint8_t(status.data()[29]), 0x10);
    EXPECT_EQ(std::uint8_t(status.data()[28]), 0);
    for (int byte = 12; byte < 16; ++byte)
        EXPECT_EQ(std::uint8_t(status.data()[byte]) & 0x10, 0) << byte;

    connectController(controller);
    NodeWatcher watcher(nodes);
    watcher.setNodeKey(key());
    ASSERT_TRUE(eventsUntil([&] { return watcher.hasUnappliedOverrides(projectUuid); }));
    openHelper();
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::ApplyPage)
        << helper->overrides().result();
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }));
    EXPECT_EQ(uids(fixtures[0]), std::vector<std::uint64_t>{uidA});
    EXPECT_TRUE(uids(fixtures[1]).empty());
    EXPECT_EQ(uids(fixtures[2]), std::vector<std::uint64_t>{uidC});
    EXPECT_TRUE(uids(fixtures[3]).empty());
    EXPECT_EQ(uids(fixtures[4]), std::vector<std::uint64_t>{uidHeld});
    EXPECT_TRUE(eventsUntil([&] { return !watcher.hasUnappliedOverrides(projectUuid); }));
}

TEST_F(DownloadOverridesTest, ALoginComesFirstWhenTheSessionIsNotAuthenticated)
{
    SimulatedController::Identity controller = identity();
    controller.download = siteOverrides();
    controller.rights = 0;
    controller.salt = QByteArray(30, 'q');
    controller.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
    nodes->setLoginSaltSource([] { return QByteArray(30, 'q'); });
    connectController(controller);
    openHelper();
    click(helper->nextButton());
    ASSERT_TRUE(
        eventsUntil([&] { return current() == DownloadAndApplyOverridesHelper::LoginPage; }));
    EXPECT_TRUE(labelTexts(helper->loginPage())
                    .contains(QStringLiteral("You must log in to download the overrides.")));
    ASSERT_EQ(nodes->login(key(), QStringLiteral("admin"), QStringLiteral("secret")), 4);
    emit helper->loginPage()->authenticated();
    ASSERT_TRUE(eventsUntil([&] { return current() == DownloadAndApplyOverridesHelper::ApplyPage; },
                            60000));
}

TEST_F(DownloadOverridesTest, ControllerResultsBecomeTheHelpersCodes)
{
    const std::pair<int, std::int32_t> cases[] = {
        {0, RemoteArchiveOverrides::Success},         {1, RemoteArchiveOverrides::TimedOut},
        {2, RemoteArchiveOverrides::ConnectionError}, {3, RemoteArchiveOverrides::ControllerError},
        {4, RemoteArchiveOverrides::Unknown},         {5, RemoteArchiveOverrides::Cancelled},
        {6, RemoteArchiveOverrides::Unknown},         {7, RemoteArchiveOverrides::TooLarge},
        {8, RemoteArchiveOverrides::Unknown},         {-1, RemoteArchiveOverrides::Unknown},
        {INT_MIN, RemoteArchiveOverrides::Unknown}};
    for (const auto& [code, expected] : cases)
        EXPECT_EQ(RemoteArchiveOverrides::resultFromTransfer(code), expected) << code;
}

TEST_F(DownloadOverridesTest, FailuresShowTheirReasonAndRetryDownloadsAgain)
{
    // Busy with the application's own upload, which the controller never acknowledges.
    SimulatedController::Identity controller = identity();
    controller.download = siteOverrides();
    controller.uploadSilent = true;
    connectController(controller);
    auto upload = QSharedPointer<QBuffer>::create();
    upload->setData(QByteArray(200000, 'u'));
    upload->open(QIODevice::ReadOnly);
    ASSERT_TRUE(nodes->uploadProject(key(), upload, 0));
    openHelper();
    ASSERT_TRUE(eventsUntil([&] { return helper->overrides().watcher().isTransferring(); }));
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::FailedPage);
    EXPECT_EQ(helper->overrides().result(), RemoteArchiveOverrides::ControllerError);
    const QString name = helper->overrides().watcher().displayNameWithSerial();
    QStringList texts = labelTexts(helper->failedPage());
    EXPECT_TRUE(texts.contains(QStringLiteral("The download failed.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("An unknown error occurred at %1.").arg(name)))
        << texts.join('|').toStdString();
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Retry"));

    // The upload ends and the controller goes away: Retry does not start.
    ASSERT_TRUE(nodes->cancelUpload(key()));
    simulated.reset();
    ASSERT_TRUE(eventsUntil([&] { return !nodes->isConnected(key()); }, 30000));
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] {
        return current() == DownloadAndApplyOverridesHelper::FailedPage &&
               helper->overrides().isFinished() &&
               helper->overrides().result() == RemoteArchiveOverrides::NotStarted;
    }));
    texts = labelTexts(helper->failedPage());
    EXPECT_TRUE(texts.contains(
        QStringLiteral("The download didn't start. Check that %1 is online.").arg(name)))
        << texts.join('|').toStdString();
}

// An override file is a few hundred bytes to a few megabytes: a controller that sends more than
// the override limit is stopped, the page says so, and nothing of what it sent stays in the
// storage's temporary folder; exactly the limit is taken; Retry then brings the sound file.
TEST_F(DownloadOverridesTest, ADownloadPastTheOverrideLimitIsStoppedAndLeavesNothingBehind)
{
    const qint64 limit = NodeEntry::defaultOverrideDownloadLimit;
    EXPECT_EQ(nodes->overrideDownloadLimit(), limit);
    EXPECT_EQ(nodes->downloadLimit(), NodeEntry::defaultDownloadLimit);
    SimulatedController::Identity controller = identity();
    controller.download = siteOverrides();
    controller.overrideDownload = QByteArray(int(limit) + 1, 'o');
    connectController(controller);
    openHelper();
    const QString folder = helper->overrides().storage().folderPath();
    const auto left = [&folder] {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    };
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::FailedPage);
    EXPECT_EQ(helper->overrides().result(), RemoteArchiveOverrides::TooLarge);
    const QString name = helper->overrides().watcher().displayNameWithSerial();
    QStringList texts = labelTexts(helper->failedPage());
    EXPECT_TRUE(texts.contains(QStringLiteral("The download failed.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("%1 sent more than %2, far more than any override "
                                              "file holds. The download was stopped.")
                                   .arg(name, sizeText(std::uint64_t(limit)))))
        << texts.join('|').toStdString();
    EXPECT_EQ(sizeText(std::uint64_t(limit)), QStringLiteral("16MB"));
    EXPECT_TRUE(left().isEmpty()) << left().join('|').toStdString();

    // Exactly the limit is taken whole (and is then found to be no override file).
    simulated->setOverrideDownload(QByteArray(int(limit), 'o'));
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil(
        [&] {
            return current() == DownloadAndApplyOverridesHelper::FailedPage &&
                   helper->overrides().isFinished() &&
                   helper->overrides().result() != RemoteArchiveOverrides::TooLarge;
        },
        60000));
    EXPECT_EQ(helper->overrides().result(), RemoteArchiveOverrides::NotAnOverrideFile);
    EXPECT_EQ(QFileInfo(helper->overrides().storage().downloadPath()).size(), limit);

    // The session stays usable: Retry brings the controller's overrides.
    simulated->setOverrideDownload(controller.download);
    click(helper->nextButton());
    ASSERT_TRUE(
        eventsUntil([&] { return current() == DownloadAndApplyOverridesHelper::ApplyPage; }, 60000))
        << helper->overrides().result();
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }));
    EXPECT_EQ(uids(fixtures[0]), std::vector<std::uint64_t>{uidA});
}

TEST_F(DownloadOverridesTest, RetryLeavesOnlyTheNewAttemptsBytes)
{
    SimulatedController::Identity controller = identity();
    controller.download = siteOverrides();
    connectController(controller);
    openHelper();
    // An earlier attempt's bytes, longer than the download.
    helper->overrides().storage().downloadTarget()->write(QByteArray(500000, 'x'));
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::ApplyPage);
    qobject_cast<QFile*>(helper->overrides().storage().downloadTarget().data())->flush();
    QFile written(helper->overrides().storage().downloadPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), controller.download);
}

TEST_F(DownloadOverridesTest, DatabasesWithoutOverridesApplyNothingAndStillMark)
{
    struct Case
    {
        const char* what;
        std::shared_ptr<Archive::ObjectBase> object;
    };
    // Another class at id 0 counts as none.
    auto other = std::make_shared<SimpleEthernetApiSettings>();
    const Case cases[] = {{"no object", nullptr}, {"another class", other}};
    QUndoStack& stack = engineUndoManager(*engine)->projectStack();
    int index = 0;
    for (const Case& c : cases) {
        // A controller of its own for each case.
        serial = QString::number(6610 + index++);
        SimulatedController::Identity controller = identity();
        controller.download = overrideArchive(c.object);
        helper.reset();
        connectController(controller);
        openHelper();
        download();
        ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::ApplyPage) << c.what;
        const int steps = stack.count();
        click(helper->finishButton());
        ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); })) << c.what;
        EXPECT_EQ(stack.count(), steps) << c.what;
        EXPECT_TRUE(nodes->isMarkedNode(key())) << c.what;
    }
}

// A download that ended well but holds nothing or no override database is not called complete:
// the failed page says why, and nothing is applied or marked.
TEST_F(DownloadOverridesTest, AnEmptyOrBrokenFileSaysWhyInsteadOfComplete)
{
    const QString nothing = QStringLiteral("%1 sent no overrides: there is nothing to apply.");
    const QString notOverrides = QStringLiteral("What %1 sent is not an override file.");
    struct Case
    {
        const char* what;
        QByteArray bytes;
        std::int32_t result;
        QString text;
    };
    const Case cases[] = {
        {"not an archive", QByteArray("not an archive"), RemoteArchiveOverrides::NotAnOverrideFile,
         notOverrides},
        {"empty", QByteArray(), RemoteArchiveOverrides::NothingToApply, nothing},
        {"truncated", siteOverrides().left(100), RemoteArchiveOverrides::NotAnOverrideFile,
         notOverrides},
        {"no archive.quib", archiveWithout(), RemoteArchiveOverrides::NotAnOverrideFile,
         notOverrides},
    };
    int index = 0;
    for (const Case& c : cases) {
        serial = QString::number(6620 + index++);
        SimulatedController::Identity controller = identity();
        controller.download = c.bytes;
        helper.reset();
        connectController(controller);
        openHelper();
        download();
        ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::FailedPage) << c.what;
        EXPECT_EQ(helper->overrides().result(), c.result) << c.what;
        const QStringList texts = labelTexts(helper->failedPage());
        EXPECT_TRUE(texts.contains(QStringLiteral("The overrides cannot be applied.")))
            << c.what << " " << texts.join('|').toStdString();
        EXPECT_TRUE(
            texts.contains(c.text.arg(helper->overrides().watcher().displayNameWithSerial())))
            << c.what << " " << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains(QStringLiteral("The download is complete"))) << c.what;
        EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Retry")) << c.what;
        EXPECT_FALSE(nodes->isMarkedNode(key())) << c.what;
        EXPECT_TRUE(uids(fixtures[0]).empty()) << c.what;
        helper->reject();
    }
}

// Retry after a download that held nothing fetches again; what the controller now holds applies.
TEST_F(DownloadOverridesTest, RetryAfterAnEmptyDownloadAppliesWhatFollows)
{
    SimulatedController::Identity controller = identity();
    controller.download = QByteArray();
    connectController(controller);
    openHelper();
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::FailedPage);
    simulated->setOverrideDownload(siteOverrides());
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil(
        [&] {
            return current() == DownloadAndApplyOverridesHelper::ApplyPage ||
                   (current() == DownloadAndApplyOverridesHelper::FailedPage &&
                    helper->overrides().isFinished());
        },
        60000));
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::ApplyPage)
        << helper->overrides().result();
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }));
    EXPECT_EQ(uids(fixtures[0]), std::vector<std::uint64_t>{uidA});
    EXPECT_TRUE(nodes->isMarkedNode(key()));
}

TEST_F(DownloadOverridesTest, ManyEntriesForMissingFixturesApplyNothing)
{
    auto overrides = std::make_shared<FixtureOverrides>();
    FixtureOverrides::Entries map;
    for (std::uint32_t id = 100000; id < 200000; ++id)
        map[id] = {{0x600000000000ull + id}, 0};
    setEntries(*overrides, map);
    SimulatedController::Identity controller = identity();
    controller.download = overrideArchive(overrides);
    connectController(controller);
    openHelper();
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::ApplyPage);
    QUndoStack& stack = engineUndoManager(*engine)->projectStack();
    const int steps = stack.count();
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }, 60000));
    EXPECT_EQ(stack.count(), steps);
    for (const Archive::ObjectId id : fixtures)
        EXPECT_NE(uids(id), std::vector<std::uint64_t>{0x600000000000ull + id});
}

TEST_F(DownloadOverridesTest, CancelDuringTheDownloadAbortsAndClosesAtOnce)
{
    SimulatedController::Identity controller = identity();
    controller.download = QByteArray(8 * 1024 * 1024, 'd');
    connectController(controller);
    QSignalSpy received(simulated.get(), &SimulatedController::messageReceived);
    openHelper();
    const QString folder = helper->overrides().storage().folderPath();
    bool cancelled = false;
    QObject::connect(nodes, &NodeController::nodeDownloadProgress, helper.get(),
                     [&](const NodeKey&, int bytes, int) {
                         if (bytes > 0 && !cancelled) {
                             cancelled = true;
                             QTimer::singleShot(0, helper.get(), [&] {
                                 QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
                             });
                         }
                     });
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return cancelled && !helper->isVisible(); }, 60000));
    // The wait ended with the abort, not with the controller's end of the transfer.
    EXPECT_TRUE(helper->overrides().isFinished());
    EXPECT_EQ(helper->overrides().result(), RemoteArchiveOverrides::Cancelled);
    EXPECT_FALSE(helper->overrides().watcher().isTransferring());
    EXPECT_TRUE(eventsUntil([&] {
        for (const QList<QVariant>& args : received)
            if (args.at(0).toUInt() == NetMessage::TRANSFER_ABORT)
                return true;
        return false;
    }));
    EXPECT_TRUE(uids(fixtures[0]).empty());
    helper.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(DownloadOverridesTest, TheProgressPageCountsTheReceivedBytes)
{
    SimulatedController::Identity controller = identity();
    controller.download = QByteArray(4 * 1024 * 1024, 'd');
    connectController(controller);
    openHelper();
    // What the progress page's labels show while the download runs.
    QStringList shown;
    QTimer look;
    look.setInterval(2);
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (const QString& text : labelTexts(helper->progressPage()))
            if (!shown.contains(text))
                shown << text;
    });
    look.start();
    download();
    look.stop();
    // The bytes are no override file: the download ran to its end, then they were refused.
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::FailedPage);
    EXPECT_EQ(helper->overrides().result(), RemoteArchiveOverrides::NotAnOverrideFile);
    EXPECT_TRUE(shown.contains(QStringLiteral("Dowloading overrides")))
        << shown.join('|').toStdString();
    // Counts on the way, each in the brief size form.
    QStringList counts;
    for (const QString& text : shown)
        if (text.startsWith(QStringLiteral("Received ")))
            counts << text;
    ASSERT_FALSE(counts.isEmpty()) << shown.join('|').toStdString();
    const QRegularExpression brief(QStringLiteral("^Received ([0-9]+ bytes|[0-9.]+(KB|MB))$"));
    for (const QString& text : counts)
        EXPECT_TRUE(brief.match(text).hasMatch()) << text.toStdString();
    // The count grows as the bytes come in.
    EXPECT_GE(counts.size(), 2) << counts.join('|').toStdString();
}

TEST_F(DownloadOverridesTest, AnotherControllersTransferLeavesTheWaitAlone)
{
    SimulatedController::Identity controller = identity();
    controller.download = QByteArray(4 * 1024 * 1024, 'd');
    connectController(controller);
    openHelper();
    // Part-way through, another controller's transfer reports its bytes and then fails.
    const NodeKey other(7, QStringLiteral("6699"));
    const QString otherCount = QStringLiteral("Received %1").arg(sizeText(123456789u));
    bool reported = false;
    QStringList shown;
    QObject::connect(nodes, &NodeController::nodeDownloadProgress, helper.get(),
                     [&](const NodeKey& node, int bytes, int) {
                         if (node != key() || bytes <= 0 || bytes >= controller.download.size() ||
                             reported)
                             return;
                         reported = true;
                         emit nodes->nodeDownloadProgress(other, 123456789, 0);
                         shown << labelTexts(helper->progressPage());
                         emit nodes->nodeDownloadResult(other, 3);
                         shown << labelTexts(helper->progressPage());
                     });
    download();
    ASSERT_TRUE(reported);
    // The wait ran on to this controller's own end, with all of its bytes (which are then
    // found to be no override file, not an error at the controller).
    EXPECT_EQ(current(), DownloadAndApplyOverridesHelper::FailedPage);
    EXPECT_EQ(helper->overrides().result(), RemoteArchiveOverrides::NotAnOverrideFile);
    EXPECT_FALSE(shown.contains(otherCount)) << shown.join('|').toStdString();
    qobject_cast<QFile*>(helper->overrides().storage().downloadTarget().data())->flush();
    QFile written(helper->overrides().storage().downloadPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.size(), controller.download.size());
}

TEST_F(DownloadOverridesTest, AControllerLostPartWayShowsTheConnectionError)
{
    SimulatedController::Identity controller = identity();
    controller.download = QByteArray(16 * 1024 * 1024, 'd');
    connectController(controller);
    openHelper();
    bool dropped = false;
    QObject::connect(nodes, &NodeController::nodeDownloadProgress, helper.get(),
                     [&](const NodeKey&, int bytes, int) {
                         if (bytes > 0 && !dropped) {
                             dropped = true;
                             QTimer::singleShot(0, helper.get(), [&] { simulated.reset(); });
                         }
                     });
    download();
    ASSERT_TRUE(dropped);
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::FailedPage);
    EXPECT_EQ(helper->overrides().result(), RemoteArchiveOverrides::ConnectionError);
    const QString name = helper->overrides().watcher().displayNameWithSerial();
    const QStringList texts = labelTexts(helper->failedPage());
    EXPECT_TRUE(
        texts.contains(QStringLiteral("The connection to %1 encountered an error.").arg(name)))
        << texts.join('|').toStdString();
    EXPECT_TRUE(uids(fixtures[0]).empty());
}

TEST_F(DownloadOverridesTest, AControllerFallingSilentTakesTooLongAndRetryStartsAfresh)
{
    SimulatedController::Identity controller = identity();
    controller.download = siteOverrides();
    controller.overrideStallAfter = 2048;
    connectController(controller);
    openHelper();
    download();
    ASSERT_EQ(current(), DownloadAndApplyOverridesHelper::FailedPage);
    EXPECT_EQ(helper->overrides().result(), RemoteArchiveOverrides::TimedOut);
    const QString name = helper->overrides().watcher().displayNameWithSerial();
    const QStringList texts = labelTexts(helper->failedPage());
    EXPECT_TRUE(texts.contains(QStringLiteral("%1 took too long to respond.").arg(name)))
        << texts.join('|').toStdString();
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Retry"));
    EXPECT_TRUE(uids(fixtures[0]).empty());

    // It answers again: Retry downloads the whole database, and the file holds only that.
    simulated->setOverrideStallAfter(-1);
    ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key()); }, 30000));
    click(helper->nextButton());
    ASSERT_TRUE(
        eventsUntil([&] { return current() == DownloadAndApplyOverridesHelper::ApplyPage; }, 60000))
        << helper->overrides().result();
    qobject_cast<QFile*>(helper->overrides().storage().downloadTarget().data())->flush();
    QFile written(helper->overrides().storage().downloadPath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), controller.download);
}

TEST_F(DownloadOverridesTest, DownloadWaitsForTheControllerOnTheLocalNetwork)
{
    // Not reached yet: the start page says why and Download stays disabled.
    openHelper();
    EXPECT_FALSE(helper->startPage()->isValid());
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    const QStringList away = labelTexts(helper->startPage());
    // Once it is reached, the page follows without being entered again.
    SimulatedController::Identity controller = identity();
    controller.download = siteOverrides();
    connectController(controller);
    ASSERT_TRUE(eventsUntil([&] { return helper->startPage()->isValid(); }));
    EXPECT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
    EXPECT_NE(labelTexts(helper->startPage()), away) << away.join('|').toStdString();
    download();
    EXPECT_EQ(current(), DownloadAndApplyOverridesHelper::ApplyPage);
}

} // namespace
} // namespace DownloadOverridesTests
