// The HTTP executor against the fault peer on loopback: attempts signed anew, retried while the
// retry strategy accepts and the back-off allows, reported once; a recording zero-delay back-off
// stands in for the clock.
#include "zelkor_aws/http_request_executor.h"

#include "support/event_wait.h"
#include "support/loopback_tunnel.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"
#include "zelkor_aws/backoff_strategy.h"
#include "zelkor_aws/http_reply.h"
#include "zelkor_aws/http_request_signer.h"
#include "zelkor_aws/http_request_signer_factory.h"
#include "zelkor_aws/http_retry_strategy.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <gtest/gtest.h>

#include <vector>

namespace HttpExecutorTesting {

using namespace S3Testing;

// Delays of zero (or a fixed value), with the attempts it was asked for.
class RecordingBackoff : public BackoffStrategy
{
public:
    RecordingBackoff(int maxRetries, std::vector<int>* asked, qint64 delayMs = 0)
        : BackoffStrategy(maxRetries), m_asked(asked), m_delay(delayMs)
    {
    }
    qint64 delay(int attempt) override
    {
        m_asked->push_back(attempt);
        return m_delay;
    }

private:
    std::vector<int>* m_asked;
    qint64 m_delay;
};

// Retries an HTTP 503, counting its questions.
class StatusRetry : public HttpRetryStrategy
{
public:
    bool shouldRetry(QNetworkReply* reply) override
    {
        ++asked;
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 503;
    }
    int asked = 0;
};

// Numbers its attempts in "x-attempt"; fails every signing when told to.
class CountingSigner : public HttpRequestSigner
{
public:
    CountingSigner(QNetworkRequest& request, int number, bool fail)
        : m_request(request), m_number(number), m_fail(fail)
    {
    }
    void sign() override
    {
        if (m_fail) {
            emit signingFailed();
            return;
        }
        m_request.setRawHeader("x-attempt", QByteArray::number(m_number));
        emit signingComplete();
    }

private:
    QNetworkRequest& m_request;
    int m_number;
    bool m_fail;
};

class CountingSignerFactory : public HttpRequestSignerFactory
{
public:
    CountingSignerFactory(int* made, bool fail) : m_made(made), m_fail(fail) {}
    std::unique_ptr<HttpRequestSigner> createSigner(HttpVerb, QNetworkRequest& request) override
    {
        return std::make_unique<CountingSigner>(request, ++*m_made, m_fail);
    }

private:
    int* m_made;
    bool m_fail;
};

class HttpRequestExecutorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!peer.ok())
            GTEST_SKIP() << peer.skipReason().toStdString();
        tunnel.add(storageHost(QStringLiteral("exec")) + QStringLiteral(":443"), peer.port());
    }
    void TearDown() override { EXPECT_TRUE(tunnel.refused().isEmpty()); }

    std::unique_ptr<HttpRequestExecutor> makeExecutor(int maxRetries, bool failSigning = false,
                                                      qint64 delay = 0)
    {
        return std::make_unique<HttpRequestExecutor>(
            &manager, std::make_unique<CountingSignerFactory>(&signers, failSigning), &retry,
            std::make_unique<RecordingBackoff>(maxRetries, &delays, delay));
    }
    QNetworkRequest request(const QString& path = QStringLiteral("/object")) const
    {
        return QNetworkRequest(QUrl(QStringLiteral("https://") + storageHost("exec") + path));
    }
    struct Outcome
    {
        int calls = 0;
        bool null = false;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;
    };
    static Outcome await(HttpReply* reply)
    {
        Outcome outcome;
        QObject::connect(reply, &HttpReply::finished, reply, [&outcome](QNetworkReply* network) {
            ++outcome.calls;
            outcome.null = network == nullptr;
            if (network) {
                outcome.error = network->error();
                outcome.status =
                    network->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            }
        });
        eventsUntil([&] { return outcome.calls > 0; }, 60000);
        // Nothing further arrives.
        eventsUntil([] { return false; }, 300);
        return outcome;
    }

    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    S3FaultPeer peer;
    QNetworkAccessManager manager;
    StatusRetry retry;
    std::vector<int> delays;
    int signers = 0;
};

TEST_F(HttpRequestExecutorTest, ASuccessIsReportedOnceWithoutAnyDelay)
{
    auto executor = makeExecutor(10);
    const Outcome outcome = await(executor->get(request()));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.null);
    EXPECT_EQ(outcome.error, QNetworkReply::NoError);
    EXPECT_TRUE(delays.empty());
    EXPECT_EQ(retry.asked, 0);
    EXPECT_EQ(peer.requests().size(), 1);
}

