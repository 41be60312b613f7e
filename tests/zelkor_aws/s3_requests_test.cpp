// The S3 requests and replies against the fault peer alone (scripted S3 answers), moto and s3rver:
// what is retried, the clock skew from "RequestTimeTooSkewed", answers without an upload id or an
// ETag, the error document, and hostile answers that must end in `error` within ten retries.
#include "zelkor_aws/s3_request_executor.h"

#include "support/event_wait.h"
#include "support/loopback_tunnel.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"
#include "zelkor_aws/abort_multipart_upload_reply.h"
#include "zelkor_aws/initiate_multipart_upload_reply.h"
#include "zelkor_aws/put_object_reply.h"
#include "zelkor_aws/s3_error.h"
#include "zelkor_aws/sig_v4_signer.h"
#include "zelkor_aws/transfer_executor.h"
#include "zelkor_aws/upload_handle.h"
#include "zelkor_aws/upload_part_reply.h"

#include <QBuffer>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

namespace S3RequestTesting {

using namespace S3Testing;

// Waits for one of the reply's two signals: true for `finished`.
template <typename Reply> std::optional<bool> outcomeOf(Reply* reply)
{
    std::optional<bool> outcome;
    int endings = 0;
    QObject::connect(reply, &Reply::finished, [&] {
        outcome = true;
        ++endings;
    });
    QObject::connect(reply, &Reply::error, [&] {
        outcome = false;
        ++endings;
    });
    eventsUntil([&] { return outcome.has_value(); }, 120000);
    eventsUntil([] { return false; }, 200);
    EXPECT_EQ(endings, 1);
    return outcome;
}

QDateTime amzTime(const QString& text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toUTC();
}

TEST(S3ErrorTest, TheErrorDocumentsFieldsAreReadAndAnythingElseGivesNone)
{
    const ZelkorS3::S3Error full = ZelkorS3::parseError(
        "<?xml version=\"1.0\"?><Error><Code>SlowDown</Code><Message>Reduce</Message>"
        "<Other><Nested>x</Nested></Other><HostId>h</HostId><Resource>/k</Resource>"
        "<RequestId>r-1</RequestId></Error>");
    EXPECT_EQ(full.code, "SlowDown");
    EXPECT_EQ(full.message, "Reduce");
    EXPECT_EQ(full.resource, "/k");
    EXPECT_EQ(full.requestId, "r-1");
    const QByteArray deep = "<Error>" + QByteArray("<a>").repeated(100000) +
                            QByteArray("</a>").repeated(100000) + "<Code>SlowDown</Code></Error>";
    EXPECT_EQ(ZelkorS3::parseError(deep).code, "SlowDown");
    for (const QByteArray& none :
         {QByteArray(), QByteArray("not xml at all"),
          QByteArray("<Other><Code>SlowDown</Code></Other>"), QByteArray("<<<Error>")}) {
        const ZelkorS3::S3Error error = ZelkorS3::parseError(none);
        EXPECT_TRUE(error.code.isEmpty() && error.message.isEmpty() && error.requestId.isEmpty());
    }
}

TEST(S3ErrorTest, TheSkewOfAnHttpDateCountsGmtAsUtc)
{
    const QDateTime now(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);
    EXPECT_EQ(ZelkorS3::S3HttpRetryStrategy::skewOf("Tue, 05 Mar 2024 07:13:09 GMT", now), 300);
    EXPECT_EQ(ZelkorS3::S3HttpRetryStrategy::skewOf("Tue, 05 Mar 2024 07:08:00 +0000", now), -9);
    EXPECT_EQ(ZelkorS3::S3HttpRetryStrategy::skewOf(
                  QByteArray("Tue, 05 Mar 2024 07:13:09 GMT\0x", 31), now),
              300);
    EXPECT_EQ(ZelkorS3::S3HttpRetryStrategy::skewOf("yesterday", now), 0);
    EXPECT_EQ(ZelkorS3::S3HttpRetryStrategy::skewOf("", now), 0);
}

class S3RequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!peer.ok())
            GTEST_SKIP() << peer.skipReason().toStdString();
        tunnel.add(storageHost(bucket) + QStringLiteral(":443"), peer.port());
        auto factory = std::make_unique<LocalSigV4SignerFactory>("KEY", "SECRET", &signings);
        executor = std::make_unique<ZelkorS3::RequestExecutor>(
            std::move(factory), &manager, nullptr, std::make_unique<ZeroBackoff>(10, &delays));
        body.setData("object bytes");
        body.open(QIODevice::ReadOnly);
    }
    void TearDown() override { EXPECT_TRUE(tunnel.refused().isEmpty()); }

    ZelkorS3::ObjectLocation location(const QString& key = QStringLiteral("k.tsp")) const
    {
        return {QString::fromLatin1(region), bucket, key};
    }
    std::optional<bool> put() { return outcomeOf(executor->putObject(location(), &body)); }

    const QString bucket = QStringLiteral("faults");
    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    S3FaultPeer peer;
    QNetworkAccessManager manager;
    int signings = 0;
    std::vector<int> delays;
    std::unique_ptr<ZelkorS3::RequestExecutor> executor;
    QBuffer body;
};

