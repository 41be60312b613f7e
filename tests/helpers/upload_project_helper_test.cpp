// The upload helper on an activated engine with a real project, through the engine's own node
// controller and the simulated controller on 127.0.0.1: where it opens for the controller's
// clock and state, the clock choice, the overrides warning and the login, the progress run that
// writes and sends the project (what the controller received, unpacked by GNU tar and bsdtar),
// Retry with the kept file, a controller busy with another transfer, the resource list, the
// remote-site name and the percentage text.
#include "appengine/engine_project_test.h"

#include "helpers/cloud_upload_settings_page.h"
#include "helpers/configure_node_checklist_page.h"
#include "helpers/confirm_remove_overrides_page.h"
#include "helpers/incorrect_clock_page.h"
#include "helpers/node_login_page.h"
#include "helpers/prepare_controller_helper_module.h"
#include "helpers/upload_project_finish_page.h"
#include "helpers/upload_project_helper.h"
#include "helpers/upload_project_progress_page.h"
#include "helpers/upload_project_start_page.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "network/node_editor.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "property_models/controller_property_model.h"
#include "property_models/property_model_engine_services.h"

#include "models/item_model_engine_services.h"

#include "commands/project_controller.h"
#include "commands/undo_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/card_style.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_progress_bar.h"
#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"

#include "project/project_kind_record.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/cloud_upload_access.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_preferences.h"

#include "project/data_file_header.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_save_options.h"

#include "model/controller.h"
#include "model/project_provenance.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"

#include "support/event_wait.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace UploadProjectHelperTesting {

QByteArray salt()
{
    return QByteArray::fromHex("5152535455565758595a5b5c5d5e5f606162636465666768696a6b6c6d6e");
}

// The project the node's record says it runs.
QUuid reportedProjectUuid(const NodeController& nodes, const NodeKey& key)
{
    return nodes.getNodeInfo(key).status.projectUuid;
}

