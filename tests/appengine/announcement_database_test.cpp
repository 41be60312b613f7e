// The inbox: keys and their settings groups (read back with python3's configparser and hashlib),
// first and later runs, read marks and snoozes, broken stored state, the summary texts, the
// model's roles and the Notifications action.
#include "appengine/announcement_database.h"
#include "appengine/announcement_model.h"
#include "appengine/online_notification_monitor.h"
#include "appengine/release_message_announcement.h"
#include "appengine/release_notes_announcement.h"
#include "appengine/software_release_announcement.h"
#include "appengine/theme_icon_hook.h"

#include "protocols/python_script.h"
#include "support/settings_sandbox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace AnnouncementDatabaseTest {

// An announcement of a made-up kind with the texts and flags a test needs.
class TestAnnouncement : public Announcement
{
public:
    TestAnnouncement(const QString& title, const QString& subtitle = QString(),
                     Priority priority = Normal, bool sticky = false, std::int64_t snooze = 0)
        : m_title(title), m_subtitle(subtitle), m_priority(priority), m_sticky(sticky),
          m_snooze(snooze), m_contentId(title.toUtf8().leftJustified(20, '.', true))
    {
    }

    const QUuid& typeId() const override
    {
        static const QUuid id(QStringLiteral("{5e0b8c41-2a77-4c35-9d5c-0f6a1e7b3c20}"));
        return id;
    }
    const QByteArray& contentId() const override { return m_contentId; }
    QString title() const override { return m_title; }
    QString subtitle() const override { return m_subtitle; }
    std::int64_t snoozeInterval() const override { return m_snooze; }
    Priority priority() const override { return m_priority; }
    bool isSticky() const override { return m_sticky; }

private:
    QString m_title;
    QString m_subtitle;
    Priority m_priority;
    bool m_sticky;
    std::int64_t m_snooze;
    QByteArray m_contentId;
};

class AnnouncementDatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        previousOrganisation = QCoreApplication::organizationName();
        previousApplication = QCoreApplication::applicationName();
        QCoreApplication::setOrganizationName(QStringLiteral("announcement-tests"));
        QCoreApplication::setApplicationName(
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        QSettings().clear();
        ThemeIconHook::install([this](const QString& name, const ThemeIconHook::Variants&) {
            iconNames.push_back(name);
            return QIcon();
        });
    }

    void TearDown() override
    {
        ThemeIconHook::install({});
        QSettings().clear();
        QCoreApplication::setOrganizationName(previousOrganisation);
        QCoreApplication::setApplicationName(previousApplication);
    }

    static QVariant stored(const Announcement::Key& key, const QString& name)
    {
        return QSettings().value(QStringLiteral("Announcements/") + key.toString() +
                                 QLatin1Char('/') + name);
    }
    static void store(const Announcement::Key& key, const QString& name, const QVariant& value)
    {
        QSettings().setValue(
            QStringLiteral("Announcements/") + key.toString() + QLatin1Char('/') + name, value);
    }

    QString previousOrganisation;
    QString previousApplication;
    std::vector<QString> iconNames;
};

TEST_F(AnnouncementDatabaseTest, KeyTextIsTheBracedLowerCaseKindAndTheContentDigest)
{
    QString error;
    const auto digest =
        runPython(QStringLiteral("import hashlib; "
                                 "print(hashlib.sha1(bytes([2, 0, 3, 0])).hexdigest())"),
                  {}, &error);
    ASSERT_TRUE(digest) << error.toStdString();
    const ReleaseNotesAnnouncement notes(SoftwareVersion(2, 0, 3));
    EXPECT_EQ(notes.key().toString(),
              QStringLiteral("{9a4c5dda-ff1c-4047-9522-bb5874a085c3}/") + digest->trimmed());
    EXPECT_EQ(notes.contentId().size(), 20);
    EXPECT_EQ(notes.title(), QStringLiteral("Release notes"));
    EXPECT_EQ(notes.subtitle(), QStringLiteral("See the changelog for 2.0.3"));

    // A message's digest runs over the UTF-8 bytes of title, subtitle and content.
    const auto messageDigest =
        runPython(QStringLiteral("import hashlib; print(hashlib.sha1('Tïtle'.encode() + b'Sub' + "
                                 "b'<p>Body</p>').hexdigest())"),
                  {}, &error);
    ASSERT_TRUE(messageDigest) << error.toStdString();
    const ReleaseMessageAnnouncement message({QStringLiteral("Tïtle"), QStringLiteral("Sub"),
                                              QStringLiteral("<p>Body</p>"), Announcement::High,
                                              true});
    EXPECT_EQ(QString::fromLatin1(message.contentId().toHex()), messageDigest->trimmed());
    EXPECT_EQ(message.priority(), Announcement::High);
    EXPECT_TRUE(message.isSticky());
}

