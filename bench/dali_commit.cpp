// The DALI discovery wizard's commit of 64 typed ballasts into a project that already holds 1,000
// fixtures (one "Commit Discovered Fixtures" push), its undo and its redo, and the ballast list's
// refresh after a reset of the ballast model with 64 rows and 64 lit beacons (the model reset and
// one repaint of the list). Goals: commit, undo and redo each under 200 ms; the refresh under
// 16 ms (one frame). The wizard's engine runs over a device interface of the benchmark's own that
// holds the 64 present ballasts, so no controller is needed.
#include "support/fixture_bench_project.h"

#include "helpers/abstract_dali_discovery_device_interface.h"
#include "helpers/dali_discovery_ballasts_page.h"
#include "helpers/dali_discovery_helper_engine.h"

#include "appengine/dali_ballast_model.h"
#include "fixture_library/fixture_library.h"
#include "model/controller.h"
#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/model_class.h"
#include "network/node_watcher.h"
#include "operations/dali_interface_operations.h"
#include "operations/fixture_objects.h"
#include "output/channel_highlight_buffer.h"
#include "output/dali_ballast_highlighter.h"
#include "output/live_output_node_access.h"
#include "output/patch_cache.h"
#include "project/fixture_library_access.h"

#include <QApplication>
#include <QListView>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>

namespace {

constexpr int benchBallasts = 64;
constexpr int benchFixtures = 1000;

class SilentNodes : public LiveOutputNodeAccess
{
public:
    void sendLiveFrame(const NodeKey&, const LiveOutputFrame&) override {}
    void stopLiveOutput(const NodeKey&) override {}
    bool sendDaliCommand(const NodeKey&, std::array<std::uint8_t, 2>, std::uint8_t,
                         const Dali::BackwardsMessage&, std::uint8_t) override
    {
        return true;
    }
    void addPendingRequest(const NodeKey&, std::uint16_t, int, std::uint8_t, int, std::uint8_t,
                           const QByteArray&, std::uint8_t) override
    {
    }
    void removePendingRequests(const NodeKey&, std::uint16_t, int) override {}
};

// 64 present ballasts, a ready controller that is not asked for anything.
class BenchDaliDevice : public AbstractDaliDiscoveryDeviceInterface
{
public:
    BenchDaliDevice()
        : m_buffer(DaliBallastHighlighter::addressCount, this),
          m_highlighter(&m_buffer, &m_nodes, this)
    {
        for (int address = 0; address < benchBallasts; ++address)
            m_ballasts.setState(address, DaliBallastModel::Present);
    }
    NodeWatcher* nodeWatcher() override { return &m_watcher; }
    QString interfaceName() const override { return QStringLiteral("Bench line"); }
    bool isAuthenticated() const override { return true; }
    bool isDeviceReady() const override { return true; }
    int controllerState() const override { return 6; }
    void discover(ProgressHandler&) override {}
    void moveBallast(uint, uint) override {}
    void resolveClash(uint, ProgressHandler&) override {}
    void addressBallasts(ProgressHandler&) override {}
    void readdressAllBallasts(ProgressHandler&) override {}
    DaliBallastModel* ballastModel() override { return &m_ballasts; }
    ChannelHighlightBuffer* highlightBuffer() override { return &m_buffer; }
    DaliBallastHighlighter* highlighter() override { return &m_highlighter; }

private:
    NodeWatcher m_watcher;
    DaliBallastModel m_ballasts;
    SilentNodes m_nodes;
    ChannelHighlightBuffer m_buffer;
    DaliBallastHighlighter m_highlighter;
};

FixtureModel benchBallastType()
{
    FixtureModel fixture;
    fixture.spec().key = FixtureModelKey(7, 1, 0);
    fixture.spec().name = QStringLiteral("Bench Ballast");
    fixture.spec().uuid = QUuid::createUuid();
    fixture.spec().modelClass = ModelClassDali;
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(1, 1)};
    fixture.setElements({element});
    return fixture;
}

