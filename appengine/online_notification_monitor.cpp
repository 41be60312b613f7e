#include "appengine/online_notification_monitor.h"

#include "appengine/announcement_database.h"
#include "appengine/helper_hooks.h"
#include "appengine/release_message_announcement.h"
#include "appengine/software_release_announcement.h"
#include "appengine/style_hooks.h"

#include "protocols/network_scope.h"

#include "zelkor_core/preferences.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSettings>
#include <QtDebug>

#include <algorithm>

namespace {

constexpr int feedTransferTimeout = 30000;

QString feedString(const QJsonObject& object, const char* name)
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString() : QString();
}

// A version text of the feed. Numbers that do not fit their field (major, minor and patch in a
// byte, a pre-release number in six bits) make the text unusable instead of wrapping around.
SoftwareVersion feedVersion(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A(\\d+)\\.(\\d+)(?:\\.(\\d+))?(?:[ \\.](RC|BETA|DEBUG)(\\d+))?\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return SoftwareVersion();
    for (int field = 1; field <= 3; ++field) {
        if (match.captured(field).size() > 3 || match.captured(field).toUInt() > 255)
            return SoftwareVersion();
    }
    const QString number = match.captured(5);
    if (!number.isEmpty() && (number.size() > 2 || number.toUInt() > SoftwareVersion::NumberMask))
        return SoftwareVersion();
    return SoftwareVersion::parse(text);
}

// Only web links are kept: a download address of any other scheme (javascript:, file:, ...) is
// dropped.
QUrl webLink(const QString& text)
{
    const QUrl url(text, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return QUrl();
    return url;
}

const QRegularExpression& releaseKindPattern()
{
    static const QRegularExpression pattern = [] {
        const QString kinds = QStringLiteral("DEBUG|BETA|RC|RELEASE");
        return QRegularExpression(QStringLiteral("^((%1)\\|)*(%1)$").arg(kinds));
    }();
    return pattern;
}

QString runningKindName(const SoftwareVersion& running)
{
    switch (running.kind()) {
    case SoftwareVersion::ReleaseCandidate:
        return QStringLiteral("RC");
    case SoftwareVersion::Beta:
        return QStringLiteral("BETA");
    case SoftwareVersion::DebugBuild:
        return QStringLiteral("DEBUG");
    default:
        return QStringLiteral("RELEASE");
    }
}

// Whether the running version sees a message with this "version" member.
bool messageApplies(const QJsonValue& version, const SoftwareVersion& running)
{
    if (version.isString()) {
        const QString text = version.toString();
        if (releaseKindPattern().match(text).hasMatch())
            return text.contains(runningKindName(running));
        return feedVersion(text) == running;
    }
    if (!version.isObject())
        return false;
    const QJsonObject bounds = version.toObject();
    const auto bound = [&](const char* name) { return bounds.value(QLatin1String(name)); };
    if ((bound("after").isString() && bound("from").isString()) ||
        (bound("before").isString() && bound("to").isString()))
        return false;
    const auto holds = [&](const char* name, auto test) {
        const QJsonValue value = bound(name);
        return !value.isString() || test(feedVersion(value.toString()));
    };
    return holds("after", [&](const SoftwareVersion& v) { return running > v; }) &&
           holds("from", [&](const SoftwareVersion& v) { return running >= v; }) &&
           holds("before", [&](const SoftwareVersion& v) { return running < v; }) &&
           holds("to", [&](const SoftwareVersion& v) { return running <= v; });
}

// Whether the network scope lets a request to the address leave; logs one line when not.
bool scopeAllows(const QUrl& address, const char* what)
{
    if (NetworkScope::allowsHost(address.host()))
        return true;
    qWarning().noquote() << QStringLiteral(
                                "Release feed %1: the network is confined to loopback (%2)")
                                .arg(QLatin1String(what), address.toDisplayString());
    return false;
}

} // namespace

OnlineNotificationMonitor::OnlineNotificationMonitor(AnnouncementDatabase& announcements,
                                                     const Preferences* preferences,
                                                     const SoftwareVersion& running,
                                                     QObject* parent)
    : QObject(parent), m_announcements(announcements), m_preferences(preferences),
      m_running(running)
{
    m_action = new QAction(this);
    m_action->setVisible(false);
    connect(m_action, &QAction::triggered, this, [] { HelperHooks::runUpdateSoftwareHelper(); });
    retranslate();
}

OnlineNotificationMonitor::~OnlineNotificationMonitor() = default;

QUrl OnlineNotificationMonitor::configuredFeedAddress()
{
    const QString text =
        QSettings().value(QStringLiteral("Online/ReleaseFeedAddress")).toString().trimmed();
    return text.isEmpty() ? QUrl() : QUrl(text, QUrl::StrictMode);
}

