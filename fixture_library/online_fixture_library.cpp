#include "fixture_library/online_fixture_library.h"

#include "fixture_library/unscramble_library_file.h"

#include "project/fixture_library_access.h"

#include "model/fixture_library_parser.h"
#include "model/fixture_model_key.h"

#include "protocols/network_scope.h"

#include "zelkor_core/clocks.h"
#include "zelkor_core/progress_handler.h"
#include "zelkor_core/progress_stage.h"
#include "zelkor_core/versioned_settings.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QTemporaryFile>
#include <QTimer>

#include <vector>

namespace {

const QString indexKey = QStringLiteral("/fixtures/fixture_index.sqlite");
const QStringList tableKeys = {indexKey, QStringLiteral("/fixtures/functions.txt"),
                               QStringLiteral("/fixtures/manufacturers.txt"),
                               QStringLiteral("/fixtures/colours.txt"),
                               QStringLiteral("/fixtures/huecomponents.txt")};
const char* const writtenProperty = "onlineLibraryFileWritten";
const char* const refusedRedirectProperty = "onlineLibraryRefusedRedirect";
// Bound parameters per statement of the gobo query, below every SQLite limit.
constexpr int goboQueryChunk = 500;

void logLine(const QString& text)
{
    qDebug().noquote() << text;
}

bool isTableKey(const QString& key)
{
    for (const QString& table : tableKeys) {
        if (key.contains(table))
            return true;
    }
    return false;
}

// A key must name a file inside the online root: no empty, "." or ".." segment, no backslash or
// drive colon (path separators elsewhere).
bool isSafeKey(const QString& key)
{
    if (!key.startsWith(QLatin1Char('/')))
        return false;
    const QStringList segments = key.mid(1).split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String("..") ||
            segment.contains(QLatin1Char('\\')) || segment.contains(QLatin1Char(':')))
            return false;
    }
    return true;
}

} // namespace

struct OnlineFixtureLibraryWait
{
    QNetworkReply* reply = nullptr;
    bool finished = false;
    bool written = false;
};

// The replies that downloadFixture calls (possibly nested) wait for.
static std::vector<OnlineFixtureLibraryWait*>& pendingWaits()
{
    static std::vector<OnlineFixtureLibraryWait*> waits;
    return waits;
}

QString OnlineFixtureLibrary::baseUrlSetting()
{
    return VersionedSettings::instance()
        ->value(QStringLiteral("OnlineFixtureLibrary/BaseUrl"), QString(), true)
        .toString();
}

QUrl OnlineFixtureLibrary::usableBaseUrl(const QString& address)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (address.trimmed().isEmpty() || !url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    // Definitions are fetched in the clear over http only from this machine.
    if (scheme != QLatin1String("https") &&
        !(scheme == QLatin1String("http") && NetworkScope::isLoopbackHost(url.host())))
        return QUrl();
    return url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment |
                        QUrl::RemoveUserInfo);
}

OnlineFixtureLibrary::OnlineFixtureLibrary(const QString& baseUrl,
                                           const QString& systemLibraryFolder,
                                           const QString& userLibraryFolder,
                                           const QString& rootFolder, const QNetworkProxy* proxy)
    : m_systemLibraryFolder(systemLibraryFolder), m_userLibraryFolder(userLibraryFolder),
      m_rootFolder(rootFolder),
      m_pathPrefix(QStringLiteral("/fixture_library/v%1").arg(protocolVersion)),
      m_clock(&millisecondsSinceStart)
{
    // Without a root nothing can be stored: the mirror stays off.
    if (!m_rootFolder.isEmpty()) {
        m_baseUrl = usableBaseUrl(baseUrl).toString();
        QDir().mkpath(m_rootFolder + QStringLiteral("/fixtures"));
        QDir().mkpath(m_rootFolder + QStringLiteral("/gobos"));
    }
    m_database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    // The mirror only reads the index; a missing file is not created.
    m_database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    openIndex();

    if (proxy)
        m_proxy = std::make_unique<QNetworkProxy>(*proxy);
    m_watchdog = new QTimer(this);
    m_watchdog->setSingleShot(true);
    connect(m_watchdog, &QTimer::timeout, this, &OnlineFixtureLibrary::downloadTimedOut);

    if (!isEnabled() || !scopeAllowsServer())
        return;
    for (const QString& path : tableKeys) {
        QString tag;
        if (QFileInfo::exists(m_rootFolder + path))
            tag = VersionedSettings::instance()->value(path, QString(), true).toString();
        requestFile(path, tag);
    }
}

