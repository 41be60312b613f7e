#include "cloud/cloud_sig_v4_signer.h"

namespace {

QString asciiUpToZero(const QByteArray& bytes)
{
    const int zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero >= 0 ? bytes.left(zero) : bytes);
}

// What SigV4 signs with: 64 lower-case hexadecimal digits.
bool isSignature(const QByteArray& signature)
{
    if (signature.size() != 64)
        return false;
    for (const char c : signature)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// An access key id is one plain word; nothing in it may end the credential or the header.
bool isAccessKeyId(const QByteArray& id)
{
    if (id.isEmpty() || id.size() > 128)
        return false;
    for (const char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
              c == '-' || c == '_' || c == '.'))
            return false;
    return true;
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
        // An answer without a usable signature and key id fails here: a request signed with
        // it could only be refused by the storage, and its bytes never reach a header.
        if (!error.isEmpty() || !isSignature(response.signature) ||
            !isAccessKeyId(response.accessKeyId)) {
            emit signingFailed();
            return;
        }
        completeSigning(response.accessKeyId, response.signature);
    };
}
