// HTTP requests of module scripts: 1,000 GETs sent by a module through http.request, each
// answered through its callback, to an in-process loopback responder, beside 1,000 bare
// QNetworkAccessManager::get calls to the same responder. Goal: at least half the bare rate.
#include "support/io_m_bench_project.h"

#include "io_modules/io_modules_api.h"

#include "archive/object_iterator.h"

#include "zelkor_core/logging.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

constexpr int benchRequestCount = 1000;

// The responder on a thread of its own.
class BenchResponderThread
{
public:
    BenchResponderThread()
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_anchor,
            [this] {
                m_server = new QTcpServer;
                QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] {
                    while (QTcpSocket* socket = m_server->nextPendingConnection())
                        QObject::connect(socket, &QTcpSocket::readyRead, socket,
                                         [socket] { respond(socket); });
                });
                m_server->listen(QHostAddress::LocalHost);
                m_port = m_server->serverPort();
            },
            Qt::BlockingQueuedConnection);
    }
    ~BenchResponderThread()
    {
        QMetaObject::invokeMethod(
            &m_anchor, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    int port() const { return m_port; }

private:
    // One answer per complete request head in the socket's buffer.
    static void respond(QTcpSocket* socket)
    {
        QByteArray buffered = socket->property("buffered").toByteArray() + socket->readAll();
        int end = 0;
        while ((end = buffered.indexOf("\r\n\r\n")) >= 0) {
            buffered.remove(0, end + 4);
            socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        }
        socket->setProperty("buffered", buffered);
    }

    struct Anchor : QObject
    {
    };
    QThread m_thread;
    Anchor m_anchor;
    QTcpServer* m_server = nullptr;
    int m_port = 0;
};

// The script of the one module: its net-up handler sends 1,000 GETs and prints when all are
// answered.
QByteArray benchHttpScript(int port)
{
    return QStringLiteral(R"(
        local options = {hostname = '127.0.0.1', port = %1, path = '/'}
        local answered = 0
        local function callback(resp)
            answered = answered + 1
            if answered == %2 then print('bench done') end
        end
        module.net_up = function()
            answered = 0
            for i = 1, %2 do iomodules.http.request(options, nil, callback) end
        end
    )")
        .arg(port)
        .arg(benchRequestCount)
        .toUtf8();
}

// The module names the responder's host in its properties, so its requests may go there.
void nameBenchHost(const IoMBenchProject& project)
{
    Archive::EditTransaction transaction(project.dbId);
    for (Archive::ObjectIterator<IoModule> it(project.dbId); it.next();)
        Archive::editObject<IoModule>(it.id(), project.dbId)
            ->setPropertyValues({{QStringLiteral("Server"), QStringLiteral("127.0.0.1")}});
    transaction.commit();
}

struct BenchDone
{
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

BenchDone& benchDone()
{
    static BenchDone done;
    return done;
}

void benchWatchLog(unsigned int, long, const char* text, void*)
{
    if (std::strncmp(text, "bench done", 10) != 0)
        return;
    BenchDone& done = benchDone();
    std::lock_guard<std::mutex> lock(done.mutex);
    ++done.count;
    done.changed.notify_all();
}

void BM_IoMHttpRequests(benchmark::State& state)
{
    BenchResponderThread responder;
    IoMBenchProject project(1, benchHttpScript(responder.port()));
    nameBenchHost(project);
    addLogSink(&benchWatchLog, nullptr);
    IoM::initialise(project.modules(), QString(), QString());
    IoM::heartbeat();
    BenchDone& done = benchDone();
    for (auto _ : state) {
        int before = 0;
        {
            std::lock_guard<std::mutex> lock(done.mutex);
            before = done.count;
        }
        IoM::netUp(1);
        std::unique_lock<std::mutex> lock(done.mutex);
        done.changed.wait(lock, [&] { return done.count > before; });
    }
    state.SetItemsProcessed(state.iterations() * benchRequestCount);
    IoM::shutdown();
    removeLogSink(&benchWatchLog, nullptr);
}
BENCHMARK(BM_IoMHttpRequests)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BareNetworkAccessManagerGets(benchmark::State& state)
{
    BenchResponderThread responder;
    QNetworkAccessManager manager;
    const QNetworkRequest request(
        QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(responder.port())));
    for (auto _ : state) {
        int answered = 0;
        QEventLoop loop;
        for (int i = 0; i < benchRequestCount; ++i) {
            QNetworkReply* reply = manager.get(request);
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&answered, &loop, reply] {
                reply->readAll();
                reply->deleteLater();
                if (++answered == benchRequestCount)
                    loop.quit();
            });
        }
        loop.exec();
    }
    state.SetItemsProcessed(state.iterations() * benchRequestCount);
}
BENCHMARK(BM_BareNetworkAccessManagerGets)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
