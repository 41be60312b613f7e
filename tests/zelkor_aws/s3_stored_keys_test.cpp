// Where an upload lands and what the wire carried: uploads through the fault peer (logging every
// request as it arrived) to moto without a signature check, then boto3 (tests/tools/
// s3_boto_check.py) lists what moto holds, uploads the same bytes for comparison, and botocore
// recomputes the signature of every logged request. Keys that a request target cannot name fail
// before anything is sent.
#include "zelkor_aws/transfer_executor.h"

#include "support/event_wait.h"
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

class S3StoredKeyTest : public ::testing::Test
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
    }
    void TearDown() override { EXPECT_TRUE(tunnel.refused().isEmpty()); }

    ZelkorS3::ObjectLocation location(const QString& key) const
    {
        return {QString::fromLatin1(region), bucket, key};
    }

    const QString bucket = QStringLiteral("bucket-keys");
    PortalCaTrust trust;
    LoopbackTunnel tunnel;
    MotoS3Peer moto{{QStringLiteral("bucket-keys")}, false};
    std::unique_ptr<S3FaultPeer> front;
    QNetworkAccessManager manager;
    std::unique_ptr<ZelkorS3::TransferExecutor> executor;
    std::unique_ptr<BotoReference> boto;
};

TEST_F(S3StoredKeyTest, EveryKeyIsStoredAsGivenEqualToBoto3AndSignedAsSent)
{
    struct Case
    {
        const char* key;
        qint64 size;
    } cases[] = {
        {"projects/lead space.tsp", 1000},
        {"projects/a+b.tsp", 1000},
        {"Größe/ünïcödé.tsp", 1000},
        {"projects/100%/x%41.tsp", 1000},
        {"/projects/lead.tsp", 1000},
        {"projects//double.tsp", 1000},
        {"projects/./x/../y.tsp", 1000},
        {"./start.tsp", 1000},
        {"projects/end/..", 1000},
        {"//many/.././+ é%/", 6 * mebibyte},
        {"projects/site/parts.tsp", 6 * mebibyte},
    };
    std::map<QString, QString> references;
    int index = 0;
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        const QByteArray bytes = patternBytes(c.size, static_cast<quint32>(++index));
        const int before = front->requests().size();
        const Upload outcome = upload(*executor, location(key), bytes);
        EXPECT_TRUE(outcome.finished) << c.key << ": " << outcome.reason.toStdString();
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
    }

    std::map<QString, QJsonObject> stored;
    for (const QJsonValue& object : boto->run({QStringLiteral("objects")}).array())
        stored[object.toObject().value("key").toString()] = object.toObject();
    index = 0;
    for (const Case& c : cases) {
        const QString key = QString::fromUtf8(c.key);
        const QByteArray bytes = patternBytes(c.size, static_cast<quint32>(++index));
        ASSERT_EQ(stored.count(key), 1u) << c.key;
        const QJsonObject& ours = stored[key];
        const QJsonObject& theirs = stored[references[key]];
        EXPECT_EQ(ours.value("md5").toString().toLatin1(), md5(bytes)) << c.key;
        EXPECT_EQ(ours.value("etag").toString(), theirs.value("etag").toString()) << c.key;
        EXPECT_EQ(ours.value("type").toString(), theirs.value("type").toString()) << c.key;
        EXPECT_EQ(ours.value("type").toString(), "binary/octet-stream") << c.key;
    }
    // Nothing but the uploads and the references.
    EXPECT_EQ(stored.size(), 2 * std::size(cases));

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

TEST_F(S3StoredKeyTest, KeysNoRequestTargetCanNameFailWithAReasonBeforeAnythingIsSent)
{
    struct Case
    {
        const char* key;
        qint64 size;
    } cases[] = {{".", 10}, {"..", 10}, {"..", 6 * mebibyte}};
    for (const Case& c : cases) {
        const int before = front->requests().size();
        const Upload outcome =
            upload(*executor, location(QString::fromLatin1(c.key)), patternBytes(c.size, 3));
        EXPECT_TRUE(outcome.failed) << c.key;
        EXPECT_FALSE(outcome.finished) << c.key;
        EXPECT_TRUE(outcome.reason.contains(QStringLiteral("cannot be sent")))
            << outcome.reason.toStdString();
        EXPECT_EQ(front->requests().size(), before) << c.key;
    }
}

} // namespace S3StoredKeyTesting