TEST_F(S3RequestTest, OnlyTheThreeCodesThatAskForItAreRetried)
{
    struct Case
    {
        const char* code;
        int status;
        bool retried;
    } cases[] = {{"ServiceUnavailable", 503, true},   {"SlowDown", 503, true},
                 {"RequestTimeTooSkewed", 403, true}, {"AccessDenied", 403, false},
                 {"InternalError", 500, false},       {"SignatureDoesNotMatch", 403, false}};
    for (const Case& c : cases) {
        peer.setRules({QJsonObject{{"code", c.code}, {"status", c.status}, {"times", 1}}});
        const int before = peer.requests().size();
        EXPECT_EQ(put(), c.retried) << c.code;
        EXPECT_EQ(peer.requests().size() - before, c.retried ? 2 : 1) << c.code;
    }
}

TEST_F(S3RequestTest, ASkewedAnswersDateCorrectsTheRetryAndEveryLaterRequest)
{
    peer.setRules({QJsonObject{
        {"code", "RequestTimeTooSkewed"}, {"status", 403}, {"date", "ahead:300"}, {"times", 1}}});
    EXPECT_EQ(put(), true);
    EXPECT_GE(executor->clockSkew(), 298);
    EXPECT_LE(executor->clockSkew(), 302);
    const QList<QJsonObject> sent = peer.requests();
    ASSERT_EQ(sent.size(), 2);
    const qint64 shift = amzTime(S3FaultPeer::header(sent[0], "x-amz-date"))
                             .secsTo(amzTime(S3FaultPeer::header(sent[1], "x-amz-date")));
    EXPECT_GE(shift, 298);
    EXPECT_LE(shift, 305);
    EXPECT_EQ(outcomeOf(executor->initiateMultipartUpload(location())), true);
    const qint64 ahead = QDateTime::currentDateTimeUtc().secsTo(
        amzTime(S3FaultPeer::header(peer.requests().last(), "x-amz-date")));
    EXPECT_GE(ahead, 290);
    EXPECT_LE(ahead, 302);
}

TEST_F(S3RequestTest, ASkewedAnswerWithoutADateIsRetriedWithoutSkew)
{
    peer.setRules({QJsonObject{
        {"code", "RequestTimeTooSkewed"}, {"status", 403}, {"date", "none"}, {"times", 1}}});
    EXPECT_EQ(put(), true);
    EXPECT_EQ(executor->clockSkew(), 0);
    EXPECT_EQ(peer.requests().size(), 2);
}

