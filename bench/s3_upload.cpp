// S3 uploads against moto's server on loopback (started here; skipped with the reason when moto
// is missing), with the loopback tunnel on a thread of its own:
// - throughput: 100 MiB from a QBuffer through `TransferExecutor::upload`, signed by a local test
//   signer, against python3-boto3's `upload_fileobj` of the same bytes to the same server with
//   the same shape (5 MiB parts, six at once, multipart above 5 MiB); goal at least 0.8 times
//   boto3's throughput;
// - signing cost: `SigV4Signer::sign` through `completeSigning` per request over 10,000 requests,
//   against botocore's canonical_request + string_to_sign + signature on the same inputs; goal
//   no more than botocore's time per request;
// - scaling: 400 MiB in at most 4.4 times the 100 MiB time, the process's peak memory growing by
//   at most 6 x 5,242,880 bytes + 8 MiB during either upload;
// - portal-signed: the same 100 MiB signed by `CloudSigV4Signer` through the loopback portal, and
//   the time each signing round trip adds per request (no goal).
// Run each with --benchmark_repetitions=5 for the spread.
#include "cloud/cloud_sig_v4_signer_factory.h"
#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/peak_memory.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"
#include "zelkor_aws/transfer_executor.h"
#include "zelkor_aws/upload_handle.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTemporaryFile>
#include <QThread>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

using namespace S3Testing;

constexpr qint64 mib = 1024 * 1024;
const QString bucket = QStringLiteral("bench-bucket");

