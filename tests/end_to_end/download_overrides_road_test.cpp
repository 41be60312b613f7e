// The overrides given on site come back, in the program as main builds it: a new project with
// three placed fixtures, whose controller is the simulated controller program running this
// project and holding overrides for it (a database made with the application's own code, RDM UIDs
// for two of the fixtures), found on a network namespace of the test's own or reached on
// 127.0.0.1. The controller's properties on the Network tab offer
// "Download and apply..."; clicked, the helper's Download, the login with typed name and password
// and "Apply overrides" are clicked in turn. The UIDs land on the fixtures as one undo step, undo
// and redo swap them, the fixture panel's RDM UIDs row shows the applied UID, and the controller's
// overrides are marked applied, so "Download and apply..." turns disabled. The same road runs
// with an override file laid down byte by byte as a controller writes it, whose stamps select the
// fixtures by the low 24 bits of their revisions.
#include "listening_controller.h"
#include "program_road.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"
#include "support/hand_made_override_file.h"
#include "support/helper_overlays.h"
#include "support/namespace_controller.h"
#include "support/override_archive.h"

#include "helpers/download_and_apply_overrides_helper.h"
#include "helpers/download_overrides_pages.h"
#include "helpers/helper_login_widget.h"
#include "helpers/node_login_page.h"

#include "property_models/controller_property_model.h"
#include "property_models/panels/controller_property_widget.h"
#include "property_models/panels/fixture_property_widget.h"
#include "property_models/property_model_engine_services.h"

#include "widgets/password_widget.h"
#include "widgets/tovik_gui.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "commands/tovik_undo_manager.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "protocols/rdm_uid.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_instance.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <algorithm>

