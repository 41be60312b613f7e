// The SigV4 signer against botocore (Debian python3-botocore): the canonical request, the string
// to sign and the signature of `S3SigV4Auth` byte for byte for the requests of an upload, signed
// at the same moment with the same headers; the signing time, the method names and the form of
// "Authorization".
#include "zelkor_aws/sig_v4_signer.h"

#include "protocols/python_script.h"
#include "support/s3_test_peers.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/uri_encode.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace SigV4Testing {

using namespace S3Testing;

const QByteArray keyId = "AKIDEXAMPLE";
const QByteArray secret = "wJalrXUtnFEMI/K7MDENG+bPxRfiCYEXAMPLEKEY";

struct Signed
{
    QByteArray canonicalRequest;
    QByteArray stringToSign;
    QByteArray authorization;
    QByteArray amzDate;
    QNetworkRequest request;
};

Signed signAt(HttpVerb method, QNetworkRequest request, const QDateTime& time, qint64 skew = 0)
{
    LocalSigV4SignerFactory factory(keyId, secret);
    factory.setFixedTime(time);
    factory.setClockSkew(skew);
    std::unique_ptr<ZelkorAws::SigV4Signer> signer =
        factory.createSigner(method, request, "eu-west-2", "s3");
    bool complete = false;
    QObject::connect(signer.get(), &ZelkorAws::SigV4Signer::signingComplete,
                     [&complete] { complete = true; });
    signer->sign();
    EXPECT_TRUE(complete);
    return {signer->canonicalRequest(), signer->stringToSign(), request.rawHeader("Authorization"),
            signer->amzDate(), request};
}

QNetworkRequest objectRequest(const QString& key, const QString& query = QString())
{
    QUrl url = ZelkorS3::RequestExecutor::objectUrl(QStringLiteral("eu-west-2"),
                                                    QStringLiteral("bucket-one"), key);
    if (!query.isEmpty())
        url.setQuery(query, QUrl::StrictMode);
    return QNetworkRequest(url);
}

const QDateTime moment(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC);

TEST(SigV4SignerTest, TheSigningTimeIsTheClockPlusTheSkewInTheBasicForm)
{
    struct Case
    {
        QDateTime time;
        qint64 skew;
        const char* amzDate;
    } cases[] = {
        {moment, 0, "20240305T070809Z"},
        {moment, -30, "20240305T070739Z"},
        {QDateTime(QDate(2024, 3, 5), QTime(23, 59, 50), Qt::UTC), 20, "20240306T000010Z"},
        {QDateTime(QDate(999, 1, 2), QTime(3, 4, 5), Qt::UTC), 0, "09990102T030405Z"},
    };
    for (const Case& c : cases) {
        const Signed result = signAt(HttpVerb::Put, objectRequest("k"), c.time, c.skew);
        EXPECT_EQ(result.amzDate, QByteArray(c.amzDate));
        EXPECT_EQ(result.request.rawHeader("x-amz-date"), QByteArray(c.amzDate));
        EXPECT_TRUE(result.stringToSign.contains(QByteArray(c.amzDate).left(8) +
                                                 "/eu-west-2/s3/aws4_request"));
    }
}

TEST(SigV4SignerTest, MethodsOutsideTheTableAreUnhandled)
{
    EXPECT_EQ(ZelkorAws::SigV4Signer::methodName(HttpVerb::Connect), "CONNECT");
    EXPECT_EQ(ZelkorAws::SigV4Signer::methodName(HttpVerb::Options), "OPTIONS");
    for (const int value : {8, -1}) {
        const Signed result = signAt(static_cast<HttpVerb>(value), objectRequest("k"), moment);
        EXPECT_TRUE(result.canonicalRequest.startsWith("UNHANDLED\n/k\n\n"));
    }
}