TEST_F(AnnouncementDatabaseTest, FirstRunWritesTimestampAndUnreadStateForConfigparser)
{
    const QDateTime before = QDateTime::currentDateTimeUtc().addMSecs(-1);
    AnnouncementDatabase database;
    database.add(std::make_unique<ReleaseNotesAnnouncement>(SoftwareVersion(2, 0, 3)));
    const Announcement::Key key = ReleaseNotesAnnouncement(SoftwareVersion(2, 0, 3)).key();
    EXPECT_FALSE(database.isRead(key));
    const QDateTime seen = database.timestamp(key);
    EXPECT_EQ(seen.timeSpec(), Qt::UTC);
    EXPECT_GE(seen, before);
    EXPECT_LE(seen, QDateTime::currentDateTimeUtc());

    QSettings settings;
    settings.sync();
    // The store as another program sees it: one "Announcements" section whose keys name the
    // announcement's group.
    QString error;
    const auto state =
        runPython(QStringLiteral("import configparser, sys, urllib.parse\n"
                                 "c = configparser.ConfigParser(interpolation=None)\n"
                                 "c.optionxform = str\n"
                                 "c.read(sys.argv[1])\n"
                                 "for k, v in c['Announcements'].items():\n"
                                 "    k = urllib.parse.unquote(k).replace('\\\\', '/')\n"
                                 "    if k == sys.argv[2] + '/State': print(v)\n"
                                 "    if k == sys.argv[2] + '/Timestamp': print('timestamp')\n"),
                  {settings.fileName(), key.toString()}, &error);
    ASSERT_TRUE(state) << error.toStdString();
    EXPECT_EQ(state->split(QLatin1Char('\n'), Qt::SkipEmptyParts),
              QStringList({QStringLiteral("0"), QStringLiteral("timestamp")}));

    // The next run keeps the first-seen time.
    AnnouncementDatabase nextRun;
    nextRun.add(std::make_unique<ReleaseNotesAnnouncement>(SoftwareVersion(2, 0, 3)));
    EXPECT_EQ(nextRun.timestamp(key), seen);
    // A new version is a new, unread announcement.
    nextRun.add(std::make_unique<ReleaseNotesAnnouncement>(SoftwareVersion(2, 0, 4)));
    EXPECT_NE(nextRun.at(1)->key(), key);
    EXPECT_FALSE(nextRun.isRead(nextRun.at(1)->key()));
}