// The texts of every label inside the widget.
QStringList labelTexts(const QWidget* widget)
{
    QStringList texts;
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

bool showsTextStartingWith(const QWidget* widget, const QString& start)
{
    const QStringList texts = labelTexts(widget);
    return std::any_of(texts.begin(), texts.end(),
                       [&](const QString& text) { return text.startsWith(start); });
}

// The remote site's upload manager as the upload sees it: it keeps what it was asked to queue
// and answers with the result the test chose, or refuses.
class RecordingUploads : public QObject, public CloudUploadAccess
{
    Q_OBJECT

public:
    bool queueUpload(const QString& fileName, const NodeKey& key,
                     const QSharedPointer<QIODevice>& file, bool uploadOnly,
                     QString& message) override
    {
        names.push_back(fileName);
        uploadOnlyFlags.push_back(uploadOnly);
        file->seek(0);
        bytes = file->readAll();
        if (refuse) {
            message = QStringLiteral("Controller is not present on Remote Site");
            return false;
        }
        if (result < 0) {
            // Never answers; a held share is reported once, a moment later, as the storage
            // takes part of the file.
            if (heldProgress.second > 0)
                QTimer::singleShot(200, this, [this, key] {
                    emit nodeUploadProgress(key, heldProgress.first, heldProgress.second);
                });
            return true;
        }
        QTimer::singleShot(0, this, [this, key] {
            emit nodeUploadProgress(key, 5, 10);
            if (result == 0)
                emit nodeUploadSucceeded(key);
            else
                emit nodeUploadFailed(key, result);
        });
        return true;
    }
    QObject* object() const override { return const_cast<RecordingUploads*>(this); }
    void cancelAll() override { ++cancels; }
    bool isWindingDown() const override { return windingDown; }
    // From the event loop, as the manager's storage requests end.
    void endWindingDown()
    {
        QTimer::singleShot(0, this, [this] { emit woundDown(); });
    }

    RecordingUploads() { last = this; }

    // The last one made; null once it is gone.
    static inline QPointer<RecordingUploads> last;
    static inline int cancels = 0;
    static inline bool windingDown = false;
    static inline std::vector<QString> names;
    static inline std::vector<bool> uploadOnlyFlags;
    static inline QByteArray bytes;
    static inline bool refuse = false;
    // Below 0: never answers.
    static inline int result = 0;
    // Sent, of the total, reported by an upload that never answers (none when the total is 0).
    static inline std::pair<int, int> heldProgress{0, 0};

signals:
    void nodeUploadProgress(const NodeKey& key, int progress, int total);
    void nodeUploadSucceeded(const NodeKey& key);
    void nodeUploadFailed(const NodeKey& key, int result);
    void woundDown();
};

// The remote-site slot (member 31) with upload managers that record.
class RecordingFacade : public EngineService, public CloudFacadeAccess
{
public:
    std::shared_ptr<CloudConnection> connection() const override { return nullptr; }
    bool hasProjectSite() const override { return true; }
    QString remoteSiteName(const QString&) const override { return QStringLiteral("Harbour"); }
    QAction* configureAction() const override { return nullptr; }
    QObject* object() const override { return nullptr; }
    std::unique_ptr<CloudUploadAccess> createUploadManager() const override
    {
        return std::make_unique<RecordingUploads>();
    }
};

class UploadProjectHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        registerUndoEngineServices();
        registerNodeControllerEngineServices();
        registerItemModelEngineServices();
        registerPropertyModelEngineServices();
        if (withFacade)
            EngineServiceFactories::set(31, [](TovikAppEngine&) {
                return std::unique_ptr<EngineService>(std::make_unique<RecordingFacade>());
            });
    }
    FlavourDefinition* engineFlavour() override { return &flavour; }

    // A controller the remote site reports, with upload permission; not on this network.
    void addRemoteController()
    {
        RemoteSiteInfo site;
        site.siteId = QStringLiteral("site-1");
        site.deviceId = QUuid::createUuid().toString(QUuid::WithoutBraces);
        site.online = 1;
        nodes->addRemoteSiteNode(key(), 0, {2, 0, 3, 0}, 512, site);
        nodes->setRemoteState(key(), 1);
        ASSERT_TRUE(nodes->hasNode(key()));
    }

    bool withFacade = false;

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        nodes = engineNodeController(*engine);
        ASSERT_NE(nodes, nullptr);
        nodes->setLoginSaltSource(salt);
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
        // An opened project's database has its UUID.
        Archive::Database::setUuid(QUuid::createUuid(), project->databaseId());
        activate();
        // The database at its place in the working folder, as an opened project has it.
        Archive::Database::saveAs(project->workingFolderPath() + QStringLiteral("/archive.quib"),
                                  projectArchiveVersion, 1, 2, nullptr, project->databaseId());
        flavour.resourceUuids().clear();
    }
    void TearDown() override
    {
        helper.reset();
        simulated.reset();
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
    // An account admin/secret, and a session that is not logged in.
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
        // The first STATUS of this controller, not a record left by one before it.
        const std::int64_t expected =
            QDateTime::currentSecsSinceEpoch() + identity.clockOffset.value_or(0);
        ASSERT_TRUE(eventsUntil([&] {
            const NodeInfo record = nodes->getNodeInfo(key());
            return nodes->isConnected(key()) &&
                   std::abs(record.status.clockSeconds - expected) < 30 &&
                   record.status.statusFlags == identity.status.statusFlags;
        }));
    }

    NodeKey key() const { return NodeKey(7, serial); }

    void openHelper()
    {
        helper = std::make_unique<UploadProjectHelper>(*engine, serial, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QApplication::processEvents();
    }

    HelperPageId current() const { return helper->history().back().id; }
    std::vector<HelperPageId> history() const
    {
        std::vector<HelperPageId> ids;
        for (const auto& entry : helper->history())
            ids.push_back(entry.id);
        return ids;
    }

    void click(QPushButton* button)
    {
        ASSERT_TRUE(eventsUntil([&] { return button->isVisible() && button->isEnabled(); }));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Next on the start page, then the run until the finish page shows.
    void uploadFromStart()
    {
        ASSERT_EQ(current(), UploadProjectHelper::StartPage);
        click(helper->nextButton());
        ASSERT_TRUE(
            eventsUntil([&] { return current() == UploadProjectHelper::FinishPage; }, 60000));
    }

    // The names GNU tar or bsdtar list in the bytes (after any data file header).
    static QStringList tarNames(const QString& program, const QByteArray& bytes)
    {
        QTemporaryFile file;
        if (!file.open())
            return {};
        file.write(bytes);
        file.flush();
        QProcess tar;
        tar.start(program, {QStringLiteral("-tzf"), file.fileName()});
        if (!tar.waitForFinished(30000) || tar.exitCode() != 0)
            return {QStringLiteral("failed: ") +
                    QString::fromLocal8Bit(tar.readAllStandardError())};
        return QString::fromLocal8Bit(tar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

    // The bytes of one entry of the archive in the bytes, as the program unpacks it.
    static QByteArray tarEntry(const QString& program, const QByteArray& bytes,
                               const QString& entry)
    {
        QTemporaryFile file;
        if (!file.open())
            return {};
        file.write(bytes);
        file.flush();
        QProcess tar;
        tar.start(program, {QStringLiteral("-xzOf"), file.fileName(), entry});
        if (!tar.waitForFinished(30000) || tar.exitCode() != 0)
            return {};
        return tar.readAllStandardOutput();
    }

    QString serial = QStringLiteral("6601");
    NodeController* nodes = nullptr;
    std::unique_ptr<SimulatedController> simulated;
    std::unique_ptr<UploadProjectHelper> helper;
};

TEST_F(UploadProjectHelperTest, UploadSendsTheProjectWhichTheControllerThenRuns)
{
    connectController(identity());
    QSignalSpy installed(simulated.get(), &SimulatedController::projectInstalled);
    openHelper();
    EXPECT_EQ(history(), std::vector<HelperPageId>{UploadProjectHelper::StartPage});
    auto* start =
        static_cast<UploadProjectStartPage*>(helper->page(UploadProjectHelper::StartPage));
    ASSERT_TRUE(eventsUntil([&] { return start->isValid(); }));
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Upload Project"));
    EXPECT_EQ(start->projectStateLabel()->text(),
              QStringLiteral("There is no project on %1.")
                  .arg(helper->watcher().displayNameWithSerial()));
    uploadFromStart();

    auto* finish = helper->finishPage();
    EXPECT_EQ(finish->result(), 0);
    EXPECT_EQ(finish->titleText(), QStringLiteral("Upload Succeeded"));
    EXPECT_TRUE(helper->finishButton()->isVisible());
    const QSharedPointer<QTemporaryFile> kept = helper->progressPage()->projectFile();
    ASSERT_TRUE(kept);
    kept->seek(0);
    const QByteArray sent = kept->readAll();
    EXPECT_EQ(simulated->uploaded(), sent) << "the controller holds the kept file byte for byte";
    // A complete project file: its data file header leads, with the revision the project holds.
    ASSERT_TRUE(sent.startsWith("Quib"));
    DataFileHeader header;
    {
        QByteArray headerBytes = sent;
        QBuffer device(&headerBytes);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_EQ(readDataFileHeader(header, device, error), DataFileHeader::currentLength);
    }
    EXPECT_EQ(header.uuid, Archive::Database::uuid(project->databaseId()));
    EXPECT_EQ(header.fileFlag, 4);
    EXPECT_EQ(header.productKind, 2);
    EXPECT_EQ(header.editionCode, flavour.flavourCode());
    const auto provenance = Archive::ConstObjectPtr<ProjectProvenance>::find(
        ProjectProvenance::singletonId, project->databaseId());
    ASSERT_TRUE(provenance);
    EXPECT_EQ(header.saveRevision, std::int32_t(provenance->lastKey()));
    const QByteArray archive = simulated->uploaded().mid(DataFileHeader::currentLength);
    for (const QString program : {QStringLiteral("tar"), QStringLiteral("bsdtar")}) {
        const QStringList names = tarNames(program, archive);
        EXPECT_TRUE(names.contains(QStringLiteral("archive.quib/.pendax_project")))
            << program.toStdString() << ": " << names.join(' ').toStdString();
        EXPECT_TRUE(names.contains(QStringLiteral("archive.quib/cuelist.quib")))
            << program.toStdString();
    }
    // The database files the controller received are those of the project's own export.
    ProjectSaveOptions options;
    options.controllerId = 0;
    options.resourceMask = UploadProjectProgressPage::uploadResourceMask;
    QByteArray exported;
    {
        QBuffer buffer(&exported);
        buffer.open(QIODevice::WriteOnly);
        qint64 written = 0;
        ASSERT_TRUE(project->exportProject(options, buffer, nullptr, written, nullptr));
    }
    for (const QString program : {QStringLiteral("tar"), QStringLiteral("bsdtar")})
        for (const QString entry : {QStringLiteral("archive.quib/.pendax_project"),
                                    QStringLiteral("archive.quib/cuelist.quib")}) {
            const QByteArray received = tarEntry(program, archive, entry);
            EXPECT_FALSE(received.isEmpty()) << program.toStdString() << " " << entry.toStdString();
            EXPECT_EQ(received, tarEntry(program, exported, entry))
                << program.toStdString() << " " << entry.toStdString();
        }
    ASSERT_EQ(installed.count(), 1);
    const QUuid uuid = Archive::Database::uuid(project->databaseId());
    EXPECT_EQ(installed.at(0).at(0).toUuid(), uuid);
    EXPECT_TRUE(eventsUntil([&] { return helper->watcher().projectUuid() == uuid; }, 20000))
        << "the controller reports the uploaded project";
    // It reports the revision the upload carried: the one the open project holds.
    EXPECT_TRUE(eventsUntil(
        [&] { return helper->watcher().projectRevision() == std::uint32_t(header.saveRevision); },
        20000));
    ControllerPropertyModel* model = engineControllerPropertyModel(*engine);
    ASSERT_NE(model, nullptr);
    const QString name = helper->watcher().displayNameWithSerial();
    EXPECT_TRUE(eventsUntil(
        [&] {
            return model->projectStateText(name) ==
                   QStringLiteral("%1 is running this project.").arg(name);
        },
        20000))
        << model->projectStateText(name).toStdString();
    click(helper->finishButton());
    EXPECT_FALSE(helper->isVisible());
}

TEST_F(UploadProjectHelperTest, RetrySendsTheKeptFileAgain)
{
    SimulatedController::Identity failing = identity();
    // The first acknowledgement is an error value: the controller refuses the first upload.
    failing.acks = {0x7FFFFFFFFFFFFFA3ull};
    connectController(failing);
    openHelper();
    uploadFromStart();
    auto* finish = helper->finishPage();
    EXPECT_NE(finish->result(), 0);
    EXPECT_EQ(finish->titleText(), QStringLiteral("Upload Failed"));
    const QSharedPointer<QTemporaryFile> kept = helper->progressPage()->projectFile();
    ASSERT_TRUE(kept);
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Retry"));
    simulated->setUploadAcks({});
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil(
        [&] { return current() == UploadProjectHelper::FinishPage && finish->result() == 0; },
        60000));
    EXPECT_EQ(helper->progressPage()->projectFile(), kept) << "the same file, not rewritten";
    kept->seek(0);
    EXPECT_EQ(simulated->uploaded(), kept->readAll());
}

TEST_F(UploadProjectHelperTest, AcknowledgementsOutOfOrderOrBeyondTheSizeNeverSucceed)
{
    // Every chunk is answered with a scripted value: beyond any size, or running backwards.
    std::vector<std::uint64_t> beyond(20000, std::uint64_t(1) << 40);
    std::vector<std::uint64_t> backwards;
    for (int i = 0; i < 20000; ++i)
        backwards.push_back(std::uint64_t(i % 2 == 0 ? 8192 : 1024));
    int next = 6610;
    for (const auto& acks : {beyond, backwards}) {
        serial = QString::number(next++);
        SimulatedController::Identity spoilt = identity();
        spoilt.acks = acks;
        connectController(spoilt);
        openHelper();
        uploadFromStart();
        EXPECT_NE(helper->finishPage()->result(), 0);
        EXPECT_EQ(helper->finishPage()->titleText(), QStringLiteral("Upload Failed"));
        helper.reset();
        simulated.reset();
    }
}

TEST_F(UploadProjectHelperTest, AControllerBusyWithATransferIsARemoteError)
{
    SimulatedController::Identity busy = identity();
    busy.uploadSilent = true;
    connectController(busy);
    QByteArray image(4096, 'f');
    auto firmware = QSharedPointer<QBuffer>::create();
    firmware->setData(image);
    ASSERT_TRUE(firmware->open(QIODevice::ReadOnly));
    ASSERT_TRUE(nodes->uploadFirmware(key(), firmware));
    openHelper();
    uploadFromStart();
    EXPECT_EQ(helper->finishPage()->result(), 3);
    EXPECT_EQ(helper->finishPage()->descriptionText(), QStringLiteral("There was a remote error."));
    nodes->cancelUpload(key());
}

// Retry after a time-out: the controller refuses (code 4) or rejects (code 6) the transfer, which
// the finish page tells as the remote error it is, not as the time-out before it.
TEST_F(UploadProjectHelperTest, AnUploadTheControllerRefusesOrRejectsIsARemoteError)
{
    const std::pair<std::uint64_t, int> cases[] = {{0x7FFFFFFFFFFFFFFEull, 4},
                                                   {0x7FFFFFFFFFFFFFFDull, 6}};
    int next = 6620;
    for (const auto& [ack, refusal] : cases) {
        const int code = refusal;
        serial = QString::number(next++);
        SimulatedController::Identity stalling = identity();
        // Every chunk is answered with an empty acknowledgement: the transfer stalls.
        stalling.acks.assign(64, 0x8000000000000000ull);
        connectController(stalling);
        openHelper();
        uploadFromStart();
        auto* finish = helper->finishPage();
        ASSERT_EQ(finish->result(), 1) << code;
        EXPECT_EQ(finish->descriptionText(), QStringLiteral("The upload timed out.")) << code;
        simulated->setUploadAcks({ack});
        ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); })) << code;
        click(helper->nextButton());
        ASSERT_TRUE(eventsUntil(
            [&] {
                return current() == UploadProjectHelper::FinishPage && finish->result() == code;
            },
            60000))
            << code;
        EXPECT_EQ(finish->titleText(), QStringLiteral("Upload Failed")) << code;
        EXPECT_EQ(finish->descriptionText(), QStringLiteral("There was a remote error.")) << code;
        EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Retry")) << code;
        helper.reset();
        simulated.reset();
    }
}