TEST_F(S3RequestTest, AnswersWithoutAnUploadIdOrAnETagStillFinish)
{
    peer.setRules({QJsonObject{{"method", "POST"},
                               {"status", 200},
                               {"body", "<InitiateMultipartUploadResult><Bucket>b</Bucket>"
                                        "</InitiateMultipartUploadResult>"}},
                   QJsonObject{{"method", "PUT"}, {"status", 200}, {"body", ""}}});
    ZelkorS3::InitiateMultipartUploadReply* initiate =
        executor->initiateMultipartUpload(location(QStringLiteral("a b+é/c.tsp")));
    EXPECT_EQ(outcomeOf(initiate), true);
    ASSERT_TRUE(initiate->uploadId().has_value());
    EXPECT_TRUE(initiate->uploadId()->isEmpty());
    ZelkorS3::UploadPartReply* part = executor->uploadPart(
        {QString::fromLatin1(region), bucket, QStringLiteral("k.tsp"), QStringLiteral("u+1/2"), 2},
        &body);
    EXPECT_EQ(outcomeOf(part), true);
    ASSERT_TRUE(part->eTag().has_value());
    EXPECT_TRUE(part->eTag()->isEmpty());
    EXPECT_EQ(part->partNumber(), 2);
    const QList<QJsonObject> sent = peer.requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].value("path").toString(), "/a%20b%2B%C3%A9/c.tsp?uploads");
    EXPECT_EQ(sent[1].value("path").toString(), "/k.tsp?partNumber=2&uploadId=u%2B1%2F2");
    EXPECT_EQ(S3FaultPeer::header(sent[1], "host"), storageHost(bucket));
}

TEST_F(S3RequestTest, HostileAnswersEndInAnErrorWithinTenRetries)
{
    struct Case
    {
        const char* name;
        QJsonObject rule;
        int requests;
    } cases[] = {
        {"empty", QJsonObject{{"status", 503}, {"body", ""}}, 1},
        {"not XML", QJsonObject{{"status", 503}, {"body", "<<<\x01 not xml"}}, 1},
        {"deeply nested", QJsonObject{{"status", 503}, {"nested", 100000}}, 11},
        {"a thousand SlowDown", QJsonObject{{"status", 503}, {"code", "SlowDown"}, {"times", 1000}},
         11},
    };
    for (const Case& c : cases) {
        peer.setRules({c.rule});
        const int before = peer.requests().size();
        EXPECT_EQ(put(), false) << c.name;
        EXPECT_EQ(peer.requests().size() - before, c.requests) << c.name;
    }
    // A 5 MB error document is not read whole: the attempt fails at the size limit.
    peer.setRules({QJsonObject{{"status", 503}, {"huge", 5000000}}});
    const int before = peer.requests().size();
    EXPECT_EQ(put(), false);
    EXPECT_LE(peer.requests().size() - before, 11);
    // An ETag of 10,000 bytes is no entity tag.
    peer.setRules({QJsonObject{{"method", "PUT"}, {"etag_bytes", 10000}}});
    EXPECT_EQ(outcomeOf(executor->uploadPart({QString::fromLatin1(region), bucket,
                                              QStringLiteral("k.tsp"), QStringLiteral("u"), 1},
                                             &body)),
              false);
}

TEST_F(S3RequestTest, ADeviceShorterThanItsSizeFailsTheUpload)
{
    ZelkorS3::TransferExecutor transfers(std::make_unique<LocalSigV4SignerFactory>("K", "S"),
                                         &manager, nullptr, std::make_unique<ZeroBackoff>());
    for (const qint64 claimed : {qint64(1000), qint64(7 * 1024 * 1024)}) {
        ShortDevice device(claimed, patternBytes(claimed - 300, 3));
        const int before = peer.requests().size();
        int finished = 0, failed = 0;
        ZelkorS3::UploadHandle* handle = transfers.upload(location(), &device);
        QObject::connect(handle, &ZelkorS3::UploadHandle::finished, [&] { ++finished; });
        QObject::connect(handle, &ZelkorS3::UploadHandle::failed, [&] { ++failed; });
        eventsUntil([&] { return finished + failed > 0; }, 60000);
        eventsUntil([] { return false; }, 200);
        EXPECT_EQ(failed, 1) << claimed;
        EXPECT_EQ(finished, 0) << claimed;
        // No complete object was claimed: at most the parts the device held, then the abort.
        for (const QJsonObject& request : peer.requests().mid(before))
            EXPECT_FALSE(request.value("method").toString() == "POST" &&
                         request.value("path").toString().contains("uploadId="));
        delete handle;
    }
}

