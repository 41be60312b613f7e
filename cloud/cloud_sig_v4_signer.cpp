#include "cloud/cloud_sig_v4_signer.h"

namespace {

QString asciiUpToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero >= 0 ? bytes.left(zero) : bytes);
}

} // namespace

CloudSigV4Signer::CloudSigV4Signer(HttpVerb method, QNetworkRequest* request,
                                   CloudConnection* connection, const QByteArray& region,
                                   const QByteArray& service, const qint64& clockSkew)
    : SigV4Signer(method, request, asciiUpToZero(region), asciiUpToZero(service), clockSkew),
      m_connection(connection)
{
}

CloudSigV4Signer::~CloudSigV4Signer() = default;

void CloudSigV4Signer::obtainSignature(const QByteArray& amzDate, const QByteArray& stringToSign)
{
    m_pendingSignature = m_connection->fileUploadSign(amzDate, stringToSign);
    m_pendingSignature->callback = [this](const CloudConnection::SignerResponse& response,
                                          const QString& error) {
        if (!error.isEmpty()) {
            emit signingFailed();
            return;
        }
        completeSigning(response.accessKeyId, response.signature);
    };
}
