// Transfers against the fault peer alone (it answers every request it has no rule for with a
// success): servers that stall, answer 500, answer garbage or drop the connection. Every upload
// ends with one `failed` and a reason, only the abort follows a failure of a multipart upload,
// and a cancel ends a stalled upload without waiting for the stall time-out.
#include "zelkor_aws/transfer_executor.h"

#include "support/event_wait.h"
#include "support/loopback_tunnel.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/upload_handle.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>

#include <iostream>

#include <gtest/gtest.h>

namespace S3StalledServerTesting {

using namespace S3Testing;

constexpr qint64 mebibyte = 1024 * 1024;
// Long beyond any bound below: a request held this long only ends by the client.
constexpr double heldSeconds = 120;

struct Ending
{
    int finished = 0;
    int failed = 0;
    QString reason;
    qint64 milliseconds = -1;
    // When the held request had reached the server, on the same clock; -1: never seen.
    qint64 heldAt = -1;
};

class S3StalledServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!peer.ok())
            GTEST_SKIP() << peer.skipReason().toStdString();
        tunnel.add(storageHost(bucket) + QStringLiteral(":443"), peer.port());
        executor = std::make_unique<ZelkorS3::TransferExecutor>(
            std::make_unique<LocalSigV4SignerFactory>("KEY", "SECRET"), &manager, nullptr,
            std::make_unique<ZeroBackoff>());
    }
    void TearDown() override { EXPECT_TRUE(tunnel.refused().isEmpty()); }

    // Uploads so many bytes; cancels once the condition holds, when one is given, and notes
    // when the held request has reached the server.
    Ending run(qint64 size, const std::function<bool()>& cancelWhen = {},
               const std::function<bool()>& heldWhen = {})
    {
        QBuffer device;
        device.setData(patternBytes(size, 11));
        device.open(QIODevice::ReadOnly);
        Ending ending;
        QElapsedTimer clock;
        ZelkorS3::UploadHandle* handle = executor->upload(
            {QString::fromLatin1(region), bucket, QStringLiteral("projects/p.tsp")}, &device);
        QObject::connect(handle, &ZelkorS3::UploadHandle::finished,
                         [&ending] { ++ending.finished; });
        QObject::connect(handle, &ZelkorS3::UploadHandle::failed, [&ending, &clock, handle] {
            ++ending.failed;
            ending.reason = handle->failureReason();
            ending.milliseconds = clock.elapsed();
        });
        QTimer watch;
        watch.setInterval(10);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (ending.heldAt < 0 && heldWhen && heldWhen())
                ending.heldAt = clock.elapsed();
        });
        if (cancelWhen) {
            EXPECT_TRUE(eventsUntil(cancelWhen, 60000));
            clock.start();
            handle->cancel();
        } else {
            clock.start();
            watch.start();
        }
        eventsUntil([&] { return ending.finished + ending.failed > 0; }, 100000);
        watch.stop();
        // Exactly one final signal.
        eventsUntil([] { return false; }, 300);
        delete handle;
        return ending;
    }
    int count(const QString& method, const QString& text = QString()) const
    {
        int found = 0;
        for (const QJsonObject& request : peer.requests())
            found += request.value("method").toString() == method &&
                             request.value("path").toString().contains(text)
                         ? 1
                         : 0;
        return found;
    }

    const QString bucket = QStringLiteral("faults");
    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    S3FaultPeer peer;
    QNetworkAccessManager manager;
    std::unique_ptr<ZelkorS3::TransferExecutor> executor;
};

const QString errorDocument =
    QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Error><Code>InternalError</Code>"
                   "<Message>We encountered an internal error</Message></Error>");

