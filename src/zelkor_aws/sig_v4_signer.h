// Signs one HTTP request with AWS Signature Version 4 (header form, "AWS4-HMAC-SHA256"), in
// place: it sets "x-amz-date", "x-amz-content-sha256" ("UNSIGNED-PAYLOAD") and "host", builds the
// canonical request and the string to sign, and has `obtainSignature` get the signature and the
// access key id, which `completeSigning` writes into "Authorization". It holds no secret key.
// Made without a Qt parent; whoever asked the factory for it owns it.
#pragma once

#include "zelkor_aws/http_verb.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>

class QNetworkRequest;

namespace ZelkorAws {

class SigV4Signer : public QObject
{
    Q_OBJECT
public:
    SigV4Signer(HttpVerb method, QNetworkRequest* request, const QString& region,
                const QString& service, const qint64& clockSkew);
    ~SigV4Signer() override;

    // The signing steps; the outcome is one of the two signals, now or later.
    void sign();
    // Writes "Authorization" from the id and signature as given, then `signingComplete`.
    void completeSigning(const QByteArray& accessKeyId, const QByteArray& signature);

    const QByteArray& amzDate() const { return m_amzDate; }
    const QByteArray& dateStamp() const { return m_dateStamp; }
    qint64 clockSkew() const { return m_clockSkew; }
    // What the last `sign` built.
    const QByteArray& canonicalRequest() const { return m_canonicalRequest; }
    const QByteArray& stringToSign() const { return m_stringToSign; }

    // The name of a method in the canonical request; "UNHANDLED" outside 0 to 7.
    static QByteArray methodName(HttpVerb method);
    // The ISO 8601 basic form ("20240305T070809Z") and the date stamp ("20240305") of a moment.
    static QByteArray amzDateOf(const QDateTime& utc);
    static QByteArray dateStampOf(const QDateTime& utc);

signals:
    void signingComplete();
    void signingFailed();

protected:
    // Must get the signature of the string and the id of the key that made it and then call
    // `completeSigning`, or emit `signingFailed`.
    virtual void obtainSignature(const QByteArray& amzDate, const QByteArray& stringToSign) = 0;
    // The current UTC time before the skew is added; a test may fix it.
    virtual QDateTime currentUtc() const;

private:
    QByteArray credentialScope() const;
    QList<QByteArray> signedHeaderNames() const;
    QByteArray signedHeadersText() const;

    HttpVerb m_method;
    QNetworkRequest* m_request;
    qint64 m_clockSkew;
    QByteArray m_amzDate;
    QByteArray m_dateStamp;
    QString m_region;
    QString m_service;
    QByteArray m_canonicalRequest;
    QByteArray m_stringToSign;
};

} // namespace ZelkorAws
