// The remote-site dialogs' cost in the application as the program makes it (offscreen, in a
// temporary home, the network confined to loopback), with the tests' loopback portal answering at
// once (the portal and its tunnel on a thread of their own):
// - the portal list made from a cached list of 10,000 entries (the constructor reads the cache
//   file and adds the two built-in portals; nothing is requested, the base address being
//   empty): goal under 50 ms;
// - one lookup of an origin's API domain in that list: goal under 10 µs;
// - "Configure remote site..." from its trigger to the shown summary page: goal under 300 ms;
// - a whole "Connect to a Remote Site" run (portal, login with a two-factor code, a site list of
//   500 sites, one checked, commit): goal under 1 s of the main thread's CPU time (the portal's
//   answer times are not the application's); the wall time is a counter.
#include "cloud/online_cloud_provider_library.h"

#include "app/program_services.h"
#include "app/tovik_app.h"

#include "helpers/cloud/cloud_connection_configurator.h"
#include "helpers/cloud/cloud_connection_helper_module.h"
#include "helpers/cloud/cloud_connection_pages.h"
#include "helpers/cloud/configure_cloud_helper.h"
#include "helpers/helper_login_widget.h"
#include "helpers/new_project_helper.h"

#include "models/cloud_site_model.h"
#include "widgets/cloud_two_factor_authentication_widget.h"
#include "widgets/card_button.h"
#include "widgets/password_widget.h"
#include "widgets/tovik_gui.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"

#include "model/cloud_connection.h"

#include "support/cloud_promise_wait.h"
#include "support/remote_site_portal.h"
#include "support/temporary_home.h"

#include "zelkor_core/versioned_settings.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QUndoStack>

#include <ctime>
#include <functional>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int cachedEntries = 10000;
constexpr int siteCount = 500;
const char totpSecret[] = "GEZDGNBVGY3TQOJQGEZDGNBVGY3TQOJQ";

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Finish on every new-project helper that shows, as a person taking its defaults.
class NewProjectFinisher : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            if (auto* helper = qobject_cast<NewProjectHelper*>(watched))
                QTimer::singleShot(0, helper, [helper] {
                    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
                });
        return false;
    }
};

// The program in a temporary home with a new project open, the test portal its default portal.
class BenchProgram
{
public:
    BenchProgram()
    {
        useTemporaryHome(m_home.path());
        qputenv("TESSARO_NETWORK_SCOPE", "loopback");
        VersionedSettings& settings = *VersionedSettings::instance();
        settings.setValue(QStringLiteral("Cloud/DefaultPortalOrigin"),
                          QStringLiteral("web.portal.test"));
        settings.setValue(QStringLiteral("Cloud/DefaultApiDomain"), QStringLiteral("portal.test"));
        m_services = std::make_unique<ProgramServices>();
        m_app = std::make_unique<TovikApp>(m_argc, m_argv);
        m_app->installEventFilter(&m_finisher);
        if (!waitFor([&] { return m_app->isLaunched(); }) || !m_app->newProject() ||
            !waitFor([&] {
                return m_app->engine() && m_app->engine()->hasActiveProject() &&
                       m_app->mainWindow() && m_app->mainWindow()->isVisible();
            }))
            return;
        if (WalkthroughExecutor* tour = engineWalkthroughExecutor(*m_app->engine());
            tour && tour->isRunning())
            tour->finish();
        m_ok = CloudFacadeAccess::of(*m_app->engine()) != nullptr;
    }
    ~BenchProgram()
    {
        if (m_app)
            m_app->removeEventFilter(&m_finisher);
    }
    bool ok() const { return m_ok; }
    TovikApp& app() { return *m_app; }
    static bool waitFor(const std::function<bool()>& condition, int milliseconds = 60000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!condition()) {
            if (timer.elapsed() > milliseconds)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }

private:
    QTemporaryDir m_home;
    char m_name[8] = "tessaro";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    NewProjectFinisher m_finisher;
    std::unique_ptr<ProgramServices> m_services;
    std::unique_ptr<TovikApp> m_app;
    bool m_ok = false;
};

// Left to end with the process: destroyed among the static objects, the application would paint
// with styles already gone.
BenchProgram& program()
{
    static BenchProgram& running = *new BenchProgram;
    return running;
}

QString origin(int i)
{
    return QStringLiteral("portal-%1.example.test").arg(i);
}

