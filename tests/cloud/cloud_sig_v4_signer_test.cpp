// The portal-signed SigV4 signer against the loopback test portal, which signs with a known key:
// the signing request's form, its answer written into "Authorization", failures, destruction
// while the portal is still answering, and one signing request per attempt of an S3 request.
#include "cloud/cloud_sig_v4_signer.h"

#include "cloud/cloud_sig_v4_signer_factory.h"
#include "support/cloud_promise_wait.h"
#include "support/event_wait.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"
#include "zelkor_aws/put_object_reply.h"
#include "zelkor_aws/s3_request_executor.h"

#include <QBuffer>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrlQuery>

#include <memory>

#include <gtest/gtest.h>

namespace CloudSignerTesting {

using namespace S3Testing;

const QByteArray portalKeyId = "AKIAPORTALKEY";
const QByteArray portalSecret = "portal/secret+key";

QJsonObject signingScenario()
{
    return QJsonObject{
        {"accounts",
         QJsonObject{{"user@test", QJsonObject{{"password", "pw-user-1"}, {"id", "user-1"}}}}},
        {"signing_key", QJsonObject{{"access_key_id", QString::fromLatin1(portalKeyId)},
                                    {"secret_access_key", QString::fromLatin1(portalSecret)}}}};
}

class CloudSigV4SignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(portal.ok());
        connection.setOriginDomain("web.portal.test");
        connection.setApiDomain(QStringLiteral("portal.test"));
        const auto result = await(connection.login("user@test", "pw-user-1"), &context);
        ASSERT_EQ(result.value, Cloud::LoggedIn) << result.message.toStdString();
    }
    void TearDown() override { EXPECT_TRUE(portal.tunnel().refused().isEmpty()); }

    QNetworkRequest objectRequest(const QString& key) const
    {
        return QNetworkRequest(ZelkorS3::RequestExecutor::objectUrl(
            QStringLiteral("eu-west-2"), QStringLiteral("bucket-one"), key));
    }
    // The portal's signing requests so far, as (to_sign, datetime) in their order.
    QList<QList<QPair<QString, QString>>> signingRequests() const
    {
        QList<QList<QPair<QString, QString>>> all;
        for (const QJsonObject& request : portal.requests()) {
            const QUrl url(QStringLiteral("https://portal.test") +
                           request.value("path").toString());
            if (url.path() == QLatin1String("/file_uploads/sign"))
                all.append(QUrlQuery(url).queryItems(QUrl::FullyDecoded));
        }
        return all;
    }
    struct Result
    {
        int complete = 0;
        int failed = 0;
    };
    static void watch(ZelkorAws::SigV4Signer* signer, Result& result)
    {
        QObject::connect(signer, &ZelkorAws::SigV4Signer::signingComplete,
                         [&result] { ++result.complete; });
        QObject::connect(signer, &ZelkorAws::SigV4Signer::signingFailed,
                         [&result] { ++result.failed; });
    }
    // Stores a few bytes under "k" through the executor and waits for the reply's end.
    struct PutOutcome
    {
        int finished = 0;
        int failed = 0;
        QString errorText;
    };
    static PutOutcome putObject(ZelkorS3::RequestExecutor& executor, int milliseconds)
    {
        QBuffer body;
        body.setData("bytes");
        body.open(QIODevice::ReadOnly);
        const std::unique_ptr<ZelkorS3::PutObjectReply> reply(executor.putObject(
            {QStringLiteral("eu-west-2"), QStringLiteral("bucket-one"), QStringLiteral("k")},
            &body));
        PutOutcome outcome;
        QObject::connect(reply.get(), &ZelkorS3::PutObjectReply::finished,
                         [&outcome] { ++outcome.finished; });
        QObject::connect(reply.get(), &ZelkorS3::PutObjectReply::error,
                         [&outcome] { ++outcome.failed; });
        eventsUntil([&] { return outcome.finished + outcome.failed > 0; }, milliseconds);
        outcome.errorText = reply->errorText();
        return outcome;
    }
    static QByteArray expectedSignature(const QByteArray& stringToSign)
    {
        const QList<QByteArray> scope = stringToSign.split('\n').value(2).split('/');
        return QMessageAuthenticationCode::hash(
                   stringToSign,
                   signingKey(portalSecret, scope.value(0), scope.value(1), scope.value(2)),
                   QCryptographicHash::Sha256)
            .toHex();
    }

    RemoteSitePortal portal{signingScenario()};
    CloudConnection connection;
    QObject context;
};