TEST_F(AnnouncementDatabaseTest, ReadStaysReadAndSnoozedComesBackWhenDue)
{
    const auto snoozing = [] {
        return std::make_unique<TestAnnouncement>(QStringLiteral("Releases"), QString(),
                                                  Announcement::Normal, false, 604800);
    };
    const Announcement::Key key = snoozing()->key();
    {
        AnnouncementDatabase database;
        database.add(snoozing());
        const QDateTime before = QDateTime::currentDateTimeUtc();
        database.markRead(key);
        EXPECT_TRUE(database.isRead(key));
        EXPECT_EQ(stored(key, QStringLiteral("State")).toUInt(), 1u);
        const QDateTime until = stored(key, QStringLiteral("SnoozeUntil")).toDateTime();
        EXPECT_GE(until, before.addSecs(604800));
        EXPECT_LE(until, QDateTime::currentDateTimeUtc().addSecs(604800));
        // A second mark changes nothing, in particular not the snooze.
        store(key, QStringLiteral("SnoozeUntil"), until.addSecs(-5));
        database.markRead(key);
        EXPECT_EQ(stored(key, QStringLiteral("SnoozeUntil")).toDateTime(), until.addSecs(-5));
    }
    {
        // Not due yet: still read.
        store(key, QStringLiteral("SnoozeUntil"), QDateTime::currentDateTimeUtc().addSecs(60));
        AnnouncementDatabase database;
        database.add(snoozing());
        EXPECT_TRUE(database.isRead(key));
    }
    {
        // Due: unread again, the snooze gone.
        store(key, QStringLiteral("SnoozeUntil"), QDateTime::currentDateTimeUtc().addSecs(-1));
        AnnouncementDatabase database;
        database.add(snoozing());
        EXPECT_FALSE(database.isRead(key));
        EXPECT_FALSE(stored(key, QStringLiteral("SnoozeUntil")).isValid());
        EXPECT_EQ(stored(key, QStringLiteral("State")).toUInt(), 0u);
    }
    {
        // An announcement without snooze, once read, stays read in later runs.
        AnnouncementDatabase database;
        database.add(std::make_unique<TestAnnouncement>(QStringLiteral("Plain")));
        database.markRead(database.at(0)->key());
        EXPECT_FALSE(stored(database.at(0)->key(), QStringLiteral("SnoozeUntil")).isValid());
        AnnouncementDatabase nextRun;
        nextRun.add(std::make_unique<TestAnnouncement>(QStringLiteral("Plain")));
        EXPECT_TRUE(nextRun.isRead(nextRun.at(0)->key()));
    }
}

TEST_F(AnnouncementDatabaseTest, BrokenStoredStateReadsAsUnreadAndAFutureFirstSeenAsNow)
{
    struct Case
    {
        const char* title;
        QVariant state;
        bool read;
    };
    const Case cases[] = {
        {"text", QStringLiteral("abc"), false},
        {"seven", 7u, false},
        {"negative", -1, false},
        {"read", 1u, true},
        {"one as text", QStringLiteral("1"), true},
    };
    const QDateTime past = QDateTime::currentDateTimeUtc().addDays(-3);
    for (const Case& c : cases) {
        const TestAnnouncement probe(QString::fromLatin1(c.title));
        store(probe.key(), QStringLiteral("Timestamp"), past);
        store(probe.key(), QStringLiteral("State"), c.state);
    }
    const TestAnnouncement future(QStringLiteral("future"));
    store(future.key(), QStringLiteral("Timestamp"), QDateTime::currentDateTimeUtc().addYears(50));
    store(future.key(), QStringLiteral("State"), 1u);

    AnnouncementDatabase database;
    for (const Case& c : cases) {
        database.add(std::make_unique<TestAnnouncement>(QString::fromLatin1(c.title)));
        const Announcement::Key key = database.at(database.count() - 1)->key();
        EXPECT_EQ(database.isRead(key), c.read) << c.title;
        EXPECT_EQ(database.timestamp(key), past) << c.title;
    }
    database.add(std::make_unique<TestAnnouncement>(QStringLiteral("future")));
    EXPECT_LE(database.timestamp(future.key()), QDateTime::currentDateTimeUtc());
    EXPECT_LE(stored(future.key(), QStringLiteral("Timestamp")).toDateTime(),
              QDateTime::currentDateTimeUtc());
    EXPECT_TRUE(database.isRead(future.key()));
}