bool OnlineNotificationMonitor::isAllowedFeedAddress(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme();
    if (scheme == QLatin1String("https"))
        return true;
    return scheme == QLatin1String("http") && NetworkScope::isLoopbackHost(address.host());
}

bool OnlineNotificationMonitor::isAllowedRedirect(const QUrl& from, const QUrl& to)
{
    return isAllowedFeedAddress(to) &&
           !(from.scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https"));
}

void OnlineNotificationMonitor::fetch(const QUrl& address)
{
    if (address.isEmpty() || m_fetchStarted)
        return;
    if (!isAllowedFeedAddress(address)) {
        qWarning().noquote()
            << QStringLiteral("Release feed address refused: %1").arg(address.toDisplayString());
        return;
    }
    if (!scopeAllows(address, "not fetched"))
        return;
    m_fetchStarted = true;
    m_network = new QNetworkAccessManager(this);
    m_network->setTransferTimeout(feedTransferTimeout);
    if (NetworkScope::isLoopbackHost(address.host()))
        m_network->setProxy(QNetworkProxy::NoProxy);
    connect(m_network, &QNetworkAccessManager::finished, this,
            &OnlineNotificationMonitor::onReplyFinished);
    startRequest(address);
}

void OnlineNotificationMonitor::startRequest(const QUrl& address)
{
    // Redirects are followed here, one checked hop at a time, so that no request goes out
    // before its address has been allowed.
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    // No compressed body is asked for: Qt would inflate a whole received block before the size
    // cap sees it, so a small compressed body could fill the memory.
    request.setRawHeader(QByteArrayLiteral("Accept-Encoding"), QByteArrayLiteral("identity"));
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > maximumFeedSize || total > maximumFeedSize) {
            qWarning().noquote() << QStringLiteral("Release feed is larger than 1 MB");
            reply->abort();
        }
    });
}

void OnlineNotificationMonitor::onReplyFinished(QNetworkReply* reply)
{
    reply->deleteLater();
    const QUrl target = reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    if (reply->error() == QNetworkReply::NoError && !target.isEmpty()) {
        const QUrl from = reply->url();
        const QUrl resolved = from.resolved(target);
        if (++m_redirects <= maximumRedirects && isAllowedRedirect(from, resolved)) {
            if (scopeAllows(resolved, "redirect not followed")) {
                startRequest(resolved);
                return;
            }
        } else {
            qWarning().noquote() << QStringLiteral("Release feed redirect refused: %1")
                                        .arg(resolved.toDisplayString());
        }
    }
    m_network->deleteLater();
    m_network = nullptr;
    if (reply->error() != QNetworkReply::NoError || !target.isEmpty())
        return;
    const QByteArray body = reply->read(maximumFeedSize + 1);
    if (body.size() > maximumFeedSize || reply->bytesAvailable() > 0) {
        qWarning().noquote() << QStringLiteral("Release feed is larger than 1 MB");
        return;
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        const QString reason = error.error != QJsonParseError::NoError
                                   ? error.errorString()
                                   : QStringLiteral("the document is not an object");
        qWarning().noquote()
            << QStringLiteral("Release feed is not valid JSON: %1")
                   .arg(QStringLiteral("%1 at offset %2").arg(reason).arg(error.offset));
        return;
    }
    applyFeed(parseReleases(document, platformName, m_running));
}

ReleaseFeed OnlineNotificationMonitor::parseReleases(const QJsonDocument& feed,
                                                     const char* platform,
                                                     const SoftwareVersion& running)
{
    ReleaseFeed result;
    const QJsonObject root = feed.object();
    const QString platformText = QString::fromUtf8(platform);
    for (const QJsonValue& element : root.value(QLatin1String("releases")).toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject release = element.toObject();
        const SoftwareVersion version = feedVersion(feedString(release, "version"));
        if (version.isNull() || !(version > running))
            continue;
        QJsonObject entry;
        for (const QJsonValue& candidate : release.value(QLatin1String("platforms")).toArray()) {
            if (candidate.isObject() &&
                candidate.toObject().value(QLatin1String("os")) == QJsonValue(platformText)) {
                entry = candidate.toObject();
                break;
            }
        }
        if (entry.isEmpty())
            continue;
        result.releases.emplace(version, SoftwareRelease{webLink(feedString(entry, "downloadpage")),
                                                         webLink(feedString(entry, "downloadfile")),
                                                         feedString(release, "notes")});
    }
    int tooLong = 0;
    for (const QJsonValue& element : root.value(QLatin1String("messages")).toArray()) {
        if (!element.isObject())
            continue;
        const QJsonObject message = element.toObject();
        ReleaseMessage record;
        record.content = feedString(message, "content");
        if (record.content.isEmpty() ||
            !messageApplies(message.value(QLatin1String("version")), running))
            continue;
        record.title = feedString(message, "title");
        record.subtitle = feedString(message, "subtitle");
        if (record.content.size() > maximumMessageContentLength ||
            record.title.size() > maximumMessageLineLength ||
            record.subtitle.size() > maximumMessageLineLength) {
            ++tooLong;
            continue;
        }
        record.priority = feedString(message, "priority").toLower() == QLatin1String("high")
                              ? Announcement::High
                              : Announcement::Normal;
        record.sticky = message.value(QLatin1String("sticky")).toBool(false);
        result.messages.push_back(std::move(record));
    }
    if (tooLong > 0)
        qWarning().noquote()
            << QStringLiteral("Release feed: %1 messages refused as too long").arg(tooLong);
    return result;
}