OnlineFixtureLibrary::~OnlineFixtureLibrary()
{
    // Replies still in flight go without calling back.
    delete m_network;
    m_network = nullptr;
    m_fixtureQuery = QSqlQuery();
    m_database.close();
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
}

QNetworkAccessManager* OnlineFixtureLibrary::network()
{
    if (!m_network) {
        m_network = new QNetworkAccessManager(this);
        if (m_proxy)
            m_network->setProxy(*m_proxy);
        connect(m_network, &QNetworkAccessManager::finished, this,
                &OnlineFixtureLibrary::networkReplyFinished);
    }
    return m_network;
}

void OnlineFixtureLibrary::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(&millisecondsSinceStart);
}

std::int64_t OnlineFixtureLibrary::now() const
{
    return m_clock();
}

QString OnlineFixtureLibrary::remoteFixturesPath() const
{
    return m_pathPrefix + QStringLiteral("/fixtures");
}

QString OnlineFixtureLibrary::remoteGobosPath() const
{
    return m_pathPrefix + QStringLiteral("/gobos");
}

QString OnlineFixtureLibrary::indexPath() const
{
    return m_rootFolder + indexKey;
}

bool OnlineFixtureLibrary::openDatabase()
{
    if (m_database.isOpen())
        return true;
    if (!m_rootFolder.isEmpty() && QFileInfo::exists(indexPath())) {
        m_database.setDatabaseName(indexPath());
        if (m_database.open())
            return true;
    }
    logLine(QStringLiteral("Failed to open the Fixture Database located at ") + indexPath());
    return false;
}

bool OnlineFixtureLibrary::openIndex()
{
    if (m_rootFolder.isEmpty() || !QFileInfo::exists(indexPath()))
        return false;
    m_database.close();
    m_database.setDatabaseName(indexPath());
    if (m_database.isValid() && m_database.open()) {
        m_fixtureQuery = QSqlQuery(m_database);
        m_fixtureQuery.exec(
            QStringLiteral("SELECT manuId, modelId, modeId, name, filename, revision, "
                           "generatorRev, class, modeName FROM fixtures"));
        return true;
    }
    logLine(QStringLiteral("Failed to open the Fixture Database located at ") + indexPath());
    return false;
}

bool OnlineFixtureLibrary::isConfined() const
{
    return isEnabled() && !NetworkScope::allowsHost(QUrl(m_baseUrl).host());
}

bool OnlineFixtureLibrary::scopeAllowsServer()
{
    if (NetworkScope::allowsHost(QUrl(m_baseUrl).host()))
        return true;
    if (!m_confinementLogged)
        logLine(QStringLiteral("Online fixture library not contacted: the network is confined to "
                               "loopback (") +
                m_baseUrl + QLatin1Char(')'));
    m_confinementLogged = true;
    return false;
}