TEST_F(CloudSigV4SignerTest, ThePortalSignsTheStringAndItsAnswerCompletesAuthorization)
{
    CloudSigV4SignerFactory factory(&connection);
    QNetworkRequest first = objectRequest(QStringLiteral("a b/one.tsp"));
    QNetworkRequest second = objectRequest(QStringLiteral("two.tsp"));
    auto one = factory.createSigner(HttpVerb::Put, first, "eu-west-2", "s3");
    auto two = factory.createSigner(HttpVerb::Post, second, "eu-west-2", "s3");
    Result oneResult, twoResult;
    watch(one.get(), oneResult);
    watch(two.get(), twoResult);
    one->sign();
    two->sign();
    ASSERT_TRUE(eventsUntil([&] { return oneResult.complete + twoResult.complete == 2; }, 20000));
    EXPECT_EQ(oneResult.failed + twoResult.failed, 0);
    const auto requests = signingRequests();
    ASSERT_EQ(requests.size(), 2);
    for (const auto& items : requests) {
        ASSERT_EQ(items.size(), 2);
        EXPECT_EQ(items[0].first, "to_sign");
        EXPECT_EQ(items[1].first, "datetime");
    }
    for (const auto* signer : {one.get(), two.get()}) {
        const QNetworkRequest& request = signer == one.get() ? first : second;
        bool found = false;
        for (const auto& items : requests)
            found = found || (items[0].second.toLatin1() == signer->stringToSign() &&
                              items[1].second.toLatin1() == signer->amzDate());
        EXPECT_TRUE(found);
        EXPECT_EQ(request.rawHeader("Authorization"),
                  "AWS4-HMAC-SHA256 Credential=" + portalKeyId + "/" + signer->dateStamp() +
                      "/eu-west-2/s3/aws4_request,SignedHeaders=host;x-amz-content-sha256;"
                      "x-amz-date,Signature=" +
                      expectedSignature(signer->stringToSign()));
    }
}

TEST_F(CloudSigV4SignerTest, AnErrorAnswerFailsTheSigningWithoutAuthorization)
{
    portal.addOverride(
        QJsonObject{{"path", "/file_uploads/sign"},
                    {"status", 422},
                    {"body", QJsonObject{{"errors", QJsonArray{QJsonObject{{"detail", "No"}}}}}}});
    CloudSigV4SignerFactory factory(&connection);
    QNetworkRequest request = objectRequest(QStringLiteral("k"));
    auto signer = factory.createSigner(HttpVerb::Put, request, "eu-west-2", "s3");
    Result result;
    watch(signer.get(), result);
    signer->sign();
    ASSERT_TRUE(eventsUntil([&] { return result.failed > 0; }, 20000));
    eventsUntil([] { return false; }, 200);
    EXPECT_EQ(result.failed, 1);
    EXPECT_EQ(result.complete, 0);
    EXPECT_FALSE(request.hasRawHeader("Authorization"));
    EXPECT_EQ(request.rawHeader("x-amz-content-sha256"), "UNSIGNED-PAYLOAD");
    EXPECT_FALSE(request.rawHeader("x-amz-date").isEmpty());
    EXPECT_FALSE(request.rawHeader("host").isEmpty());
}