TEST_F(AnnouncementDatabaseTest, LookupsOfUnknownKeys)
{
    AnnouncementDatabase database;
    const Announcement::Key unknown = TestAnnouncement(QStringLiteral("none")).key();
    EXPECT_EQ(database.announcement(unknown), nullptr);
    EXPECT_EQ(database.at(0), nullptr);
    EXPECT_EQ(database.at(-1), nullptr);
    EXPECT_FALSE(database.isRead(unknown));
    EXPECT_TRUE(database.timestamp(unknown).isNull());
    database.markRead(unknown);
    EXPECT_FALSE(stored(unknown, QStringLiteral("State")).isValid());
}

TEST_F(AnnouncementDatabaseTest, IdenticalMessagesShareOneKeyAndReadState)
{
    const ReleaseMessage message{QStringLiteral("Title"), QStringLiteral("Sub"),
                                 QStringLiteral("<p>x</p>"), Announcement::Normal, false};
    AnnouncementDatabase database;
    database.add(std::make_unique<ReleaseMessageAnnouncement>(message));
    database.add(std::make_unique<ReleaseMessageAnnouncement>(message));
    ASSERT_EQ(database.count(), 2);
    EXPECT_EQ(database.at(0)->key(), database.at(1)->key());
    database.markRead(database.at(1)->key());
    EXPECT_TRUE(database.isRead(database.at(0)->key()));
}

TEST_F(AnnouncementDatabaseTest, ActionIconAndVisibilityFollowTheEntries)
{
    AnnouncementDatabase database;
    database.retranslate();
    EXPECT_EQ(database.action()->text(), QStringLiteral("Notifications"));
    EXPECT_FALSE(database.action()->isVisible());
    ASSERT_FALSE(iconNames.empty());
    EXPECT_EQ(iconNames.back(), QStringLiteral("notifications"));
    database.add(std::make_unique<TestAnnouncement>(QStringLiteral("one")));
    EXPECT_TRUE(database.action()->isVisible());
    EXPECT_EQ(iconNames.back(), QStringLiteral("notifications_new"));
    database.markRead(database.at(0)->key());
    EXPECT_EQ(iconNames.back(), QStringLiteral("notifications"));
    EXPECT_TRUE(database.action()->isVisible());
    // With no unread and no sticky announcement the summary is empty.
    EXPECT_TRUE(database.summary().text.isEmpty());
    EXPECT_EQ(database.summary().priority, Announcement::Normal);
}

