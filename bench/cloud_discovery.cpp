// The remote-site client's own main-thread time against the loopback test portal (the portal and
// its tunnel run beside it, the tunnel on a thread of its own, so that only the client's work
// falls on the main thread):
// - one poll of the cloud device discovery over a site of 250 known devices (the device list,
//   250 details requests, three permission requests, the node table fed): goal under 0.5 ms of
//   main-thread time per device;
// - one device list of 100,000 devices (16 MB) decoded into records: goal under 1 s, with a
//   peak memory growth under three times the document.
// The iteration time is the main thread's CPU time; the wall time and the memory are counters.
#include "cloud/cloud_device_discovery.h"

#include "network/node_controller.h"
#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/peak_memory.h"
#include "support/remote_site_portal.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QThread>

#include <benchmark/benchmark.h>

#include <ctime>
#include <malloc.h>
#include <memory>

namespace {

constexpr int siteDevices = 250;
constexpr int listDevices = 100000;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

QString deviceId(int i)
{
    return QStringLiteral("d%1").arg(i, 3, 10, QLatin1Char('0'));
}

// Every device of the site granted one permission at tenant level.
QJsonObject tenantGrant(const char* permission)
{
    return QJsonObject{
        {"tenant",
         QJsonObject{
             {permission,
              QJsonObject{{"resources",
                           QJsonArray{QJsonObject{
                               {"resource_type", "logical_device"},
                               {"resource_id", "*"},
                               {"recipients", QJsonArray{QJsonObject{{"recipient_type", "user"},
                                                                     {"recipient_id", "*"},
                                                                     {"allowed", true}}}}}}}}}}}};
}

QJsonObject benchScenario(const char* permission)
{
    QJsonArray devices;
    QJsonObject details;
    for (int i = 0; i < siteDevices; ++i) {
        devices.append(
            QJsonObject{{"id", deviceId(i)},
                        {"attributes", QJsonObject{{"name", QStringLiteral("Device %1").arg(i)},
                                                   {"model", "MUV 80"},
                                                   {"serialNumber", QStringLiteral("S%1").arg(i)},
                                                   {"manufacturerName", "Selvane"},
                                                   {"online", true}}}});
        details.insert(deviceId(i),
                       QJsonObject{{"sw", QJsonObject{{"fw", "2.10.1"}}},
                                   {"if", QJsonObject{{"dmx", QJsonObject{{"ccmax", 512}}}}}});
    }
    return QJsonObject{{"accounts", QJsonObject{{"bench@test", QJsonObject{{"password", "pw-bench"},
                                                                           {"id", "user-b"}}}}},
                       {"devices", QJsonObject{{"s1", devices}}},
                       {"details", details},
                       {"grants", tenantGrant(permission)}};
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
            &m_anchor, [this] { m_portal = std::make_unique<RemoteSitePortal>(benchScenario("")); },
            Qt::BlockingQueuedConnection);
    }
    ~PortalThread()
    {
        QMetaObject::invokeMethod(
            &m_anchor, [this] { m_portal.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    // Files only: safe from the main thread.
    RemoteSitePortal& portal() { return *m_portal; }

private:
    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<RemoteSitePortal> m_portal;
};

struct LoggedIn
{
    LoggedIn()
    {
        connection.setOriginDomain("web.portal.test");
        connection.setApiDomain(QStringLiteral("portal.test"));
        ok = portal.portal().ok() &&
             await(connection.login("bench@test", "pw-bench"), &context).value == Cloud::LoggedIn;
    }

    PortalThread portal;
    CloudConnection connection;
    QObject context;
    bool ok = false;
};

void discoveryPollOfTwoHundredFiftyDevices(benchmark::State& state)
{
    LoggedIn client;
    if (!client.ok) {
        state.SkipWithError("the loopback portal did not start or refused the login");
        return;
    }
    NodeController nodes(
        nullptr, [] { return std::int64_t(100000); },
        [] { return std::vector<NetworkInterfaceMonitor::Interface>(); });
    // The last device in id order gets its permissions last.
    const NodeKey last(101, QStringLiteral("S%1").arg(siteDevices - 1));
    const auto handedOn = [&](std::int32_t flags) {
        return nodes.hasNode(last) && nodes.getNodeInfo(last).remoteState == flags;
    };
    client.connection.setSiteId("s1");
    CloudDeviceDiscovery discovery(&client.connection, &nodes);
    if (!eventsUntil([&] { return handedOn(0); }, 60000)) {
        state.SkipWithError("the first poll did not end");
        return;
    }
    double wall = 0;
    double perDevice = 0;
    bool add = true;
    for (auto _ : state) {
        state.PauseTiming();
        client.portal.portal().setScenario(
            benchScenario(add ? "logical_device:file:add" : "logical_device:file:transfer"));
        const std::int32_t expected = add ? 1 : 2;
        add = !add;
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        const double start = threadSeconds();
        discovery.poll();
        if (!eventsUntil([&] { return handedOn(expected); }, 60000)) {
            state.SkipWithError("a poll did not end");
            return;
        }
        const double used = threadSeconds() - start;
        wall += double(clock.nsecsElapsed()) * 1e-9;
        state.SetIterationTime(used);
        perDevice += used * 1e6 / siteDevices;
    }
    state.counters["main_us_per_device"] =
        benchmark::Counter(perDevice, benchmark::Counter::kAvgIterations);
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = double(nodes.getAllNodes().size());
}
BENCHMARK(discoveryPollOfTwoHundredFiftyDevices)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// The length of the portal's generated list of count devices.
qint64 generatedListBytes(int count)
{
    qint64 bytes = qstrlen("{\"data\":[]}") + (count - 1);
    for (int i = 0; i < count; ++i)
        bytes += QStringLiteral("{\"id\":\"d%1\",\"type\":\"logicalDevices\",\"attributes\":{"
                                "\"name\":\"Device %1\",\"model\":\"MUV 80\",\"serialNumber\":"
                                "\"S%1\",\"manufacturerName\":\"Selvane\",\"online\":true}}")
                     .arg(i)
                     .size();
    return bytes;
}

void decodingAHundredThousandDevices(benchmark::State& state)
{
    LoggedIn client;
    if (!client.ok) {
        state.SkipWithError("the loopback portal did not start or refused the login");
        return;
    }
    client.connection.setSiteId("s1");
    int round = 0;
    const double document = double(generatedListBytes(listDevices));
    double wall = 0;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The portal counts an override's uses by its text: each round's is new.
        const QJsonObject override{{"path", "/projects/s1/logical_devices"},
                                   {"devices", listDevices},
                                   {"times", 1},
                                   {"round", ++round}};
        QJsonObject scenario = benchScenario("");
        scenario.insert("overrides", QJsonArray{override});
        client.portal.portal().setScenario(scenario);
        // What the last round freed goes back to the system, so that the peak counts anew.
        malloc_trim(0);
        state.ResumeTiming();
        std::size_t decoded = 0;
        const PeakMemory memory;
        QElapsedTimer clock;
        clock.start();
        const double start = threadSeconds();
        {
            auto promise = client.connection.queryCloudDevices();
            promise->callback = [&decoded](const std::vector<Cloud::Device>& devices,
                                           const QString&) { decoded = devices.size(); };
            if (!eventsUntil([&] { return decoded != 0; }, 60000)) {
                state.SkipWithError("the list did not arrive");
                return;
            }
        }
        state.SetIterationTime(threadSeconds() - start);
        wall += double(clock.nsecsElapsed()) * 1e-9;
        peak += double(memory.growthKilobytes()) * 1024.0;
        if (decoded != std::size_t(listDevices)) {
            state.SkipWithError("the list was not read whole");
            return;
        }
    }
    state.counters["wall_ms"] = benchmark::Counter(wall * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["document_MB"] = document / 1e6;
    state.counters["peak_growth_per_document"] =
        benchmark::Counter(peak / document, benchmark::Counter::kAvgIterations);
}
BENCHMARK(decodingAHundredThousandDevices)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
