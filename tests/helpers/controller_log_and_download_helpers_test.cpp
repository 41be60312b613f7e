// The controller log viewer and the download-project helper on an activated engine, through
// the engine's own node controller and a simulated controller in-process on 127.0.0.1: the log
// records' rendering (record starts, short records, bursts, hostile data), the log page's
// titles, the stream's start and stop and the clear with its question and login; the
// controller list's texts and disabled rows, the save path's suffix and overwrite question, the
// transfer's success, failures, cancel and Retry, and the open request.
#include "appengine/engine_project_test.h"

#include "helpers/controller_log_viewer_helper.h"
#include "helpers/controller_log_viewer_helper_model.h"
#include "helpers/controller_log_viewer_pages.h"
#include "helpers/download_project_helper.h"
#include "helpers/download_project_helper_model.h"
#include "helpers/download_project_pages.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_watcher.h"

#include "protocols/size_text.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "models/download_project_controller_proxy_model.h"
#include "models/item_model_engine_services.h"

#include "property_models/property_model_engine_services.h"

#include "commands/undo_engine_services.h"

#include "widgets/password_widget.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "zelkor_widgets/input/file_path_widget.h"

#include "zelkor_core/file_opened_event.h"
#include "zelkor_core/progress_handler.h"
#include "zelkor_core/versioned_settings.h"

#include "support/event_wait.h"
#include "support/helper_overlays.h"
#include "support/peak_memory.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>

#include <gtest/gtest.h>

namespace ControllerLogAndDownloadHelpersTesting {

QByteArray salt()
{
    return QByteArray::fromHex("5152535455565758595a5b5c5d5e5f606162636465666768696a6b6c6d6e");
}

// One log record: the start byte, two unused bytes, the zone (minutes plus 1440) and the
// seconds in hex, then the text.
QByteArray record(qint64 seconds, int zoneMinutes, const QByteArray& text)
{
    return QByteArray("\x07") + "00" +
           QByteArray::number(zoneMinutes + 1440, 16).rightJustified(3, '0') +
           QByteArray::number(seconds, 16).rightJustified(9, '0') + text;
}

// The rendered prefix of a record at that time and zone.
QString stamp(qint64 seconds, int zoneMinutes)
{
    const QLocale locale = QLocale::system();
    const QDateTime time =
        QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::OffsetFromUTC, zoneMinutes * 60);
    return locale.toString(time.date(), locale.dateFormat(QLocale::ShortFormat)) +
           QLatin1Char(' ') + locale.toString(time.time(), NodeWatcher::timeFormat()) +
           QLatin1Char(' ');
}

// Keeps the paths of the FileOpenedEvents posted to the application.
class OpenedFiles : public QObject
{
public:
    OpenedFiles() { qApp->installEventFilter(this); }
    ~OpenedFiles() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == FileOpenedEvent::eventType()) {
            paths << static_cast<FileOpenedEvent*>(event)->path();
            return true;
        }
        return false;
    }
    QStringList paths;
};