class S3rverSkewTest : public ::testing::Test
{
protected:
    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    S3rverPeer s3rver{QStringLiteral("bucket-two")};
    QNetworkAccessManager manager;
};

TEST_F(S3rverSkewTest, ARequestSignedTwentyMinutesAheadIsRetriedWithTheServersTime)
{
    if (!s3rver.ok())
        GTEST_SKIP() << s3rver.skipReason().toStdString();
    tunnel.add(storageHost(QStringLiteral("bucket-two")) + QStringLiteral(":443"), s3rver.port());
    int signings = 0;
    ZelkorS3::RequestExecutor executor(std::make_unique<LocalSigV4SignerFactory>(
                                           S3rverPeer::accessKeyId, S3rverPeer::secret, &signings),
                                       &manager, nullptr, std::make_unique<ZeroBackoff>());
    executor.setClockSkew(20 * 60);
    QBuffer body;
    body.setData("skewed");
    body.open(QIODevice::ReadOnly);
    EXPECT_EQ(outcomeOf(executor.putObject(
                  {QString::fromLatin1(region), QStringLiteral("bucket-two"), "skew.tsp"}, &body)),
              true);
    EXPECT_EQ(signings, 2);
    EXPECT_GE(executor.clockSkew(), -5);
    EXPECT_LE(executor.clockSkew(), 5);
    EXPECT_TRUE(tunnel.refused().isEmpty());
}

class MotoRequestTest : public ::testing::Test
{
protected:
    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    MotoS3Peer moto{{QStringLiteral("bucket-one")}};
    QNetworkAccessManager manager;
};

TEST_F(MotoRequestTest, MotoAcceptsTheAbortAndRefusesAWrongSignature)
{
    if (!moto.ok())
        GTEST_SKIP() << moto.skipReason().toStdString();
    tunnel.add(storageHost(QStringLiteral("bucket-one")) + QStringLiteral(":443"), moto.port());
    const ZelkorS3::ObjectLocation where{QString::fromLatin1(region), QStringLiteral("bucket-one"),
                                         QStringLiteral("abort me.tsp")};
    ZelkorS3::RequestExecutor executor(
        std::make_unique<LocalSigV4SignerFactory>(moto.accessKeyId(), moto.secret()), &manager,
        nullptr, std::make_unique<ZeroBackoff>());
    ZelkorS3::InitiateMultipartUploadReply* initiate = executor.initiateMultipartUpload(where);
    ASSERT_EQ(outcomeOf(initiate), true);
    ASSERT_FALSE(initiate->uploadId().value_or(QString()).isEmpty());
    EXPECT_EQ(outcomeOf(executor.abortMultipartUpload(
                  {where.region, where.bucket, where.key, *initiate->uploadId()})),
              true);
    ZelkorS3::RequestExecutor wrong(
        std::make_unique<LocalSigV4SignerFactory>(moto.accessKeyId(), "not the secret"), &manager,
        nullptr, std::make_unique<ZeroBackoff>());
    QBuffer body;
    body.setData("x");
    body.open(QIODevice::ReadOnly);
    EXPECT_EQ(outcomeOf(wrong.putObject(where, &body)), false);
    EXPECT_TRUE(tunnel.refused().isEmpty());
}

} // namespace S3RequestTesting
