// The S3 peers of the storage tests, each a process of its own on 127.0.0.1 over TLS with the
// test PKI's storage certificate ("*.s3-eu-west-2.amazonaws.com"): moto's server checking every
// signature (tests/tools/s3_moto_peer.py, under the python3 on PATH that has moto), s3rver from
// the npm registry (installed by scripts/install-deps into third_party/s3rver) and the fault peer
// (tests/tools/s3_fault_peer.py, standard library). Also a SigV4 signer that signs locally with a
// known secret, the signed GET that reads an object back, and the storage host of a bucket.
// Each peer tells why it is missing (`skipReason`). Header only; declares no Qt classes.
#pragma once

#include "io_modules/io_m_test_pki.h"
#include "protocols/python_script.h"
#include "support/event_wait.h"
#include "support/test_data_dir.h"
#include "support/test_time_scale.h"
#include "zelkor_aws/backoff_strategy.h"
#include "zelkor_aws/http_reply.h"
#include "zelkor_aws/http_request_executor.h"
#include "zelkor_aws/s3_http_request_signer_factory.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/sig_v4_signer.h"
#include "zelkor_aws/sig_v4_signer_factory.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

// Where scripts/install-deps put s3rver; the storage tests' build names it.
#ifndef ZELKOR_S3RVER_SCRIPT
#define ZELKOR_S3RVER_SCRIPT ""
#endif

namespace S3Testing {

constexpr const char* region = "eu-west-2";

inline QString storageHost(const QString& bucket)
{
    return ZelkorS3::RequestExecutor::endpointHost(QString::fromLatin1(region), bucket);
}

// The SigV4 signing key: HMAC-SHA256 from "AWS4" + secret over date, region, service and
// "aws4_request".
inline QByteArray signingKey(const QByteArray& secret, const QByteArray& date,
                             const QByteArray& region, const QByteArray& service)
{
    QByteArray key = "AWS4" + secret;
    for (const QByteArray& item : {date, region, service, QByteArray("aws4_request")})
        key = QMessageAuthenticationCode::hash(item, key, QCryptographicHash::Sha256);
    return key;
}

// Signs at once with the secret (the signature of the string under the key of its scope), or
// with a fixed signature when one is given; a fixed time when one is set.
class LocalSigV4Signer : public ZelkorAws::SigV4Signer
{
public:
    LocalSigV4Signer(HttpVerb method, QNetworkRequest* request, const QByteArray& region,
                     const QByteArray& service, qint64 skew, QByteArray accessKeyId,
                     QByteArray secret, QDateTime fixedTime, int* signings)
        : SigV4Signer(method, request, QString::fromLatin1(region), QString::fromLatin1(service),
                      skew),
          m_accessKeyId(std::move(accessKeyId)), m_secret(std::move(secret)),
          m_fixedTime(std::move(fixedTime)), m_signings(signings)
    {
    }

protected:
    void obtainSignature(const QByteArray& amzDate, const QByteArray& stringToSign) override
    {
        if (m_signings)
            ++*m_signings;
        const QList<QByteArray> scope = stringToSign.split('\n').value(2).split('/');
        const QByteArray key = signingKey(m_secret, scope.value(0), scope.value(1), scope.value(2));
        const QByteArray signature =
            QMessageAuthenticationCode::hash(stringToSign, key, QCryptographicHash::Sha256).toHex();
        Q_UNUSED(amzDate)
        completeSigning(m_accessKeyId, signature);
    }
    QDateTime currentUtc() const override
    {
        return m_fixedTime.isValid() ? m_fixedTime : SigV4Signer::currentUtc();
    }

private:
    QByteArray m_accessKeyId;
    QByteArray m_secret;
    QDateTime m_fixedTime;
    int* m_signings;
};

class LocalSigV4SignerFactory : public ZelkorAws::SigV4SignerFactory
{
public:
    LocalSigV4SignerFactory(QByteArray accessKeyId, QByteArray secret, int* signings = nullptr)
        : m_accessKeyId(std::move(accessKeyId)), m_secret(std::move(secret)), m_signings(signings)
    {
    }
    std::unique_ptr<ZelkorAws::SigV4Signer> createSigner(HttpVerb method, QNetworkRequest& request,
                                                         const QByteArray& region,
                                                         const QByteArray& service) override
    {
        return std::make_unique<LocalSigV4Signer>(method, &request, region, service, clockSkew(),
                                                  m_accessKeyId, m_secret, m_fixedTime, m_signings);
    }
    void setFixedTime(const QDateTime& time) { m_fixedTime = time; }

private:
    QByteArray m_accessKeyId;
    QByteArray m_secret;
    int* m_signings;
    QDateTime m_fixedTime;
};

// A process that prints one line when it is ready and ends when its standard input closes.
class PeerProcess
{
public:
    PeerProcess() = default;
    ~PeerProcess()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    bool ok() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    const QString& skipReason() const { return m_skipReason; }
    QString dir(const QString& name) const { return m_dir.filePath(name); }

protected:
    // The first line printed that holds the marker, or nothing within the time-out.
    QByteArray start(const QString& program, const QStringList& arguments, const QByteArray& marker,
                     int milliseconds)
    {
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(program, arguments);
        if (!m_process.waitForStarted(scaledTimeout(10000)))
            return {};
        QDeadlineTimer deadline(scaledTimeout(milliseconds));
        while (!deadline.hasExpired()) {
            while (m_process.canReadLine()) {
                const QByteArray line = m_process.readLine().trimmed();
                if (line.contains(marker))
                    return line;
            }
            if (m_process.state() == QProcess::NotRunning)
                return {};
            m_process.waitForReadyRead(100);
        }
        return {};
    }