TEST(ControllerLogRendering, RecordsStartAtTheStartByteFromTheirThirdByteOn)
{
    const qint64 t = 1700000000;
    struct Case
    {
        const char* name;
        QByteArray data;
        QString expected;
    };
    // Start bytes at offsets 1 and 2 belong to the record.
    const QByteArray early = QByteArray("\x07\x07\x07") + record(t, 0, "x").mid(3);
    const std::vector<Case> cases = {
        {"NoStartByte", QByteArray("plain text without records"), QString()},
        {"Empty", QByteArray(), QString()},
        {"OneRecord", record(t, 60, "Booted\n"), stamp(t, 60) + QStringLiteral("Booted\n")},
        {"DateAndTimeOnly", record(t, 0, ""), stamp(t, 0)},
        {"TwoRecords", record(t, 0, "a\n") + record(t + 1, 0, "b\n"),
         stamp(t, 0) + QStringLiteral("a\n") + stamp(t + 1, 0) + QStringLiteral("b\n")},
        {"TextEndsAtNul", record(t, 0, QByteArray("kept\0dropped", 12)),
         stamp(t, 0) + QStringLiteral("kept")},
        {"NonHexFieldsReadAsZero", QByteArray("\x07") + "00zzzqqqqqqqqqhello",
         stamp(0, -1440) + QStringLiteral("hello")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ControllerLogViewerHelperModel::renderText(c.data), c.expected) << c.name;
    EXPECT_EQ(ControllerLogViewerHelperModel::renderText(early), stamp(t, 0) + QStringLiteral("x"));
    // A start byte at offset 3 opens a new record; the short first one reads its fields as 0.
    const QByteArray third = QByteArray("\x07") + "00" + record(t, 0, "z");
    EXPECT_EQ(ControllerLogViewerHelperModel::renderText(third),
              stamp(0, -1440) + stamp(t, 0) + QStringLiteral("z"));
}

TEST(ControllerLogRendering, HostileDataRendersWithoutHarm)
{
    const QByteArray starts(1 << 20, '\x07');
    const QString many = ControllerLogViewerHelperModel::renderText(starts);
    EXPECT_FALSE(many.isEmpty());
    const QByteArray extreme = QByteArray("\x07") + "00fffFFFFFFFFF" + "\xff\xfe\xc3(";
    (void)ControllerLogViewerHelperModel::renderText(extreme);
    const QByteArray shortRecord("\x07\x30");
    EXPECT_FALSE(ControllerLogViewerHelperModel::renderText(shortRecord).isEmpty());
}

// Messages of log records as a controller sends them, one message per record.
std::vector<QByteArray> logMessages(int count, qint64 firstSecond, int textBytes = 60)
{
    std::vector<QByteArray> messages;
    for (int n = 0; n < count; ++n)
        messages.push_back(
            record(firstSecond + n, 60,
                   "line " + QByteArray::number(n).leftJustified(textBytes, '-') + "\n"));
    return messages;
}

// Bursts rendered one after the other show what one render of all of them would: the newest
// message first, without anything said about dropping while nothing was dropped.
TEST(ControllerLogRendering, BurstsRenderAtTheTopAsOneRenderOfAllWould)
{
    const std::vector<std::vector<int>> bursts[] = {
        {{1}},
        {{3}, {1}, {4}},
        {{0}, {2}, {0}, {5}},
    };
    for (const auto& sizes : bursts) {
        NodeController nodes;
        ControllerLogViewerHelperModel model(nodes, QStringLiteral("9905"));
        model.setStreaming(true);
        QByteArray everything;
        qint64 second = 1700000000;
        for (const std::vector<int>& burst : sizes) {
            for (const QByteArray& message : logMessages(burst.front(), second)) {
                model.onNodeLogMessage(model.nodeKey(), message);
                everything.prepend(message);
            }
            second += burst.front();
            model.renderLog();
        }
        EXPECT_EQ(model.document()->toPlainText(),
                  ControllerLogViewerHelperModel::renderText(everything));
        EXPECT_FALSE(model.olderDropped());
        model.setStreaming(false);
    }
}

// 10 MB of log messages in bursts: the document keeps the newest messages within its bounds,
// says that older ones were dropped, and the memory stays bounded.
TEST(ControllerLogRendering, TenMegabytesOfLogKeepTheNewestWithinBounds)
{
    NodeController nodes;
    ControllerLogViewerHelperModel model(nodes, QStringLiteral("9906"));
    model.setStreaming(true);
    const PeakMemory peak;
    const int perMessage = 1000;
    const int messages = 10 * 1000 * 1000 / perMessage;
    qint64 second = 1700000000;
    QByteArray newest;
    for (int sent = 0; sent < messages; sent += 50) {
        for (const QByteArray& message : logMessages(50, second, perMessage - 30)) {
            model.onNodeLogMessage(model.nodeKey(), message);
            newest = message;
        }
        second += 50;
        model.renderLog();
        ASSERT_LE(model.shownMessages(), ControllerLogViewerHelperModel::keptMessages);
        ASSERT_LE(model.shownBytes(), ControllerLogViewerHelperModel::keptBytes);
    }
    EXPECT_LT(peak.growthKilobytes(), 96 * 1024 + PeakMemory::quarantineKilobytes) << "kB";
    EXPECT_TRUE(model.olderDropped());
    const QString text = model.document()->toPlainText();
    EXPECT_TRUE(text.startsWith(ControllerLogViewerHelperModel::renderText(newest)));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\nolder messages were dropped")));
    EXPECT_EQ(text.count(QStringLiteral("older messages were dropped")), 1);
    EXPECT_LE(text.size(), 2 * ControllerLogViewerHelperModel::keptBytes);
    // A clear empties the document and forgets the notice.
    model.clearLog();
    EXPECT_TRUE(model.isEmpty());
    EXPECT_FALSE(model.olderDropped());
}

class ControllerLogAndDownloadHelpersTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
        registerItemModelEngineServices();
        registerPropertyModelEngineServices();
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(salt);
        activate();
        ASSERT_TRUE(folder.isValid());
        VersionedSettings::instance()->remove(DownloadProjectSavePathPage::settingsKey(), true);
    }
    void TearDown() override
    {
        logHelper.reset();
        downloadHelper.reset();
        simulated.reset();
        VersionedSettings::instance()->remove(DownloadProjectSavePathPage::settingsKey(), true);
        EngineTest::EngineProjectTest::TearDown();
    }

    SimulatedController::Identity identity() const
    {
        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = serial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.salt = salt();
        identity.status.clockSeconds = QDateTime::currentSecsSinceEpoch();
        identity.clockOffset = 0;
        return identity;
    }
    static void secure(SimulatedController::Identity& identity)
    {
        identity.rights = 0;
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
    }

    void connectController(const SimulatedController::Identity& identity)
    {
        simulated = std::make_unique<SimulatedController>(identity);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] {
            return nodes->isConnected(key()) &&
                   nodes->getNodeInfo(key()).status.projectUuid == identity.status.projectUuid;
        }));
    }

    NodeKey key() const { return NodeKey(7, serial); }

    void click(QAbstractButton* button)
    {
        ASSERT_TRUE(eventsUntil([&] { return button->isVisible() && button->isEnabled(); }))
            << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }

    void logIn(NodeLoginPage* page)
    {
        HelperLoginWidget* fields = page->loginWidget();
        QTest::keyClicks(fields->usernameEdit(), QStringLiteral("admin"));
        QTest::keyClicks(fields->passwordEdit()->widget(), QStringLiteral("secret"));
        QTest::keyClick(fields->passwordEdit()->widget(), Qt::Key_Return);
    }

    void openLogViewer()
    {
        logHelper = std::make_unique<ControllerLogViewerHelper>(*engine, serial, nullptr);
        logHelper->resize(1000, 800);
        logHelper->open();
        QApplication::processEvents();
    }
    HelperPageId logPage() const { return logHelper->history().back().id; }

    void openDownload()
    {
        downloadHelper = std::make_unique<DownloadProjectHelper>(*engine, nullptr);
        downloadHelper->resize(1000, 800);
        downloadHelper->open();
        QApplication::processEvents();
    }
    HelperPageId downloadPage() const { return downloadHelper->history().back().id; }

    // Clicks the controller's card in the list.
    void clickController()
    {
        DownloadProjectControllerPage* page = downloadHelper->controllerPage();
        ASSERT_TRUE(eventsUntil([&] { return page->proxy()->rowCount() == 1; }));
        QListView* view = page->view();
        const QRect card = view->visualRect(page->proxy()->index(0, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, card.center());
        QApplication::processEvents();
    }

    // From the list to the end of the transfer with that path typed.
    void downloadTo(const QString& typed)
    {
        clickController();
        ASSERT_EQ(downloadPage(), DownloadProjectHelper::SavePathPage);
        downloadHelper->savePathPage()->setFilePath(typed);
        click(downloadHelper->nextButton());
        ASSERT_TRUE(eventsUntil(
            [&] {
                return downloadPage() == DownloadProjectHelper::SucceededPage ||
                       downloadPage() == DownloadProjectHelper::FailedPage;
            },
            30000));
    }

    QString failureText() const { return downloadHelper->failedPage()->descriptionText(); }

    const QString serial = QStringLiteral("7700");
    QTemporaryDir folder;
    NodeController* nodes = nullptr;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<ControllerLogViewerHelper> logHelper;
    std::unique_ptr<DownloadProjectHelper> downloadHelper;
};