TEST_F(HttpRequestExecutorTest, ARetryableFailureIsSentElevenTimesAndTheLastOneReported)
{
    peer.setRules({QJsonObject{{"status", 503}, {"code", "SlowDown"}}});
    auto executor = makeExecutor(10);
    HttpReply* reply = executor->get(request());
    const Outcome outcome = await(reply);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.status, 503);
    EXPECT_EQ(peer.requests().size(), 11);
    EXPECT_EQ(delays, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(reply->attempts(), 10);
    // The eleventh failure is final without asking the strategy.
    EXPECT_EQ(retry.asked, 10);
    EXPECT_EQ(signers, 11);
}

TEST_F(HttpRequestExecutorTest, ARejectedFailureIsReportedAtOnce)
{
    peer.setRules({QJsonObject{{"status", 403}, {"code", "AccessDenied"}}});
    auto executor = makeExecutor(10);
    const Outcome outcome = await(executor->deleteResource(request()));
    EXPECT_EQ(outcome.status, 403);
    EXPECT_EQ(peer.requests().size(), 1);
    EXPECT_EQ(retry.asked, 1);
    EXPECT_TRUE(delays.empty());
}

TEST_F(HttpRequestExecutorTest, AFailedSigningEndsWithANullReplyAndSendsNothing)
{
    auto executor = makeExecutor(10, true);
    const Outcome outcome = await(executor->get(request()));
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.null);
    EXPECT_EQ(signers, 1);
    EXPECT_TRUE(delays.empty());
    EXPECT_TRUE(peer.requests().isEmpty());
}

TEST_F(HttpRequestExecutorTest, EveryRetryIsSignedAnewAndSendsTheBodyFromItsStart)
{
    peer.setRules({QJsonObject{{"method", "PUT"}, {"status", 503}, {"times", 2}},
                   QJsonObject{{"method", "POST"}, {"status", 503}, {"times", 2}}});
    auto executor = makeExecutor(10);
    for (const bool put : {true, false}) {
        QBuffer body;
        body.setData("payload bytes");
        body.open(QIODevice::ReadOnly);
        body.read(4);
        const int before = peer.requests().size();
        const Outcome outcome =
            await(put ? executor->put(request(), &body) : executor->post(request(), &body));
        EXPECT_EQ(outcome.error, QNetworkReply::NoError);
        const QList<QJsonObject> sent = peer.requests().mid(before);
        ASSERT_EQ(sent.size(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(sent[i].value("body").toString(), "payload bytes");
            EXPECT_EQ(S3FaultPeer::header(sent[i], "x-attempt").toInt(), before + i + 1);
            // The header of an earlier signing is not carried over.
            EXPECT_EQ(S3FaultPeer::header(sent[i], "x-attempt").count(','), 0);
        }
    }
}

TEST_F(HttpRequestExecutorTest, CancellingRetriesWhileARetryWaitsSendsItOnceAndReportsIt)
{
    peer.setRules({QJsonObject{{"status", 503}}});
    auto executor = makeExecutor(10, false, 500);
    HttpReply* reply = executor->get(request());
    Outcome outcome;
    QObject::connect(reply, &HttpReply::finished, reply, [&outcome](QNetworkReply* network) {
        ++outcome.calls;
        outcome.status = network->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    });
    ASSERT_TRUE(eventsUntil([&] { return !delays.empty(); }, 30000));
    reply->cancelRetries();
    eventsUntil([&] { return outcome.calls > 0; }, 30000);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_EQ(outcome.status, 503);
    EXPECT_EQ(peer.requests().size(), 2);
    EXPECT_EQ(retry.asked, 1);
}

TEST_F(HttpRequestExecutorTest, CancellingRetriesDuringAnAttemptLetsItSucceed)
{
    peer.setRules({QJsonObject{{"delay", 0.3}, {"status", 200}, {"body", ""}}});
    auto executor = makeExecutor(10);
    HttpReply* reply = executor->get(request());
    reply->cancelRetries();
    const Outcome outcome = await(reply);
    EXPECT_EQ(outcome.error, QNetworkReply::NoError);
    EXPECT_EQ(outcome.status, 200);
}

} // namespace HttpExecutorTesting
