#include "io_modules/mailgun.h"

#include "io_modules/io_m_http.h"

#include <QAuthenticator>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrl>

namespace {

QHttpPart mailTextPart(const QString& name, const QString& value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      QByteArray("form-data; name=\"") + name.toUtf8() + QByteArray("\""));
    part.setRawHeader("Content-Type", "text/plain; charset=utf-8");
    part.setBody(value.toUtf8());
    return part;
}

} // namespace

Mailgun::Mailgun(const QString& domain, const QString& apiKey, QObject* parent,
                 const QString& apiHost)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)), m_apiKey(apiKey)
{
    connect(m_manager, &QNetworkAccessManager::finished, this, &Mailgun::onReplyFinished);
    connect(m_manager, &QNetworkAccessManager::authenticationRequired, this,
            &Mailgun::onAuthenticationRequired);
    m_url = (QStringLiteral("https://") + apiHost + QStringLiteral("/v3/%1/messages")).arg(domain);
}

Mailgun::~Mailgun() = default;

QString Mailgun::mailApiHost()
{
    return QSettings().value(QStringLiteral("IoModules/MailApiHost")).toString();
}

QString Mailgun::attachmentDisposition(const QString& path)
{
    QString name = QFileInfo(path).fileName();
    name.remove(QLatin1Char('\r'));
    name.remove(QLatin1Char('\n'));
    name.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    name.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QStringLiteral("form-data; name=\"attachment\"; filename=\"%1\"").arg(name);
}

void Mailgun::send(const QString& from, const QString& to, const QString& subject,
                   const QString& text, const QStringList& attachments, const QStringList& copies,
                   const QStringList& tags, const Headers& headers)
{
    QNetworkRequest request(QUrl(m_url, QUrl::TolerantMode));
    auto* body = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    body->append(mailTextPart(QStringLiteral("from"), from));
    body->append(mailTextPart(QStringLiteral("to"), to));
    body->append(mailTextPart(QStringLiteral("subject"), subject));
    body->append(mailTextPart(QStringLiteral("text"), text));
    for (const QString& copy : copies)
        if (!copy.isEmpty())
            body->append(mailTextPart(QStringLiteral("cc"), copy));
    qint64 total = 0;
    for (const QString& path : attachments) {
        auto* file = new QFile(path, body);
        if (!file->open(QIODevice::ReadOnly) || total + file->size() > maxAttachmentBytes) {
            delete file;
            continue;
        }
        total += file->size();
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentTypeHeader,
                       QStringLiteral("application/octet-stream"));
        part.setRawHeader("Content-Disposition", attachmentDisposition(path).toUtf8());
        part.setBodyDevice(file);
        body->append(part);
    }
    for (const QString& tag : tags)
        if (!tag.isEmpty())
            body->append(mailTextPart(QStringLiteral("o:tag"), tag));
    for (const auto& header : headers)
        // The name goes into the part's header: only a token, so it cannot end the quoted
        // name or add header lines.
        if (IoMHttp::isToken(header.first.toUtf8()))
            body->append(mailTextPart(QStringLiteral("h:") + header.first, header.second));
    QNetworkReply* reply = m_manager->post(request, body);
    body->setParent(reply);
}

void Mailgun::onAuthenticationRequired(QNetworkReply*, QAuthenticator* authenticator)
{
    authenticator->setUser(QStringLiteral("api"));
    authenticator->setPassword(m_apiKey);
}

void Mailgun::onReplyFinished(QNetworkReply* reply)
{
    emit mailStatus(reply->error() == QNetworkReply::NoError);
    const auto code = static_cast<unsigned int>(reply->error());
    QString message = reply->errorString();
    if (reply->isReadable() && reply->header(QNetworkRequest::ContentTypeHeader)
                                   .toString()
                                   .contains(QLatin1String("application/json"))) {
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
        const QJsonValue value = document.object().value(QLatin1String("message"));
        if (document.isObject() && value.isString())
            message = value.toString();
    }
    emit mailStatus(code, message.toStdString());
    reply->deleteLater();
}