TEST_F(CloudSigV4SignerTest, SigningAnswersOfTheWrongShapeFailAndNothingReachesStorage)
{
    S3FaultPeer storage;
    ASSERT_TRUE(storage.ok());
    portal.tunnel().add(storageHost(QStringLiteral("bucket-one")) + QStringLiteral(":443"),
                        storage.port());
    QNetworkAccessManager manager;
    ZelkorS3::RequestExecutor executor(std::make_unique<CloudSigV4SignerFactory>(&connection),
                                       &manager, nullptr, std::make_unique<ZeroBackoff>());
    const QString hex(64, QLatin1Char('a'));
    const auto attributes = [](const QJsonObject& members) {
        return QJsonObject{{"data", QJsonObject{{"attributes", members}}}};
    };
    const QString keyId = QString::fromLatin1(portalKeyId);
    struct Case
    {
        const char* name;
        QJsonObject override;
    } cases[] = {
        {"no signature", {{"body", attributes({{"accessKeyId", keyId}})}}},
        {"no key id", {{"body", attributes({{"signature", hex}})}}},
        {"short signature",
         {{"body", attributes({{"signature", hex.left(63)}, {"accessKeyId", keyId}})}}},
        {"upper-case signature",
         {{"body", attributes({{"signature", hex.toUpper()}, {"accessKeyId", keyId}})}}},
        {"signature with a header after it",
         {{"body", attributes({{"signature", hex + "\r\nX-Added: 1"}, {"accessKeyId", keyId}})}}},
        {"key id ending the credential",
         {{"body", attributes({{"signature", hex}, {"accessKeyId", keyId + ", Signature=x"}})}}},
        {"key id with a line break",
         {{"body", attributes({{"signature", hex}, {"accessKeyId", keyId + "\n"}})}}},
        {"signature of another type",
         {{"body", attributes({{"signature", 7}, {"accessKeyId", keyId}})}}},
        {"garbage", {{"raw", "<html><body>sign"}}},
        {"cut off", {{"raw", R"({"data": {"attributes": {"signature": ")"}}},
        {"oversized", {{"huge", 34000000}}},
    };
    for (const Case& c : cases) {
        QJsonObject override = c.override;
        override.insert("path", "/file_uploads/sign");
        override.insert("times", 1);
        override.insert("case", c.name);
        portal.addOverride(override);
        const PutOutcome outcome = putObject(executor, 60000);
        EXPECT_EQ(outcome.failed, 1) << c.name;
        EXPECT_EQ(outcome.finished, 0) << c.name;
        EXPECT_FALSE(outcome.errorText.isEmpty()) << c.name;
    }
    // A well-formed answer still signs, and only that request reached the storage.
    ASSERT_EQ(putObject(executor, 30000).finished, 1);
    eventsUntil([&] { return !storage.requests().isEmpty(); }, 5000);
    EXPECT_EQ(storage.requests().size(), 1);
}

TEST_F(CloudSigV4SignerTest, DestroyingTheSignerAbortsItsSigningRequest)
{
    portal.addOverride(QJsonObject{{"path", "/file_uploads/sign"}, {"delay", 30}});
    CloudSigV4SignerFactory factory(&connection);
    QNetworkRequest request = objectRequest(QStringLiteral("k"));
    auto signer = factory.createSigner(HttpVerb::Put, request, "eu-west-2", "s3");
    Result result;
    watch(signer.get(), result);
    signer->sign();
    ASSERT_TRUE(eventsUntil([&] { return signingRequests().size() == 1; }, 20000));
    signer.reset();
    EXPECT_TRUE(eventsUntil([&] { return !portal.closedPaths().isEmpty(); }, 20000));
    EXPECT_TRUE(portal.closedPaths().value(0).startsWith("/file_uploads/sign?to_sign="));
    EXPECT_EQ(result.complete + result.failed, 0);
}

TEST_F(CloudSigV4SignerTest, ARegionWithAZeroByteIsCutAndTheFactorysSkewReachesThePortal)
{
    CloudSigV4SignerFactory factory(&connection);
    factory.setClockSkew(600);
    QNetworkRequest request = objectRequest(QStringLiteral("k"));
    auto signer = factory.createSigner(HttpVerb::Get, request, QByteArray("eu-west-2\0zz", 12),
                                       QByteArray("s3\0", 3));
    Result result;
    watch(signer.get(), result);
    signer->sign();
    ASSERT_TRUE(eventsUntil([&] { return result.complete > 0; }, 20000));
    EXPECT_TRUE(signer->stringToSign().contains("/eu-west-2/s3/aws4_request\n"));
    const auto requests = signingRequests();
    ASSERT_EQ(requests.size(), 1);
    const QDateTime sent =
        QDateTime::fromString(requests[0][1].second, QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    const qint64 ahead =
        QDateTime::currentDateTimeUtc().secsTo(QDateTime(sent.date(), sent.time(), Qt::UTC));
    EXPECT_GE(ahead, 590);
    EXPECT_LE(ahead, 601);
}

TEST_F(CloudSigV4SignerTest, EveryAttemptOfAnS3RequestIsSignedByItsOwnPortalRequest)
{
    S3FaultPeer storage;
    ASSERT_TRUE(storage.ok());
    portal.tunnel().add(storageHost(QStringLiteral("bucket-one")) + QStringLiteral(":443"),
                        storage.port());
    storage.setRules({QJsonObject{{"code", "SlowDown"}, {"status", 503}, {"times", 2}}});
    QNetworkAccessManager manager;
    ZelkorS3::RequestExecutor executor(std::make_unique<CloudSigV4SignerFactory>(&connection),
                                       &manager, nullptr, std::make_unique<ZeroBackoff>());
    ASSERT_EQ(putObject(executor, 30000).finished, 1);
    // The peers write their logs after they answer: the last lines may come after the reply.
    eventsUntil([&] { return signingRequests().size() >= 3 && storage.requests().size() >= 3; },
                5000);
    EXPECT_EQ(signingRequests().size(), 3);
    EXPECT_EQ(storage.requests().size(), 3);
    for (const QJsonObject& sent : storage.requests())
        EXPECT_TRUE(
            S3FaultPeer::header(sent, "Authorization").contains(QString::fromLatin1(portalKeyId)));
}

} // namespace CloudSignerTesting
