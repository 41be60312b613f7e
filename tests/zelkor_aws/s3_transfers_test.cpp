// S3 transfers against moto (checking every signature) behind the fault peer, which passes the
// requests on, logs them and fails the ones a test names; objects read back with a signed GET and
// compared by md5. Keys with '+', ':' and non-ASCII letters go to s3rver, which stores them.
#include "zelkor_aws/transfer_executor.h"

#include "support/event_wait.h"
#include "support/loopback_tunnel.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"
#include "zelkor_aws/upload_handle.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace S3TransferTesting {

using namespace S3Testing;

constexpr qint64 mib = 1024 * 1024;
constexpr qint64 part = 5 * mib;

struct Outcome
{
    int finished = 0;
    int failed = 0;
    qint64 lastProgress = -1;
    qint64 lastTotal = -1;
    bool progressWentBeyond = false;
    bool progressWentBack = false;
};

Outcome run(ZelkorS3::TransferExecutor& executor, const ZelkorS3::ObjectLocation& location,
            QIODevice* device, const std::function<void(ZelkorS3::UploadHandle*)>& meanwhile = {})
{
    Outcome outcome;
    ZelkorS3::UploadHandle* handle = executor.upload(location, device);
    QObject::connect(
        handle, &ZelkorS3::UploadHandle::progress, [&outcome](qint64 sent, qint64 total) {
            // Qt's network layer ends an upload with a report of (0, 0).
            if (total <= 0)
                return;
            outcome.progressWentBack = outcome.progressWentBack || sent < outcome.lastProgress;
            outcome.lastProgress = sent;
            outcome.lastTotal = total;
            outcome.progressWentBeyond = outcome.progressWentBeyond || sent > total;
        });
    QObject::connect(handle, &ZelkorS3::UploadHandle::finished, [&outcome] { ++outcome.finished; });
    QObject::connect(handle, &ZelkorS3::UploadHandle::failed, [&outcome] { ++outcome.failed; });
    if (meanwhile)
        meanwhile(handle);
    eventsUntil([&] { return outcome.finished + outcome.failed > 0; }, 240000);
    // Exactly one final signal.
    eventsUntil([] { return false; }, 300);
    delete handle;
    return outcome;
}

class S3TransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!moto.ok())
            GTEST_SKIP() << moto.skipReason().toStdString();
        front = std::make_unique<S3FaultPeer>(moto.port());
        ASSERT_TRUE(front->ok());
        tunnel.add(storageHost(bucket) + QStringLiteral(":443"), front->port());
        executor = std::make_unique<ZelkorS3::TransferExecutor>(
            std::make_unique<LocalSigV4SignerFactory>(moto.accessKeyId(), moto.secret()), &manager,
            nullptr, std::make_unique<ZeroBackoff>());
        reader = std::make_unique<LocalSigV4SignerFactory>(moto.accessKeyId(), moto.secret());
    }
    void TearDown() override { EXPECT_TRUE(tunnel.refused().isEmpty()); }

    ZelkorS3::ObjectLocation location(const QString& key) const
    {
        return {QString::fromLatin1(region), bucket, key};
    }
    QByteArray readBack(const QString& key)
    {
        const SignedAnswer answer = signedGet(
            manager, *reader,
            ZelkorS3::RequestExecutor::objectUrl(QString::fromLatin1(region), bucket, key));
        EXPECT_EQ(answer.status, 200);
        return answer.body;
    }
    // The logged requests whose path and query hold the text, with the method.
    QList<QJsonObject> sent(const QString& method, const QString& text = QString()) const
    {
        QList<QJsonObject> found;
        for (const QJsonObject& request : front->requests())
            if (request.value("method").toString() == method &&
                request.value("path").toString().contains(text))
                found.append(request);
        return found;
    }
    // Multipart uploads moto still holds.
    int openUploads()
    {
        const SignedAnswer answer = signedGet(
            manager, *reader,
            QUrl(QStringLiteral("https://") + storageHost(bucket) + QStringLiteral("/?uploads")));
        EXPECT_EQ(answer.status, 200);
        return answer.body.count("<Upload>");
    }

    const QString bucket = QStringLiteral("bucket-one");
    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    MotoS3Peer moto{{QStringLiteral("bucket-one")}};
    std::unique_ptr<S3FaultPeer> front;
    QNetworkAccessManager manager;
    std::unique_ptr<ZelkorS3::TransferExecutor> executor;
    std::unique_ptr<LocalSigV4SignerFactory> reader;
};