TEST_F(ControllerLogAndDownloadHelpersTest, TheLogIsStreamedWhileShownAndStoppedOnLeaving)
{
    SimulatedController::Identity withLog = identity();
    const qint64 t = 1700000000;
    withLog.log = {record(t, 0, "first\n"), record(t + 5, 0, "second\n")};
    connectController(withLog);
    openLogViewer();
    EXPECT_EQ(logHelper->title(), QStringLiteral("Log Viewer"));
    ASSERT_EQ(logPage(), ControllerLogViewerHelper::LogPage);
    EXPECT_EQ(logHelper->finishButton()->text(), QStringLiteral("Close"));
    ASSERT_TRUE(eventsUntil([&] { return simulated->recorded().logStreaming; }));
    ControllerLogViewerHelperModel& model = logHelper->model();
    ASSERT_TRUE(eventsUntil([&] { return !model.isEmpty(); }));
    const QString name = model.watcher().displayNameWithSerial();
    EXPECT_EQ(logHelper->logPage()->titleText(), name + QStringLiteral("'s log"));
    // The later message's records come first.
    EXPECT_EQ(model.document()->toPlainText(), (stamp(t + 5, 0) + QStringLiteral("second\n") +
                                                stamp(t, 0) + QStringLiteral("first\n")));
    EXPECT_TRUE(logHelper->logPage()->toolBar()->isVisible());
    click(logHelper->finishButton());
    EXPECT_FALSE(logHelper->isVisible());
    ASSERT_TRUE(eventsUntil([&] { return !simulated->recorded().logStreaming; }));
    EXPECT_EQ(model.state(), ControllerLogViewerHelperModel::Stopped);
}

