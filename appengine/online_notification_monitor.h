// Fetches the release feed once per run, offers the newer releases for this platform through its
// "New Release Available..." action and adds the feed's announcements to the inbox: one for the
// offered releases, one per message for the running version. The feed address comes from the
// settings; only https addresses are fetched (plain http only on loopback hosts, for tests), with
// certificate checks, no downgrading redirects and a body of at most 1 MB, and only where the
// network scope allows: confined to loopback, nothing is sent to any other host. Main thread only.
#pragma once

#include "appengine/release_feed.h"

#include "zelkor_core/software_version.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <vector>

class AnnouncementDatabase;
class Preferences;
class QAction;
class QJsonDocument;
class QNetworkAccessManager;
class QNetworkReply;

class OnlineNotificationMonitor : public QObject
{
    Q_OBJECT

public:
    // The platform name that releases are listed under in this build.
    static constexpr const char* platformName = "linux";
    // The preference that lets release candidates and betas be offered.
    static constexpr uint notifyBetaReleasesPreference = 9;
    // The feed is a short list of releases and messages, a few kilobytes. 1 MB leaves ample room
    // for long release notes, while a broken or hostile server cannot make the program hold an
    // unbounded body, and the JSON document built from it, in memory.
    static constexpr qint64 maximumFeedSize = 1024 * 1024;
    // Every message becomes an inbox entry and a settings group that is never removed, and its
    // title and subtitle are drawn on the landing page's card: a message with longer lines or
    // content is refused, and messages past the first ones are not added, so that no feed can
    // flood the inbox or the settings store.
    static constexpr int maximumMessages = 100;
    static constexpr int maximumMessageLineLength = 500;
    static constexpr int maximumMessageContentLength = 64 * 1024;
    static constexpr int maximumRedirects = 10;

    // The preferences may be null (no betas offered).
    OnlineNotificationMonitor(AnnouncementDatabase& announcements, const Preferences* preferences,
                              const SoftwareVersion& running = SoftwareVersion::current(),
                              QObject* parent = nullptr);
    ~OnlineNotificationMonitor() override;

    // The address configured under "Online/ReleaseFeedAddress"; empty by default.
    static QUrl configuredFeedAddress();
    // Whether the feed may be fetched from the address: https, or http on a loopback host.
    static bool isAllowedFeedAddress(const QUrl& address);
    // Whether a redirect may be followed: to an allowed address, never from https to http.
    static bool isAllowedRedirect(const QUrl& from, const QUrl& to);

    // Starts the run's one request. An empty or refused address, and any call after the first,
    // send nothing.
    void fetch(const QUrl& address);

    // Newest first.
    const std::vector<SoftwareVersion>& availableReleases() const { return m_availableReleases; }
    QString releaseNotes(const SoftwareVersion& version) const;
    QUrl downloadPage(const SoftwareVersion& version) const;
    QString title() const;
    // The available versions, newest first, joined with ", ".
    QString versionsText() const;
    QAction* action() const { return m_action; }
    void retranslate();

    // The releases newer than the running version that the platform has, and the messages the
    // running version sees. Links other than http(s) are dropped, and so are messages with a
    // title, subtitle or content beyond the limits above.
    static ReleaseFeed parseReleases(const QJsonDocument& feed, const char* platform,
                                     const SoftwareVersion& running);

    // Applies a parsed feed as a reply does: stores it, chooses the releases to offer and adds
    // the announcements, each key once (a message repeated in the feed, or already in the inbox,
    // is not added again) and at most maximumMessages messages.
    void applyFeed(ReleaseFeed feed);

private:
    void startRequest(const QUrl& address);
    void onReplyFinished(QNetworkReply* reply);
    void chooseAvailableReleases();
    // Adds the announcement unless the inbox already holds its key; true when added.
    bool addOnce(std::unique_ptr<Announcement> announcement);

    AnnouncementDatabase& m_announcements;
    const Preferences* m_preferences;
    const SoftwareVersion m_running;
    ReleaseFeed m_feed;
    std::vector<SoftwareVersion> m_availableReleases;
    QAction* m_action = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    bool m_fetchStarted = false;
    int m_redirects = 0;
};