// The share the progress page shows while a local upload is sent: the detail's percentage and
// the bar, as the page reads at the moment; -1 for either that it does not show.
struct ShownShare
{
    int detail = -1;
    int bar = -1;
};

ShownShare shownShare(const UploadProjectProgressPage& page)
{
    ShownShare shown;
    static const QRegularExpression percentage(QStringLiteral("^(\\d+)% complete$"));
    for (const QString& text : labelTexts(&page)) {
        const QRegularExpressionMatch match = percentage.match(text);
        if (match.hasMatch())
            shown.detail = match.captured(1).toInt();
    }
    const TovikProgressBar* bar = page.progressBar();
    if (bar->maximum() > bar->minimum() && bar->value() >= bar->minimum())
        shown.bar =
            int(qint64(bar->value() - bar->minimum()) * 100 / (bar->maximum() - bar->minimum()));
    return shown;
}

// A controller that takes all the bytes and acknowledges them late or never: at every progress
// report the detail's percentage and the bar read one share, on the run that writes the file
// as on Retry, which sends it again. The first case's controller never answers, so the run
// times out, and answers late on Retry; the second's answers late from the start.
TEST_F(UploadProjectHelperTest, TheDetailAndTheBarShowOneShareAtEveryReport)
{
    int next = 6630;
    for (const bool silentFirst : {true, false}) {
        SCOPED_TRACE(silentFirst);
        serial = QString::number(next++);
        SimulatedController::Identity slow = identity();
        slow.ackWindow = 4096;
        slow.uploadSilent = silentFirst;
        slow.ackDelayMilliseconds = 300;
        connectController(slow);
        openHelper();
        // Read once the page has taken each report (queued behind its own handling).
        std::vector<ShownShare> seen;
        const QMetaObject::Connection reports = QObject::connect(
            nodes, &NodeController::nodeUploadProgress, helper.get(),
            [&](const NodeKey& node, int, int) {
                if (node == key() && current() == UploadProjectHelper::ProgressPage)
                    seen.push_back(shownShare(*helper->progressPage()));
            },
            Qt::QueuedConnection);
        const auto expectOneShare = [&](const char* run) {
            ASSERT_FALSE(seen.empty()) << run;
            for (const ShownShare& shown : seen) {
                EXPECT_GE(shown.detail, 0) << run;
                EXPECT_EQ(shown.bar, shown.detail) << run;
            }
        };
        uploadFromStart();
        auto* finish = helper->finishPage();
        if (silentFirst) {
            ASSERT_EQ(finish->result(), 1);
            expectOneShare("first run");
            EXPECT_EQ(seen.back().detail, 0) << "nothing was acknowledged";
            seen.clear();
            simulated->setUploadSilent(false);
            ASSERT_TRUE(eventsUntil([&] { return helper->nextButton()->isEnabled(); }));
            EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Retry"));
            click(helper->nextButton());
            // Reports came from the progress page, and the finish page is back.
            ASSERT_TRUE(eventsUntil(
                [&] { return !seen.empty() && current() == UploadProjectHelper::FinishPage; },
                60000));
        }
        EXPECT_EQ(finish->result(), 0);
        expectOneShare(silentFirst ? "retry" : "first run");
        // The shares the late acknowledgements made, in the order they came.
        std::vector<int> details;
        for (const ShownShare& shown : seen)
            details.push_back(shown.detail);
        EXPECT_TRUE(std::is_sorted(details.begin(), details.end()));
        EXPECT_GE(std::set<int>(details.begin(), details.end()).size(), 3u)
            << "0% and the quarters acknowledged before the last";
        QObject::disconnect(reports);
        helper.reset();
        simulated.reset();
    }
}