TEST_F(ControllerLogAndDownloadHelpersTest, AnEmptyLogSaysSoAfterTheReceivingWait)
{
    connectController(identity());
    openLogViewer();
    ASSERT_EQ(logPage(), ControllerLogViewerHelper::LogPage);
    const QString name = logHelper->model().watcher().displayNameWithSerial();
    EXPECT_EQ(logHelper->logPage()->titleText(),
              QStringLiteral("Receiving log from %1...").arg(name));
    ASSERT_TRUE(eventsUntil(
        [&] { return logHelper->model().state() == ControllerLogViewerHelperModel::Shown; }));
    EXPECT_EQ(logHelper->logPage()->titleText(), name + QStringLiteral("'s log is empty"));
    EXPECT_FALSE(logHelper->logPage()->textView()->isVisible());
    // Messages for another controller are not this log's.
    logHelper->model().onNodeLogMessage(NodeKey(7, QStringLiteral("9999")), record(1, 0, "x"));
    EXPECT_TRUE(logHelper->model().pendingData().isEmpty());
}

TEST_F(ControllerLogAndDownloadHelpersTest, ClearingAsksThenLogsInAndClearsOnTheController)
{
    SimulatedController::Identity withLog = identity();
    secure(withLog);
    withLog.log = {record(1700000000, 0, "kept until cleared\n")};
    connectController(withLog);
    openLogViewer();
    ControllerLogViewerHelperModel& model = logHelper->model();
    ASSERT_TRUE(eventsUntil([&] { return !model.isEmpty(); }));
    const QString name = model.watcher().displayNameWithSerial();

    QStringList seen;
    helper_overlays::clickOnNextOverlay(QStringLiteral("Cancel"), seen);
    model.clearAction()->trigger();
    EXPECT_TRUE(
        seen.contains(QStringLiteral("Are you sure you want to clear the log on %1?").arg(name)))
        << seen.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(seen.contains(QStringLiteral("This action cannot be undone.")));
    EXPECT_EQ(logPage(), ControllerLogViewerHelper::LogPage);
    EXPECT_FALSE(model.isEmpty()) << "declining changes nothing";

    seen.clear();
    helper_overlays::clickOnNextOverlay(QStringLiteral("Clear log"), seen);
    model.clearAction()->trigger();
    ASSERT_EQ(logPage(), ControllerLogViewerHelper::LoginPage);
    ASSERT_TRUE(eventsUntil([&] { return !simulated->recorded().logStreaming; }))
        << "the login page stops the stream";
    QStringList loginTexts;
    for (const QLabel* label : logHelper->loginPage()->findChildren<QLabel*>())
        loginTexts << label->text();
    EXPECT_TRUE(loginTexts.contains(QStringLiteral("You must log in to clear the log.")))
        << loginTexts.join(QLatin1Char('|')).toStdString();
    logIn(logHelper->loginPage());
    ASSERT_TRUE(eventsUntil([&] { return simulated->recorded().logClears == 1; }));
    ASSERT_TRUE(eventsUntil([&] { return logPage() == ControllerLogViewerHelper::LogPage; }));
    EXPECT_TRUE(eventsUntil([&] { return model.isEmpty(); }));
    EXPECT_EQ(logHelper->logPage()->titleText(), name + QStringLiteral("'s log is empty"));

    // Logged in now: clearing again needs no login.
    helper_overlays::clickOnNextOverlay(QStringLiteral("Clear log"), seen);
    model.clearAction()->trigger();
    ASSERT_TRUE(eventsUntil([&] { return simulated->recorded().logClears == 2; }));
    EXPECT_EQ(logPage(), ControllerLogViewerHelper::LogPage);
}