// moto, and the tunnel to it on a thread with an event loop of its own.
class Storage
{
public:
    static Storage& instance()
    {
        static Storage storage;
        return storage;
    }
    ~Storage()
    {
        QMetaObject::invokeMethod(
            &m_anchor, [this] { m_tunnel.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    bool ok() const { return m_moto->ok(); }
    const MotoS3Peer& moto() const { return *m_moto; }
    // Adds a name to the tunnel from its own thread.
    void route(const QString& target, quint16 port)
    {
        QMetaObject::invokeMethod(
            &m_anchor, [this, target, port] { m_tunnel->add(target, port); },
            Qt::BlockingQueuedConnection);
    }

private:
    Storage() : m_moto(std::make_unique<MotoS3Peer>(QStringList{bucket}))
    {
        m_anchor.moveToThread(&m_thread);
        m_thread.start();
        QMetaObject::invokeMethod(
            &m_anchor, [this] { m_tunnel = std::make_unique<LoopbackTunnel>(); },
            Qt::BlockingQueuedConnection);
        if (ok())
            route(storageHost(bucket) + QStringLiteral(":443"), m_moto->port());
    }

    PortalCaTrust m_trust;
    std::unique_ptr<MotoS3Peer> m_moto;
    QThread m_thread;
    QObject m_anchor;
    std::unique_ptr<LoopbackTunnel> m_tunnel;
};

QByteArray payload(qint64 size)
{
    static QByteArray bytes;
    if (bytes.size() != size)
        bytes = patternBytes(size, 77);
    return bytes;
}

// One upload through the transfer layer; its wall seconds, or a negative value on failure.
double upload(std::unique_ptr<ZelkorAws::SigV4SignerFactory> factory, const QByteArray& bytes,
              std::int64_t* peakGrowthKb = nullptr)
{
    QNetworkAccessManager manager;
    ZelkorS3::TransferExecutor executor(std::move(factory), &manager);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    int ended = 0;
    bool stored = false;
    // Memory freed by earlier runs goes back first, so that the peak shows this upload's own.
    malloc_trim(0);
    PeakMemory memory;
    QElapsedTimer timer;
    timer.start();
    ZelkorS3::UploadHandle* handle = executor.upload(
        {QString::fromLatin1(region), bucket, QStringLiteral("bench.bin")}, &device);
    QObject::connect(handle, &ZelkorS3::UploadHandle::finished, [&] {
        ++ended;
        stored = true;
    });
    QObject::connect(handle, &ZelkorS3::UploadHandle::failed, [&] { ++ended; });
    eventsUntil([&] { return ended > 0; }, 600000);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    if (peakGrowthKb)
        *peakGrowthKb = memory.growthKilobytes();
    return stored ? seconds : -1.0;
}

std::unique_ptr<ZelkorAws::SigV4SignerFactory> localFactory(int* signings = nullptr)
{
    const MotoS3Peer& moto = Storage::instance().moto();
    return std::make_unique<LocalSigV4SignerFactory>(moto.accessKeyId(), moto.secret(), signings);
}

void uploadThroughput(benchmark::State& state, qint64 size)
{
    if (!Storage::instance().ok()) {
        state.SkipWithError(Storage::instance().moto().skipReason().toUtf8().constData());
        return;
    }
    const QByteArray bytes = payload(size);
    std::int64_t growth = 0;
    for (auto _ : state) {
        const double seconds = upload(localFactory(), bytes, &growth);
        if (seconds < 0) {
            state.SkipWithError("the upload failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
    state.SetBytesProcessed(state.iterations() * size);
    state.counters["peak_growth_MiB"] = double(growth) / 1024.0;
    state.counters["memory_goal_MiB"] = (6.0 * 5242880 + 8.0 * mib) / mib;
}

void upload100MiB(benchmark::State& state)
{
    uploadThroughput(state, 100 * mib);
}
BENCHMARK(upload100MiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void upload400MiB(benchmark::State& state)
{
    uploadThroughput(state, 400 * mib);
}
BENCHMARK(upload400MiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// boto3's upload of the same bytes with the same shape, timed inside python.
void boto3Upload100MiB(benchmark::State& state)
{
    if (!Storage::instance().ok()) {
        state.SkipWithError(Storage::instance().moto().skipReason().toUtf8().constData());
        return;
    }
    if (!pythonHasModule(QStringLiteral("boto3"))) {
        state.SkipWithError("boto3 is not installed (Debian python3-boto3)");
        return;
    }
    QTemporaryFile file;
    file.open();
    file.write(payload(100 * mib));
    file.flush();
    const MotoS3Peer& moto = Storage::instance().moto();
    for (auto _ : state) {
        QString error;
        const auto output = runPython(
            QStringLiteral(
                "import io, sys, time, boto3, botocore.config\n"
                "from boto3.s3.transfer import TransferConfig\n"
                "s3 = boto3.client('s3', endpoint_url='https://127.0.0.1:' + sys.argv[1],\n"
                "    verify=sys.argv[2], region_name='eu-west-2', aws_access_key_id=sys.argv[3],\n"
                "    aws_secret_access_key=sys.argv[4], config=botocore.config.Config(\n"
                "    s3={'addressing_style': 'path'}, max_pool_connections=10))\n"
                "data = open(sys.argv[5], 'rb').read()\n"
                "shape = TransferConfig(multipart_threshold=5*1024*1024+1,\n"
                "    multipart_chunksize=5*1024*1024, max_concurrency=6, use_threads=True)\n"
                "start = time.monotonic()\n"
                "s3.upload_fileobj(io.BytesIO(data), 'bench-bucket', 'boto.bin', Config=shape)\n"
                "print(time.monotonic() - start)\n"),
            {QString::number(moto.port()), IoMTestPki::instance().path(QStringLiteral("ca.pem")),
             QString::fromLatin1(moto.accessKeyId()), QString::fromLatin1(moto.secret()),
             file.fileName()},
            &error);
        if (!output) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        state.SetIterationTime(output->trimmed().toDouble());
    }
    state.SetBytesProcessed(state.iterations() * 100 * mib);
}
BENCHMARK(boto3Upload100MiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

constexpr int signedRequests = 10000;

QNetworkRequest partRequest(int i)
{
    QUrl url = ZelkorS3::RequestExecutor::objectUrl(
        QString::fromLatin1(region), bucket, QStringLiteral("projects/site one/p+%1.tsp").arg(i));
    url.setQuery(QStringLiteral("partNumber=%1&uploadId=upload-id-%1").arg(i % 20 + 1),
                 QUrl::StrictMode);
    return QNetworkRequest(url);
}

// The signer's work per request: headers, canonical request, string to sign, and (in the local
// signer) the key derivation and the signature.
void signRequests(benchmark::State& state)
{
    LocalSigV4SignerFactory factory("AKIDEXAMPLE", "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY");
    std::vector<QNetworkRequest> requests;
    for (int i = 0; i < signedRequests; ++i)
        requests.push_back(partRequest(i));
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        for (QNetworkRequest& request : requests) {
            auto signer = factory.createSigner(HttpVerb::Put, request, region, "s3");
            signer->sign();
            benchmark::DoNotOptimize(request.rawHeader("Authorization"));
        }
        const double seconds = timer.nsecsElapsed() * 1e-9;
        state.SetIterationTime(seconds);
        state.counters["per_request_us"] = seconds * 1e6 / signedRequests;
    }
}
BENCHMARK(signRequests)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void botocoreSignRequests(benchmark::State& state)
{
    if (!pythonHasModule(QStringLiteral("botocore"))) {
        state.SkipWithError("botocore is not installed (Debian python3-botocore)");
        return;
    }
    for (auto _ : state) {
        QString error;
        const auto output = runPython(
            QStringLiteral(
                "import sys, time\n"
                "from botocore.auth import S3SigV4Auth\n"
                "from botocore.awsrequest import AWSRequest\n"
                "from botocore.config import Config\n"
                "from botocore.credentials import Credentials\n"
                "auth = S3SigV4Auth(Credentials('AKIDEXAMPLE',\n"
                "    'wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY'), 's3', 'eu-west-2')\n"
                "config = Config(s3={'payload_signing_enabled': False})\n"
                "requests = []\n"
                "for i in range(10000):\n"
                "    r = AWSRequest(method='PUT', url='https://bench-bucket.s3-eu-west-2.amazonaws"
                ".com/projects/site%20one/p%2B' + str(i) + '.tsp',\n"
                "        params={'partNumber': str(i % 20 + 1), 'uploadId': 'upload-id-' + "
                "str(i % 20 + 1)},\n"
                "        headers={'host': 'bench-bucket.s3-eu-west-2.amazonaws.com',\n"
                "        'x-amz-date': '20240305T070809Z', 'x-amz-content-sha256': "
                "'UNSIGNED-PAYLOAD'})\n"
                "    r.context['timestamp'] = '20240305T070809Z'\n"
                "    r.context['client_config'] = config\n"
                "    requests.append(r)\n"
                "start = time.process_time()\n"
                "for r in requests:\n"
                "    c = auth.canonical_request(r)\n"
                "    s = auth.string_to_sign(r, c)\n"
                "    auth.signature(s, r)\n"
                "print(time.process_time() - start)\n"),
            {}, &error);
        if (!output) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        const double seconds = output->trimmed().toDouble();
        state.SetIterationTime(seconds);
        state.counters["per_request_us"] = seconds * 1e6 / signedRequests;
    }
}
BENCHMARK(botocoreSignRequests)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same 100 MiB signed by the loopback portal with moto's key.
void portalSignedUpload100MiB(benchmark::State& state)
{
    Storage& storage = Storage::instance();
    if (!storage.ok()) {
        state.SkipWithError(storage.moto().skipReason().toUtf8().constData());
        return;
    }
    QJsonObject scenario{
        {"accounts",
         QJsonObject{{"bench@test", QJsonObject{{"password", "pw-bench"}, {"id", "user-b"}}}}},
        {"signing_key",
         QJsonObject{{"access_key_id", QString::fromLatin1(storage.moto().accessKeyId())},
                     {"secret_access_key", QString::fromLatin1(storage.moto().secret())}}}};
    // The portal's own tunnel takes over the proxy while it lives: it routes the storage too.
    RemoteSitePortal portal(scenario);
    if (!portal.ok()) {
        state.SkipWithError("the loopback portal did not start");
        return;
    }
    portal.tunnel().add(storageHost(bucket) + QStringLiteral(":443"), storage.moto().port());
    CloudConnection connection;
    QObject context;
    connection.setOriginDomain("web.portal.test");
    connection.setApiDomain(QStringLiteral("portal.test"));
    if (await(connection.login("bench@test", "pw-bench"), &context).value != Cloud::LoggedIn) {
        state.SkipWithError("the login failed");
        return;
    }
    const QByteArray bytes = payload(100 * mib);
    double portalSeconds = 0, localSeconds = 0;
    int requests = 0;
    for (auto _ : state) {
        const int before = portal.requests().size();
        portalSeconds = upload(std::make_unique<CloudSigV4SignerFactory>(&connection), bytes);
        requests = portal.requests().size() - before;
        if (portalSeconds < 0) {
            state.SkipWithError("the upload failed");
            return;
        }
        state.SetIterationTime(portalSeconds);
    }
    localSeconds = upload(localFactory(), bytes);
    state.SetBytesProcessed(state.iterations() * 100 * mib);
    state.counters["signing_requests"] = requests;
    state.counters["ms_added_per_request"] =
        requests > 0 ? (portalSeconds - localSeconds) * 1e3 / requests : 0.0;
    // One signing round trip at a time: what each request waits for its signature.
    CloudSigV4SignerFactory factory(&connection);
    constexpr int roundTrips = 50;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < roundTrips; ++i) {
        QNetworkRequest request = partRequest(i);
        auto signer = factory.createSigner(HttpVerb::Put, request, region, "s3");
        bool done = false;
        QObject::connect(signer.get(), &ZelkorAws::SigV4Signer::signingComplete,
                         [&done] { done = true; });
        signer->sign();
        eventsUntil([&done] { return done; }, 20000);
    }
    state.counters["round_trip_ms"] = timer.nsecsElapsed() * 1e-6 / roundTrips;
}
BENCHMARK(portalSignedUpload100MiB)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
