// 64-byte messages from a peer to a module script: the instance's UdpSocket and, separately,
// a connection accepted by its TcpServer read each message in their ready-read handler and
// fire it as an IO-module trigger into the trigger manager's queue (drained whenever the
// sender waits, as the engine drains it every tick). Beside them a bare QUdpSocket and QTcpSocket
// on a thread of their own reading the same bytes. Both sides acknowledge every 50th message on a
// TCP connection, which also keeps the sender at most 150 messages ahead. Goal: at least half the
// bare message rate.
#include "io/trigger_manager.h"
#include "io_modules/io_modules_api.h"
#include "model/io_m_instance.h"
#include "model/io_m_meta_types.h"
#include "model/io_module.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/io_m_bench_project.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUdpSocket>
#include <QUuid>

#include <benchmark/benchmark.h>

#include <climits>
#include <memory>

namespace {

constexpr int batch = 1000;
constexpr int window = 150;
constexpr int acknowledgeEvery = 50;
const QByteArray message(64, 'm');

quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

// The instance script: the UDP socket binds `data`, the server listens on `control`; with
// `tcp` the first accepted connection carries the messages as well.
QByteArray instanceScript(bool tcp, quint16 data, quint16 control)
{
    QByteArray script = R"(
local trigger = instance:trigger('Received')
local state = { count = 0 }
local function received(text)
  trigger:fire(text)
  state.count = state.count + 1
  if state.count % 50 == 0 then state.control:write_string('k') end
end
state.server = iomodules.net.TcpServer.new()
state.server.new_connection_handler = function(s)
  state.control = s:next_pending_connection()
  if TCP then
    state.control.ready_read_handler = function(c)
      while c.bytes_available >= 64 do received(c:read_string(64)) end
    end
  end
end
state.server:listen(CONTROL)
if not TCP then
  state.udp = iomodules.net.UdpSocket.new()
  state.udp.ready_read_handler = function(u)
    -- Every pending datagram, as the bare receiver reads them.
    local d = u:read_datagram_string()
    while d.valid do
      received(d.data)
      d = u:read_datagram_string()
    end
    local keep = state
  end
  state.udp:bind(DATA)
end
state.server.accept_error_handler = function() local keep = state end
)";
    script.replace("CONTROL", QByteArray::number(control));
    script.replace("DATA", QByteArray::number(data));
    script.replace("TCP", tcp ? "true" : "false");
    return script;
}

// One module with one instance running the script.
struct SocketRateProject : IoMBenchInstanceProject
{
    explicit SocketRateProject(const QByteArray& script)
        : IoMBenchInstanceProject(QStringLiteral("Socket rate"), script,
                                  {{16, QStringLiteral("Received"), 3}})
    {
    }
};

// The bare receiver: the same protocol in C++, on its own thread.
class BareReceiver : public QObject
{
public:
    BareReceiver(bool tcp, quint16 data, quint16 control) : m_tcp(tcp)
    {
        m_server.listen(QHostAddress::LocalHost, control);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            m_control = m_server.nextPendingConnection();
            m_control->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            if (m_tcp)
                connect(m_control, &QTcpSocket::readyRead, this, [this] {
                    while (m_control->bytesAvailable() >= 64)
                        received(m_control->read(64));
                });
        });
        if (!tcp) {
            m_udp.bind(QHostAddress(QHostAddress::LocalHost), data);
            connect(&m_udp, &QUdpSocket::readyRead, this, [this] {
                while (m_udp.hasPendingDatagrams()) {
                    QByteArray bytes(static_cast<int>(m_udp.pendingDatagramSize()), '\0');
                    m_udp.readDatagram(bytes.data(), bytes.size());
                    received(bytes);
                }
            });
        }
    }

private:
    void received(const QByteArray& bytes)
    {
        benchmark::DoNotOptimize(bytes.constData());
        if (++m_count % acknowledgeEvery == 0)
            m_control->write("k");
    }

    bool m_tcp;
    QTcpServer m_server;
    QUdpSocket m_udp;
    QTcpSocket* m_control = nullptr;
    qint64 m_count = 0;
};

// Sends batches of messages and waits for their acknowledgements.
void sendBatches(benchmark::State& state, bool tcp, quint16 data, quint16 control, bool drain)
{
    QTcpSocket controlSocket;
    QThread::msleep(100);
    controlSocket.connectToHost(QHostAddress::LocalHost, control);
    controlSocket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    if (!controlSocket.waitForConnected(5000)) {
        state.SkipWithError("no control connection");
        return;
    }
    QUdpSocket sender;
    qint64 sent = 0;
    qint64 acknowledged = 0;
    // The engine drains the trigger queue every tick; here whenever the sender waits.
    auto awaitAcknowledgement = [&] {
        if (drain)
            TriggerManager::instance().processEvents(false);
        if (!controlSocket.waitForReadyRead(5000))
            return false;
        acknowledged += acknowledgeEvery * controlSocket.readAll().size();
        return true;
    };
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) {
            while (sent - acknowledged >= window)
                if (!awaitAcknowledgement()) {
                    state.SkipWithError("messages lost");
                    return;
                }
            if (tcp) {
                controlSocket.write(message);
                controlSocket.flush();
            } else {
                sender.writeDatagram(message, QHostAddress(QHostAddress::LocalHost), data);
            }
            ++sent;
        }
        while (acknowledged < sent)
            if (!awaitAcknowledgement()) {
                state.SkipWithError("messages lost");
                return;
            }
        if (drain)
            TriggerManager::instance().processEvents(false);
    }
    state.SetItemsProcessed(sent);
}

void BM_IoMSocketMessageRate(benchmark::State& state)
{
    const bool tcp = state.range(0) != 0;
    const quint16 data = freePort();
    const quint16 control = freePort();
    SocketRateProject project(instanceScript(tcp, data, control));
    IoM::initialise(project.modules(), QString(), QString());
    IoM::heartbeat();
    sendBatches(state, tcp, data, control, true);
    IoM::shutdown();
}
BENCHMARK(BM_IoMSocketMessageRate)->ArgName("tcp")->Arg(0)->Arg(1)->UseRealTime();

void BM_BareSocketMessageRate(benchmark::State& state)
{
    const bool tcp = state.range(0) != 0;
    const quint16 data = freePort();
    const quint16 control = freePort();
    QThread thread;
    thread.start();
    // The receiver and its sockets are made and destroyed on the thread they run on.
    QObject context;
    context.moveToThread(&thread);
    BareReceiver* receiver = nullptr;
    QMetaObject::invokeMethod(
        &context, [&] { receiver = new BareReceiver(tcp, data, control); },
        Qt::BlockingQueuedConnection);
    sendBatches(state, tcp, data, control, false);
    QThread* mainThread = QThread::currentThread();
    QMetaObject::invokeMethod(
        &context,
        [&] {
            delete receiver;
            context.moveToThread(mainThread);
        },
        Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();
}
BENCHMARK(BM_BareSocketMessageRate)->ArgName("tcp")->Arg(0)->Arg(1)->UseRealTime();

} // namespace