TEST_F(ControllerLogAndDownloadHelpersTest, AControllerNotConnectedKeepsTheStartPage)
{
    openLogViewer();
    EXPECT_EQ(logPage(), ControllerLogViewerHelper::StartPage);
    EXPECT_FALSE(logHelper->startPage()->isValid());
    EXPECT_FALSE(logHelper->nextButton()->isVisible());
    connectController(identity());
    EXPECT_TRUE(eventsUntil([&] { return logPage() == ControllerLogViewerHelper::LogPage; }));
}

TEST(DownloadProjectSavePath, TheProjectSuffixIsAppendedUnlessItEndsThePathExactly)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("/tmp/a"), QStringLiteral("/tmp/a.tsproj")},
        {QStringLiteral("/tmp/a.tsproj"), QStringLiteral("/tmp/a.tsproj")},
        {QStringLiteral("/tmp/a.TSPROJ"), QStringLiteral("/tmp/a.TSPROJ.tsproj")},
        {QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/a.txt.tsproj")},
    };
    for (const auto& [typed, used] : cases)
        EXPECT_EQ(DownloadProjectSavePathPage::withProjectSuffix(typed), used)
            << typed.toStdString();
}

TEST(DownloadProjectResults, TransferCodesMapToTheHelpersResults)
{
    using R = DownloadProjectResult;
    const std::vector<std::pair<int, R>> cases = {
        {0, R::Success},         {1, R::TimedOut}, {2, R::ConnectionError},
        {3, R::ControllerError}, {4, R::Unknown},  {-1, R::Unknown},
    };
    for (const auto& [code, result] : cases)
        EXPECT_EQ(DownloadProjectHelperModel::resultOfTransfer(code), result) << code;
}

TEST_F(ControllerLogAndDownloadHelpersTest, TheListNamesControllersAndSkipsOnesWithoutProject)
{
    openDownload();
    EXPECT_EQ(downloadHelper->title(), QStringLiteral("Download Project"));
    EXPECT_EQ(downloadHelper->controllerPage()->titleText(),
              QStringLiteral("No Tessaro Control(s) online."));
    EXPECT_FALSE(downloadHelper->nextButton()->isVisible());
    EXPECT_TRUE(downloadHelper->cancelButton()->isVisible());

    connectController(identity());
    DownloadProjectControllerPage* page = downloadHelper->controllerPage();
    ASSERT_TRUE(eventsUntil([&] { return page->proxy()->rowCount() == 1; }));
    EXPECT_EQ(page->titleText(),
              QStringLiteral("Select Tessaro Control to download the project from"));
    const QModelIndex row = page->proxy()->index(0, 0);
    EXPECT_FALSE(page->proxy()->flags(row) & Qt::ItemIsEnabled);
    EXPECT_EQ(DownloadProjectControllerItemDelegate::descriptionText(row, QStringLiteral("T")),
              QStringLiteral("No project loaded"));
    clickController();
    EXPECT_EQ(downloadPage(), DownloadProjectHelper::ControllerPage) << "the click is ignored";
}

TEST_F(ControllerLogAndDownloadHelpersTest, ADownloadSavesTheServedBytesAndOffersToOpenThem)
{
    SimulatedController::Identity serving = identity();
    serving.status.projectUuid = QUuid::createUuid();
    serving.status.projectText = QStringLiteral("Harbour");
    serving.download = QByteArray(5000, 'p') + QByteArray("end");
    connectController(serving);
    openDownload();
    DownloadProjectControllerPage* page = downloadHelper->controllerPage();
    ASSERT_TRUE(eventsUntil([&] { return page->proxy()->rowCount() == 1; }));
    EXPECT_EQ(DownloadProjectControllerItemDelegate::descriptionText(page->proxy()->index(0, 0),
                                                                     QStringLiteral("T")),
              QStringLiteral("Project: Harbour"));
    const QString typed = folder.filePath(QStringLiteral("harbour"));
    downloadTo(typed);
    ASSERT_EQ(downloadPage(), DownloadProjectHelper::SucceededPage) << failureText().toStdString();
    const QString saved = typed + QStringLiteral(".tsproj");
    EXPECT_EQ(downloadHelper->model().savePath(), saved);
    EXPECT_EQ(
        VersionedSettings::instance()->value(DownloadProjectSavePathPage::settingsKey()).toString(),
        saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), serving.download);
    EXPECT_TRUE(downloadHelper->succeededPage()->openBox()->isChecked());
    OpenedFiles opened;
    click(downloadHelper->finishButton());
    EXPECT_FALSE(downloadHelper->isVisible());
    ASSERT_TRUE(eventsUntil([&] { return opened.paths.size() == 1; }));
    EXPECT_EQ(opened.paths.front(), saved);
}