// The program's English translation gives the counts their singular and plural forms.
TEST_F(AnnouncementDatabaseTest, SummaryCountsReadInTheTranslationsNumber)
{
    QTranslator translator;
    ASSERT_TRUE(translator.load(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lang.en_GB.qm"))));
    QCoreApplication::installTranslator(&translator);
    QSettings().clear(); // a first run
    using A = TestAnnouncement;
    AnnouncementDatabase database;
    database.add(std::make_unique<A>(QStringLiteral("One")));
    EXPECT_EQ(database.summary().text, QStringLiteral("1 unread notification"));
    database.add(std::make_unique<A>(QStringLiteral("Two")));
    EXPECT_EQ(database.summary().text, QStringLiteral("2 unread notifications"));
    database.add(
        std::make_unique<A>(QStringLiteral("Pinned"), QString(), Announcement::Normal, true));
    EXPECT_EQ(database.summary().text, QStringLiteral("Pinned\n\n2 more unread notifications"));
    QCoreApplication::removeTranslator(&translator);
}

TEST_F(AnnouncementDatabaseTest, SummaryTexts)
{
    using A = TestAnnouncement;
    {
        QSettings().clear(); // each block is a first run
        AnnouncementDatabase database;
        database.add(std::make_unique<A>(QStringLiteral("First")));
        database.add(std::make_unique<A>(QStringLiteral("Urgent"), QStringLiteral("Read me"),
                                         Announcement::High));
        database.add(std::make_unique<A>(QStringLiteral("Third")));
        const AnnouncementDatabase::Summary summary = database.summary();
        EXPECT_EQ(summary.text, QStringLiteral("Urgent\nRead me\n\n2 more unread notification(s)"));
        EXPECT_EQ(summary.priority, Announcement::High);
    }
    {
        QSettings().clear(); // each block is a first run
        AnnouncementDatabase database;
        database.add(
            std::make_unique<A>(QStringLiteral("Pinned"), QString(), Announcement::Normal, true));
        database.add(std::make_unique<A>(QStringLiteral("Two")));
        database.add(std::make_unique<A>(QStringLiteral("Three")));
        database.markRead(database.at(0)->key());
        EXPECT_EQ(database.summary().text, QStringLiteral("Pinned\n\n2 unread notification(s)"));
        EXPECT_EQ(database.summary().priority, Announcement::Normal);
        // The cache follows the model: reading one more changes the count.
        database.markRead(database.at(1)->key());
        EXPECT_EQ(database.summary().text, QStringLiteral("Pinned\n\n1 unread notification(s)"));
    }
    {
        QSettings().clear(); // each block is a first run
        AnnouncementDatabase database;
        database.add(std::make_unique<A>(QStringLiteral("Pinned"), QStringLiteral("Sub"),
                                         Announcement::High, true));
        database.add(std::make_unique<A>(QStringLiteral("Two")));
        database.markRead(database.at(0)->key());
        // A read high-priority sticky entry is found as sticky and keeps its priority.
        EXPECT_EQ(database.summary().text,
                  QStringLiteral("Pinned\nSub\n\n1 unread notification(s)"));
        EXPECT_EQ(database.summary().priority, Announcement::High);
    }
    {
        QSettings().clear(); // each block is a first run
        AnnouncementDatabase database;
        database.add(
            std::make_unique<A>(QStringLiteral("Pinned"), QString(), Announcement::Normal, true));
        database.add(std::make_unique<A>(QStringLiteral("Two")));
        EXPECT_EQ(database.summary().text,
                  QStringLiteral("Pinned\n\n1 more unread notification(s)"));
        database.add(std::make_unique<A>(QStringLiteral("Solo")));
    }
    {
        QSettings().clear(); // each block is a first run
        AnnouncementDatabase database;
        database.add(std::make_unique<A>(QStringLiteral("One")));
        database.add(std::make_unique<A>(QStringLiteral("Two")));
        EXPECT_EQ(database.summary().text, QStringLiteral("2 unread notification(s)"));
        database.add(std::make_unique<A>(QStringLiteral("Urgent"), QString(), Announcement::High));
        EXPECT_EQ(database.summary().text,
                  QStringLiteral("Urgent\n\n2 more unread notification(s)"));
    }
}

TEST_F(AnnouncementDatabaseTest, ModelRoles)
{
    AnnouncementDatabase database;
    QAbstractItemModel& model = *database.model();
    EXPECT_EQ(model.rowCount(), 0);
    database.add(std::make_unique<TestAnnouncement>(QStringLiteral("Title"), QStringLiteral("Sub"),
                                                    Announcement::High));
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex row = model.index(0, 0);
    EXPECT_EQ(model.data(row, Qt::DisplayRole).toString(), QStringLiteral("Title"));
    EXPECT_EQ(model.data(row, 257).value<Announcement::Key>(), database.at(0)->key());
    EXPECT_EQ(model.data(row, 258).toString(), QStringLiteral("Sub"));
    EXPECT_EQ(model.data(row, 259).toDateTime(), database.timestamp(database.at(0)->key()));
    EXPECT_EQ(model.data(row, 260).toBool(), false);
    EXPECT_EQ(model.data(row, 261).value<Announcement::Priority>(), Announcement::High);
    EXPECT_FALSE(model.data(row, Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model.data(model.index(1, 0), Qt::DisplayRole).isValid());
    int changes = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& from, const QModelIndex&, const QVector<int>& roles) {
                         ++changes;
                         EXPECT_EQ(from.row(), 0);
                         EXPECT_EQ(roles, QVector<int>{260});
                     });
    database.markRead(database.at(0)->key());
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(model.data(row, 260).toBool());
}

} // namespace AnnouncementDatabaseTest
