// Parsing the release feed and choosing the releases to offer: platforms, version order, betas,
// duplicates, message version rules, priorities, the announcements added, and the hostile feeds
// of tests/data/release_feed (wrong types, out-of-range versions, non-web links).
#include "appengine/announcement_database.h"
#include "appengine/online_notification_monitor.h"
#include "appengine/release_message_announcement.h"

#include "zelkor_core/preferences.h"

#include "support/settings_sandbox.h"
#include "support/test_data_dir.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace ReleaseFeedParseTest {

const SoftwareVersion running(2, 0, 3);
const SoftwareVersion beta1(2, 1, 0, SoftwareVersion::Beta | 1);

QJsonDocument json(const char* text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << text;
    return document;
}

QJsonDocument feedFile(const char* name)
{
    QFile file(testDataPath(QStringLiteral("release_feed/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll());
}

std::vector<SoftwareVersion> versionsOf(const ReleaseFeed& feed)
{
    std::vector<SoftwareVersion> versions;
    for (const auto& entry : feed.releases)
        versions.push_back(entry.first);
    return versions;
}

// A feed of releases listed for one platform only, as {"version": ..., "platforms": [...]}.
QByteArray releasesFeed(std::initializer_list<const char*> versions, const char* os = "linux")
{
    QByteArray text = "{\"releases\": [";
    bool first = true;
    for (const char* version : versions) {
        if (!first)
            text += ',';
        first = false;
        text += QByteArray("{\"version\": \"") + version + "\", \"notes\": \"" + version +
                "\", \"platforms\": [{\"os\": \"" + os +
                "\", \"downloadpage\": "
                "\"https://downloads.example/" +
                version + "\"}]}";
    }
    return text + "]}";
}

class ReleaseFeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        previousApplication = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("release-feed-parse-tests"));
        QSettings().clear();
        preferences = std::make_unique<Preferences>(QStringLiteral("release-feed-tests"),
                                                    QStringLiteral("preferences"), running);
        preferences->registerPreference(OnlineNotificationMonitor::notifyBetaReleasesPreference,
                                        QStringLiteral("UpdateSoftware/NotifyBetaReleases"), false);
        preferences->setValue(OnlineNotificationMonitor::notifyBetaReleasesPreference, false);
    }

    void TearDown() override
    {
        QSettings().clear();
        QCoreApplication::setApplicationName(previousApplication);
    }

    std::vector<SoftwareVersion> offered(const QByteArray& feed, bool betas = false)
    {
        preferences->setValue(OnlineNotificationMonitor::notifyBetaReleasesPreference, betas);
        OnlineNotificationMonitor monitor(database, preferences.get(), running);
        monitor.applyFeed(OnlineNotificationMonitor::parseReleases(
            QJsonDocument::fromJson(feed), OnlineNotificationMonitor::platformName, running));
        return monitor.availableReleases();
    }

    QString previousApplication;
    std::unique_ptr<Preferences> preferences;
    AnnouncementDatabase database;
};

TEST_F(ReleaseFeedTest, NewestFeatureAndMaintenanceReleasesNewestFirst)
{
    OnlineNotificationMonitor monitor(database, preferences.get(), running);
    monitor.retranslate();
    EXPECT_FALSE(monitor.action()->isVisible());
    EXPECT_EQ(monitor.action()->text(), QStringLiteral("New Release Available..."));
    monitor.applyFeed(
        OnlineNotificationMonitor::parseReleases(feedFile("releases.json"), "linux", running));
    EXPECT_EQ(monitor.availableReleases(),
              (std::vector<SoftwareVersion>{SoftwareVersion(3, 0, 0), SoftwareVersion(2, 0, 5)}));
    EXPECT_TRUE(monitor.action()->isVisible());
    EXPECT_EQ(monitor.title(), QStringLiteral("New releases of Tessaro are available"));
    EXPECT_EQ(monitor.versionsText(), QStringLiteral("3.0.0, 2.0.5"));
    EXPECT_EQ(monitor.releaseNotes(SoftwareVersion(2, 0, 5)), QStringLiteral("<p>More fixes</p>"));
    EXPECT_EQ(monitor.downloadPage(SoftwareVersion(3, 0, 0)),
              QUrl(QStringLiteral("https://downloads.example/3.0.0")));
    EXPECT_TRUE(monitor.releaseNotes(SoftwareVersion(9, 0, 0)).isEmpty());
    EXPECT_TRUE(monitor.downloadPage(SoftwareVersion(9, 0, 0)).isEmpty());

    // One software-release announcement, then the feed's message.
    ASSERT_EQ(database.count(), 2);
    EXPECT_EQ(database.at(0)->title(), QStringLiteral("New releases of Tessaro are available"));
    EXPECT_EQ(database.at(0)->subtitle(), QStringLiteral("3.0.0, 2.0.5"));
    EXPECT_EQ(database.at(0)->snoozeInterval(), 604800);
    EXPECT_EQ(database.at(1)->title(), QStringLiteral("Hello"));
    EXPECT_EQ(database.at(1)->priority(), Announcement::High);
}