TEST_F(ControllerLogAndDownloadHelpersTest, ALoginComesFirstAndAnOverwriteIsAsked)
{
    SimulatedController::Identity serving = identity();
    secure(serving);
    serving.status.projectUuid = QUuid::createUuid();
    serving.download = QByteArray("new bytes");
    connectController(serving);
    const QString existing = folder.filePath(QStringLiteral("old.tsproj"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old bytes");
    }
    openDownload();
    clickController();
    ASSERT_EQ(downloadPage(), DownloadProjectHelper::LoginPage);
    logIn(downloadHelper->loginPage());
    ASSERT_TRUE(eventsUntil([&] { return downloadPage() == DownloadProjectHelper::SavePathPage; }));
    downloadHelper->savePathPage()->setFilePath(existing);
    QStringList seen;
    helper_overlays::clickOnNextOverlay(QStringLiteral("Cancel"), seen);
    click(downloadHelper->nextButton());
    EXPECT_TRUE(seen.contains(QStringLiteral("Confirm overwrite")));
    EXPECT_TRUE(seen.contains(
        QStringLiteral("%1 already exists. Do you want to overwrite it?").arg(existing)));
    EXPECT_EQ(downloadPage(), DownloadProjectHelper::SavePathPage);
    EXPECT_TRUE(VersionedSettings::instance()
                    ->value(DownloadProjectSavePathPage::settingsKey())
                    .toString()
                    .isEmpty())
        << "declining keeps the setting";
    helper_overlays::clickOnNextOverlay(QStringLiteral("Overwrite"), seen);
    click(downloadHelper->nextButton());
    ASSERT_TRUE(
        eventsUntil([&] { return downloadPage() == DownloadProjectHelper::SucceededPage; }, 30000))
        << failureText().toStdString();
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("new bytes"));
    // Finishing with the box cleared opens nothing.
    OpenedFiles opened;
    downloadHelper->succeededPage()->openBox()->setChecked(false);
    click(downloadHelper->finishButton());
    QApplication::processEvents();
    EXPECT_TRUE(opened.paths.isEmpty());
}

TEST_F(ControllerLogAndDownloadHelpersTest, ADroppedTransferFailsKeepsTheFileAndRetries)
{
    SimulatedController::Identity serving = identity();
    serving.status.projectUuid = QUuid::createUuid();
    serving.download = QByteArray(4096, 'q');
    serving.downloadDropAfter = 2048;
    connectController(serving);
    const QString existing = folder.filePath(QStringLiteral("kept.tsproj"));
    {
        QFile file(existing);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept bytes");
    }
    openDownload();
    QStringList seen;
    helper_overlays::clickOnNextOverlay(QStringLiteral("Overwrite"), seen);
    downloadTo(existing);
    ASSERT_EQ(downloadPage(), DownloadProjectHelper::FailedPage);
    const QString name = downloadHelper->model().watcher().displayNameWithSerial();
    EXPECT_EQ(failureText(),
              QStringLiteral("The connection to %1 encountered an error.").arg(name));
    EXPECT_EQ(downloadHelper->nextButton()->text(), QStringLiteral("Retry"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept bytes"));
    file.close();
    // Back passes over the progress page to the save path.
    click(downloadHelper->backButton());
    EXPECT_EQ(downloadPage(), DownloadProjectHelper::SavePathPage);
}

TEST_F(ControllerLogAndDownloadHelpersTest, CancellingAStalledTransferWritesNothing)
{
    SimulatedController::Identity serving = identity();
    serving.status.projectUuid = QUuid::createUuid();
    serving.download = QByteArray(4096, 's');
    serving.downloadStallAfter = 1024;
    connectController(serving);
    openDownload();
    clickController();
    const QString typed = folder.filePath(QStringLiteral("stalled.tsproj"));
    downloadHelper->savePathPage()->setFilePath(typed);
    // The transfer waits inside the event loop: Cancel is clicked from there once the request
    // has reached the controller and the first bytes have come.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (simulated->recorded().downloadFlags.size() != 1)
            return;
        poll.stop();
        QTest::mouseClick(downloadHelper->cancelButton(), Qt::LeftButton);
    });
    poll.start();
    click(downloadHelper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return !downloadHelper->isVisible(); }));
    EXPECT_TRUE(eventsUntil([&] { return downloadHelper->model().isFinished(); }));
    EXPECT_EQ(downloadHelper->model().result(), DownloadProjectResult::Cancelled);
    EXPECT_FALSE(QFile::exists(typed));
}

