// Where an upload lands and what the wire carried: uploads through the fault peer (logging every
// request as it arrived) to moto, once without a signature check (to see where an object lands)
// and once checking every signature, then boto3 (tests/tools/s3_boto_check.py) lists what moto
// holds, uploads the same bytes for comparison, and botocore recomputes the signature of every
// logged request. Keys that a request target cannot name, and the empty key (which would name
// the bucket), fail before anything is sent.
//
// S3 signs the request target as it is sent. moto's check instead signs the path it decoded,
// encoded again its own way: it refuses "+", non-ASCII letters and "%" in a key from boto3 as
// from this client, and it refuses the keys whose '/' this client must encode (a leading "/",
// "." and ".." segments: Qt's HTTP layer would normalise them away), which boto3 sends bare.
// Each such refusal is checked against boto3's own outcome and botocore's signature.
#include "zelkor_aws/transfer_executor.h"

#include "support/event_wait.h"
#include "support/log_recorder.h"
#include "support/loopback_tunnel.h"
#include "support/remote_site_portal.h"
#include "support/s3_test_peers.h"
#include "zelkor_aws/upload_handle.h"

#include <QBuffer>
#include <QTemporaryFile>
#include <QUrl>

#include <gtest/gtest.h>

namespace S3StoredKeyTesting {

using namespace S3Testing;

constexpr qint64 mebibyte = 1024 * 1024;

// boto3 against moto directly, with the same key; one JSON answer per command.
class BotoReference
{
public:
    BotoReference(quint16 port, const MotoS3Peer& moto, const QString& bucket)
        : m_arguments{testDataPath(QStringLiteral("../tools/s3_boto_check.py")),
                      QStringLiteral("https://127.0.0.1:%1").arg(port),
                      IoMTestPki::instance().path(QStringLiteral("ca.pem")),
                      QString::fromLatin1(moto.accessKeyId()),
                      QString::fromLatin1(moto.secret()),
                      bucket}
    {
    }
    QJsonDocument run(const QStringList& command) const
    {
        QProcess process;
        process.start(QStandardPaths::findExecutable(QStringLiteral("python3")),
                      m_arguments + command);
        if (!process.waitForFinished(scaledTimeout(120000))) {
            process.kill();
            process.waitForFinished();
        }
        const QByteArray errors = process.readAllStandardError();
        EXPECT_EQ(process.exitCode(), 0) << errors.toStdString();
        return QJsonDocument::fromJson(process.readAllStandardOutput());
    }

private:
    QStringList m_arguments;
};

struct Upload
{
    bool finished = false;
    bool failed = false;
    QString reason;
};

Upload upload(ZelkorS3::TransferExecutor& executor, const ZelkorS3::ObjectLocation& location,
              const QByteArray& bytes)
{
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    Upload outcome;
    ZelkorS3::UploadHandle* handle = executor.upload(location, &device);
    QObject::connect(handle, &ZelkorS3::UploadHandle::finished,
                     [&outcome] { outcome.finished = true; });
    QObject::connect(handle, &ZelkorS3::UploadHandle::failed, [&outcome, handle] {
        outcome.failed = true;
        outcome.reason = handle->failureReason();
    });
    eventsUntil([&] { return outcome.finished || outcome.failed; }, 120000);
    delete handle;
    return outcome;
}

// The parameter: whether moto checks every signature.
class S3StoredKeyTest : public ::testing::TestWithParam<bool>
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
        boto = std::make_unique<BotoReference>(moto.port(), moto, bucket);
        botoAlone = std::make_unique<BotoReference>(moto.port(), moto, botoBucket);
    }
    void TearDown() override { EXPECT_TRUE(tunnel.refused().isEmpty()); }

    ZelkorS3::ObjectLocation location(const QString& key) const
    {
        return {QString::fromLatin1(region), bucket, key};
    }

    const QString bucket = QStringLiteral("bucket-keys");
    // Where boto3 stores under the keys themselves.
    const QString botoBucket = QStringLiteral("bucket-boto");
    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    MotoS3Peer moto{{QStringLiteral("bucket-keys"), QStringLiteral("bucket-boto")}, GetParam()};
    std::unique_ptr<S3FaultPeer> front;
    QNetworkAccessManager manager;
    std::unique_ptr<ZelkorS3::TransferExecutor> executor;
    std::unique_ptr<BotoReference> boto;
    std::unique_ptr<BotoReference> botoAlone;
};