// A download folder with the cached list of 10,000 portals.
class CachedList
{
public:
    CachedList()
    {
        program();
        VersionedSettings::instance()->setValue(QStringLiteral("OnlineFixtureLibrary/BaseUrl"),
                                                QString());
        QJsonArray entries;
        for (int i = 0; i < cachedEntries; ++i)
            entries.append(QJsonObject{{"origin", origin(i)},
                                       {"apiDomain", QStringLiteral("api-%1.example.test").arg(i)},
                                       {"name", QStringLiteral("Portal %1").arg(i)}});
        QFile cache(folder() + QStringLiteral("/cloud_providers.json"));
        if (cache.open(QIODevice::WriteOnly))
            cache.write(QJsonDocument(entries).toJson(QJsonDocument::Compact));
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

CachedList& cachedList()
{
    static CachedList list;
    return list;
}

void BM_ProviderListFromCache(benchmark::State& state)
{
    const QString folder = cachedList().folder();
    std::size_t providers = 0;
    for (auto _ : state) {
        OnlineCloudProviderLibrary library(folder, nullptr);
        providers = library.providers().size();
        benchmark::DoNotOptimize(providers);
    }
    state.counters["providers"] = double(providers);
}
BENCHMARK(BM_ProviderListFromCache)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_ProviderLookup(benchmark::State& state)
{
    OnlineCloudProviderLibrary library(cachedList().folder(), nullptr);
    // The last cached entry, the one found last.
    const QString wanted = origin(cachedEntries - 1);
    for (auto _ : state) {
        QString domain = library.apiDomain(wanted);
        benchmark::DoNotOptimize(domain);
    }
}
BENCHMARK(BM_ProviderLookup)->Unit(benchmark::kMicrosecond)->Repetitions(5);

QJsonObject benchScenario()
{
    QJsonArray sites;
    for (int i = 0; i < siteCount; ++i)
        sites.append(QJsonObject{{"id", QStringLiteral("s%1").arg(i)},
                                 {"attributes", QJsonObject{{"name", QStringLiteral("Site %1")
                                                                         .arg(i, 3, 10,
                                                                              QLatin1Char('0'))}}}});
    return QJsonObject{
        {"accounts",
         QJsonObject{{"bench@test", QJsonObject{{"password", "pw-bench"},
                                                 {"id", "user-b"},
                                                 {"two_factor_status", "active"},
                                                 {"secret", totpSecret}}}}},
        {"sites", sites}};
}

// The portal with its tunnel on a thread with an event loop of its own.
class PortalThread
{
public:
    PortalThread()
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_anchor, [this] { m_portal = std::make_unique<RemoteSitePortal>(benchScenario()); },
            Qt::BlockingQueuedConnection);
    }
    ~PortalThread()
    {
        QMetaObject::invokeMethod(
            &m_anchor, [this] { m_portal.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool ok() const { return m_portal && m_portal->ok(); }

private:
    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<RemoteSitePortal> m_portal;
};

ConfigureCloudHelper* shownConfigureHelper()
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* helper = qobject_cast<ConfigureCloudHelper*>(top); helper && helper->isVisible())
            return helper;
        for (auto* helper : top->findChildren<ConfigureCloudHelper*>())
            if (helper->isVisible())
                return helper;
    }
    return nullptr;
}

bool usable(const QAbstractButton* button)
{
    return button && button->isVisible() && button->isEnabled();
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}

// Runs the action's modal dialog with a driver that polls every millisecond; the driver answers
// true once it is done with the dialog (it has closed or rejected it).
void runDialog(QAction* action, const std::function<bool(ConfigureCloudHelper&)>& driver)
{
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ConfigureCloudHelper* helper = shownConfigureHelper())
            if (driver(*helper))
                poll.stop();
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (ConfigureCloudHelper* helper = shownConfigureHelper())
            helper->reject();
    });
    poll.start();
    giveUp.start(60000);
    action->trigger();
}

void BM_ConfigureRemoteSiteToTheSummary(benchmark::State& state)
{
    if (!program().ok()) {
        state.SkipWithError("the program did not open a project");
        return;
    }
    QAction* action = CloudFacadeAccess::of(*program().app().engine())->configureAction();
    for (auto _ : state) {
        QElapsedTimer clock;
        double shown = -1;
        clock.start();
        runDialog(action, [&](ConfigureCloudHelper& helper) {
            if (helper.getCurrentPage() != helper.module()->summaryPage())
                return false;
            shown = double(clock.nsecsElapsed()) * 1e-9;
            helper.reject();
            return true;
        });
        if (shown < 0) {
            state.SkipWithError("the summary page never showed");
            return;
        }
        state.SetIterationTime(shown);
    }
}
BENCHMARK(BM_ConfigureRemoteSiteToTheSummary)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5);

