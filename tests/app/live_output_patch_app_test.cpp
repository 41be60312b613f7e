// The running application and a simulated controller in two network namespaces: what the patch
// says is what reaches the wire. A table of fixtures (8-bit and 16-bit, one and three channels)
// is patched into DMX 1 and DMX 2 by stored start channel; highlighting every row of a universe
// sends a frame whose channel bytes, read from the frame's own layout here, carry each fixture's
// highlight values at its patched channels and nothing elsewhere. Before the login "Live Output"
// opens its helper on the login page, and stays off when that is cancelled; a controller that closes the session after the
// login is logged into again by the program, and records the second login.
#include "app_run.h"

#include "app/program_services.h"
#include "helpers/enable_live_output_helper.h"

#include "protocols/network_namespace.h"
#include "protocols/network_scope_guard.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"

#include "output/live_output_manager.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"

#include "widgets/state_tool_bar.h"
#include "widgets/tovik_gui.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "fixture_library/fixture_library.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "operations/fixture_model_operations.h"
#include "operations/fixture_objects.h"
#include "operations/patch_operations.h"
#include "operations/universe_operations.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QTemporaryDir>

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace LiveOutputPatchAppTesting {

const char* const patchSaltText = "303132333435363738393a3b3c3d3e3f404142434445464748494a4b4c4d";

// A type of one element whose parameters sit on consecutive channels, each with the given
// highlight value (a 16-bit parameter takes two channels).
struct PatchType
{
    std::uint16_t modelId;
    std::vector<std::uint16_t> highlights;
    bool wide;
};

std::uint32_t addPatchType(TovikAppEngine& engine, const PatchType& spec)
{
    FixtureModel type;
    type.spec().key = FixtureModelKey{5, spec.modelId, 1};
    type.spec().name = QStringLiteral("Patch %1").arg(spec.modelId);
    FixtureModelElement element;
    const std::uint16_t width = spec.wide ? 2 : 1;
    element.patchPoints = {PatchPointData(0, std::uint16_t(spec.highlights.size() * width))};
    std::uint32_t function = 0;
    for (std::size_t i = 0; i < spec.highlights.size(); ++i) {
        Parameter parameter;
        parameter.type = spec.wide ? Parameter::Ltp16Bit : Parameter::Ltp8Bit;
        parameter.patchOffset = std::uint16_t(i * width);
        parameter.highlightValue = spec.highlights[i];
        parameter.ranges.push_back(
            ParamRange(0, spec.wide ? 0xFFFF : 0xFF, QStringLiteral("Range")));
        element.parameters[function++] = parameter;
    }
    type.setElements({element});
    engine.fixtureLibrary().addModel(type, FixtureLibraryTypes::Custom, QString());
    return PendaxOperations::addFixtureModel(engine.fixtureLibrary(), type);
}

// The universe at a local DMX port of controller 0, made when the project has none.
std::uint32_t dmxPort(std::uint32_t port)
{
    const UniverseAddress address{OutputDriverType::Dmx, port};
    const std::uint32_t found = UsageTracker::findUniverseByAddress(0, address);
    return found != Archive::INVALID_OBJECT ? found : PendaxOperations::createUniverse(0, address);
}

// The channel values 1 to 512 of a LIVE_OUTPUT message (615 bytes: the 12-byte header, the
// project's UUID, then the 587-byte frame) for a DMX universe, read from the frame's layout:
// bytes 0-1 kind, 2-65 mask, 66-67 universe number, 68-579 channels 1 to 512.
struct DecodedFrame
{
    int kind = -1;
    int universe = -1;
    bool fullMask = false;
    QByteArray channels;
};

DecodedFrame decodeFrame(const QByteArray& message)
{
    DecodedFrame decoded;
    if (message.size() != 615)
        return decoded;
    const QByteArray frame = message.mid(28);
    const auto be16 = [&](int at) {
        return (std::uint8_t(frame[at]) << 8) | std::uint8_t(frame[at + 1]);
    };
    decoded.kind = be16(0);
    decoded.fullMask = frame.mid(2, 64) == QByteArray(64, char(0xFF));
    decoded.universe = be16(66);
    decoded.channels = frame.mid(68, 512);
    return decoded;
}

} // namespace LiveOutputPatchAppTesting