TEST_F(ControllerLogAndDownloadHelpersTest, AnUnwritableFolderIsAWriteErrorAndARefusalIsNotStarted)
{
    connectController(identity());
    DownloadProjectHelperModel model(*nodes);
    ProgressHandler progress;
    model.setControllerSerial(serial);
    model.setSavePath(folder.filePath(QStringLiteral("missing/folder/x.tsproj")));
    model.downloadProject(progress);
    EXPECT_TRUE(model.isFinished());
    EXPECT_EQ(model.result(), DownloadProjectResult::WriteError);
    // A controller the node controller does not know: the transfer does not start.
    model.setControllerSerial(QStringLiteral("0000"));
    model.setSavePath(folder.filePath(QStringLiteral("y.tsproj")));
    model.downloadProject(progress);
    EXPECT_EQ(model.result(), DownloadProjectResult::NotStarted);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("y.tsproj"))));
    EXPECT_FALSE(model.openDownloadedProject());
}

TEST_F(ControllerLogAndDownloadHelpersTest, EachFailureIsNamedOnTheFailedPage)
{
    connectController(identity());
    openDownload();
    DownloadProjectHelperModel& model = downloadHelper->model();
    model.setControllerSerial(serial);
    DownloadProjectFailedPage* page = downloadHelper->failedPage();
    page->enter();
    EXPECT_TRUE(page->descriptionText().isEmpty()) << "nothing has finished yet";
    const QString name = model.watcher().displayNameWithSerial();
    // The controller's transfer results, as its result signal brings them.
    const std::vector<std::pair<int, QString>> results = {
        {1, QStringLiteral("%1 took too long to respond.").arg(name)},
        {2, QStringLiteral("The connection to %1 encountered an error.").arg(name)},
        {3, QStringLiteral("An unknown error occurred at %1.").arg(name)},
        {-1, QStringLiteral("An unknown error occurred.")},
        {9, QStringLiteral("An unknown error occurred.")},
    };
    for (const auto& [code, text] : results) {
        model.onNodeDownloadResult(NodeKey(7, QStringLiteral("9999")), 0);
        model.onNodeDownloadResult(key(), code);
        page->enter();
        EXPECT_EQ(page->descriptionText(), text) << code;
    }
    // The attempts that end before any transfer.
    ProgressHandler progress;
    model.setSavePath(folder.filePath(QStringLiteral("missing/folder/x.tsproj")));
    model.downloadProject(progress);
    page->enter();
    EXPECT_EQ(page->descriptionText(),
              QStringLiteral("There was an error writing the project to disk."));
    model.setControllerSerial(QStringLiteral("0000"));
    model.setSavePath(folder.filePath(QStringLiteral("y.tsproj")));
    model.downloadProject(progress);
    page->enter();
    EXPECT_EQ(page->descriptionText(),
              QStringLiteral("The download didn't start. Check that %1 is online.")
                  .arg(model.watcher().displayNameWithSerial()));
}

TEST_F(ControllerLogAndDownloadHelpersTest, AStalledTransferTimesOutAndWritesNothing)
{
    SimulatedController::Identity serving = identity();
    serving.status.projectUuid = QUuid::createUuid();
    serving.download = QByteArray(4096, 't');
    serving.downloadStallAfter = 1024;
    connectController(serving);
    openDownload();
    const QString typed = folder.filePath(QStringLiteral("stalled.tsproj"));
    downloadTo(typed);
    ASSERT_EQ(downloadPage(), DownloadProjectHelper::FailedPage);
    EXPECT_EQ(downloadHelper->model().result(), DownloadProjectResult::TimedOut);
    EXPECT_EQ(failureText(), QStringLiteral("%1 took too long to respond.")
                                 .arg(downloadHelper->model().watcher().displayNameWithSerial()));
    EXPECT_FALSE(QFile::exists(typed));
}