TEST_F(UploadProjectHelperTest, TheResourceListFillsTheFlavourResources)
{
    SimulatedController::Identity holding = identity();
    for (int i = 0; i < 10000; ++i)
        holding.resources.insert(QUuid::createUuid());
    connectController(holding);
    openHelper();
    uploadFromStart();
    EXPECT_EQ(helper->finishPage()->result(), 0);
    EXPECT_EQ(flavour.resourceUuids(), holding.resources);
}

TEST_F(UploadProjectHelperTest, TheClockIsAcceptedWithinAnHourElseTheUserChooses)
{
    struct Case
    {
        std::int64_t offset;
        std::vector<HelperPageId> opened;
    };
    const Case cases[] = {
        // Exactly an hour ahead is accepted: the watcher's whole-second reading never puts
        // the clock further ahead than it was reported.
        {3600, {UploadProjectHelper::StartPage}},
        {3590, {UploadProjectHelper::StartPage}},
        {-3590, {UploadProjectHelper::StartPage}},
        {3700, {UploadProjectHelper::StartPage, UploadProjectHelper::ClockPage}},
        {-3700, {UploadProjectHelper::StartPage, UploadProjectHelper::ClockPage}},
    };
    int next = 6620;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.offset);
        serial = QString::number(next++);
        SimulatedController::Identity skewed = identity();
        skewed.clockOffset = test.offset;
        connectController(skewed);
        openHelper();
        EXPECT_EQ(history(), test.opened);
        helper.reset();
        simulated.reset();
    }
}