TEST_F(S3TransferTest, SizesUpToFiveMebibytesGoAsOnePutAndLargerOnesInParts)
{
    struct Case
    {
        qint64 size;
        QList<qint64> parts;
    } cases[] = {{0, {}}, {part, {}}, {part + 1, {part, 1}}, {12 * mib, {part, part, 2 * mib}}};
    int index = 0;
    for (const Case& c : cases) {
        const QString key = QStringLiteral("projects/size-%1.tsp").arg(c.size);
        const QByteArray bytes = patternBytes(c.size, static_cast<quint32>(++index));
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        const int before = front->requests().size();
        const Outcome outcome = run(*executor, location(key), &device);
        EXPECT_EQ(outcome.finished, 1) << c.size;
        EXPECT_EQ(outcome.failed, 0) << c.size;
        EXPECT_FALSE(outcome.progressWentBeyond);
        // No part was sent again.
        EXPECT_FALSE(outcome.progressWentBack) << c.size;
        if (c.size > 0)
            EXPECT_EQ(outcome.lastProgress, c.size);
        const QList<QJsonObject> requests = front->requests().mid(before);
        if (c.parts.isEmpty()) {
            ASSERT_EQ(requests.size(), 1) << c.size;
            EXPECT_EQ(requests[0].value("method").toString(), "PUT");
            EXPECT_FALSE(requests[0].value("path").toString().contains('?'));
            EXPECT_EQ(requests[0].value("size").toInt(), c.size);
        } else {
            ASSERT_EQ(requests.size(), c.parts.size() + 2) << c.size;
            EXPECT_TRUE(requests.first().value("path").toString().endsWith("?uploads"));
            QList<qint64> sizes;
            for (int i = 1; i <= c.parts.size(); ++i)
                for (const QJsonObject& request : requests)
                    if (request.value("path").toString().contains(
                            QStringLiteral("partNumber=%1&").arg(i)))
                        sizes.append(static_cast<qint64>(request.value("size").toDouble()));
            EXPECT_EQ(sizes, c.parts);
        }
        EXPECT_EQ(md5(readBack(key)), md5(bytes)) << c.size;
    }
}

TEST_F(S3TransferTest, FortyMebibytesGoInEightPartsAtMostSixAtOnceCompletedInOrder)
{
    // The first six parts are held a moment, so that they are all on the wire together.
    QJsonArray rules;
    for (int i = 1; i <= 6; ++i)
        rules.append(QJsonObject{{"method", "PUT"},
                                 {"query", QStringLiteral("partNumber=%1&").arg(i)},
                                 {"delay", 0.4 + 0.1 * (6 - i)},
                                 {"forward", true}});
    front->setRules(rules);
    const QByteArray bytes = patternBytes(40 * mib, 40);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const Outcome outcome = run(*executor, location(QStringLiteral("big.tsp")), &device);
    EXPECT_EQ(outcome.finished, 1);
    EXPECT_EQ(outcome.lastProgress, 40 * mib);
    EXPECT_EQ(outcome.lastTotal, 40 * mib);
    EXPECT_FALSE(outcome.progressWentBeyond);
    EXPECT_FALSE(outcome.progressWentBack);
    const QList<QJsonObject> parts = sent(QStringLiteral("PUT"), QStringLiteral("partNumber="));
    ASSERT_EQ(parts.size(), 8);
    int most = 0;
    for (const QJsonObject& request : front->requests())
        most = std::max(most, request.value("begin").toInt());
    EXPECT_EQ(most, 6);
    for (const QJsonObject& request : parts)
        EXPECT_LE(request.value("begin").toInt(), 6);
    const QList<QJsonObject> complete = sent(QStringLiteral("POST"), QStringLiteral("uploadId="));
    ASSERT_EQ(complete.size(), 1);
    EXPECT_EQ(S3FaultPeer::header(complete[0], "Content-Type"), "text/xml");
    const QString body = complete[0].value("body").toString();
    EXPECT_FALSE(body.contains('\n'));
    EXPECT_FALSE(body.startsWith("<?xml"));
    QString expected = QStringLiteral("^<CompleteMultipartUpload>");
    for (int i = 1; i <= 8; ++i)
        expected +=
            QStringLiteral("<Part><PartNumber>%1</PartNumber><ETag>[^<]+</ETag></Part>").arg(i);
    expected += QStringLiteral("</CompleteMultipartUpload>$");
    EXPECT_TRUE(QRegularExpression(expected).match(body).hasMatch()) << body.toStdString();
    EXPECT_EQ(md5(readBack(QStringLiteral("big.tsp"))), md5(bytes));
}