TEST_P(S3StoredKeyTest, EveryKeyIsStoredAsGivenEqualToBoto3AndSignedAsSent)
{
    const bool checked = GetParam();
    struct Case
    {
        const char* key;
        qint64 size;
        // Whether moto's signature check takes this client's request and boto3's.
        bool checkTakesOurs;
        bool checkTakesBoto3;
    } cases[] = {
        {"projects/lead space.tsp", 1000, true, true},
        {"projects/a+b.tsp", 1000, false, false},
        {"Größe/ünïcödé.tsp", 1000, false, false},
        {"projects/100%/x%41.tsp", 1000, false, false},
        {"/projects/lead.tsp", 1000, false, true},
        {"projects//double.tsp", 1000, true, true},
        {"projects/./x/../y.tsp", 1000, false, true},
        {"./start.tsp", 1000, false, true},
        {"projects/end/..", 1000, false, true},
        {"//many/.././+ é%/", 6 * mebibyte, false, false},
        {"projects/site/parts.tsp", 6 * mebibyte, true, true},
    };
    std::map<QString, QString> references;
    int index = 0;
    std::size_t storedByUs = 0;
    LogRecorder log;
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        const QByteArray bytes = patternBytes(c.size, static_cast<quint32>(++index));
        const int before = front->requests().size();
        const Upload outcome = upload(*executor, location(key), bytes);
        const bool expected = !checked || c.checkTakesOurs;
        EXPECT_EQ(outcome.finished, expected) << c.key << ": " << outcome.reason.toStdString();
        if (!expected)
            EXPECT_TRUE(outcome.reason.contains(QStringLiteral("Forbidden")))
                << c.key << ": " << outcome.reason.toStdString();
        storedByUs += outcome.finished ? 1 : 0;
        // Every request named the key as given.
        for (const QJsonObject& request : front->requests().mid(before)) {
            const QString path = request.value("path").toString().section('?', 0, 0);
            EXPECT_EQ(QUrl::fromPercentEncoding(path.toLatin1()), QLatin1Char('/') + key) << c.key;
        }
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(bytes);
        file.flush();
        const QString reference = QStringLiteral("boto3/%1").arg(index);
        boto->run({QStringLiteral("store"), file.fileName(), reference});
        references[key] = reference;
        if (checked) {
            const QJsonObject alone =
                botoAlone->run({QStringLiteral("attempt"), file.fileName(), key}).object();
            EXPECT_EQ(alone.value("stored").toBool(), c.checkTakesBoto3)
                << c.key << ": " << alone.value("error").toString().toStdString();
        }
    }

    std::map<QString, QJsonObject> stored;
    for (const QJsonValue& object : boto->run({QStringLiteral("objects")}).array())
        stored[object.toObject().value("key").toString()] = object.toObject();
    index = 0;
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        const QByteArray bytes = patternBytes(c.size, static_cast<quint32>(++index));
        if (checked && !c.checkTakesOurs) {
            EXPECT_EQ(stored.count(key), 0u) << c.key;
            continue;
        }
        ASSERT_EQ(stored.count(key), 1u) << c.key;
        const QJsonObject& ours = stored[key];
        const QJsonObject& theirs = stored[references[key]];
        EXPECT_EQ(ours.value("md5").toString().toLatin1(), md5(bytes)) << c.key;
        EXPECT_EQ(ours.value("etag").toString(), theirs.value("etag").toString()) << c.key;
        EXPECT_EQ(ours.value("type").toString(), theirs.value("type").toString()) << c.key;
        EXPECT_EQ(ours.value("type").toString(), "binary/octet-stream") << c.key;
    }
    // Nothing but the uploads and the references.
    EXPECT_EQ(stored.size(), storedByUs + std::size(cases));
    // Every request named its content type (Qt warns of a POST without one).
    EXPECT_FALSE(log.saw(QStringLiteral("content-type missing")));

    const QJsonArray signatures =
        boto->run({QStringLiteral("signatures"), front->dir(QStringLiteral("requests.log"))})
            .array();
    EXPECT_EQ(signatures.size(), front->requests().size());
    for (const QJsonValue& value : signatures) {
        const QJsonObject check = value.toObject();
        EXPECT_FALSE(check.value("sent").toString().isEmpty());
        EXPECT_EQ(check.value("sent").toString(), check.value("computed").toString())
            << check.value("method").toString().toStdString() << ' '
            << check.value("path").toString().toStdString() << '\n'
            << check.value("canonical").toString().toStdString();
    }
}

TEST_P(S3StoredKeyTest, KeysNoRequestTargetCanNameFailWithAReasonBeforeAnythingIsSent)
{
    struct Case
    {
        const char* key;
        qint64 size;
    } cases[] = {{".", 10}, {"..", 10}, {"..", 6 * mebibyte}, {"", 10}, {"", 6 * mebibyte}};
    for (const Case& c : cases) {
        const int before = front->requests().size();
        const Upload outcome =
            upload(*executor, location(QString::fromLatin1(c.key)), patternBytes(c.size, 3));
        EXPECT_TRUE(outcome.failed) << c.key;
        EXPECT_FALSE(outcome.finished) << c.key;
        EXPECT_TRUE(outcome.reason.contains(QStringLiteral("cannot be sent")))
            << outcome.reason.toStdString();
        if (!*c.key)
            EXPECT_TRUE(outcome.reason.contains(QStringLiteral("empty storage key")))
                << outcome.reason.toStdString();
        EXPECT_EQ(front->requests().size(), before) << c.key;
    }
}

INSTANTIATE_TEST_SUITE_P(Moto, S3StoredKeyTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "SignaturesChecked" : "Unchecked");
                         });

} // namespace S3StoredKeyTesting
