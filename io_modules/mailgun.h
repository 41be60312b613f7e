// The client of the mail service's HTTP API that IO modules send e-mail through: one
// multipart form-data POST per message to "https://<host>/v3/<domain>/messages", the API key
// given only when the service challenges the request, and the outcome reported through the
// two mailStatus signals. The host is the installation's setting "IoModules/MailApiHost".
#pragma once

#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <string>

class QAuthenticator;
class QNetworkAccessManager;
class QNetworkReply;

class Mailgun : public QObject
{
    Q_OBJECT

public:
    using Headers = QList<QPair<QString, QString>>;

    // Attachments, together, stay below 24 MiB.
    static constexpr qint64 maxAttachmentBytes = 25165823;

    Mailgun(const QString& domain, const QString& apiKey, QObject* parent = nullptr,
            const QString& apiHost = mailApiHost());
    ~Mailgun() override;

    // Posts one message; the outcome arrives through the signals.
    void send(const QString& from, const QString& to, const QString& subject, const QString& text,
              const QStringList& attachments, const QStringList& copies, const QStringList& tags,
              const Headers& headers);

    QString url() const { return m_url; }
    // The setting "IoModules/MailApiHost"; empty by default (no mail is sent).
    static QString mailApiHost();
    // The header value that names an attachment: the file name only, with '"' and '\' escaped
    // and line breaks removed, so a path neither leaks nor breaks the header.
    static QString attachmentDisposition(const QString& path);

signals:
    void mailStatus(bool ok);
    void mailStatus(unsigned int statusCode, std::string message);

private slots:
    void onReplyFinished(QNetworkReply* reply);
    void onAuthenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);

private:
    QNetworkAccessManager* m_manager;
    QString m_url;
    QString m_apiKey;
};