QNetworkReply* OnlineFixtureLibrary::get(const QString& remotePath, const QByteArray* entityTag)
{
    if (!scopeAllowsServer())
        return nullptr;
    QUrl url(m_baseUrl);
    url.setPath(remotePath, QUrl::DecodedMode);
    QNetworkRequest request(url);
    // Each redirect is checked before it is followed: only within the library's base address and
    // never from https to http. Another host is never contacted; the reply is aborted instead.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    if (entityTag)
        request.setRawHeader("If-None-Match", *entityTag);
    QNetworkReply* reply = network()->get(request);
    const QUrl base(m_baseUrl);
    connect(reply, &QNetworkReply::redirected, reply, [reply, base](const QUrl& target) {
        const QUrl from = reply->url();
        const bool lessSafe =
            from.scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
        if (base.isParentOf(target) && !lessSafe && NetworkScope::allowsHost(target.host())) {
            emit reply->redirectAllowed();
            return;
        }
        reply->setProperty(refusedRedirectProperty, target);
        QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    return reply;
}

void OnlineFixtureLibrary::requestFile(const QString& relativePath, const QString& tag)
{
    // An empty, not a missing, header when no tag is known.
    QByteArray bytes = tag.toLatin1();
    if (bytes.isNull())
        bytes = QByteArray("");
    get(m_pathPrefix + relativePath, &bytes);
}

void OnlineFixtureLibrary::networkReplyFinished(QNetworkReply* reply)
{
    bool written = false;
    const QVariant refusedRedirect = reply->property(refusedRedirectProperty);
    if (refusedRedirect.isValid()) {
        emit onlineFixtureLibraryError(ConnectionError);
        logLine(QStringLiteral("Fixture library request redirected to ") +
                refusedRedirect.toUrl().toString());
    } else if (reply->error() != QNetworkReply::NoError) {
        const QString path = reply->request().url().path(QUrl::FullyDecoded);
        if (reply->error() != QNetworkReply::ContentNotFoundError && path.contains(indexKey))
            emit onlineFixtureLibraryError(ConnectionError);
        logLine(QStringLiteral("Error server responded with the following ") +
                reply->errorString());
    } else if (!QUrl(m_baseUrl).isParentOf(reply->url())) {
        emit onlineFixtureLibraryError(ConnectionError);
        logLine(QStringLiteral("Fixture library request redirected to ") + reply->url().toString());
    } else if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200) {
        storeReply(reply);
        written = reply->property(writtenProperty).toBool();
    }
    for (OnlineFixtureLibraryWait* wait : pendingWaits()) {
        if (wait->reply == reply) {
            wait->finished = true;
            wait->written = written;
        }
    }
    countBatchReply();
    reply->deleteLater();
}

void OnlineFixtureLibrary::storeReply(QNetworkReply* reply)
{
    const QString path = reply->request().url().path(QUrl::FullyDecoded);
    if (!path.startsWith(m_pathPrefix + QLatin1Char('/')))
        return;
    const QString key = QString(path).remove(1, m_pathPrefix.size());
    const QString localPath = m_rootFolder + key;
    static const QRegularExpression folderPattern(QStringLiteral("([^\\/]+)\\/([^\\/]+)$"));
    const QString folderName = folderPattern.match(localPath).captured(1);
    const QByteArray body = reply->readAll();
    // Unsafe keys and empty bodies leave everything as it was, without a word.
    if (!isSafeKey(key) || body.isEmpty())
        return;
    if (!passesCheck(key, body)) {
        logLine(QStringLiteral("Refused the downloaded file ") + localPath);
        return;
    }
    const bool isIndex = key.contains(indexKey);
    if (isIndex) {
        m_fixtureQuery = QSqlQuery();
        m_database.close();
    }
    if (!writeDownloadedFile(key, localPath, folderName, body))
        return;
    reply->setProperty(writtenProperty, true);
    if (!isTableKey(key)) {
        emit newFixtureDownloaded(localPath);
        return;
    }
    QString tag = QString::fromLatin1(reply->rawHeader("ETag"));
    tag.remove(QStringLiteral("-gzip"), Qt::CaseSensitive);
    VersionedSettings::instance()->setValue(key, tag);
    if (isIndex)
        openIndex();
}

bool OnlineFixtureLibrary::writeDownloadedFile(const QString& key, const QString& localPath,
                                               const QString& folderName, const QByteArray& body)
{
    if (!isSafeKey(key) || body.isEmpty())
        return false;
    if (!folderName.isEmpty() && folderName != QLatin1String("fixtures") &&
        folderName != QLatin1String("gobos")) {
        const QString folder = m_rootFolder + QStringLiteral("/fixtures/") + folderName;
        if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
            logLine(QStringLiteral("Error creating directory ") + folderName);
            return false;
        }
    }
    const bool existed = QFileInfo::exists(localPath);
    // The new bytes replace the file in one step; a failure leaves the old file.
    QSaveFile file(localPath);
    if (!file.open(QIODevice::WriteOnly)) {
        logLine(QStringLiteral("Error writing to the following file ") + localPath);
        return false;
    }
    if (file.write(body) != body.size() || !file.commit()) {
        logLine((existed ? QStringLiteral("Error updating the following file ")
                         : QStringLiteral("Error writing to the following file ")) +
                localPath);
        return false;
    }
    return true;
}