void BM_ConnectToARemoteSite(benchmark::State& state)
{
    if (!program().ok()) {
        state.SkipWithError("the program did not open a project");
        return;
    }
    // One portal for every repetition, left to end with the process (its standard input closes
    // then): the application's network access keeps its connections to it.
    static PortalThread& portal = *new PortalThread;
    if (!portal.ok()) {
        state.SkipWithError("the loopback portal did not start");
        return;
    }
    TovikAppEngine& engine = *program().app().engine();
    CloudFacadeAccess* cloud = CloudFacadeAccess::of(engine);
    const QString code = oathtoolCode(QString::fromLatin1(totpSecret));
    if (code.size() != 6) {
        state.SkipWithError("oathtool made no code");
        return;
    }
    // Every run starts from the new project's connection: the earlier runs' steps (of every
    // repetition) are undone.
    QUndoStack& stack = engineUndoManager(engine)->projectStack();
    static const int unconnected = stack.index();
    double wall = 0;
    int site = 0;
    for (auto _ : state) {
        state.PauseTiming();
        stack.setIndex(unconnected);
        state.ResumeTiming();
        // Each run checks another site.
        const QString wanted = QStringLiteral("Site %1").arg(site++ % siteCount, 3, 10,
                                                              QLatin1Char('0'));
        bool typedLogin = false, typedCode = false, checked = false,
             chosen = false, committed = false;
        QElapsedTimer clock;
        clock.start();
        const double start = threadSeconds();
        runDialog(cloud->configureAction(), [&](ConfigureCloudHelper& helper) {
            CloudConnectionHelperModule& module = *helper.module();
            HelperPage* page = helper.getCurrentPage();
            if (page == module.summaryPage()) {
                if (!chosen && usable(module.summaryPage()->connectCard())) {
                    click(module.summaryPage()->connectCard());
                } else if (chosen && usable(helper.finishButton())) {
                    committed = true;
                    click(helper.finishButton());
                    return true;
                }
            } else if (page == module.portalPage()) {
                QLineEdit* edit = module.portalPage()->domainEdit();
                if (edit->text() != QStringLiteral("web.portal.test"))
                    edit->setText(QStringLiteral("web.portal.test"));
                else if (usable(helper.nextButton()))
                    click(helper.nextButton());
            } else if (page == module.loginPage()) {
                CloudLoginPage* login = module.loginPage();
                if (login->pageState() == CloudLoginPage::Credentials) {
                    if (!typedLogin) {
                        typedLogin = true;
                        login->loginWidget()->usernameEdit()->setText(
                            QStringLiteral("bench@test"));
                        QTest::keyClicks(login->loginWidget()->passwordEdit()->widget(),
                                         QStringLiteral("pw-bench"));
                    } else if (usable(helper.nextButton())) {
                        click(helper.nextButton());
                    }
                } else if (login->pageState() == CloudLoginPage::Code) {
                    if (!typedCode) {
                        typedCode = true;
                        QTest::keyClicks(login->codeWidget()->codeEdit(), code);
                    } else if (usable(helper.nextButton())) {
                        click(helper.nextButton());
                    }
                }
            } else if (page == module.sitePage()) {
                CloudSiteModel* sites = module.configurator().siteModel();
                if (!checked && sites->rowCount() == siteCount) {
                    QListView* view = module.sitePage()->view();
                    for (int row = 0; row < sites->rowCount(); ++row) {
                        const QModelIndex index = sites->index(row, 0);
                        if (index.data().toString() != wanted)
                            continue;
                        view->scrollTo(index);
                        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                                          view->visualRect(index).center());
                        checked = true;
                    }
                } else if (checked && usable(helper.finishButton())) {
                    chosen = true;
                    click(helper.finishButton());
                }
            }
            return false;
        });
        const double used = threadSeconds() - start;
        wall += double(clock.nsecsElapsed()) * 1e-9;
        if (!committed || !cloud->hasProjectSite()) {
            state.SkipWithError("the run did not commit a site");
            return;
        }
        state.SetIterationTime(used);
    }
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3, benchmark::Counter::kAvgIterations);
    // Off the site again, so that no device discovery talks to the portal while the process ends.
    stack.setIndex(unconnected);
    BenchProgram::waitFor([&] { return !cloud->hasProjectSite(); });
}
BENCHMARK(BM_ConnectToARemoteSite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5);

} // namespace
