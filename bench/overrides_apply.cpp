// "Download And Apply Overrides" at the project's fixture capacity: 2,000 fixtures, and the
// simulated controller in-process on 127.0.0.1 serving an override database (made with the
// application's own database code) that gives each of them two RDM UIDs. Timed: from "Download"
// on the start page until the apply page is current (the transfer into the storage's file; goal
// under 2 s), and "Apply overrides" (expanding the archive, opening the database and one
// ApplyRdmUidOverridesCommand; goal under 1 s; each round's step is undone outside the timing).
// The engine is activated on a real project database with the services the application installs.
#include "support/activated_engine_project.h"

#include "helpers/download_and_apply_overrides_helper.h"
#include "helpers/remote_archive_overrides.h"

#include "network/node_controller.h"
#include "network/node_controller_service.h"
#include "tests/support/override_archive.h"
#include "tests/tools/simulated_controller/simulated_controller.h"

#include "appengine/usage_tracker.h"

#include "model/controller.h"
#include "model/fixture.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchFixtures = 2000;
const QString benchSerial = QStringLiteral("6820");

template <typename Condition> bool benchTurnUntil(Condition condition, int milliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

class SiteOverrides
{
public:
    SiteOverrides()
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
        std::vector<std::uint32_t> fixtures;
        std::vector<std::vector<std::uint64_t>> uids;
        {
            Archive::EditTransaction transaction(m_project->dbId());
            for (int n = 0; n < benchFixtures; ++n) {
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                auto object = Archive::ObjectPtr<Fixture>::create();
                UserObjectId userId;
                userId.setNumber(std::uint32_t(n + 1));
                object->setUserId(userId);
                Archive::addObject(getArrayIdForType<Fixture>(), id, object);
                UsageTracker::addFixture(*Archive::ConstObjectPtr<Fixture>::findCurrent(id));
                fixtures.push_back(id);
                const std::uint64_t base = 0x4f5600000000ull + std::uint64_t(2 * n);
                uids.push_back({base, base + 1});
            }
            transaction.commit();
        }
        m_project->stack().clear();
        m_archive = OverrideArchive::packed(OverrideArchive::siteOverrides(fixtures, uids));

        SimulatedController::Identity identity;
        identity.port = 0;
        identity.serial = benchSerial;
        identity.version = QStringLiteral("2.0.3");
        identity.subnet = QStringLiteral("8");
        identity.status.projectUuid = Archive::Database::uuid(m_project->dbId());
        identity.status.statusFlags |= 0x10;
        identity.overrideDownload = m_archive;
        m_controller = std::make_unique<SimulatedController>(identity);
        NodeController* nodes = engineNodeController(engine());
        m_ready = !m_archive.isEmpty() && nodes &&
                  m_controller->listenForSessions(QHostAddress(QHostAddress::LocalHost));
        if (!m_ready)
            return;
        nodes->setDirectAddresses(
            {QStringLiteral("127.0.0.1:%1").arg(m_controller->sessionPort())});
        const NodeKey key(7, benchSerial);
        m_ready = benchTurnUntil([&] { return nodes->isConnected(key); });
    }

    bool isReady() const { return m_ready; }
    TovikAppEngine& engine() { return m_project->engine(); }
    QUndoStack& stack() { return m_project->stack(); }
    qint64 archiveBytes() const { return m_archive.size(); }

    std::unique_ptr<DownloadAndApplyOverridesHelper> openHelper()
    {
        auto helper =
            std::make_unique<DownloadAndApplyOverridesHelper>(engine(), benchSerial, nullptr);
        helper->resize(1000, 800);
        helper->open();
        QCoreApplication::processEvents();
        if (!benchTurnUntil([&] { return helper->nextButton()->isEnabled(); }))
            return nullptr;
        return helper;
    }
    // Download from the start page until the apply page shows; false when it does not.
    static bool download(DownloadAndApplyOverridesHelper& helper)
    {
        helper.nextButton()->click();
        return benchTurnUntil([&] {
                   const HelperPageId id = current(helper);
                   return id == DownloadAndApplyOverridesHelper::ApplyPage ||
                          id == DownloadAndApplyOverridesHelper::FailedPage;
               }) &&
               current(helper) == DownloadAndApplyOverridesHelper::ApplyPage;
    }
    static HelperPageId current(const DownloadAndApplyOverridesHelper& helper)
    {
        return helper.history().empty() ? -1 : helper.history().back().id;
    }

private:
    std::unique_ptr<ActivatedEngineProject> m_project;
    std::unique_ptr<SimulatedController> m_controller;
    QByteArray m_archive;
    bool m_ready = false;
};

void BM_OverridesDownloadToApplyPage(benchmark::State& state)
{
    SiteOverrides site;
    if (!site.isReady()) {
        state.SkipWithError("the simulated controller was not reached");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<DownloadAndApplyOverridesHelper> helper = site.openHelper();
        if (!helper) {
            state.SkipWithError("the start page did not offer Download");
            break;
        }
        state.ResumeTiming();
        const bool downloaded = SiteOverrides::download(*helper);
        state.PauseTiming();
        helper->reject();
        helper.reset();
        if (!downloaded) {
            state.SkipWithError("the download did not reach the apply page");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["archive_bytes"] = double(site.archiveBytes());
}
BENCHMARK(BM_OverridesDownloadToApplyPage)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OverridesApply2000Fixtures(benchmark::State& state)
{
    SiteOverrides site;
    if (!site.isReady()) {
        state.SkipWithError("the simulated controller was not reached");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<DownloadAndApplyOverridesHelper> helper = site.openHelper();
        if (!helper || !SiteOverrides::download(*helper)) {
            state.SkipWithError("the download did not reach the apply page");
            break;
        }
        state.ResumeTiming();
        helper->finishButton()->click();
        state.PauseTiming();
        std::size_t applied = 0;
        for (Archive::ObjectIterator<Fixture> it; it.next();)
            applied += it.get()->rdmUids().size();
        state.counters["uids"] = double(applied);
        const bool closed = !helper->isVisible();
        helper.reset();
        if (!closed || site.stack().count() != 1 || applied != std::size_t(2 * benchFixtures)) {
            state.SkipWithError("Apply overrides did not give every fixture its UIDs in one step");
            break;
        }
        site.stack().undo();
        site.stack().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OverridesApply2000Fixtures)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