bool OnlineFixtureLibrary::passesCheck(const QString& key, const QByteArray& body) const
{
    if (key.contains(indexKey))
        return isValidIndex(body);
    if (isTableKey(key))
        return true;
    if (key.startsWith(QLatin1String("/gobos/")))
        return !QImage::fromData(body).isNull();
    if (key.startsWith(QLatin1String("/fixtures/")))
        return isValidDefinition(key, body);
    return false;
}

bool OnlineFixtureLibrary::isValidIndex(const QByteArray& body) const
{
    QTemporaryFile copy(m_rootFolder + QStringLiteral("/fixtures/index_check_XXXXXX"));
    if (!copy.open() || copy.write(body) != body.size() || !copy.flush())
        return false;
    const QString connection = QStringLiteral("OnlineFixtureLibraryIndexCheck");
    bool valid = false;
    {
        QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        check.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        check.setDatabaseName(copy.fileName());
        if (check.open()) {
            QSqlQuery query(check);
            if (query.prepare(QStringLiteral(
                    "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"))) {
                query.addBindValue(QStringLiteral("fixtures"));
                valid = query.exec() && query.next();
            }
        }
        check.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return valid;
}

bool OnlineFixtureLibrary::isValidDefinition(const QString& key, const QByteArray& body) const
{
    const FixtureLibraryAccess* library =
        m_checkLibrary ? m_checkLibrary : FixtureLibraryAccess::instance();
    if (!library)
        return false;
    QByteArray text = key.endsWith(QLatin1String(".dat")) ? unscrambleLibraryBytes(body) : body;
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    const FixtureLibraryParser::ParseFixtureModelParams params(library->functions());
    const FixtureParseResult result = FixtureLibraryParser::parseFixtureModel(&buffer, params);
    return result.error.isEmpty() && result.model.spec().key.isValid();
}

QString OnlineFixtureLibrary::downloadFixture(const FixtureLibraryAccess& library,
                                              const FixtureModelKey& key, ProgressHandler& progress)
{
    if (!isEnabled() || !scopeAllowsServer())
        return QString();
    progress.beginStage(1, 0);
    ProgressStage stage(&progress);
    if (!openDatabase())
        return QString();
    const QString folder = library.manufacturerName(key.manuId())
                               .toLower()
                               .replace(QLatin1Char(' '), QLatin1Char('_'));
    if (folder.isEmpty())
        return QString();
    QSqlQuery query(m_database);
    if (!query.prepare(QStringLiteral(
            "SELECT filename FROM fixtures WHERE manuId = ? AND modelId = ? AND modeId = ?")))
        return QString();
    query.addBindValue(static_cast<uint>(key.manuId()));
    query.addBindValue(static_cast<uint>(key.modelId()));
    query.addBindValue(static_cast<uint>(key.modeId()));
    if (!query.exec() || !query.next())
        return QString();
    const QString fileName = query.value(0).toString();
    progress.setText(tr("Downloading %1").arg(fileName));

    const QString relative = QLatin1Char('/') + folder + QLatin1Char('/') + fileName;
    OnlineFixtureLibraryWait wait;
    const FixtureLibraryAccess* previousCheck = m_checkLibrary;
    m_checkLibrary = &library;
    pendingWaits().push_back(&wait);
    wait.reply = get(remoteFixturesPath() + relative, nullptr);
    // Wakes the wait now and then so that a cancel from another thread is seen.
    QTimer tick;
    tick.start(50);
    while (wait.reply && !wait.finished) {
        if (progress.isCancelled()) {
            wait.reply->abort();
            break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    auto& waits = pendingWaits();
    waits.erase(std::remove(waits.begin(), waits.end(), &wait), waits.end());
    m_checkLibrary = previousCheck;
    if (!wait.written)
        return QString();
    return m_rootFolder + QStringLiteral("/fixtures") + relative;
}

void OnlineFixtureLibrary::downloadFixtures(const QStringList& remotePaths,
                                            ProgressHandler* progress)
{
    if (!isEnabled() || !scopeAllowsServer())
        return;
    // A new batch replaces a running one, closing its open stage.
    if (m_progressShown && m_progress)
        m_progress->endStage();
    m_progress = progress;
    m_batchTotal = static_cast<std::uint32_t>(remotePaths.size());
    m_batchDone = 0;
    m_progressShown = false;
    QStringList fileNames;
    for (const QString& path : remotePaths) {
        const QString last = path.section(QLatin1Char('/'), -1);
        if (last.endsWith(QLatin1String(".dat")))
            fileNames << last;
        get(path, nullptr);
    }
    if (!openDatabase())
        return;
    QSet<QString> requested;
    for (int first = 0; first < fileNames.size(); first += goboQueryChunk) {
        const QStringList chunk = fileNames.mid(first, goboQueryChunk);
        QStringList marks;
        for (int n = 0; n < chunk.size(); ++n)
            marks << QStringLiteral("?");
        QSqlQuery query(m_database);
        if (!query.prepare(QStringLiteral("SELECT gobos FROM fixtures WHERE filename IN (") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')')))
            continue;
        for (const QString& name : chunk)
            query.addBindValue(name);
        if (!query.exec())
            continue;
        while (query.next()) {
            const QStringList gobos =
                query.value(0).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
            for (const QString& gobo : gobos) {
                if (requested.contains(gobo))
                    continue;
                requested.insert(gobo);
                ++m_batchTotal;
                get(remoteGobosPath() + QLatin1Char('/') + gobo, nullptr);
            }
        }
    }
    m_watchdog->start(watchdogMs);
    m_batchStart = now();
}

void OnlineFixtureLibrary::countBatchReply()
{
    if (!m_progress || m_batchTotal == 0)
        return;
    m_watchdog->start(watchdogMs);
    ++m_batchDone;
    if (!m_progressShown && now() >= m_batchStart + progressDelayMs) {
        m_progressShown = true;
        m_progress->setText(tr("Downloading fixtures and relevant gobos"));
        m_progress->setDetail(QString());
        m_progress->beginStage(m_batchTotal, 0);
    }
    if (m_progressShown) {
        m_progress->setValue(m_batchDone);
        if (m_batchDone == m_batchTotal) {
            m_progress->endStage();
            m_progressShown = false;
        }
    }
    if (m_batchDone >= m_batchTotal) {
        m_watchdog->stop();
        m_batchTotal = 0;
    }
}

void OnlineFixtureLibrary::downloadTimedOut()
{
    if (m_progressShown && m_progress) {
        m_progress->setValue(m_batchTotal);
        m_progress->endStage();
        m_progressShown = false;
    }
    m_batchTotal = 0;
}