TEST_F(S3TransferTest, AFailingPartStartsNoNewPartsAndAbortsAfterTheOnesInFlight)
{
    QJsonArray rules;
    rules.append(QJsonObject{
        {"method", "PUT"}, {"query", "partNumber=3&"}, {"status", 500}, {"code", "InternalError"}});
    for (const int i : {1, 2, 4, 5, 6})
        rules.append(QJsonObject{{"method", "PUT"},
                                 {"query", QStringLiteral("partNumber=%1&").arg(i)},
                                 {"delay", 0.5},
                                 {"forward", true}});
    front->setRules(rules);
    const QByteArray bytes = patternBytes(40 * mib, 41);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const Outcome outcome = run(*executor, location(QStringLiteral("failing.tsp")), &device);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.finished, 0);
    EXPECT_TRUE(sent(QStringLiteral("PUT"), QStringLiteral("partNumber=7&")).isEmpty());
    EXPECT_TRUE(sent(QStringLiteral("PUT"), QStringLiteral("partNumber=8&")).isEmpty());
    EXPECT_EQ(sent(QStringLiteral("PUT"), QStringLiteral("partNumber=")).size(), 6);
    const QList<QJsonObject> all = front->requests();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all.last().value("method").toString(), "DELETE");
    // Nothing else ran while the abort was on the wire.
    EXPECT_EQ(all.last().value("begin").toInt(), 1);
    EXPECT_TRUE(sent(QStringLiteral("POST"), QStringLiteral("uploadId=")).isEmpty());
    EXPECT_EQ(openUploads(), 0);
}

TEST_F(S3TransferTest, CancellingDuringTheInitiationAbortsTheUploadItMade)
{
    front->setRules(
        {QJsonObject{{"method", "POST"}, {"query", "uploads"}, {"delay", 0.4}, {"forward", true}}});
    QBuffer device;
    device.setData(patternBytes(6 * mib, 7));
    device.open(QIODevice::ReadOnly);
    const Outcome outcome = run(*executor, location(QStringLiteral("cancelled.tsp")), &device,
                                [](ZelkorS3::UploadHandle* handle) { handle->cancel(); });
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_EQ(outcome.finished, 0);
    EXPECT_TRUE(sent(QStringLiteral("PUT")).isEmpty());
    EXPECT_EQ(sent(QStringLiteral("DELETE")).size(), 1);
    EXPECT_EQ(openUploads(), 0);
}

TEST_F(S3TransferTest, ACancelWhileTheCompletionRunsLetsItFinishWithoutAnAbort)
{
    front->setRules({QJsonObject{
        {"method", "POST"}, {"query", "uploadId="}, {"delay", 0.5}, {"forward", true}}});
    const QByteArray bytes = patternBytes(6 * mib, 8);
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const Outcome outcome =
        run(*executor, location(QStringLiteral("complete.tsp")), &device,
            [this](ZelkorS3::UploadHandle* handle) {
                // The completion is on the wire (held 0.5 s by the
                // peer) before the cancel, however busy the host.
                eventsUntil(
                    [this] {
                        return sent(QStringLiteral("PUT")).size() == 2 &&
                               !sent(QStringLiteral("POST"), QStringLiteral("uploadId=")).isEmpty();
                    },
                    60000);
                handle->cancel();
            });
    EXPECT_EQ(outcome.finished, 1);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_TRUE(sent(QStringLiteral("DELETE")).isEmpty());
    EXPECT_EQ(md5(readBack(QStringLiteral("complete.tsp"))), md5(bytes));
}

class S3rverTransferTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!s3rver.ok())
            GTEST_SKIP() << s3rver.skipReason().toStdString();
        tunnel.add(storageHost(bucket) + QStringLiteral(":443"), s3rver.port());
    }
    void TearDown() override { EXPECT_TRUE(tunnel.refused().isEmpty()); }

    const QString bucket = QStringLiteral("bucket-two");
    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    S3rverPeer s3rver{QStringLiteral("bucket-two")};
    QNetworkAccessManager manager;
};

TEST_F(S3rverTransferTest, KeysWithPlusColonAndNonAsciiLettersReadBackEqual)
{
    ZelkorS3::TransferExecutor executor(
        std::make_unique<LocalSigV4SignerFactory>(S3rverPeer::accessKeyId, S3rverPeer::secret),
        &manager, nullptr, std::make_unique<ZeroBackoff>());
    LocalSigV4SignerFactory reader(S3rverPeer::accessKeyId, S3rverPeer::secret);
    struct Case
    {
        QString key;
        qint64 size;
    } cases[] = {{QStringLiteral("projects/a+b é:c.tsp"), 1000},
                 {QStringLiteral("Größe/ünï+cödé 2.tsp"), 6 * mib}};
    for (const Case& c : cases) {
        const QByteArray bytes = patternBytes(c.size, 9);
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        const Outcome outcome =
            run(executor, {QString::fromLatin1(region), bucket, c.key}, &device);
        EXPECT_EQ(outcome.finished, 1) << c.key.toStdString();
        const SignedAnswer answer = signedGet(
            manager, reader,
            ZelkorS3::RequestExecutor::objectUrl(QString::fromLatin1(region), bucket, c.key));
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(md5(answer.body), md5(bytes)) << c.key.toStdString();
    }
}

} // namespace S3TransferTesting
