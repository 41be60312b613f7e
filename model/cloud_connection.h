// The login with the remote-site service: which portal (its web origin and API host), which
// user, which site and the bearer token. The project layer holds one per open project through
// `ProjectCloudConnection`; the remote-site client adds its requests and change signals to this
// class. Owners hold it through smart pointers and share it read-only; a copy is made with
// `clone`.
//
// The authorization value is a live credential: it is never written into the project, a file or
// a log.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class CloudConnection : public QObject
{
    Q_OBJECT
public:
    // Every value empty.
    CloudConnection();
    // The six values as given, in their order.
    CloudConnection(const QByteArray& originDomain, const QString& apiDomain, const QString& userId,
                    const QString& siteId, const QString& siteName,
                    const QByteArray& authorization);
    ~CloudConnection() override;

    // Host name of the portal's web origin, without scheme.
    const QByteArray& originDomain() const { return m_originDomain; }
    // Host name of the service's API.
    const QString& apiDomain() const { return m_apiDomain; }
    // Empty when logged out.
    const QString& userId() const { return m_userId; }
    // Empty when no site is chosen.
    const QString& siteId() const { return m_siteId; }
    const QString& siteName() const { return m_siteName; }
    // The whole "Authorization" header value ("Bearer " and the token); empty when logged out.
    const QByteArray& authorization() const { return m_authorization; }

    // A user id is known (the token alone does not connect).
    bool isConnected() const { return !m_userId.isEmpty(); }
    bool isConnectedToSite() const { return isConnected() && !m_siteId.isEmpty(); }

    // A new connection without parent holding copies of the six values.
    std::unique_ptr<CloudConnection> clone() const;

    // All six values equal, the byte arrays byte for byte.
    bool operator==(const CloudConnection& other) const;
    bool operator!=(const CloudConnection& other) const { return !(*this == other); }

private:
    Q_DISABLE_COPY(CloudConnection)

    QByteArray m_originDomain;
    QString m_apiDomain;
    QString m_userId;
    QString m_siteId;
    QString m_siteName;
    QByteArray m_authorization;
};