TEST(SigV4SignerTest, TheHeadersAndTheAuthorizationHaveTheirFixedForm)
{
    QNetworkRequest request = objectRequest("k", "uploadId=u1");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
    request.setRawHeader("X-Amz-Meta-Note", "  two  spaces  ");
    const Signed result = signAt(HttpVerb::Post, request, moment);
    EXPECT_EQ(result.request.rawHeader("x-amz-content-sha256"), "UNSIGNED-PAYLOAD");
    EXPECT_EQ(result.request.rawHeader("host"), "bucket-one.s3-eu-west-2.amazonaws.com");
    EXPECT_TRUE(result.canonicalRequest.endsWith(
        "content-type:text/xml\nhost:bucket-one.s3-eu-west-2.amazonaws.com\n"
        "x-amz-content-sha256:UNSIGNED-PAYLOAD\nx-amz-date:20240305T070809Z\n"
        "x-amz-meta-note:two spaces\n\n"
        "content-type;host;x-amz-content-sha256;x-amz-date;x-amz-meta-note\nUNSIGNED-PAYLOAD"));
    const QRegularExpression form(QStringLiteral(
        "^AWS4-HMAC-SHA256 Credential=AKIDEXAMPLE/20240305/eu-west-2/s3/aws4_request,"
        "SignedHeaders=content-type;host;x-amz-content-sha256;x-amz-date;x-amz-meta-note,"
        "Signature=[0-9a-f]{64}$"));
    EXPECT_TRUE(form.match(QString::fromLatin1(result.authorization)).hasMatch())
        << result.authorization.toStdString();
    EXPECT_EQ(result.authorization.count(' '), 1);
}

TEST(SigV4SignerTest, AFactorysLaterSkewLeavesAnEarlierSignerAlone)
{
    LocalSigV4SignerFactory factory(keyId, secret);
    factory.setFixedTime(moment);
    QNetworkRequest first = objectRequest("k");
    QNetworkRequest second = objectRequest("k");
    auto early = factory.createSigner(HttpVerb::Get, first, "eu-west-2", "s3");
    factory.setClockSkew(300);
    auto late = factory.createSigner(HttpVerb::Get, second, "eu-west-2", "s3");
    early->sign();
    late->sign();
    EXPECT_EQ(early->amzDate(), "20240305T070809Z");
    EXPECT_EQ(late->amzDate(), "20240305T071309Z");
}

TEST(SigV4SignerTest, TheTestSignersKeyDerivationMatchesThePublishedExample)
{
    EXPECT_EQ(signingKey(secret, "20120215", "us-east-1", "iam").toHex(),
              "f4780e2d9f65fa895f9c67b32ce1baf0b0d8a43505a000a1a9e090d414db404d");
}