TEST_F(S3StalledServerTest, FaultyAnswersFailWithAReasonAndOnlyTheAbortFollows)
{
    struct Case
    {
        const char* name;
        qint64 size;
        QJsonObject rule;
        const char* reason;
        // Part requests sent; -1 where Qt's layer resends a dropped request or the S3 code asks
        // for retries.
        int parts;
        int completions;
        int aborts;
    } cases[] = {
        {"initiation 200 with garbage", 6 * mebibyte,
         QJsonObject{{"method", "POST"}, {"query", "uploads"}, {"status", 200}, {"body", "<<\x01"}},
         "names no upload", 0, 0, 0},
        {"initiation cut off", 6 * mebibyte,
         QJsonObject{{"method", "POST"},
                     {"query", "uploads"},
                     {"status", 200},
                     {"body", "<InitiateMultipartUploadResult><UploadId>abc"}},
         "names no upload", 0, 0, 0},
        {"initiation 500", 6 * mebibyte,
         QJsonObject{
             {"method", "POST"}, {"query", "uploads"}, {"status", 500}, {"code", "InternalError"}},
         "", 0, 0, 0},
        {"completion 500", 6 * mebibyte,
         QJsonObject{{"method", "POST"},
                     {"query", "uploadId="},
                     {"status", 500},
                     {"code", "InternalError"}},
         "", 2, 1, 1},
        {"completion 200 with an error", 6 * mebibyte,
         QJsonObject{
             {"method", "POST"}, {"query", "uploadId="}, {"status", 200}, {"body", errorDocument}},
         "InternalError", 2, 1, 1},
        {"completion 200 with garbage", 6 * mebibyte,
         QJsonObject{{"method", "POST"},
                     {"query", "uploadId="},
                     {"status", 200},
                     {"body", "<CompleteMultipartUploadResult><Location>x"}},
         "not readable", 2, 1, 1},
        {"completion of a megabyte and more", 6 * mebibyte,
         QJsonObject{
             {"method", "POST"}, {"query", "uploadId="}, {"status", 200}, {"huge", 2000000}},
         "", 2, 1, 1},
        {"part dropped", 6 * mebibyte,
         QJsonObject{{"method", "PUT"}, {"query", "partNumber=2&"}, {"drop", true}}, "", -1, 0, 1},
        {"part 500 with a huge document", 6 * mebibyte,
         QJsonObject{
             {"method", "PUT"}, {"query", "partNumber=1&"}, {"status", 500}, {"huge", 3000000}},
         "", -1, 0, 1},
        {"object dropped", 1000, QJsonObject{{"method", "PUT"}, {"drop", true}}, "", 0, 0, 0},
        {"object 403 with garbage", 1000,
         QJsonObject{{"method", "PUT"}, {"status", 403}, {"body", "<Error><Co\x01<<"}}, "", 0, 0,
         0},
        {"initiation of a megabyte and more", 6 * mebibyte,
         QJsonObject{{"method", "POST"}, {"query", "uploads"}, {"status", 200}, {"huge", 2000000}},
         "", 0, 0, 0},
        {"part 500 with a cut off document", 6 * mebibyte,
         QJsonObject{{"method", "PUT"},
                     {"query", "partNumber=1&"},
                     {"status", 500},
                     {"body", "<Error><Code>Internal"}},
         "", -1, 0, 1},
        {"completion 500 with garbage", 6 * mebibyte,
         QJsonObject{
             {"method", "POST"}, {"query", "uploadId="}, {"status", 500}, {"body", "\x01<<>"}},
         "", 2, 1, 1},
    };
    for (const Case& c : cases) {
        peer.setRules({c.rule});
        const Ending ending = run(c.size);
        EXPECT_EQ(ending.failed, 1) << c.name;
        EXPECT_EQ(ending.finished, 0) << c.name;
        EXPECT_FALSE(ending.reason.isEmpty()) << c.name;
        EXPECT_TRUE(ending.reason.contains(QString::fromLatin1(c.reason)))
            << c.name << ": " << ending.reason.toStdString();
        if (c.parts >= 0)
            EXPECT_EQ(count("PUT", "partNumber="), c.parts) << c.name;
        EXPECT_EQ(count("POST", "uploadId="), c.completions) << c.name;
        EXPECT_EQ(count("DELETE"), c.aborts) << c.name;
        const QList<QJsonObject> all = peer.requests();
        if (c.aborts > 0) {
            ASSERT_FALSE(all.isEmpty());
            EXPECT_EQ(all.last().value("method").toString(), "DELETE") << c.name;
            EXPECT_TRUE(all.last().value("path").toString().contains("uploadId=fault-upload"))
                << c.name;
        }
        // Nothing is sent with an empty upload id.
        for (const QJsonObject& request : all)
            EXPECT_FALSE(request.value("path").toString().contains(
                QRegularExpression(QStringLiteral("uploadId=(&|$)"))))
                << c.name;
        peer.clearRequests();
    }
}