// A controller that has just appeared is in a session before it has sent its status, and its
// record's clock reads 1970 until then: opening waits for the status and judges the clock the
// controller reports; one that never reports is not asked about.
TEST_F(UploadProjectHelperTest, TheClockIsJudgedOnceTheControllerHasReportedItsStatus)
{
    struct Case
    {
        int statusDelay;
        std::int64_t offset;
        std::vector<HelperPageId> opened;
        bool reported;
    };
    const Case cases[] = {
        {800, 0, {UploadProjectHelper::StartPage}, true},
        {800, 3700, {UploadProjectHelper::StartPage, UploadProjectHelper::ClockPage}, true},
        {-1, 0, {UploadProjectHelper::StartPage}, false},
    };
    int next = 6650;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.statusDelay);
        SCOPED_TRACE(test.offset);
        serial = QString::number(next++);
        SimulatedController::Identity late = identity();
        late.clockOffset = test.offset;
        late.statusDelayMilliseconds = test.statusDelay;
        simulated = std::make_unique<SimulatedController>(late);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] { return nodes->isConnected(key()); }));
        ASSERT_FALSE(nodes->getNodeInfo(key()).statusReceived) << "opened before the status";
        openHelper();
        EXPECT_EQ(history(), test.opened);
        EXPECT_EQ(helper->watcher().hasReportedStatus(), test.reported);
        helper.reset();
        simulated.reset();
    }
}

TEST_F(UploadProjectHelperTest, UploadAnywayIsNeverAskedAboutTheClockAgain)
{
    SimulatedController::Identity skewed = identity();
    skewed.clockOffset = 3700;
    secure(skewed);
    connectController(skewed);
    openHelper();
    ASSERT_EQ(current(), UploadProjectHelper::ClockPage);
    auto* clock = static_cast<IncorrectClockPage*>(helper->page(UploadProjectHelper::ClockPage));
    const QString description =
        clock->optionButton(QVariant::fromValue(SetClockAction))->cardStyle().detail;
    EXPECT_TRUE(
        description.startsWith(QStringLiteral("Current time on Tessaro Control (6601) is ")))
        << description.toStdString();
    EXPECT_TRUE(clock->timer()->isActive()) << "the time line ticks while shown";
    EXPECT_EQ(clock->timer()->interval(), 500);
    QTest::mouseClick(clock->optionButton(QVariant::fromValue(UploadAnywayAction)), Qt::LeftButton);
    EXPECT_EQ(current(), UploadProjectHelper::StartPage);
    EXPECT_FALSE(clock->timer()->isActive()) << "no ticks while another page shows";
    EXPECT_TRUE(helper->uploadAnyway());
    EXPECT_TRUE(helper->isClockAcceptable());

    // Logged out: Next asks for the login, which then leads to the upload, not to the clock.
    click(helper->nextButton());
    ASSERT_EQ(current(), UploadProjectHelper::LoginPage);
    NodeLoginPage* login = helper->loginPage();
    EXPECT_TRUE(
        labelTexts(login).contains(QStringLiteral("You must log in to upload the project.")));
    ASSERT_TRUE(nodes->login(key(), QStringLiteral("admin"), QStringLiteral("secret")) == 4);
    emit login->authenticated();
    ASSERT_TRUE(eventsUntil([&] { return current() == UploadProjectHelper::FinishPage; }, 60000));
    EXPECT_EQ(helper->finishPage()->result(), 0);
}

TEST_F(UploadProjectHelperTest, CancelOnTheClockPagesReturnsToTheChoice)
{
    SimulatedController::Identity skewed = identity();
    skewed.clockOffset = 3700;
    connectController(skewed);
    openHelper();
    ASSERT_EQ(current(), UploadProjectHelper::ClockPage);
    auto* clock = static_cast<IncorrectClockPage*>(helper->page(UploadProjectHelper::ClockPage));
    QTest::mouseClick(clock->optionButton(QVariant::fromValue(SetClockAction)), Qt::LeftButton);
    ASSERT_EQ(current(), UploadProjectHelper::SetClockPage) << "logged in: straight to the clock";
    click(helper->cancelButton());
    EXPECT_EQ(current(), UploadProjectHelper::ClockPage);
    EXPECT_TRUE(helper->isVisible());

    // Setting the clock: the wait ends once the controller reports its new clock, and the
    // clock now being right leads back to the start page.
    QTest::mouseClick(clock->optionButton(QVariant::fromValue(SetClockAction)), Qt::LeftButton);
    ASSERT_EQ(current(), UploadProjectHelper::SetClockPage);
    click(helper->finishButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == UploadProjectHelper::StartPage; }, 30000))
        << "history ends at " << current();
    EXPECT_FALSE(simulated->recorded().clocks.empty());
    EXPECT_TRUE(helper->watcher().isClockInSync(UploadProjectHelper::clockToleranceSeconds));
}

