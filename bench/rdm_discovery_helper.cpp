// "Discover Fixtures" over a full universe: the simulated controller runs in-process on
// 127.0.0.1 with 512 scripted RDM devices of one channel each on one Art-Net universe (the most
// one universe holds), every device of a library type that carries its RDM key, each at an
// address of its own. The discovery itself runs before the timing. Timed: Next on the device
// list until the patch confirmation page is current (the key mapping, the types, the clash
// marking; no device needs a new address, so nothing is readdressed; goal under 1 s), and
// Finish, whose one CommitDiscoveredFixturesCommand patches the 512 fixtures (goal under 2 s;
// each round's step is undone outside the timing). The engine is activated on a real project
// database with the usage capacity counts and the universe watch the application installs.
#include "support/activated_engine_project.h"

#include "helpers/rdm_discovery_helper.h"
#include "helpers/rdm_discovery_helper_model.h"

#include "models/rdm_device_model.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "commands/add_universe_command.h"

#include "fixture_library/fixture_library.h"
#include "project/fixture_library_access.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"

#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint16_t benchManufacturer = 0x4d41;
constexpr int benchDevices = 512;
const QString benchSerial = QStringLiteral("6512");

QByteArray benchSalt()
{
    return QByteArray(30, 'r');
}

template <typename Condition> bool benchTurnUntil(Condition condition, int milliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

FixtureModel benchCell()
{
    FixtureModel cell;
    cell.spec().key = FixtureModelKey(0, 1000, 0);
    cell.spec().name = QStringLiteral("Bench Cell");
    cell.spec().uuid = QUuid::createUuid();
    cell.spec().rdmKeys = {RdmKey(benchManufacturer, 1, 1)};
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 1)};
    cell.setElements({element});
    return cell;
}

class FullUniverse
{
public:
    FullUniverse()
    {
        registerNodeControllerEngineServices();
        m_project = std::make_unique<ActivatedEngineProject>([](int) {
            if (!Archive::findCurrentObject<Controller>(0)) {
                Archive::ObjectId id = 0;
                auto controller = Archive::ObjectPtr<Controller>::create();
                controller->setKind(7);
                Archive::addObject(getArrayIdForType<Controller>(), id, controller);
            }
            Archive::ObjectPtr<Controller>::edit(0)->setSerialNumber(0, benchSerial);
        });
        m_project->watchUniverses();
        FixtureLibrary& library = engine().fixtureLibrary();
        FixtureLibraryAccess::setInstance(&library);
        library.addModel(benchCell(), FixtureLibraryTypes::BuiltIn, QString());

        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = benchSerial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.rights = 0;
        identity.salt = benchSalt();
        identity.accounts.push_back({QStringLiteral("admin"), QStringLiteral("secret"), 0x7});
        for (int n = 0; n < benchDevices; ++n) {
            Rdm::DeviceInfo info;
            info.uid.manufacturer = benchManufacturer;
            info.uid.device = std::uint32_t(0x10000 + n);
            info.model = 1;
            info.personality = 1;
            info.personalityCount = 1;
            info.footprint = 1;
            info.startAddress = std::uint16_t(n + 1);
            identity.rdmDevices.push_back(info);
        }
        m_controller = std::make_unique<SimulatedController>(identity);
        NodeController* nodes = engineNodeController(engine());
        m_ready = nodes && m_controller->listenForSessions(QHostAddress(QHostAddress::LocalHost));
        if (!m_ready)
            return;
        nodes->setLoginSaltSource(benchSalt);
        nodes->setDirectAddresses(
            {QStringLiteral("127.0.0.1:%1").arg(m_controller->sessionPort())});
        const NodeKey key(7, benchSerial);
        m_ready = benchTurnUntil([&] { return nodes->isConnected(key); }) &&
                  nodes->login(key, QStringLiteral("admin"), QStringLiteral("secret")) == 4;
        auto add =
            std::make_unique<AddUniverseCommand>(engine(), std::vector<UniverseAddress>{address});
        m_ready = m_ready && m_project->undoManager().push(add);
        m_project->stack().clear();
    }
    ~FullUniverse() { FixtureLibraryAccess::setInstance(nullptr); }

    bool isReady() const { return m_ready; }
    TovikAppEngine& engine() { return m_project->engine(); }
    QUndoStack& stack() { return m_project->stack(); }

    // A helper on the device list after a discovery of every device; null when it is not.
    std::unique_ptr<RdmDiscoveryHelper> discovered()
    {
        auto helper = std::make_unique<RdmDiscoveryHelper>(engine(), address, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QPushButton* next = helper->nextButton();
        if (!benchTurnUntil([&] { return next->isEnabled(); }))
            return nullptr;
        next->click();
        if (!benchTurnUntil([&] {
                return current(*helper) == RdmDiscoveryHelper::DevicesPage &&
                       helper->model().rdmDeviceModel()->rowCount() == benchDevices;
            }))
            return nullptr;
        return helper;
    }

    static HelperPageId current(const RdmDiscoveryHelper& helper)
    {
        return helper.history().empty() ? -1 : helper.history().back().id;
    }

    const UniverseAddress address{OutputDriverType::ArtNet, 5};

private:
    std::unique_ptr<ActivatedEngineProject> m_project;
    std::unique_ptr<SimulatedController> m_controller;
    bool m_ready = false;
};

void BM_RdmDiscoveryNextToPatchPage(benchmark::State& state)
{
    FullUniverse universe;
    std::unique_ptr<RdmDiscoveryHelper> helper;
    if (!universe.isReady() || !(helper = universe.discovered())) {
        state.SkipWithError("the simulated controller's devices were not discovered");
        return;
    }
    for (auto _ : state) {
        helper->nextButton()->click();
        if (FullUniverse::current(*helper) != RdmDiscoveryHelper::ConfirmPatch) {
            state.SkipWithError("the patch page did not follow the device list");
            break;
        }
        state.PauseTiming();
        helper->backButton()->click();
        state.ResumeTiming();
    }
    helper->reject();
}
BENCHMARK(BM_RdmDiscoveryNextToPatchPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RdmDiscoveryFinishPatches512(benchmark::State& state)
{
    FullUniverse universe;
    std::unique_ptr<RdmDiscoveryHelper> helper;
    if (!universe.isReady() || !(helper = universe.discovered())) {
        state.SkipWithError("the simulated controller's devices were not discovered");
        return;
    }
    helper->nextButton()->click();
    if (FullUniverse::current(*helper) != RdmDiscoveryHelper::ConfirmPatch) {
        state.SkipWithError("the patch page did not follow the device list");
        return;
    }
    for (auto _ : state) {
        // What Finish runs: the one command, pushed.
        if (!helper->canFinish()) {
            state.SkipWithError("the patch was refused");
            break;
        }
        state.PauseTiming();
        std::size_t patched = 0;
        for (Archive::ObjectIterator<Fixture> it; it.next();)
            patched += it.get()->rdmUids().size();
        state.counters["fixtures"] = double(patched);
        if (universe.stack().count() != 1 || patched != std::size_t(benchDevices)) {
            state.SkipWithError("Finish did not patch every device in one step");
            break;
        }
        universe.stack().undo();
        universe.stack().clear();
        state.ResumeTiming();
    }
    helper->reject();
}
BENCHMARK(BM_RdmDiscoveryFinishPatches512)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