TEST_F(S3StalledServerTest, AStalledRequestFailsWithATimeOutAndIsNotRetried)
{
    constexpr int stall = 1000;
    executor->requestExecutor()->setStallTimeout(stall);
    struct Case
    {
        const char* name;
        qint64 size;
        QJsonObject rule;
        int aborts;
    } cases[] = {
        {"object", 1000, QJsonObject{{"method", "PUT"}}, 0},
        {"initiation", 6 * mebibyte, QJsonObject{{"method", "POST"}, {"query", "uploads"}}, 0},
        {"part", 6 * mebibyte, QJsonObject{{"method", "PUT"}, {"query", "partNumber=2&"}}, 1},
        {"completion", 6 * mebibyte, QJsonObject{{"method", "POST"}, {"query", "uploadId="}}, 1},
        {"abort", 6 * mebibyte, QJsonObject{{"method", "DELETE"}}, 1},
    };
    for (const Case& c : cases) {
        QJsonObject rule = c.rule;
        rule.insert("delay", heldSeconds);
        QJsonArray rules{rule};
        if (QLatin1String(c.name) == QLatin1String("abort"))
            rules.append(
                QJsonObject{{"method", "PUT"}, {"status", 500}, {"code", "InternalError"}});
        peer.setRules(rules);
        const QString method = c.rule.value("method").toString();
        const QString query = c.rule.value("query").toString();
        const Ending ending = run(c.size, {}, [&] { return count(method, query) > 0; });
        EXPECT_EQ(ending.failed, 1) << c.name;
        EXPECT_EQ(ending.finished, 0) << c.name;
        // A stalled abort leaves the reason of the failure that asked for it.
        EXPECT_EQ(ending.reason.contains(QStringLiteral("No answer from")), c.rule != cases[4].rule)
            << c.name << ": " << ending.reason.toStdString();
        // Ended by the time-out within a second of it, counted from when the server had the
        // request (what follows a stalled part or completion is the abort alone).
        ASSERT_GE(ending.heldAt, 0) << c.name;
        const qint64 waited = ending.milliseconds - ending.heldAt;
        EXPECT_GE(waited, stall / 2) << c.name;
        EXPECT_LT(waited, stall + scaledTimeout(1000)) << c.name;
        EXPECT_EQ(count("DELETE"), c.aborts) << c.name;
        // A stall is not retried.
        int held = 0;
        for (const QJsonObject& request : peer.requests())
            held +=
                request.value("method").toString() == c.rule.value("method").toString() &&
                        request.value("path").toString().contains(c.rule.value("query").toString())
                    ? 1
                    : 0;
        EXPECT_EQ(held, 1) << c.name;
        peer.clearRequests();
    }
    std::cout << "stall time-out " << stall << " ms" << std::endl;
}

TEST_F(S3StalledServerTest, ACancelDuringAStallEndsTheUploadWithoutWaitingForTheTimeOut)
{
    // The stall time-out (the program's default) is far beyond the bound below.
    struct Case
    {
        const char* name;
        qint64 size;
        QJsonObject rule;
        int aborts;
    } cases[] = {
        {"object", 1000, QJsonObject{{"method", "PUT"}}, 0},
        {"part", 6 * mebibyte, QJsonObject{{"method", "PUT"}, {"query", "partNumber=2&"}}, 1},
    };
    for (const Case& c : cases) {
        QJsonObject rule = c.rule;
        rule.insert("delay", heldSeconds);
        peer.setRules({rule});
        const QString query = c.rule.value("query").toString();
        const Ending ending = run(c.size, [&] { return count("PUT", query) > 0; });
        EXPECT_EQ(ending.failed, 1) << c.name;
        EXPECT_EQ(ending.finished, 0) << c.name;
        EXPECT_EQ(ending.reason, "Cancelled") << c.name;
        // Within a second of the cancel, with the default stall time-out far beyond it.
        EXPECT_LT(ending.milliseconds, scaledTimeout(1000)) << c.name;
        EXPECT_EQ(count("DELETE"), c.aborts) << c.name;
        EXPECT_EQ(count("POST", "uploadId="), 0) << c.name;
        peer.clearRequests();
    }
}

} // namespace S3StalledServerTesting