namespace DownloadOverridesRoadTesting {

using namespace EndToEnd;
using namespace helper_overlays;

const char* const overridesRoadSalt =
    "404142434445464748494a4b4c4d4e4f505152535455565758595a5b5c5d";

std::vector<std::uint64_t> uidsOf(std::uint32_t fixture, int dbId)
{
    const auto found = Archive::ConstObjectPtr<Fixture>::find(fixture, dbId);
    return found ? found->rdmUids() : std::vector<std::uint64_t>();
}

// The road, with the controller found by discovery on the namespace pair's network when one is
// given, else reached at its address on 127.0.0.1; the override file made by the application's
// code, or by hand.
void downloadAndApplyRoad(NamespacePair* network, bool handMade = false)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(run.app->newProject());
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectShown(run); }));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    endWalkthrough(engine);
    TovikGui& window = *run.app->mainWindow();
    const int dbId = road.dbId();
    QUndoStack& stack = road.undo().projectStack();

    const std::uint32_t space = road.createSpace();
    const std::vector<std::uint32_t> fixtures = road.placeFixtures(space, rgbType(), 3);
    ASSERT_EQ(fixtures.size(), 3u);

    // What the controller recorded on site: one UID for the first fixture, two for the second.
    const std::uint64_t first = Rdm::DeviceId{0x7a70, 0, 0x11}.toFixtureUid();
    const std::uint64_t second = Rdm::DeviceId{0x7a70, 0, 0x12}.toFixtureUid();
    const std::uint64_t third = Rdm::DeviceId{0x7a70, 0, 0x13}.toFixtureUid();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString overrideFile = folder.filePath(QStringLiteral("overrides.archive"));
    {
        // By hand: the second fixture's stamp differs from its revision in the top eight bits
        // only and still counts; the third's was taken an edit ago and does not.
        const auto revision = [&](std::uint32_t id) {
            return Archive::ConstObjectPtr<Fixture>::find(id, dbId).sequence();
        };
        std::vector<HandMadeOverrideFile::Entry> entries{
            {fixtures[0], {first}, revision(fixtures[0])},
            {fixtures[1], {second, third}, revision(fixtures[1]) ^ 0x5A000000u},
            {fixtures[2], {Rdm::DeviceId{0x7a70, 0, 0x14}.toFixtureUid()},
             revision(fixtures[2]) ^ 0x2u}};
        std::sort(entries.begin(), entries.end(),
                  [](const auto& a, const auto& b) { return a.fixture < b.fixture; });
        const QByteArray bytes =
            handMade ? HandMadeOverrideFile::packed(entries)
                     : OverrideArchive::packed(OverrideArchive::siteOverrides(
                           {fixtures[0], fixtures[1]}, {{first}, {second, third}}));
        ASSERT_FALSE(bytes.isEmpty());
        QFile file(overrideFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The controller runs the open project and holds overrides for it; its sessions need a login.
    const QString serial = QStringLiteral("7707");
    const QUuid project = Archive::Database::uuid(dbId);
    const QStringList options{QStringLiteral("--version"),
                              QStringLiteral("2.0.3"),
                              QStringLiteral("--rights"),
                              QStringLiteral("0"),
                              QStringLiteral("--user"),
                              QStringLiteral("admin:secret:7"),
                              QStringLiteral("--salt"),
                              QString::fromLatin1(overridesRoadSalt),
                              QStringLiteral("--project"),
                              project.toString(QUuid::WithoutBraces),
                              QStringLiteral("--overrides"),
                              QStringLiteral("--override-file"),
                              overrideFile};
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(overridesRoadSalt); });
    std::unique_ptr<NamespaceController> found;
    std::unique_ptr<ListeningController> reached;
    if (network) {
        found = std::make_unique<NamespaceController>(
            *network, QStringList{QStringLiteral("--serial"), serial, QStringLiteral("--subnet"),
                                  QStringLiteral("24")} +
                          options);
        ASSERT_TRUE(found->started()) << found->transcript();
    } else {
        reached = std::make_unique<ListeningController>(serial, options);
        const quint16 port = reached->port();
        ASSERT_NE(port, 0) << "the simulated controller listens";
        nodes->setDirectAddresses({QStringLiteral("127.0.0.1:%1").arg(port)});
    }
    const NodeKey key(7, serial);
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isConnected(key); }, 30000))
        << (found ? found->transcript() : std::string());
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, serial);
        transaction.commit();
    }

    // The controller selected on the Network tab; its properties offer "Download and apply...".
    window.resize(1280, 800);
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            clickContextTab(window, QStringLiteral("Network"));
            return currentContextTab(window) == QStringLiteral("Network");
        },
        20000));
    engineSelectionManager(engine)->selectController(0, SelectionManager::ClearAndSelect);
    settle();
    ControllerPropertyWidget* properties = nullptr;
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            for (auto* widget : window.findChildren<ControllerPropertyWidget*>())
                if (widget->isVisible())
                    properties = widget;
            return properties != nullptr;
        },
        10000));
    ControllerPropertyModel* model = engineControllerPropertyModel(engine);
    ASSERT_NE(model, nullptr);
    QAction* downloadAndApply = model->action(ControllerPropertyModel::DownloadAndApply);
    ASSERT_NE(downloadAndApply, nullptr);
    ZelkorToolButton* overrides = properties->overridesButton();
    ASSERT_TRUE(overrides && overrides->defaultAction());
    EXPECT_EQ(overrides->defaultAction()->text(), QStringLiteral("Download and apply..."));
    ASSERT_TRUE(AppRun::waitUntil(
        [&] {
            return downloadAndApply->isEnabled() && overrides->isVisible() &&
                   overrides->isEnabled();
        },
        20000))
        << "the overrides are not offered";

    // The helper's pages, each moved on with the button a user would press.
    std::vector<HelperPageId> seen;
    QStringList applyTexts;
    QString finishText;
    bool loggedIn = false;
    bool applied = false;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        DownloadAndApplyOverridesHelper* helper = shownWidget<DownloadAndApplyOverridesHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        if (seen.empty() || seen.back() != id)
            seen.push_back(id);
        if (id == DownloadAndApplyOverridesHelper::StartPage) {
            if (helper->nextButton()->isVisible() && helper->nextButton()->isEnabled())
                QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == DownloadAndApplyOverridesHelper::LoginPage && !loggedIn) {
            HelperLoginWidget* login = helper->loginPage()->loginWidget();
            QTest::keyClicks(login->usernameEdit(), QStringLiteral("admin"));
            QTest::keyClicks(login->passwordEdit()->widget(), QStringLiteral("secret"));
            loggedIn = true;
            QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
        } else if (id == DownloadAndApplyOverridesHelper::ApplyPage && !applied &&
                   helper->finishButton()->isVisible() && helper->finishButton()->isEnabled()) {
            for (const QLabel* label : helper->applyPage()->findChildren<QLabel*>())
                if (label->isVisibleTo(helper->applyPage()))
                    applyTexts << label->text();
            finishText = helper->finishButton()->text();
            applied = true;
            QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        } else if (id == DownloadAndApplyOverridesHelper::FailedPage) {
            helper->reject();
        }
    });
    // A notice that the overrides failed to apply is answered, and shows in the result.
    OverlaySequence notices{QStringLiteral("Ok"), {}, {}};
    answerEveryOverlay(notices);
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (DownloadAndApplyOverridesHelper* helper = shownWidget<DownloadAndApplyOverridesHelper>())
            helper->reject();
    });
    const int before = stack.count();
    driver.start();
    giveUp.start(90000);
    QTest::mouseClick(overrides, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return !seen.empty() && !shownWidget<DownloadAndApplyOverridesHelper>(); }, 90000));
    driver.stop();
    giveUp.stop();
    notices.watch.reset();

    // Download, the login, the progress, then the apply page.
    seen.erase(std::remove(seen.begin(), seen.end(),
                           HelperPageId(DownloadAndApplyOverridesHelper::ProgressPage)),
               seen.end());
    const std::vector<HelperPageId> expected{DownloadAndApplyOverridesHelper::StartPage,
                                             DownloadAndApplyOverridesHelper::LoginPage,
                                             DownloadAndApplyOverridesHelper::ApplyPage};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(notices.texts.empty()) << notices.texts.front().join('|').toStdString();
    EXPECT_TRUE(applyTexts.contains(QStringLiteral("The download is complete")))
        << applyTexts.join('|').toStdString();
    EXPECT_TRUE(
        applyTexts.contains(QStringLiteral("Press Apply overrides to apply them to the project.")));
    EXPECT_EQ(finishText, QStringLiteral("Apply overrides"));

    // The UIDs given on site, as one undo step that undo and redo swap.
    EXPECT_EQ(uidsOf(fixtures[0], dbId), std::vector<std::uint64_t>{first});
    EXPECT_EQ(uidsOf(fixtures[1], dbId), (std::vector<std::uint64_t>{second, third}));
    EXPECT_TRUE(uidsOf(fixtures[2], dbId).empty());
    ASSERT_EQ(stack.count(), before + 1);
    stack.undo();
    EXPECT_TRUE(uidsOf(fixtures[0], dbId).empty());
    EXPECT_TRUE(uidsOf(fixtures[1], dbId).empty());
    stack.redo();
    EXPECT_EQ(uidsOf(fixtures[0], dbId), std::vector<std::uint64_t>{first});
    EXPECT_EQ(uidsOf(fixtures[1], dbId), (std::vector<std::uint64_t>{second, third}));

    // The overrides are marked applied: the action and its button turn disabled.
    EXPECT_TRUE(nodes->isMarkedNode(key));
    EXPECT_TRUE(AppRun::waitUntil(
        [&] { return !downloadAndApply->isEnabled() && !overrides->isEnabled(); }, 20000));

    // The first fixture's panel shows the applied UID in its RDM UIDs row.
    Archive::ObjectId instance = Archive::INVALID_OBJECT;
    for (Archive::ObjectIterator<FixtureInstance> it(dbId); it.next();)
        if (it.get()->getFixtureId() == fixtures[0])
            instance = it.id();
    ASSERT_NE(instance, Archive::INVALID_OBJECT);
    engineSelectionManager(engine)->selectFixtureInstance(instance, 5);
    settle();
    const QString shown = Rdm::uidToString(Rdm::DeviceId::fromFixtureUid(first));
    EXPECT_TRUE(AppRun::waitUntil(
        [&] {
            for (auto* panel : window.findChildren<FixturePropertyWidget*>())
                if (panel->isVisible() && panel->uidLabel()->text() == shown)
                    return true;
            return false;
        },
        20000))
        << shown.toStdString();
}

} // namespace DownloadOverridesRoadTesting

using namespace DownloadOverridesRoadTesting;

TEST(DownloadOverridesRoad, TheSitesUidsComeBackFromAControllerFoundOnTheNetwork)
{
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const QByteArray ci = qgetenv("CI");
    const NetworkScopeEnvironment scope(qEnvironmentVariableIsSet("CI") ? ci.constData() : nullptr,
                                        "all");
    downloadAndApplyRoad(&network);
}

TEST(DownloadOverridesRoad, TheSitesUidsComeBackFromAControllerReachedByItsAddress)
{
    downloadAndApplyRoad(nullptr);
}

TEST(DownloadOverridesRoad, AHandMadeFileAppliesToTheFixturesItsStampsSelect)
{
    downloadAndApplyRoad(nullptr, true);
}