// A project with 1,000 fixtures and a DALI universe on its controller, the wizard's engine over
// it with every ballast typed.
class DaliCommitProject : public BenchSupport::FixtureProject
{
public:
    DaliCommitProject() : BenchSupport::FixtureProject(FixtureModelKey(1, 43, 0))
    {
        FixtureLibrary& library = engine().fixtureLibrary();
        FixtureLibraryAccess::setInstance(&library);
        library.addModel(benchBallastType(), FixtureLibraryTypes::BuiltIn, QString());
        Archive::EditTransaction transaction(dbId());
        for (int i = 0; i < benchFixtures; ++i)
            PendaxOperations::createFixture(modelId());
        if (!Archive::findCurrentObject<Controller>(0)) {
            Archive::ObjectId id = 0;
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(7);
            Archive::addObject(getArrayIdForType<Controller>(), id, controller);
        }
        const std::uint32_t interfaceId = PendaxOperations::createDaliInterface();
        PendaxOperations::setDaliInterfaceController(interfaceId, 0);
        Archive::ObjectPtr<Controller>::edit(0, dbId())->setDaliInterfaceId(interfaceId);
        UsageTracker::addDaliInterface(interfaceId, DaliInterfaceOwner{19, 0, 0});
        m_universe = UsageTracker::getDaliInterfaceUniverse(interfaceId);
        transaction.commit();
        m_wizard = std::make_unique<DaliDiscoveryHelperEngine>(engine(), int(m_universe),
                                                               std::make_unique<BenchDaliDevice>());
        m_wizard->assignSingleBallastTypeToAll();
    }
    ~DaliCommitProject() { FixtureLibraryAccess::setInstance(nullptr); }

    DaliDiscoveryHelperEngine& wizard() { return *m_wizard; }
    // The records a commit left on the universe.
    std::size_t patchedBallasts() const
    {
        const PatchRecordContainer records = PatchCache::instance()->recordsOfUniverse(m_universe);
        const auto range = records.universeRange(m_universe);
        return std::size_t(std::distance(range.first, range.second));
    }
    bool push() { return m_wizard->hasAssignedTypes() && m_wizard->commit(); }

private:
    std::uint32_t m_universe = 0;
    std::unique_ptr<DaliDiscoveryHelperEngine> m_wizard;
};

void BM_DaliCommitOf64Ballasts(benchmark::State& state)
{
    DaliCommitProject project;
    if (!project.push() || project.patchedBallasts() != std::size_t(benchBallasts)) {
        state.SkipWithError("the commit patches no 64 ballasts");
        return;
    }
    project.stack().undo();
    project.stack().clear();
    for (auto _ : state) {
        if (!project.push())
            state.SkipWithError("the commit was refused");
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        state.ResumeTiming();
    }
    state.counters["ballasts"] = benchBallasts;
}
BENCHMARK(BM_DaliCommitOf64Ballasts)->Unit(benchmark::kMillisecond);

void BM_DaliCommitUndo(benchmark::State& state)
{
    DaliCommitProject project;
    for (auto _ : state) {
        state.PauseTiming();
        if (!project.push())
            state.SkipWithError("the commit was refused");
        state.ResumeTiming();
        project.stack().undo();
        state.PauseTiming();
        project.stack().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DaliCommitUndo)->Unit(benchmark::kMillisecond);

void BM_DaliCommitRedo(benchmark::State& state)
{
    DaliCommitProject project;
    for (auto _ : state) {
        state.PauseTiming();
        if (!project.push())
            state.SkipWithError("the commit was refused");
        project.stack().undo();
        state.ResumeTiming();
        project.stack().redo();
        state.PauseTiming();
        project.stack().undo();
        project.stack().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DaliCommitRedo)->Unit(benchmark::kMillisecond);

void BM_DaliBallastListRefresh(benchmark::State& state)
{
    DaliCommitProject project;
    DaliDiscoveryHelperEngine& wizard = project.wizard();
    AbstractDaliDiscoveryDeviceInterface* device = wizard.deviceInterface();
    device->highlighter()->setActive(true);
    for (uint address = 0; address < uint(benchBallasts); ++address)
        device->highlightBuffer()->setHighlighted(address, true);
    QWidget host;
    auto* page = new DiscoveredDaliBallastsPage(&host, &wizard);
    page->resize(900, 4000);
    host.resize(900, 4000);
    host.show();
    QApplication::processEvents();
    QListView* list = page->listView();
    DaliBallastModel* ballasts = wizard.ballastModel();
    for (auto _ : state) {
        ballasts->setState(0, DaliBallastModel::Present);
        list->doItemsLayout();
        list->viewport()->repaint();
    }
    state.counters["rows"] = ballasts->rowCount();
}
BENCHMARK(BM_DaliBallastListRefresh)->Unit(benchmark::kMillisecond);

} // namespace