TEST_F(ReleaseFeedTest, TheMacCasesNameTheirPlatform)
{
    const ReleaseFeed feed =
        OnlineNotificationMonitor::parseReleases(feedFile("releases.json"), "macosx", running);
    EXPECT_EQ(versionsOf(feed), std::vector<SoftwareVersion>{SoftwareVersion(3, 0, 0)});
    EXPECT_EQ(feed.releases.at(SoftwareVersion(3, 0, 0)).downloadPage,
              QUrl(QStringLiteral("https://downloads.example/mac/3.0.0")));
}

TEST_F(ReleaseFeedTest, OfferedReleasesTable)
{
    struct Case
    {
        const char* name;
        QByteArray feed;
        bool betas;
        std::vector<SoftwareVersion> offered;
    };
    const Case cases[] = {
        {"nothing newer", releasesFeed({"2.0.3", "1.9.0"}), false, {}},
        {"one maintenance release", releasesFeed({"2.0.4"}), false, {SoftwareVersion(2, 0, 4)}},
        {"beta without preference", releasesFeed({"2.1.0 BETA1"}), false, {}},
        {"beta with preference", releasesFeed({"2.1.0 BETA1"}), true, {beta1}},
        {"debug never", releasesFeed({"2.1.0 DEBUG1"}), true, {}},
        {"rc with preference", releasesFeed({"2.0.4 RC2", "2.1.0 BETA1"}), true, {beta1}},
        {"all three",
         releasesFeed({"2.0.4", "2.1.0 BETA1", "3.1.0", "3.0.9"}),
         true,
         {SoftwareVersion(3, 1, 0), beta1, SoftwareVersion(2, 0, 4)}},
        {"other platform", releasesFeed({"2.0.4"}, "windows"), false, {}},
        {"os letter case", releasesFeed({"2.0.4"}, "Linux"), false, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(offered(c.feed, c.betas), c.offered) << c.name;
}

TEST_F(ReleaseFeedTest, TitleForOneRelease)
{
    OnlineNotificationMonitor monitor(database, preferences.get(), running);
    monitor.applyFeed(OnlineNotificationMonitor::parseReleases(
        QJsonDocument::fromJson(releasesFeed({"2.0.4"})), "linux", running));
    EXPECT_EQ(monitor.title(), QStringLiteral("A new release of Tessaro is available"));
    EXPECT_EQ(monitor.versionsText(), QStringLiteral("2.0.4"));
}

TEST_F(ReleaseFeedTest, NothingOfferedAddsOnlyMessagesAndKeepsTheActionHidden)
{
    OnlineNotificationMonitor monitor(database, preferences.get(), running);
    monitor.applyFeed(OnlineNotificationMonitor::parseReleases(
        json("{\"releases\": [{\"version\": \"1.0.0\", \"platforms\": [{\"os\": \"linux\"}]}],"
             " \"messages\": [{\"content\": \"<p>x</p>\", \"version\": {}}]}"),
        "linux", running));
    EXPECT_TRUE(monitor.availableReleases().empty());
    EXPECT_FALSE(monitor.action()->isVisible());
    ASSERT_EQ(database.count(), 1);
    // A message without title is named after the running version.
    EXPECT_EQ(database.at(0)->title(), QStringLiteral("Notification for version 2.0.3"));
}

TEST_F(ReleaseFeedTest, DuplicateVersionsKeepTheFirst)
{
    const ReleaseFeed feed = OnlineNotificationMonitor::parseReleases(
        json("{\"releases\": ["
             "{\"version\": \"2.0.4\", \"notes\": \"first\", \"platforms\": [{\"os\": \"linux\"}]},"
             "{\"version\": \"2.0.4\", \"notes\": \"second\", \"platforms\": [{\"os\": "
             "\"linux\"}]}]}"),
        "linux", running);
    ASSERT_EQ(feed.releases.size(), 1u);
    EXPECT_EQ(feed.releases.begin()->second.notes, QStringLiteral("first"));
}

TEST_F(ReleaseFeedTest, MessageVersionRules)
{
    struct Case
    {
        const char* version; // the JSON of the "version" member
        SoftwareVersion running;
        bool shown;
    };
    const SoftwareVersion rc(2, 0, 3, SoftwareVersion::ReleaseCandidate | 1);
    const SoftwareVersion debug(2, 0, 3, SoftwareVersion::DebugBuild | 4);
    const Case cases[] = {
        {"\"RELEASE\"", running, true},
        {"\"RELEASE\"", rc, false},
        {"\"RC|BETA|DEBUG\"", rc, true},
        {"\"RC|BETA|DEBUG\"", debug, true},
        {"\"RC|BETA|DEBUG\"", running, false},
        {"\"BETA|RC\"", beta1, true},
        {"\"release\"", running, false},  // not the kind pattern: a version text
        {"\"RELEASE|\"", running, false}, // neither
        {"\"2.0.3\"", running, true},
        {"\"2.0.3\"", rc, false},
        {"\"2.0.3 RC1\"", rc, true},
        {"{\"from\": \"2.0.0\", \"before\": \"2.1.0\"}", running, true},
        {"{\"from\": \"2.0.3\", \"to\": \"2.0.3\"}", running, true},
        {"{\"after\": \"2.0.3\"}", running, false},
        {"{\"before\": \"2.0.3\"}", running, false},
        {"{\"after\": \"2.0.0\", \"from\": \"2.0.0\"}", running, false},
        {"{\"before\": \"3.0.0\", \"to\": \"3.0.0\"}", running, false},
        {"{\"after\": 5, \"to\": \"2.0.3\"}", running, true},
        {"{}", debug, true},
        {"null", running, false},
        {"7", running, false},
    };
    for (const Case& c : cases) {
        const QByteArray feed = QByteArray("{\"messages\": [{\"content\": \"<p>m</p>\", "
                                           "\"version\": ") +
                                c.version + "}]}";
        const ReleaseFeed parsed =
            OnlineNotificationMonitor::parseReleases(json(feed.constData()), "linux", c.running);
        EXPECT_EQ(parsed.messages.size(), c.shown ? 1u : 0u)
            << c.version << " for " << SoftwareVersion::toStdString(c.running);
    }
}

TEST_F(ReleaseFeedTest, MessageFields)
{
    const ReleaseFeed feed = OnlineNotificationMonitor::parseReleases(
        json("{\"messages\": ["
             "{\"content\": \"<p>a</p>\", \"version\": \"RELEASE\", \"title\": \"T\","
             " \"subtitle\": \"S\", \"priority\": \"HIGH\", \"sticky\": true},"
             "{\"content\": \"\", \"version\": \"RELEASE\"},"
             "{\"version\": \"RELEASE\"},"
             "{\"content\": \"<p>no version</p>\"},"
             "{\"content\": \"<p>b</p>\", \"version\": \"RELEASE\", \"priority\": \"urgent\"}]}"),
        "linux", running);
    ASSERT_EQ(feed.messages.size(), 2u);
    EXPECT_EQ(feed.messages[0].title, QStringLiteral("T"));
    EXPECT_EQ(feed.messages[0].subtitle, QStringLiteral("S"));
    EXPECT_EQ(feed.messages[0].content, QStringLiteral("<p>a</p>"));
    EXPECT_EQ(feed.messages[0].priority, Announcement::High);
    EXPECT_TRUE(feed.messages[0].sticky);
    EXPECT_EQ(feed.messages[1].priority, Announcement::Normal);
    EXPECT_FALSE(feed.messages[1].sticky);
}

TEST_F(ReleaseFeedTest, WrongMemberTypesAreSkipped)
{
    const ReleaseFeed feed =
        OnlineNotificationMonitor::parseReleases(feedFile("wrong_types.json"), "linux", running);
    // Only 9.0.4 has a version text and a platform object; its wrongly typed members read empty.
    ASSERT_EQ(versionsOf(feed), std::vector<SoftwareVersion>{SoftwareVersion(9, 0, 4)});
    const SoftwareRelease& release = feed.releases.begin()->second;
    EXPECT_TRUE(release.downloadPage.isEmpty());
    EXPECT_TRUE(release.downloadFile.isEmpty());
    EXPECT_TRUE(release.notes.isEmpty());
    ASSERT_EQ(feed.messages.size(), 1u);
    EXPECT_EQ(feed.messages[0].content, QStringLiteral("<p>c</p>"));
    EXPECT_TRUE(feed.messages[0].title.isEmpty());
    EXPECT_FALSE(feed.messages[0].sticky);
    EXPECT_EQ(feed.messages[0].priority, Announcement::Normal);

    // Documents that are not objects, or whose lists are not arrays, hold nothing.
    for (const char* text : {"[]", "{\"releases\": {}, \"messages\": \"x\"}", "{}"}) {
        const ReleaseFeed empty =
            OnlineNotificationMonitor::parseReleases(json(text), "linux", running);
        EXPECT_TRUE(empty.releases.empty()) << text;
        EXPECT_TRUE(empty.messages.empty()) << text;
    }
    EXPECT_TRUE(OnlineNotificationMonitor::parseReleases(QJsonDocument(), "linux", running)
                    .releases.empty());
}

TEST_F(ReleaseFeedTest, OutOfRangeVersionsAndNonWebLinksAreDropped)
{
    const ReleaseFeed feed = OnlineNotificationMonitor::parseReleases(
        feedFile("hostile_versions.json"), "linux", running);
    // 999.999.999 does not fit its bytes, 2.0 is older, -1.0 and 0.0.0 are no versions, and
    // BETA99999 and RC200 do not fit the pre-release number.
    ASSERT_EQ(versionsOf(feed),
              (std::vector<SoftwareVersion>{SoftwareVersion(4, 0, 0), SoftwareVersion(4, 0, 1)}));
    const SoftwareRelease& scripted = feed.releases.at(SoftwareVersion(4, 0, 0));
    EXPECT_TRUE(scripted.downloadPage.isEmpty());
    EXPECT_TRUE(scripted.downloadFile.isEmpty());
    const SoftwareRelease& web = feed.releases.at(SoftwareVersion(4, 0, 1));
    EXPECT_EQ(web.downloadPage, QUrl(QStringLiteral("https://downloads.example/4.0.1")));
    EXPECT_EQ(web.downloadFile, QUrl(QStringLiteral("http://downloads.example/4.0.1.tar.xz")));
    // Neither message's version can be read, so neither is shown.
    EXPECT_TRUE(feed.messages.empty());
}

TEST_F(ReleaseFeedTest, FeedAddressRules)
{
    struct Case
    {
        const char* address;
        bool allowed;
    };
    const Case cases[] = {
        {"https://updates.example/tessaro_notifications.json", true},
        {"http://updates.example/tessaro_notifications.json", false},
        {"http://127.0.0.1:8080/feed.json", true},
        {"http://127.4.5.6/feed.json", true},
        {"http://[::1]:8080/feed.json", true},
        {"http://localhost:8080/feed.json", true},
        {"http://LOCALHOST/feed.json", true},
        {"http://localhost.example/feed.json", false},
        {"http://128.0.0.1/feed.json", false},
        {"ftp://127.0.0.1/feed.json", false},
        {"file:///tmp/feed.json", false},
        {"https:///feed.json", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            OnlineNotificationMonitor::isAllowedFeedAddress(QUrl(QString::fromLatin1(c.address))),
            c.allowed)
            << c.address;
    const QUrl secure(QStringLiteral("https://127.0.0.1/feed.json"));
    const QUrl plain(QStringLiteral("http://127.0.0.1/feed.json"));
    EXPECT_FALSE(OnlineNotificationMonitor::isAllowedRedirect(secure, plain));
    EXPECT_TRUE(OnlineNotificationMonitor::isAllowedRedirect(plain, secure));
    EXPECT_TRUE(OnlineNotificationMonitor::isAllowedRedirect(plain, plain));
    EXPECT_FALSE(OnlineNotificationMonitor::isAllowedRedirect(
        plain, QUrl(QStringLiteral("http://updates.example/feed.json"))));
}

TEST_F(ReleaseFeedTest, TheAddressSettingIsEmptyByDefault)
{
    EXPECT_TRUE(OnlineNotificationMonitor::configuredFeedAddress().isEmpty());
    QSettings().setValue(QStringLiteral("Online/ReleaseFeedAddress"),
                         QStringLiteral(" https://updates.example/feed.json "));
    EXPECT_EQ(OnlineNotificationMonitor::configuredFeedAddress(),
              QUrl(QStringLiteral("https://updates.example/feed.json")));
}

} // namespace ReleaseFeedParseTest
