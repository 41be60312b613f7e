// The client of the remote-site service and the login with it: which portal (its web origin and
// API host), which user, which site and the bearer token. The project layer holds one per open
// project through `ProjectCloudConnection`. Every request goes over HTTPS to the API host the
// user configured and returns at once a `Cloud::Promise` that later delivers the value or an
// error message. Owners hold it through smart pointers and share it read-only; a copy is made
// with `clone`.
//
// The authorization value is a live credential: it is never written into the project, a file or
// a log.
#pragma once

#include "model/cloud_promise.h"
#include "model/cloud_records.h"

#include <QByteArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QNetworkRequest;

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

    // A new portal clears the site and logs out; false when unchanged.
    bool setOriginDomain(const QByteArray& domain);
    // A new API host logs out and keeps the site; false when unchanged.
    bool setApiDomain(const QString& domain);
    void setSiteId(const QString& id);
    void setSite(const QString& id, const QString& name);
    void logout();
    // Clears every value; reports only the origin.
    void reset();
    void emitConnectionState();

    enum FileType { ProjectFile = 0, FirmwareFile = 1 };
    struct FileToUpload
    {
        QString fileName;
        int fileType = ProjectFile;
    };
    struct FileUploadTarget
    {
        QString bucket;
        QString path;
    };
    struct SignerResponse
    {
        QByteArray signature;
        QByteArray accessKeyId;
    };
    using PermissionMap = std::map<QString, QFlags<Cloud::DevicePermission>>;
    template <typename T> using PromisePtr = std::shared_ptr<Cloud::Promise<T>>;

    PromisePtr<Cloud::LoginState> login(const QString& email, const QString& password);
    PromisePtr<bool> twoFactorAuth(const QString& code);
    PromisePtr<bool> cacheUserId();
    PromisePtr<std::vector<Cloud::Site>> queryCloudSites();
    PromisePtr<std::vector<Cloud::Device>> queryCloudDevices();
    PromisePtr<std::vector<Cloud::Task>> queryCloudTasks();
    PromisePtr<Cloud::DeviceDetails> getDeviceDetails(const QString& deviceId);
    PromisePtr<PermissionMap> getDevicePermissions(const std::vector<QString>& deviceIds);
    PromisePtr<QString> createDevice(const QString& name);
    PromisePtr<std::vector<FileUploadTarget>> fileUpload(const QString& deviceId,
                                                         const std::vector<FileToUpload>& files);
    PromisePtr<SignerResponse> fileUploadSign(const QByteArray& dateTime, const QByteArray& toSign);
    PromisePtr<bool> scheduleFileTransfer(const QString& deviceId,
                                          const std::vector<FileToUpload>& files);

    // The joined "detail" texts of a JSON:API error document, or "Connection error".
    static QString errorMessage(const QJsonObject& object);
    // A string "meta"."token" becomes the "Authorization" value; anything else keeps it.
    void updateToken(const QJsonObject& object);

    // The largest reply body read; a longer one fails as a connection error.
    static constexpr qint64 maxReplyBytes = 32 * 1024 * 1024;

    // A request on which no byte moves either way for so long fails (the remote site's and the
    // storage's alike): the setting "RemoteSite/StallTimeoutSeconds", 30 s without it.
    static constexpr int defaultStallTimeoutSeconds = 30;
    static int configuredStallTimeout();
    // In milliseconds, for the requests made afterwards: the setting's, read anew for each
    // request, until one is set; 0 or less: no limit.
    int stallTimeout() const { return m_stallTimeout ? *m_stallTimeout : configuredStallTimeout(); }
    void setStallTimeout(int milliseconds) { m_stallTimeout = milliseconds; }

signals:
    void originDomainChanged(const QByteArray& originDomain);
    void siteChanged(const QString& siteId);
    void connectedChanged(bool connected);
    void connectedToSiteChanged(bool connected);

private:
    Q_DISABLE_COPY(CloudConnection)

    using Query = std::vector<std::pair<QString, QString>>;
    template <typename T> using Handler = std::function<void(const QJsonObject&, PromisePtr<T>)>;

    // path holds percent-encoded segments; query values are encoded here.
    QNetworkRequest makeRequest(const QString& path, const Query& query) const;
    QNetworkReply* get(const QString& path, const Query& query = {});
    QNetworkReply* post(const QString& path, const QJsonObject& body);
    // An id as one percent-encoded path segment; false for "." and "..".
    static bool pathSegment(const QString& id, QString* segment);
    static QJsonObject readReplyObject(QNetworkReply* reply);

    template <typename T> PromisePtr<T> makePromise(QNetworkReply* reply, Handler<T> handler)
    {
        auto promise = std::make_shared<Cloud::Promise<T>>(reply);
        std::weak_ptr<Cloud::Promise<T>> weak = promise;
        watchReplySize(reply);
        watchReplyStall(reply, stallTimeout());
        connect(reply, &QNetworkReply::finished, this, [this, weak, reply, handler]() {
            reply->deleteLater();
            std::shared_ptr<Cloud::Promise<T>> locked = weak.lock();
            if (!locked)
                return;
            if (reply->property("cloudStalled").toBool()) {
                locked->complete(T{}, stalledText(reply));
                return;
            }
            const bool tooLarge = reply->property("cloudTooLarge").toBool() ||
                                  reply->bytesAvailable() > maxReplyBytes;
            const QJsonObject object = readReplyObject(reply);
            if (tooLarge || reply->error() != QNetworkReply::NoError) {
                locked->complete(T{}, errorMessage(object));
                return;
            }
            updateToken(object);
            handler(object, locked);
        });
        return promise;
    }
    // The failure pair for an id that cannot name a path segment, delivered from the event loop.
    template <typename T> PromisePtr<T> refusedPromise()
    {
        auto promise = std::make_shared<Cloud::Promise<T>>();
        QMetaObject::invokeMethod(
            this, [promise]() { promise->complete(T{}, invalidIdentifierText()); },
            Qt::QueuedConnection);
        return promise;
    }
    static QString invalidIdentifierText();
    static void watchReplySize(QNetworkReply* reply);
    // Aborts the reply, marked "cloudStalled", once no byte moved either way for so long.
    static void watchReplyStall(QNetworkReply* reply, int milliseconds);
    static QString stalledText(QNetworkReply* reply);

    QByteArray m_originDomain;
    QString m_apiDomain;
    QString m_userId;
    QString m_siteId;
    QString m_siteName;
    QByteArray m_authorization;
    std::optional<int> m_stallTimeout;
    QNetworkAccessManager m_network;
};