using namespace LiveOutputPatchAppTesting;

TEST(LiveOutputPatchApp, PatchedChannelsReachTheirFrameBytesAndLoginsComeBack)
{
    const ProgramServices services;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("Patch.tsproj"));
    NamespacePair network;
    if (!network.isReady())
        GTEST_SKIP() << network.reason().toStdString();
    const WholeNetworkScope scope;
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    AppRun run({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.hasOpenProject() && run.app->mainWindow(); }));
    TovikApp& app = *run.app;
    TovikAppEngine& engine = *app.engine();
    if (WalkthroughExecutor* tour = engineWalkthroughExecutor(engine); tour && tour->isRunning())
        tour->finish();
    const int dbId = app.project()->databaseId();

    // Stored start channel (0-based) and type per universe; the bytes each row must light.
    const PatchType dimmer{21, {200}, false};
    const PatchType rgb{22, {11, 22, 33}, false};
    const PatchType wide{23, {0xFFFF}, true};
    struct Row
    {
        int port;
        std::uint16_t start;
        const PatchType* type;
    };
    const std::vector<Row> rows = {
        {0, 0, &dimmer},   {0, 1, &dimmer}, {0, 19, &rgb},   {0, 29, &dimmer}, {0, 510, &dimmer},
        {0, 511, &dimmer}, {1, 0, &rgb},    {1, 9, &dimmer}, {1, 510, &wide},
    };
    std::map<int, std::uint32_t> universes;
    std::map<int, QByteArray> expected;
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectPtr<Controller>::edit(0, dbId)->setSerialNumber(0, QStringLiteral("4712"));
        std::map<const PatchType*, std::uint32_t> types;
        for (const PatchType* type : {&dimmer, &rgb, &wide})
            types[type] = addPatchType(engine, *type);
        PatchRecordContainer records;
        for (const Row& row : rows) {
            if (!universes.count(row.port)) {
                universes[row.port] = dmxPort(std::uint32_t(row.port));
                expected[row.port] = QByteArray(512, 0);
            }
            auto fixture = PendaxOperations::createFixture(types[row.type]);
            records.addFixturePatch(fixture->id, 0, universes[row.port], row.start);
            QByteArray& bytes = expected[row.port];
            int at = row.start;
            for (const std::uint16_t value : row.type->highlights) {
                bytes[at++] = char(value & 0xFF);
                if (row.type->wide)
                    bytes[at++] = char(value >> 8);
            }
        }
        TimelineBuilder::OperationsMap rebuilds;
        PendaxOperations::patchFixtures(records, nullptr, rebuilds);
        transaction.commit();
    }
    const QUuid project = Archive::Database::uuid(dbId);
    auto simulated = network.startInSecond(
        QStringLiteral(SIMULATED_CONTROLLER_PROGRAM),
        {QStringLiteral("--serial"), QStringLiteral("4712"), QStringLiteral("--version"),
         QStringLiteral("2.0.3"), QStringLiteral("--subnet"), QStringLiteral("24"),
         QStringLiteral("--rights"), QStringLiteral("0"), QStringLiteral("--user"),
         QStringLiteral("admin:secret:7"), QStringLiteral("--salt"),
         QString::fromLatin1(patchSaltText), QStringLiteral("--project"), project.toString(),
         QStringLiteral("--close-after-login"), QStringLiteral("1"),
         QStringLiteral("--print-frames")});
    ASSERT_TRUE(simulated->waitForReadyRead(20000))
        << simulated->readAllStandardError().toStdString();
    QList<QByteArray> heard;
    std::vector<QByteArray> frames;
    const auto hear = [&] {
        while (simulated->canReadLine()) {
            const QByteArray line = simulated->readLine().trimmed();
            if (line.startsWith("frame "))
                frames.push_back(QByteArray::fromHex(line.mid(6)));
            else
                heard.push_back(line);
        }
    };
    const auto heardCount = [&](const QByteArray& line) {
        hear();
        return heard.count(line);
    };
    NodeController* nodes = engineNodeController(engine);
    ASSERT_NE(nodes, nullptr);
    nodes->setLoginSaltSource([] { return QByteArray::fromHex(patchSaltText); });
    const NodeKey key(7, QStringLiteral("4712"));
    ASSERT_TRUE(AppRun::waitUntil([&] { return hear(), nodes->isConnected(key); }, 30000))
        << heard.join(' ').toStdString();

    // Not logged in: "Live Output" opens its helper on the login page; cancelled, it stays off.
    LiveOutputManager* live = engine.liveOutputManager();
    ASSERT_NE(live, nullptr);
    ASSERT_TRUE(AppRun::waitUntil([&] { return live->availability() == 1; }, 20000));
    bool helperShown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The helper opens over the main window.
        EnableLiveModeHelper* helper = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* own = qobject_cast<EnableLiveModeHelper*>(top); own && own->isVisible())
                helper = own;
            for (EnableLiveModeHelper* child : top->findChildren<EnableLiveModeHelper*>())
                if (child->isVisible())
                    helper = child;
        }
        if (!helper)
            return;
        poll.stop();
        helperShown = helper->history().back().id == EnableLiveModeHelper::LoginPage;
        helper->reject();
    });
    poll.start();
    live->liveOutputAction()->trigger();
    EXPECT_TRUE(helperShown);
    EXPECT_FALSE(live->liveOutputAction()->isChecked());

    // The controller closes the session after the login; the program logs in again by itself.
    EXPECT_EQ(nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")), 4);
    EXPECT_TRUE(AppRun::waitUntil([&] { return heardCount("login admin ok") >= 2; }, 20000))
        << heard.join(' ').toStdString();
    ASSERT_TRUE(AppRun::waitUntil([&] { return nodes->isAuthenticated(key); }, 20000));
    ASSERT_TRUE(AppRun::waitUntil([&] { return live->availability() == 2; }, 20000));

    // Highlighting every row of each universe: the last frame carries exactly the highlights.
    live->highlightAction()->trigger();
    ASSERT_TRUE(live->highlightAction()->isChecked());
    PatchModel* model = enginePatchModel(engine);
    ASSERT_NE(model, nullptr);
    for (const auto& shownUniverse : universes) {
        const int port = shownUniverse.first;
        const std::uint32_t universe = shownUniverse.second;
        engineSelectionManager(engine)->selectUniverse(universe, 5);
        ASSERT_TRUE(AppRun::waitUntil([&] { return model->universeId() == universe; }, 10000));
        std::vector<int> shown;
        for (const PatchModel::Entry& entry : model->entries()) {
            shown.push_back(entry.address);
            live->highlightPatchRecord(entry.index, true);
        }
        std::vector<int> stored;
        for (const Row& row : rows)
            if (row.port == port)
                stored.push_back(row.start);
        EXPECT_EQ(shown, stored) << "port " << port;
        const auto lit = [&] {
            hear();
            if (frames.empty())
                return false;
            const DecodedFrame last = decodeFrame(frames.back());
            return last.universe == port && last.channels == expected[port];
        };
        EXPECT_TRUE(AppRun::waitUntil(lit, 20000))
            << "port " << port << ": "
            << (frames.empty() ? QByteArray() : frames.back().toHex()).toStdString();
        const DecodedFrame last = decodeFrame(frames.back());
        EXPECT_EQ(last.kind, 1);
        EXPECT_TRUE(last.fullMask);
        live->clearHighlight();
    }
    live->highlightAction()->trigger();
    simulated->terminate();
    if (!simulated->waitForFinished(10000))
        simulated->kill();
}