    QProcess m_process;
    QTemporaryDir m_dir;
    quint16 m_port = 0;
    QString m_skipReason;
};

// moto's S3 server with a user whose key it checks, and the buckets given; unchecked, a server
// that checks no signature (to see where an object lands).
class MotoS3Peer : public PeerProcess
{
public:
    explicit MotoS3Peer(const QStringList& buckets, bool checked = true)
    {
        const IoMTestPki& pki = IoMTestPki::instance();
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (!pki.ok() || python.isEmpty()) {
            m_skipReason = QStringLiteral("moto is not installed (no python3 or test PKI)");
            return;
        }
        const QByteArray line =
            start(python,
                  QStringList{testDataPath(QStringLiteral("../tools/s3_moto_peer.py"))} +
                      (checked ? QStringList() : QStringList{QStringLiteral("--unchecked")}) +
                      QStringList{pki.path(QStringLiteral("storage.pem")),
                                  pki.path(QStringLiteral("storage.key")),
                                  pki.path(QStringLiteral("ca.pem"))} +
                      buckets,
                  "{", 120000);
        const QJsonObject answer = QJsonDocument::fromJson(line).object();
        m_accessKeyId = answer.value(QStringLiteral("access_key_id")).toString().toLatin1();
        m_secret = answer.value(QStringLiteral("secret_access_key")).toString().toLatin1();
        m_port = static_cast<quint16>(answer.value(QStringLiteral("port")).toInt());
        if (m_port == 0)
            m_skipReason = answer.contains(QStringLiteral("error"))
                               ? answer.value(QStringLiteral("error")).toString()
                               : QStringLiteral("moto is not installed or did not start");
    }
    const QByteArray& accessKeyId() const { return m_accessKeyId; }
    const QByteArray& secret() const { return m_secret; }

private:
    QByteArray m_accessKeyId;
    QByteArray m_secret;
};

// s3rver with one bucket; it checks signatures against its own key "S3RVER"/"S3RVER".
class S3rverPeer : public PeerProcess
{
public:
    static constexpr const char* accessKeyId = "S3RVER";
    static constexpr const char* secret = "S3RVER";