TEST_F(UploadProjectHelperTest, UnappliedOverridesAreConfirmedBeforeTheLogin)
{
    SimulatedController::Identity running = identity();
    secure(running);
    running.status.statusFlags |= 0x100000;
    running.status.secondStatusByte |= NodeStatus::holdsOverridesFlag;
    running.status.projectUuid = Archive::Database::uuid(project->databaseId());
    connectController(running);
    openHelper();
    click(helper->nextButton());
    ASSERT_EQ(current(), UploadProjectHelper::OverridesPage)
        << "flags " << helper->watcher().nodeInfo().status.statusFlags << " running "
        << helper->watcher().projectUuid().toString().toStdString() << " open "
        << Archive::Database::uuid(project->databaseId()).toString().toStdString();
    auto* overrides =
        static_cast<ConfirmRemoveOverridesPage*>(helper->page(UploadProjectHelper::OverridesPage));
    EXPECT_EQ(overrides->checkBox()->text(), QStringLiteral("I understand"));
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    QTest::mouseClick(overrides->checkBox(), Qt::LeftButton, {},
                      QPoint(4, overrides->checkBox()->height() / 2));
    ASSERT_TRUE(overrides->checkBox()->isChecked());
    EXPECT_TRUE(helper->nextButton()->isEnabled());
    click(helper->nextButton());
    ASSERT_EQ(current(), UploadProjectHelper::LoginPage);
    EXPECT_TRUE(labelTexts(helper->loginPage())
                    .contains(QStringLiteral("You must log in to upload the project.")));
}

TEST_F(UploadProjectHelperTest, AControllerThatIsNotReadyIsPreparedFirst)
{
    SimulatedController::Identity fresh = identity();
    fresh.uninitialised = true;
    connectController(fresh);
    openHelper();
    ConfigureNodeChecklistPage* checklist = helper->preparation().checklistPage();
    ASSERT_NE(checklist, nullptr);
    const std::optional<HelperPageId> checklistId = helper->pageId(checklist);
    ASSERT_TRUE(checklistId);
    EXPECT_EQ(history(), (std::vector<HelperPageId>{UploadProjectHelper::StartPage, *checklistId}))
        << "the checklist on top of the start page";
    EXPECT_FALSE(helper->preparation().isReady());
}

TEST_F(UploadProjectHelperTest, SuccessOnAControllerInTestModeTellsItsProjectState)
{
    SimulatedController::Identity testing = identity();
    testing.status.testPattern = 1;
    connectController(testing);
    openHelper();
    uploadFromStart();
    UploadProjectFinishPage* finish = helper->finishPage();
    ASSERT_EQ(finish->result(), 0);
    ControllerPropertyModel* model = engineControllerPropertyModel(*engine);
    ASSERT_NE(model, nullptr);
    ASSERT_TRUE(eventsUntil(
        [&] {
            return !finish->descriptionText().isEmpty() &&
                   finish->descriptionText() ==
                       model->projectStateText(helper->watcher().displayNameWithSerial());
        },
        20000))
        << finish->descriptionText().toStdString();
}

TEST_F(UploadProjectHelperTest, AnUnreadableUploadLeavesTheControllerAsItWas)
{
    connectController(identity());
    QSignalSpy unreadable(simulated.get(), &SimulatedController::uploadUnreadable);
    QSignalSpy installed(simulated.get(), &SimulatedController::projectInstalled);
    int result = -1;
    QObject::connect(nodes, &NodeController::nodeUploadResult,
                     [&](const NodeKey&, int code) { result = code; });
    const QByteArray garbage[] = {QByteArray(5000, 'x'), QByteArray("Quib") + QByteArray(100, 0),
                                  QByteArray(1, '\x1f')};
    for (const QByteArray& bytes : garbage) {
        auto file = QSharedPointer<QBuffer>::create();
        file->setData(bytes);
        ASSERT_TRUE(file->open(QIODevice::ReadOnly));
        result = -1;
        ASSERT_TRUE(nodes->uploadProject(key(), file, 1));
        ASSERT_TRUE(eventsUntil([&] { return result >= 0; }, 30000));
    }
    EXPECT_EQ(unreadable.count(), 3);
    EXPECT_EQ(installed.count(), 0);
    eventsUntil([] { return false; }, 300);
    EXPECT_TRUE(reportedProjectUuid(*nodes, key()).isNull());
}

class RemoteUploadTest : public UploadProjectHelperTest
{
protected:
    void SetUp() override
    {
        withFacade = true;
        RecordingUploads::names.clear();
        RecordingUploads::uploadOnlyFlags.clear();
        RecordingUploads::bytes.clear();
        RecordingUploads::refuse = false;
        RecordingUploads::result = 0;
        RecordingUploads::cancels = 0;
        RecordingUploads::windingDown = false;
        RecordingUploads::heldProgress = {0, 0};
        UploadProjectHelperTest::SetUp();
    }
};

