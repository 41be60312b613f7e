// The SigV4 signer whose signature the remote-site service makes: the string to sign and the
// signing time go to the portal ("/file_uploads/sign"), and its signature and access key id are
// written into "Authorization" without being kept or logged. The application holds no storage
// secret. Destroying the signer aborts its signing request. The connection must outlive it.
#pragma once

#include "model/cloud_connection.h"
#include "zelkor_aws/sig_v4_signer.h"

#include <memory>

class CloudSigV4Signer : public ZelkorAws::SigV4Signer
{
public:
    // Region and service are read up to their first zero byte, as ASCII.
    CloudSigV4Signer(HttpVerb method, QNetworkRequest* request, CloudConnection* connection,
                     const QByteArray& region, const QByteArray& service, const qint64& clockSkew);
    ~CloudSigV4Signer() override;

protected:
    void obtainSignature(const QByteArray& amzDate, const QByteArray& stringToSign) override;

private:
    CloudConnection* m_connection;
    CloudConnection::PromisePtr<CloudConnection::SignerResponse> m_pendingSignature;
};
