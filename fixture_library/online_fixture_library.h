// The local mirror of the online fixture library: an SQLite index of the fixture types offered
// online, the four text tables the library reads (functions, manufacturers, colours, hue
// components), and fixture definitions and gobo images fetched on demand, all stored under the
// online root exactly as received. At construction it opens the local index and asks the server
// for fresher copies of the index and tables with the entity tags it holds. The server's base
// address is a setting ("OnlineFixtureLibrary/BaseUrl", empty by default): empty, not http or
// https with a host, or plain http to a host other than loopback means the mirror is off and no
// request is ever sent; so too while the network scope keeps the program to loopback and the
// server is elsewhere (one log line says so). A downloaded file replaces the old one only when it
// checks out: an index SQLite opens with a table "fixtures", a definition the fixture-definition
// reader accepts, a gobo image that decodes. The application engine owns it; main thread only.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

class FixtureLibraryAccess;
class FixtureModelKey;
class ProgressHandler;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;
class QTimer;

enum OnlineFixtureLibraryErrors { ConnectionError = 0 };
Q_DECLARE_METATYPE(OnlineFixtureLibraryErrors)

class OnlineFixtureLibrary : public QObject
{
    Q_OBJECT
public:
    // Milliseconds since application start; tests step their own.
    using Clock = std::function<std::int64_t()>;

    static constexpr int protocolVersion = 4;
    static constexpr int watchdogMs = 20000;
    static constexpr std::int64_t progressDelayMs = 1500;

    // The base address setting, as the application engine passes it to the constructor.
    static QString baseUrlSetting();
    // Scheme and host (with port) of a usable address; empty when the mirror must stay off.
    static QUrl usableBaseUrl(const QString& address);

    // The proxy (not owned) may be null.
    OnlineFixtureLibrary(const QString& baseUrl, const QString& systemLibraryFolder,
                         const QString& userLibraryFolder, const QString& rootFolder,
                         const QNetworkProxy* proxy = nullptr);
    ~OnlineFixtureLibrary() override;

    bool isEnabled() const { return !m_baseUrl.isEmpty(); }
    // An address is set but the network scope keeps the program from reaching it.
    bool isConfined() const;
    const QString& rootFolder() const { return m_rootFolder; }
    // The fixture list over the local index, positioned by its readers.
    QSqlQuery& fixtureQuery() { return m_fixtureQuery; }

    // Downloads the definition of the key and answers its local path once this reply's file
    // was written; empty on any failure, on cancel and when the mirror is off. Processes events
    // while it waits (callers must tolerate re-entrancy).
    QString downloadFixture(const FixtureLibraryAccess& library, const FixtureModelKey& key,
                            ProgressHandler& progress);
    // Starts a batch of the paths (each starting with the path prefix) and the gobos their
    // definition files use; returns at once.
    void downloadFixtures(const QStringList& remotePaths, ProgressHandler* progress);
    QString remoteFixturesPath() const;
    QString remoteGobosPath() const;

    void setClock(Clock clock);

signals:
    void newFixtureDownloaded(const QString& localPath);
    void onlineFixtureLibraryError(OnlineFixtureLibraryErrors error);

public slots:
    void networkReplyFinished(QNetworkReply* reply);
    void downloadTimedOut();

private:
    QString indexPath() const;
    bool openIndex();
    bool openDatabase();
    // Whether the network scope lets requests reach the server; logs the refusal once.
    bool scopeAllowsServer();
    // Null when the scope keeps the request in.
    QNetworkReply* get(const QString& remotePath, const QByteArray* entityTag);
    void requestFile(const QString& relativePath, const QString& tag);
    void storeReply(QNetworkReply* reply);
    bool writeDownloadedFile(const QString& key, const QString& localPath,
                             const QString& folderName, const QByteArray& body);
    bool passesCheck(const QString& key, const QByteArray& body) const;
    bool isValidIndex(const QByteArray& body) const;
    bool isValidDefinition(const QString& key, const QByteArray& body) const;
    void countBatchReply();
    std::int64_t now() const;

    // The access manager, made at the first request: making one loads Qt's network plugins,
    // which a mirror that stays off never needs.
    QNetworkAccessManager* network();

    QNetworkAccessManager* m_network = nullptr;
    // A copy of the proxy given to the constructor, for the access manager made later.
    std::unique_ptr<QNetworkProxy> m_proxy;
    QString m_baseUrl;
    QString m_systemLibraryFolder;
    QString m_userLibraryFolder;
    QString m_rootFolder;
    QString m_pathPrefix;
    QSqlDatabase m_database;
    QSqlQuery m_fixtureQuery;
    std::uint32_t m_batchTotal = 0;
    std::uint32_t m_batchDone = 0;
    std::int64_t m_batchStart = 0;
    bool m_progressShown = false;
    ProgressHandler* m_progress = nullptr;
    QTimer* m_watchdog = nullptr;
    // The library whose function table checks a downloaded definition while downloadFixture
    // runs; otherwise the installed one.
    const FixtureLibraryAccess* m_checkLibrary = nullptr;
    Clock m_clock;
    bool m_confinementLogged = false;
};