TEST_F(RemoteUploadTest, AControllerOnTheRemoteSiteGetsTheFileWithItsHeaderAndName)
{
    addRemoteController();
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::ObjectPtr<Controller>::edit(ProjectController::id)
            ->setSerialNumber(0, QStringLiteral("Main/1"));
        transaction.commit();
    }
    engine->preferences().setValue(TovikPreferences::TransferProjectAfterUpload, false);
    openHelper();
    EXPECT_EQ(history(), std::vector<HelperPageId>{UploadProjectHelper::StartPage})
        << "no preparation or clock for a remote controller";
    click(helper->nextButton());
    ASSERT_EQ(current(), UploadProjectHelper::RemoteSettingsPage);
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Upload Project"));
    auto* settings = static_cast<CloudUploadSettingsPage*>(
        helper->page(UploadProjectHelper::RemoteSettingsPage));
    EXPECT_EQ(settings->titleLabel()->text(), QStringLiteral("Upload the project to Harbour"));
    EXPECT_FALSE(settings->transferSwitch()->isChecked()) << "the switch shows the setting";
    // Leaving by Back stores the switch too.
    settings->transferSwitch()->setChecked(true);
    click(helper->backButton());
    EXPECT_TRUE(CloudUploadSettingsPage::transferProjectAfterUpload(engine->preferences()));
    click(helper->nextButton());
    ASSERT_EQ(current(), UploadProjectHelper::RemoteSettingsPage);
    settings->transferSwitch()->setChecked(false);
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == UploadProjectHelper::FinishPage; }, 60000));
    EXPECT_EQ(helper->finishPage()->result(), 0);
    ASSERT_EQ(RecordingUploads::names.size(), 1u);
    EXPECT_EQ(RecordingUploads::names[0], QStringLiteral("unnamed.Main_1.upload.tsproj"));
    EXPECT_EQ(RecordingUploads::uploadOnlyFlags[0], true) << "the negation of the setting";
    ASSERT_TRUE(RecordingUploads::bytes.startsWith("Quib"));
    QBuffer device(&RecordingUploads::bytes);
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    DataFileHeader header;
    QString error;
    ASSERT_EQ(readDataFileHeader(header, device, error), DataFileHeader::currentLength);
    EXPECT_EQ(header.uuid, Archive::Database::uuid(project->databaseId()));
    EXPECT_EQ(header.fileFlag, 4);
    EXPECT_EQ(header.productKind, 2);
    EXPECT_EQ(header.editionCode, flavour.flavourCode());
    const QStringList names = tarNames(QStringLiteral("tar"), RecordingUploads::bytes.mid(29));
    EXPECT_TRUE(names.contains(QStringLiteral("archive.quib/.pendax_project")));

    // A retry after a refused queue sends the file of the first run, header and all.
    const QByteArray first = RecordingUploads::bytes;
    RecordingUploads::refuse = true;
    helper->finishPage()->setResult(3);
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return RecordingUploads::names.size() == 2; }, 60000));
    ASSERT_TRUE(eventsUntil([&] { return current() == UploadProjectHelper::FinishPage; }, 60000));
    EXPECT_EQ(helper->finishPage()->result(), 2) << "a refused queue is a failed connection";
    EXPECT_EQ(RecordingUploads::bytes, first);
}

// While the storage takes the file, the bar moves with the share sent and the detail names that
// share; before the first report the detail already reads 0%, not the writer's last step.
TEST_F(RemoteUploadTest, TheBarAndTheDetailFollowTheShareTheStorageHasTaken)
{
    addRemoteController();
    RecordingUploads::result = -1;
    RecordingUploads::heldProgress = {3, 4};
    openHelper();
    click(helper->nextButton());
    ASSERT_EQ(current(), UploadProjectHelper::RemoteSettingsPage);
    // What the page shows during its wait is read, and Cancel pressed, from a timer.
    QStringList detailsAtQueue;
    QStringList detailsLater;
    double shown = -1;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (RecordingUploads::names.empty() || shown >= 0)
            return;
        if (detailsAtQueue.isEmpty())
            detailsAtQueue = labelTexts(helper->progressPage());
        if (!showsTextStartingWith(helper->progressPage(), QStringLiteral("75% ")))
            return;
        detailsLater = labelTexts(helper->progressPage());
        const TovikProgressBar* bar = helper->progressPage()->progressBar();
        shown = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0;
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    });
    watcher.start();
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        ADD_FAILURE()
            << "gave up: " << RecordingUploads::names.size() << " queued; shown "
            << labelTexts(helper->progressPage()).join(QStringLiteral(" | ")).toStdString();
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    });
    giveUp.start(30000);
    click(helper->nextButton());
    // This wait returns only once the progress page's wait has ended.
    EXPECT_TRUE(eventsUntil([] { return RecordingUploads::cancels > 0; }, 60000));
    watcher.stop();
    giveUp.stop();
    EXPECT_TRUE(detailsAtQueue.contains(QStringLiteral("0% complete")))
        << detailsAtQueue.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(detailsLater.contains(QStringLiteral("75% complete")))
        << detailsLater.join(QStringLiteral(" | ")).toStdString();
    // The transfer has the whole bar once the file is written: three quarters through it the
    // bar stands at the three quarters the detail reads.
    EXPECT_NEAR(shown, 0.75, 0.01);
}

TEST_F(RemoteUploadTest, CancelDuringATransferEndsItAtOnceAndTheManagerGoesOnceItHasWoundDown)
{
    addRemoteController();
    RecordingUploads::result = -1;
    for (const bool winding : {true, false}) {
        RecordingUploads::windingDown = winding;
        RecordingUploads::cancels = 0;
        const std::size_t before = RecordingUploads::names.size();
        openHelper();
        click(helper->nextButton());
        ASSERT_EQ(current(), UploadProjectHelper::RemoteSettingsPage);
        // Cancel as soon as the upload is queued, from inside the progress page's wait.
        QElapsedTimer clock;
        qint64 cancelled = -1;
        QTimer canceller;
        canceller.setInterval(20);
        QObject::connect(&canceller, &QTimer::timeout, [&] {
            if (cancelled < 0 && RecordingUploads::names.size() > before) {
                cancelled = clock.elapsed();
                QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
            }
        });
        clock.start();
        canceller.start();
        click(helper->nextButton());
        // This wait returns only once the progress page's wait has ended.
        ASSERT_TRUE(eventsUntil([&] { return RecordingUploads::cancels > 0; }, 30000)) << winding;
        canceller.stop();
        EXPECT_LT(clock.elapsed() - cancelled, scaledTimeout(1000)) << winding;
        EXPECT_EQ(RecordingUploads::cancels, 1) << winding;
        if (winding) {
            // Kept until what it clears on the storage has ended, then gone.
            eventsUntil([] { return false; }, 200);
            ASSERT_FALSE(RecordingUploads::last.isNull());
            RecordingUploads::last->endWindingDown();
        }
        EXPECT_TRUE(eventsUntil([] { return RecordingUploads::last.isNull(); }, 5000)) << winding;
        helper.reset();
    }
}