void OnlineNotificationMonitor::applyFeed(ReleaseFeed feed)
{
    m_feed = std::move(feed);
    chooseAvailableReleases();
    m_action->setVisible(!m_availableReleases.empty());
    if (!m_availableReleases.empty())
        addOnce(std::make_unique<SoftwareReleaseAnnouncement>(*this, m_running));
    std::vector<ReleaseMessage> kept;
    int skipped = 0;
    for (ReleaseMessage& message : m_feed.messages) {
        if (int(kept.size()) == maximumMessages) {
            ++skipped;
            continue;
        }
        if (addOnce(std::make_unique<ReleaseMessageAnnouncement>(message, m_running)))
            kept.push_back(std::move(message));
    }
    m_feed.messages = std::move(kept);
    if (skipped > 0)
        qWarning().noquote() << QStringLiteral(
                                    "Release feed: %1 messages past the first %2 not added")
                                    .arg(skipped)
                                    .arg(maximumMessages);
}

bool OnlineNotificationMonitor::addOnce(std::unique_ptr<Announcement> announcement)
{
    if (m_announcements.announcement(announcement->key()))
        return false;
    m_announcements.add(std::move(announcement));
    return true;
}

void OnlineNotificationMonitor::chooseAvailableReleases()
{
    m_availableReleases.clear();
    const auto newest = [this](auto qualifies) {
        for (auto it = m_feed.releases.rbegin(); it != m_feed.releases.rend(); ++it) {
            if (qualifies(it->first)) {
                m_availableReleases.push_back(it->first);
                return;
            }
        }
    };
    const auto featureLine = [](const SoftwareVersion& v) { return v.major * 256 + v.minor; };
    const int runningLine = featureLine(m_running);
    newest([&](const SoftwareVersion& v) {
        return v.kind() == SoftwareVersion::FinalRelease && featureLine(v) > runningLine;
    });
    newest([&](const SoftwareVersion& v) {
        return v.kind() == SoftwareVersion::FinalRelease && featureLine(v) == runningLine;
    });
    const bool betas = m_preferences && m_preferences->value(notifyBetaReleasesPreference).toBool();
    if (betas) {
        newest([](const SoftwareVersion& v) {
            return v.kind() == SoftwareVersion::ReleaseCandidate ||
                   v.kind() == SoftwareVersion::Beta;
        });
    }
    std::sort(m_availableReleases.begin(), m_availableReleases.end(),
              [](const SoftwareVersion& a, const SoftwareVersion& b) { return b < a; });
}

QString OnlineNotificationMonitor::releaseNotes(const SoftwareVersion& version) const
{
    const auto found = m_feed.releases.find(version);
    return found == m_feed.releases.end() ? QString() : found->second.notes;
}

QUrl OnlineNotificationMonitor::downloadPage(const SoftwareVersion& version) const
{
    const auto found = m_feed.releases.find(version);
    return found == m_feed.releases.end() ? QUrl() : found->second.downloadPage;
}

QString OnlineNotificationMonitor::title() const
{
    const QString product = QStringLiteral("Tessaro");
    return m_availableReleases.size() > 1 ? tr("New releases of %1 are available").arg(product)
                                          : tr("A new release of %1 is available").arg(product);
}

QString OnlineNotificationMonitor::versionsText() const
{
    QStringList texts;
    for (const SoftwareVersion& version : m_availableReleases)
        texts << SoftwareVersion::toString(version);
    return texts.join(QStringLiteral(", "));
}

void OnlineNotificationMonitor::retranslate()
{
    StyleHooks::setActionText(m_action, tr("New Release Available..."),
                              tr("View software release notes and receive important updates"));
}