TEST_F(ControllerLogAndDownloadHelpersTest, TheSavePageStartsAtTheLastDownloadElseTheDocuments)
{
    SimulatedController::Identity serving = identity();
    serving.status.projectUuid = QUuid::createUuid();
    connectController(serving);
    openDownload();
    // An authenticated connection skips the login, and Back returns to the list.
    clickController();
    ASSERT_EQ(downloadPage(), DownloadProjectHelper::SavePathPage);
    DownloadProjectSavePathPage* page = downloadHelper->savePathPage();
    EXPECT_EQ(page->pathWidget()->defaultPath(),
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    EXPECT_TRUE(page->filePath().isEmpty());
    click(downloadHelper->backButton());
    EXPECT_EQ(downloadPage(), DownloadProjectHelper::ControllerPage);
    downloadHelper->reject();
    downloadHelper.reset();

    const QString last = folder.filePath(QStringLiteral("earlier.tsproj"));
    VersionedSettings::instance()->setValue(DownloadProjectSavePathPage::settingsKey(), last);
    openDownload();
    clickController();
    ASSERT_EQ(downloadPage(), DownloadProjectHelper::SavePathPage);
    EXPECT_EQ(downloadHelper->savePathPage()->pathWidget()->defaultPath(), last);
}

TEST_F(ControllerLogAndDownloadHelpersTest, AnEmptyServedProjectIsSavedAsItCame)
{
    SimulatedController::Identity serving = identity();
    serving.status.projectUuid = QUuid::createUuid();
    serving.download = QByteArray();
    connectController(serving);
    openDownload();
    const QString typed = folder.filePath(QStringLiteral("empty.tsproj"));
    downloadTo(typed);
    ASSERT_EQ(downloadPage(), DownloadProjectHelper::SucceededPage) << failureText().toStdString();
    EXPECT_TRUE(QFile::exists(typed));
    EXPECT_EQ(QFileInfo(typed).size(), 0);
}

} // namespace ControllerLogAndDownloadHelpersTesting

namespace ControllerLogAndDownloadHelpersTesting {

// A controller that sends more than the node controller takes: the transfer is refused with a
// message naming the limit, and neither the file nor its temporary copy is left.
TEST_F(ControllerLogAndDownloadHelpersTest, ADownloadPastTheLimitIsRefusedAndLeavesNoFile)
{
    SimulatedController::Identity serving = identity();
    serving.status.projectUuid = QUuid::createUuid();
    serving.download = QByteArray(5000, 'L');
    connectController(serving);
    nodes->setDownloadLimit(4096);
    openDownload();
    const QString typed = folder.filePath(QStringLiteral("large.tsproj"));
    downloadTo(typed);
    ASSERT_EQ(downloadPage(), DownloadProjectHelper::FailedPage);
    EXPECT_EQ(downloadHelper->model().result(), DownloadProjectResult::TooLarge);
    EXPECT_EQ(failureText(),
              QStringLiteral("%1 sent more than %2, far more than any project holds. The "
                             "download was stopped.")
                  .arg(downloadHelper->model().watcher().displayNameWithSerial(), sizeText(4096)));
    EXPECT_FALSE(QFile::exists(typed));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    // The session stays usable: the same controller serves a download within the limit.
    nodes->setDownloadLimit(5000);
    click(downloadHelper->nextButton());
    ASSERT_TRUE(eventsUntil(
        [&] {
            return downloadPage() == DownloadProjectHelper::SucceededPage ||
                   (downloadPage() == DownloadProjectHelper::FailedPage &&
                    downloadHelper->model().isFinished() &&
                    downloadHelper->model().result() != DownloadProjectResult::TooLarge);
        },
        30000));
    EXPECT_EQ(downloadPage(), DownloadProjectHelper::SucceededPage) << failureText().toStdString();
    EXPECT_EQ(QFileInfo(typed).size(), 5000);
}

} // namespace ControllerLogAndDownloadHelpersTesting