    explicit S3rverPeer(const QString& bucket)
    {
        const IoMTestPki& pki = IoMTestPki::instance();
        const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
        const QString script = QStringLiteral(ZELKOR_S3RVER_SCRIPT);
        if (!pki.ok() || node.isEmpty() || !QFileInfo::exists(script)) {
            m_skipReason = QStringLiteral("s3rver is not installed (scripts/install-deps)");
            return;
        }
        QDir().mkpath(dir(QStringLiteral("data")));
        const QByteArray line =
            start(node,
                  {script, QStringLiteral("-d"), dir(QStringLiteral("data")), QStringLiteral("-a"),
                   QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QStringLiteral("0"),
                   QStringLiteral("--key"), pki.path(QStringLiteral("storage.key")),
                   QStringLiteral("--cert"), pki.path(QStringLiteral("storage.pem")),
                   QStringLiteral("--configure-bucket"), bucket},
                  "listening on", 60000);
        m_port = static_cast<quint16>(line.mid(line.lastIndexOf(':') + 1).toUInt());
        if (m_port == 0)
            m_skipReason = QStringLiteral("s3rver did not start");
    }
};

// The fault peer, alone or in front of an upstream server; rules as its script describes.
class S3FaultPeer : public PeerProcess
{
public:
    explicit S3FaultPeer(quint16 upstream = 0)
    {
        setRules({});
        const IoMTestPki& pki = IoMTestPki::instance();
        const QString python = systemPython();
        if (!pki.ok() || python.isEmpty()) {
            m_skipReason = QStringLiteral("python3 is not installed");
            return;
        }
        QStringList arguments{testDataPath(QStringLiteral("../tools/s3_fault_peer.py")),
                              pki.path(QStringLiteral("storage.pem")),
                              pki.path(QStringLiteral("storage.key")), rulesPath(), logPath()};
        if (upstream != 0)
            arguments.append(QString::number(upstream));
        m_port = static_cast<quint16>(start(python, arguments, "", 30000).toUInt());
    }
    void setRules(const QJsonArray& rules)
    {
        QFile file(rulesPath() + QStringLiteral(".new"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QJsonDocument(QJsonObject{{QStringLiteral("rules"), rules}}).toJson());
        file.close();
        QFile::remove(rulesPath());
        QFile::rename(rulesPath() + QStringLiteral(".new"), rulesPath());
    }
    QList<QJsonObject> requests() const
    {
        QList<QJsonObject> all;
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly))
            return all;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (!line.isEmpty())
                all.append(QJsonDocument::fromJson(line).object());
        return all;
    }
    // Forgets the requests logged so far.
    void clearRequests() { QFile::remove(logPath()); }
    // A request's header by name, case-insensitive.
    static QString header(const QJsonObject& request, const QString& name)
    {
        for (const QJsonValue& pair : request.value(QStringLiteral("headers")).toArray())
            if (pair.toArray().at(0).toString().compare(name, Qt::CaseInsensitive) == 0)
                return pair.toArray().at(1).toString();
        return QString();
    }

private:
    QString rulesPath() const { return dir(QStringLiteral("rules.json")); }
    QString logPath() const { return dir(QStringLiteral("requests.log")); }
};

// A GET (or any request) of the bucket's storage signed with the factory's signers, without
// retries; the status and body, or nothing when it did not finish.
struct SignedAnswer
{
    int status = 0;
    QByteArray body;
    bool finished = false;
};

inline SignedAnswer signedGet(QNetworkAccessManager& manager,
                              ZelkorAws::SigV4SignerFactory& factory, const QUrl& url)
{
    HttpRequestExecutor executor(
        &manager, std::make_unique<ZelkorS3::S3HttpRequestSignerFactory>(&factory, region, "s3"),
        nullptr, nullptr);
    SignedAnswer answer;
    HttpReply* reply = executor.get(QNetworkRequest(url));
    QObject::connect(reply, &HttpReply::finished, reply, [&answer](QNetworkReply* network) {
        answer.finished = true;
        if (!network)
            return;
        answer.status = network->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = network->readAll();
    });
    eventsUntil([&] { return answer.finished; }, 120000);
    return answer;
}

// No delay before a retry: the tests' clock. Records the attempts it was asked for.
class ZeroBackoff : public BackoffStrategy
{
public:
    explicit ZeroBackoff(int maxRetries = 10, std::vector<int>* asked = nullptr)
        : BackoffStrategy(maxRetries), m_asked(asked)
    {
    }
    qint64 delay(int attempt) override
    {
        if (m_asked)
            m_asked->push_back(attempt);
        return 0;
    }

private:
    std::vector<int>* m_asked;
};

// A device that claims a size but holds fewer bytes.
class ShortDevice : public QIODevice
{
public:
    ShortDevice(qint64 claimed, QByteArray bytes) : m_claimed(claimed), m_bytes(std::move(bytes))
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_claimed; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, m_bytes.size() - pos());
        if (count <= 0)
            return -1;
        std::memcpy(data, m_bytes.constData() + pos(), static_cast<std::size_t>(count));
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    qint64 m_claimed;
    QByteArray m_bytes;
};

// Bytes that differ from part to part.
inline QByteArray patternBytes(qint64 size, quint32 seed)
{
    QByteArray bytes(static_cast<int>(size), Qt::Uninitialized);
    quint32 state = seed * 2654435761u + 1;
    for (char& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

inline QByteArray md5(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

} // namespace S3Testing