TEST(SigV4SignerTest, CanonicalRequestStringToSignAndSignatureEqualBotocores)
{
    if (!pythonHasModule(QStringLiteral("botocore")))
        GTEST_SKIP() << "botocore is not installed (Debian python3-botocore)";
    struct Case
    {
        HttpVerb method;
        QString key;
        QString query;
        bool xml;
    } cases[] = {
        {HttpVerb::Post, QStringLiteral("a b+c/d.txt"), QStringLiteral("uploads"), false},
        {HttpVerb::Put, QStringLiteral("dir one/a+b é/c.tsp"), QString(), false},
        {HttpVerb::Put, QStringLiteral("projects/p.tsp"),
         QStringLiteral("partNumber=3&uploadId=Up%2Bload%2Fid~_1"), false},
        {HttpVerb::Post, QStringLiteral("projects/p.tsp"), QStringLiteral("uploadId=U%20p"), true},
        {HttpVerb::Delete, QStringLiteral("x"), QStringLiteral("uploadId=abc"), false},
        {HttpVerb::Get, QStringLiteral("ünï/cödé"), QString(), false},
        {HttpVerb::Put, QStringLiteral("/projects/lead.tsp"), QString(), false},
        {HttpVerb::Put, QStringLiteral("projects/./x/../y.tsp"), QString(), false},
        {HttpVerb::Post, QStringLiteral("100%/x//y"), QStringLiteral("uploads"), false},
    };
    QJsonArray inputs;
    std::vector<Signed> results;
    for (const Case& c : cases) {
        QNetworkRequest request = objectRequest(c.key, c.query);
        if (c.xml)
            request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
        results.push_back(signAt(c.method, request, moment));
        const Signed& result = results.back();
        QJsonObject headers;
        for (const QByteArray& name : result.request.rawHeaderList())
            if (name.toLower() != "authorization")
                headers.insert(QString::fromLatin1(name.toLower()),
                               QString::fromUtf8(result.request.rawHeader(name)));
        QJsonObject params;
        for (const auto& item : QUrlQuery(result.request.url()).queryItems(QUrl::FullyDecoded))
            params.insert(item.first, item.second);
        QUrl base = result.request.url();
        base.setQuery(QString());
        inputs.append(QJsonObject{
            {"method", QString::fromLatin1(ZelkorAws::SigV4Signer::methodName(c.method))},
            {"url", QString::fromLatin1(base.toEncoded())},
            {"params", params},
            {"headers", headers},
            {"timestamp", QString::fromLatin1(result.amzDate)}});
    }
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QJsonDocument(inputs).toJson());
    file.flush();
    QString error;
    const auto output = runPython(
        QStringLiteral(
            "import json, sys\n"
            "from botocore.auth import S3SigV4Auth\n"
            "from botocore.awsrequest import AWSRequest\n"
            "from botocore.config import Config\n"
            "from botocore.credentials import Credentials\n"
            "out = []\n"
            "for case in json.load(open(sys.argv[1], encoding='utf-8')):\n"
            "    request = AWSRequest(method=case['method'], url=case['url'],\n"
            "                         params=case['params'], headers=case['headers'])\n"
            "    request.context['timestamp'] = case['timestamp']\n"
            "    request.context['client_config'] = Config(s3={'payload_signing_enabled': False})\n"
            "    auth = S3SigV4Auth(Credentials(sys.argv[2], sys.argv[3]), 's3', 'eu-west-2')\n"
            "    canonical = auth.canonical_request(request)\n"
            "    to_sign = auth.string_to_sign(request, canonical)\n"
            "    out.append([canonical, to_sign, auth.signature(to_sign, request)])\n"
            "print(json.dumps(out))\n"),
        {file.fileName(), QString::fromLatin1(keyId), QString::fromLatin1(secret)}, &error);
    ASSERT_TRUE(output.has_value()) << error.toStdString();
    const QJsonArray expected = QJsonDocument::fromJson(output->toUtf8()).array();
    ASSERT_EQ(expected.size(), static_cast<int>(results.size()));
    for (int i = 0; i < expected.size(); ++i) {
        const QJsonArray reference = expected.at(i).toArray();
        EXPECT_EQ(results[i].canonicalRequest.toStdString(),
                  reference.at(0).toString().toStdString());
        EXPECT_EQ(results[i].stringToSign.toStdString(), reference.at(1).toString().toStdString());
        EXPECT_TRUE(results[i].authorization.endsWith(",Signature=" +
                                                      reference.at(2).toString().toLatin1()));
    }
    EXPECT_TRUE(results[0].canonicalRequest.startsWith(
        "POST\n/a%20b%2Bc/d.txt\nuploads=\nhost:bucket-one.s3-eu-west-2.amazonaws.com\n"));
    EXPECT_TRUE(
        results[2].canonicalRequest.contains("\npartNumber=3&uploadId=Up%2Bload%2Fid~_1\n"));
}

TEST(SigV4SignerTest, TheCanonicalPathIsTheTargetQtSendsAndNamesTheKeyAsGiven)
{
    struct Case
    {
        const char* key;
        const char* wire;
    } cases[] = {
        {"projects/lead.tsp", "/projects/lead.tsp"},
        {"a b+%é", "/a%20b%2B%25%C3%A9"},
        {"a//b", "/a//b"},
        {"/projects/lead.tsp", "/%2Fprojects%2Flead.tsp"},
        {"projects/./x/../y.tsp", "/projects%2F.%2Fx%2F..%2Fy.tsp"},
        {"end/..", "/end%2F.."},
        {"trailing/", "/trailing/"},
    };
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        const QNetworkRequest request = objectRequest(key);
        EXPECT_EQ(wirePath(request.url()), QByteArray(c.wire)) << c.key;
        EXPECT_EQ(QUrl::fromPercentEncoding(c.wire), QLatin1Char('/') + key) << c.key;
        const Signed result = signAt(HttpVerb::Put, request, moment);
        EXPECT_EQ(result.canonicalRequest.split('\n').value(1), QByteArray(c.wire)) << c.key;
        EXPECT_TRUE(ZelkorS3::RequestExecutor::canSendKey(key)) << c.key;
    }
    for (const char* key : {".", "..", ""})
        EXPECT_FALSE(ZelkorS3::RequestExecutor::canSendKey(QString::fromLatin1(key))) << key;
}

} // namespace SigV4Testing
