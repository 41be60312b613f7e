#include "zelkor_aws/sig_v4_signer.h"

#include "zelkor_aws/uri_encode.h"

#include <QCryptographicHash>
#include <QNetworkRequest>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <utility>
#include <vector>

namespace ZelkorAws {

namespace {

const QByteArray algorithm = QByteArrayLiteral("AWS4-HMAC-SHA256");
const QByteArray unsignedPayload = QByteArrayLiteral("UNSIGNED-PAYLOAD");

QByteArray digits(int value, int width)
{
    return QByteArray::number(value).rightJustified(width, '0');
}

// Leading and trailing spaces removed, inner runs of spaces reduced to one.
QByteArray trimmedValue(const QByteArray& value)
{
    QByteArray result;
    result.reserve(value.size());
    bool space = false;
    for (const char c : value) {
        if (c == ' ') {
            space = true;
            continue;
        }
        if (space && !result.isEmpty())
            result.append(' ');
        space = false;
        result.append(c);
    }
    return result;
}

} // namespace

SigV4Signer::SigV4Signer(HttpVerb method, QNetworkRequest* request, const QString& region,
                         const QString& service, const qint64& clockSkew)
    : m_method(method), m_request(request), m_clockSkew(clockSkew), m_region(region),
      m_service(service)
{
}

SigV4Signer::~SigV4Signer() = default;

QDateTime SigV4Signer::currentUtc() const
{
    return QDateTime::currentDateTimeUtc();
}

QByteArray SigV4Signer::methodName(HttpVerb method)
{
    switch (method) {
    case HttpVerb::Options:
        return "OPTIONS";
    case HttpVerb::Get:
        return "GET";
    case HttpVerb::Head:
        return "HEAD";
    case HttpVerb::Post:
        return "POST";
    case HttpVerb::Put:
        return "PUT";
    case HttpVerb::Delete:
        return "DELETE";
    case HttpVerb::Trace:
        return "TRACE";
    case HttpVerb::Connect:
        return "CONNECT";
    }
    return "UNHANDLED";
}

QByteArray SigV4Signer::dateStampOf(const QDateTime& utc)
{
    const QDate date = utc.date();
    return digits(date.year(), 4) + digits(date.month(), 2) + digits(date.day(), 2);
}

QByteArray SigV4Signer::amzDateOf(const QDateTime& utc)
{
    const QTime time = utc.time();
    return dateStampOf(utc) + 'T' + digits(time.hour(), 2) + digits(time.minute(), 2) +
           digits(time.second(), 2) + 'Z';
}

QByteArray SigV4Signer::credentialScope() const
{
    return m_dateStamp + '/' + m_region.toUtf8() + '/' + m_service.toUtf8() + "/aws4_request";
}

QList<QByteArray> SigV4Signer::signedHeaderNames() const
{
    QList<QByteArray> names;
    for (const QByteArray& raw : m_request->rawHeaderList()) {
        const QByteArray name = raw.toLower();
        if ((name == "content-type" || name == "host" || name.startsWith("x-amz-")) &&
            !names.contains(name))
            names.append(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

QByteArray SigV4Signer::signedHeadersText() const
{
    return signedHeaderNames().join(';');
}

void SigV4Signer::sign()
{
    const QDateTime now = currentUtc().toUTC().addSecs(m_clockSkew);
    m_dateStamp = dateStampOf(now);
    m_amzDate = amzDateOf(now);
    m_request->setRawHeader("x-amz-date", m_amzDate);
    m_request->setRawHeader("x-amz-content-sha256", unsignedPayload);
    const QUrl url = m_request->url();
    m_request->setRawHeader("host", url.host(QUrl::FullyDecoded).toUtf8());

    // S3 signs the target exactly as it goes on the wire; other services its path encoded once.
    QByteArray canonicalPath;
    if (m_service == QLatin1String("s3")) {
        canonicalPath = wirePath(url);
    } else {
        QString path = url.path(QUrl::FullyDecoded);
        if (path.isEmpty())
            path = QStringLiteral("/");
        canonicalPath = uriEncode(path, false);
    }
    std::vector<std::pair<QByteArray, QByteArray>> query;
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
        query.emplace_back(uriEncode(item.first, true), uriEncode(item.second, true));
    std::sort(query.begin(), query.end());
    QList<QByteArray> queryItems;
    for (const auto& item : query)
        queryItems.append(item.first + '=' + item.second);

    const QList<QByteArray> names = signedHeaderNames();
    QByteArray headers;
    for (const QByteArray& name : names)
        headers += name + ':' + trimmedValue(m_request->rawHeader(name)) + '\n';

    m_canonicalRequest = methodName(m_method) + '\n' + canonicalPath + '\n' + queryItems.join('&') +
                         '\n' + headers + '\n' + names.join(';') + '\n' + unsignedPayload;
    const QByteArray hash =
        QCryptographicHash::hash(m_canonicalRequest, QCryptographicHash::Sha256).toHex();
    m_stringToSign = algorithm + '\n' + m_amzDate + '\n' + credentialScope() + '\n' + hash;
    obtainSignature(m_amzDate, m_stringToSign);
}

void SigV4Signer::completeSigning(const QByteArray& accessKeyId, const QByteArray& signature)
{
    m_request->setRawHeader(
        "Authorization", algorithm + " Credential=" + accessKeyId + '/' + credentialScope() +
                             ",SignedHeaders=" + signedHeadersText() + ",Signature=" + signature);
    emit signingComplete();
}

} // namespace ZelkorAws