TEST_F(UploadProjectHelperTest, WithoutTheRemoteSiteTheRemotePathSendsNothing)
{
    addRemoteController();
    openHelper();
    click(helper->nextButton());
    ASSERT_EQ(current(), UploadProjectHelper::RemoteSettingsPage);
    click(helper->nextButton());
    ASSERT_TRUE(eventsUntil([&] { return current() == UploadProjectHelper::FinishPage; }, 60000));
    EXPECT_EQ(helper->finishPage()->result(), 2);
    EXPECT_EQ(helper->finishPage()->descriptionText(), QStringLiteral("The connection failed."));
}

TEST_F(UploadProjectHelperTest, ClocksAtTheEdgesOfTimeAskForTheClockWithoutHarm)
{
    const std::int64_t clocks[] = {0, 253402300799, -62135596800};
    int next = 6640;
    for (const std::int64_t clock : clocks) {
        SCOPED_TRACE(clock);
        serial = QString::number(next++);
        SimulatedController::Identity odd = identity();
        odd.clockOffset.reset();
        odd.status.clockSeconds = clock;
        simulated = std::make_unique<SimulatedController>(odd);
        ASSERT_TRUE(simulated->listenForSessions(QHostAddress(QHostAddress::LocalHost)));
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(simulated->sessionPort())});
        ASSERT_TRUE(eventsUntil([&] {
            return nodes->isConnected(key()) && nodes->getNodeInfo(key()).status.statusFlags == 0 &&
                   !nodes->getNodeInfo(key()).status.userAccounts.size() &&
                   nodes->getNodeInfo(key()).version[0] == 2;
        }));
        eventsUntil([] { return false; }, 300);
        openHelper();
        EXPECT_EQ(current(), UploadProjectHelper::ClockPage);
        auto* page = static_cast<IncorrectClockPage*>(helper->page(UploadProjectHelper::ClockPage));
        page->updateCurrentTime();
        EXPECT_TRUE(page->optionButton(QVariant::fromValue(SetClockAction))
                        ->cardStyle()
                        .detail.startsWith(QStringLiteral("Current time on ")));
        helper.reset();
        simulated.reset();
    }
}

TEST(UploadProjectNames, TheRemoteNameStaysOneSanitisedComponent)
{
    struct Case
    {
        QString base;
        QString controller;
        QString expected;
    };
    const QString longName(300, QLatin1Char('x'));
    const Case cases[] = {
        {QStringLiteral("Hall A"), QStringLiteral("Main/1"),
         QStringLiteral("Hall A.Main_1.upload.tsproj")},
        {QStringLiteral("unnamed"), QStringLiteral("Main/1"),
         QStringLiteral("unnamed.Main_1.upload.tsproj")},
        {QStringLiteral("a\\b:c"), QStringLiteral(".hidden"),
         QStringLiteral("a_b_c.hidden.upload.tsproj")},
        {QStringLiteral(".."), QStringLiteral("../up"),
         QStringLiteral("unnamed._up.upload.tsproj")},
        {longName, longName, QString()},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.base.left(20).toStdString());
        const int dbId =
            Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        {
            Archive::EditTransaction transaction(dbId);
            Archive::ObjectId id = 0;
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(7);
            controller->setSerialNumber(0, test.controller);
            Archive::addObject(getArrayIdForType<Controller>(), id, controller, dbId);
            transaction.commit();
        }
        const QString name = UploadProjectProgressPage::remoteFileName(test.base, dbId);
        Archive::Database::destroy(dbId);
        if (!test.expected.isEmpty())
            EXPECT_EQ(name, test.expected);
        EXPECT_FALSE(name.contains(QLatin1Char('/')));
        EXPECT_FALSE(name.contains(QLatin1Char('\\')));
        EXPECT_FALSE(name.startsWith(QLatin1Char('.')));
        EXPECT_LE(name.toUtf8().size(), 255);
        EXPECT_TRUE(name.endsWith(QStringLiteral(".upload.tsproj")));
    }
}

TEST(UploadProjectNames, ThePercentageReadsInWholePercent)
{
    EXPECT_EQ(UploadProjectProgressPage::percentText(0, 0), QStringLiteral("0% complete"));
    EXPECT_EQ(UploadProjectProgressPage::percentText(5, 0), QStringLiteral("0% complete"));
    EXPECT_EQ(UploadProjectProgressPage::percentText(1, 3), QStringLiteral("33% complete"));
    EXPECT_EQ(UploadProjectProgressPage::percentText(3, 3), QStringLiteral("100% complete"));
    // A report beyond its total, or below nothing, reads as much as the bar can show.
    EXPECT_EQ(UploadProjectProgressPage::percentText(15, 10), QStringLiteral("100% complete"));
    EXPECT_EQ(UploadProjectProgressPage::percentText(-5, 10), QStringLiteral("0% complete"));
}

} // namespace UploadProjectHelperTesting

#include "upload_project_helper_test.moc"
