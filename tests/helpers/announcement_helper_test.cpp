// The notifications helper over a real engine and its announcement inbox: the inbox's order and
// cards (bold while unread, the Negative band for high priority, the subtitle line only when
// there is one), opening each kind of announcement from a click in the inbox (the releases'
// pages, the release notes, a message of the feed) and the read mark it leaves, a feed message's
// HTML that loads nothing and opens web links only, and the database's action through the hook.
#include "helpers/about_documents.h"
#include "helpers/about_documents_service.h"
#include "helpers/announcement_helper.h"
#include "helpers/announcement_inbox_item_delegate.h"
#include "helpers/announcement_inbox_page.h"
#include "helpers/available_software_releases_page.h"
#include "helpers/helper_document_page.h"
#include "helpers/helper_rich_text_view.h"
#include "helpers/release_message_page.h"
#include "helpers/software_release_details_page.h"

#include "widgets/card_button.h"
#include "widgets/tovik_style.h"

#include "appengine/announcement_database.h"
#include "appengine/announcement_model.h"
#include "appengine/engine_service_factories.h"
#include "appengine/feed_text_document.h"
#include "appengine/helper_hooks.h"
#include "appengine/online_notification_monitor.h"
#include "appengine/release_feed.h"
#include "appengine/release_message_announcement.h"
#include "appengine/release_notes_announcement.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "support/first_seen_announcement.h"
#include "support/modal_helper_watch.h"
#include "support/settings_sandbox.h"
#include "support/url_recorder.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace AnnouncementHelperTest {

const SoftwareVersion v204(2, 0, 4);
const SoftwareVersion v210(2, 1, 0);
const SoftwareVersion beta220(2, 2, 0, SoftwareVersion::Beta | 1);

ReleaseMessage message(const QString& title, const QString& subtitle, const QString& content,
                       Announcement::Priority priority = Announcement::Normal)
{
    ReleaseMessage result;
    result.title = title;
    result.subtitle = subtitle;
    result.content = content;
    result.priority = priority;
    return result;
}

class AnnouncementHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        clearDefaultSettings();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    }

    void TearDown() override
    {
        HelperHooks::installAnnouncementHelper({});
        helper.reset();
        engine.reset();
        EngineServiceFactories::clearAll();
        clearDefaultSettings();
    }

    AnnouncementDatabase& database() const { return engine->announcementDatabase(); }

    // Adds a feed message first seen at the given time; now when it is invalid.
    Announcement::Key addMessage(const ReleaseMessage& record, const QDateTime& firstSeen = {})
    {
        auto announcement = std::make_unique<ReleaseMessageAnnouncement>(record);
        if (firstSeen.isValid())
            return addFirstSeenAt(database(), std::move(announcement), firstSeen);
        const Announcement::Key key = announcement->key();
        database().add(std::move(announcement));
        return key;
    }

    // The releases a reply of the feed would offer, applied to the engine's monitor.
    void offerReleases(const std::vector<SoftwareVersion>& versions, bool betas = false)
    {
        engine->preferences().setValue(TovikPreferences::NotifyBetaReleases, betas);
        ReleaseFeed feed;
        for (const SoftwareVersion& version : versions) {
            SoftwareRelease release;
            release.notes = QStringLiteral("Notes of ") + SoftwareVersion::toString(version);
            feed.releases[version] = release;
        }
        engine->onlineNotificationMonitor().applyFeed(std::move(feed));
    }

    void open()
    {
        helper = std::make_unique<AnnouncementHelper>(*engine, nullptr);
        helper->resize(900, 700);
        helper->show();
        QApplication::processEvents();
    }

    QListView* inboxView() const { return helper->inboxPage()->view(); }
    QAbstractItemModel* inbox() const { return inboxView()->model(); }

    QStringList inboxTitles() const
    {
        QStringList titles;
        for (int row = 0; row < inbox()->rowCount(); ++row)
            titles << inbox()->index(row, 0).data().toString();
        return titles;
    }

    QModelIndex inboxRow(const QString& title) const
    {
        for (int row = 0; row < inbox()->rowCount(); ++row) {
            const QModelIndex index = inbox()->index(row, 0);
            if (index.data().toString() == title)
                return index;
        }
        return QModelIndex();
    }

    // Clicks the row's card in the inbox, as the user opens an announcement.
    void click(const QString& title)
    {
        const QModelIndex index = inboxRow(title);
        ASSERT_TRUE(index.isValid()) << title.toStdString();
        inboxView()->scrollTo(index);
        QTest::mouseClick(inboxView()->viewport(), Qt::LeftButton, {},
                          inboxView()->visualRect(index).center());
        QApplication::processEvents();
    }

    CardStyle card(const QString& title) const
    {
        QStyleOptionViewItem option;
        option.initFrom(inboxView()->viewport());
        option.widget = inboxView();
        option.rect = QRect(0, 0, 400, 70);
        return helper->inboxPage()->delegate()->createItem(option, inboxRow(title));
    }

    void back()
    {
        QTest::mouseClick(helper->backButton(), Qt::LeftButton);
        QApplication::processEvents();
    }

    // The header texts of a page: title, then description (the header's two labels come first).
    static QStringList headerTexts(QWidget* page)
    {
        const QList<QLabel*> labels = page->findChildren<QLabel*>();
        if (labels.size() < 2)
            return {};
        return {labels[0]->text(), labels[1]->text()};
    }

    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<AnnouncementHelper> helper;
};

TEST_F(AnnouncementHelperTest, TheInboxListsEveryAnnouncementNewestFirstAndTakesNewOnesOnTop)
{
    const QDateTime base(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    // Added in another order than first seen.
    addMessage(message(QStringLiteral("Middle"), QString(), QStringLiteral("b")), base.addDays(1));
    addMessage(message(QStringLiteral("Oldest"), QString(), QStringLiteral("a")), base);
    addMessage(message(QStringLiteral("Newest"), QString(), QStringLiteral("c")), base.addDays(2));
    open();
    EXPECT_EQ(helper->title(), QStringLiteral("Notifications"));
    EXPECT_EQ(headerTexts(helper->inboxPage()).front(), QStringLiteral("Inbox"));
    EXPECT_EQ(helper->getCurrentPage(), helper->inboxPage());
    EXPECT_EQ(helper->inboxPage()->buttonMask(), HelperNavigationMask(HelperNavigation::Finish));
    EXPECT_TRUE(helper->finishButton()->isVisible());
    EXPECT_FALSE(helper->backButton()->isVisible());
    EXPECT_EQ(inboxTitles(), (QStringList{QStringLiteral("Newest"), QStringLiteral("Middle"),
                                          QStringLiteral("Oldest")}));
    // An announcement seen for the first time now is the newest of all.
    addMessage(message(QStringLiteral("Arrived"), QString(), QStringLiteral("d")));
    EXPECT_EQ(inboxTitles().front(), QStringLiteral("Arrived"));
    EXPECT_EQ(inboxTitles().size(), 4);
}

TEST_F(AnnouncementHelperTest, InboxCardsShowTheSubtitleTheUnreadStateAndTheHighPriorityBand)
{
    addMessage(message(QStringLiteral("Urgent"), QStringLiteral("Update before the show"),
                       QStringLiteral("u"), Announcement::High));
    addMessage(message(QStringLiteral("Plain"), QString(), QStringLiteral("p")));
    open();
    const CardStyle urgent = card(QStringLiteral("Urgent"));
    EXPECT_EQ(urgent.title, QStringLiteral("Urgent"));
    EXPECT_EQ(urgent.detail, QStringLiteral("Update before the show"));
    EXPECT_TRUE(urgent.options & CardStyle::ShowDetailedText);
    EXPECT_TRUE(urgent.options & CardStyle::ShowArrow);
    EXPECT_EQ(urgent.titleFont.weight(), QFont::Bold);
    ASSERT_TRUE(urgent.options & CardStyle::ShowLeftColourTag);
    EXPECT_EQ(urgent.leftTagBrush.style(), Qt::SolidPattern);
    EXPECT_EQ(urgent.leftTagBrush.color(),
              TovikStyle::colourOf(inboxView()->style(), QPalette::Current, TovikStyle::Negative));

    const CardStyle plain = card(QStringLiteral("Plain"));
    EXPECT_FALSE(plain.options & CardStyle::ShowDetailedText);
    EXPECT_FALSE(plain.options & CardStyle::ShowLeftColourTag);
    EXPECT_TRUE(plain.options & CardStyle::ShowArrow);
    EXPECT_EQ(plain.titleFont.weight(), QFont::Bold);
}

TEST_F(AnnouncementHelperTest, OpeningAnAnnouncementMarksItReadAndItsCardTurnsRegular)
{
    const Announcement::Key first =
        addMessage(message(QStringLiteral("First"), QString(), QStringLiteral("1")));
    const Announcement::Key second =
        addMessage(message(QStringLiteral("Second"), QString(), QStringLiteral("2")));
    EXPECT_EQ(database().summary().text, QStringLiteral("2 unread notification(s)"));
    open();
    click(QStringLiteral("First"));
    EXPECT_EQ(helper->getCurrentPage(), helper->messagePage());
    EXPECT_TRUE(database().isRead(first));
    EXPECT_FALSE(database().isRead(second));
    EXPECT_EQ(database().summary().text, QStringLiteral("1 unread notification(s)"));

    back();
    EXPECT_EQ(helper->getCurrentPage(), helper->inboxPage());
    EXPECT_EQ(card(QStringLiteral("First")).titleFont.weight(), QFont::Normal);
    EXPECT_EQ(card(QStringLiteral("Second")).titleFont.weight(), QFont::Bold);
    // Opening it again keeps it read and changes nothing else.
    click(QStringLiteral("First"));
    EXPECT_TRUE(database().isRead(first));
    EXPECT_EQ(database().summary().text, QStringLiteral("1 unread notification(s)"));
}

TEST_F(AnnouncementHelperTest, OneReleaseGoesStraightToItsDetailsAndMoreShowTheListFirst)
{
    struct Case
    {
        std::vector<SoftwareVersion> offered;
        bool betas;
    };
    const Case cases[] = {
        {{v204}, false},
        {{v210, v204}, false},
        {{beta220, v210, v204}, true},
    };
    const HelperNavigationMask backAndFinish = HelperNavigation::Back | HelperNavigation::Finish;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offered.size());
        TearDown();
        SetUp();
        offerReleases(c.offered, c.betas);
        ASSERT_EQ(engine->onlineNotificationMonitor().availableReleases(), c.offered);
        open();
        const QString title = engine->onlineNotificationMonitor().title();
        click(title);
        ASSERT_TRUE(helper->hasPage(AnnouncementHelper::ReleaseDetailsPageId));
        auto* details = dynamic_cast<SoftwareReleaseDetailsPage*>(
            helper->page(AnnouncementHelper::ReleaseDetailsPageId));
        ASSERT_NE(details, nullptr);
        EXPECT_EQ(details->buttonMask(), backAndFinish);
        EXPECT_TRUE(database().isRead(database().at(0)->key()));
        if (c.offered.size() == 1) {
            EXPECT_FALSE(helper->hasPage(AnnouncementHelper::ReleasesPageId));
            EXPECT_EQ(helper->getCurrentPage(), details);
            EXPECT_EQ(details->version(), v204);
            EXPECT_EQ(details->notesBrowser()->toPlainText(), QStringLiteral("Notes of 2.0.4"));
            back();
            EXPECT_EQ(helper->getCurrentPage(), helper->inboxPage());
            continue;
        }
        auto* list = dynamic_cast<AvailableSoftwareReleasesPage*>(
            helper->page(AnnouncementHelper::ReleasesPageId));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(helper->getCurrentPage(), list);
        EXPECT_EQ(list->buttonMask(), backAndFinish);
        EXPECT_EQ(list->optionCount(), int(c.offered.size()));
        // Each release in turn: its details, then back to the list.
        for (const SoftwareVersion& version : c.offered) {
            SCOPED_TRACE(SoftwareVersion::toStdString(version));
            CardButton* option = list->optionButton(
                QVariant::fromValue<quint32>(AvailableSoftwareReleasesPage::versionValue(version)));
            ASSERT_NE(option, nullptr);
            QTest::mouseClick(option, Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(helper->getCurrentPage(), details);
            EXPECT_EQ(details->version(), version);
            EXPECT_EQ(details->notesBrowser()->toPlainText(),
                      QStringLiteral("Notes of ") + SoftwareVersion::toString(version));
            back();
            EXPECT_EQ(helper->getCurrentPage(), list);
        }
        back();
        EXPECT_EQ(helper->getCurrentPage(), helper->inboxPage());
        // Opened again, the same pages are shown.
        click(title);
        EXPECT_EQ(helper->getCurrentPage(), list);
    }
}

TEST_F(AnnouncementHelperTest, TwoMessagesOneAfterTheOtherShareThePageWithTheirOwnTexts)
{
    const QDateTime base(QDate(2025, 3, 1), QTime(9, 0), Qt::UTC);
    addMessage(message(QStringLiteral("Maintenance"), QStringLiteral("Portal offline on Sunday"),
                       QStringLiteral("<p>The portal is <b>offline</b>.</p>")),
               base);
    addMessage(message(QString(), QString(), QStringLiteral("<h1>Welcome</h1><p>Enjoy</p>")),
               base.addDays(1));
    open();
    click(QStringLiteral("Maintenance"));
    ReleaseMessagePage* page = helper->messagePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(helper->getCurrentPage(), page);
    EXPECT_EQ(helper->page(AnnouncementHelper::ReleaseMessagePageId), page);
    EXPECT_EQ(page->buttonMask(), HelperNavigation::Back | HelperNavigation::Finish);
    EXPECT_EQ(headerTexts(page), (QStringList{QStringLiteral("Maintenance"),
                                              QStringLiteral("Portal offline on Sunday")}));
    QTextBrowser* browser = page->view()->widget();
    EXPECT_EQ(browser->toPlainText(), QStringLiteral("The portal is offline."));

    back();
    // A message without a title is named after the running version.
    const QString untitled = QStringLiteral("Notification for version ") +
                             SoftwareVersion::toString(SoftwareVersion::current())
                                 .replace(QLatin1Char(' '), QLatin1Char('.'));
    click(untitled);
    EXPECT_EQ(helper->messagePage(), page);
    EXPECT_EQ(helper->getCurrentPage(), page);
    EXPECT_EQ(headerTexts(page), (QStringList{untitled, QString()}));
    EXPECT_EQ(browser->toPlainText(), QStringLiteral("Welcome\nEnjoy"));
    EXPECT_EQ(page->document(), browser->document());

    // The page without a message shows nothing.
    page->setAnnouncement(nullptr);
    EXPECT_TRUE(browser->toPlainText().isEmpty());
    EXPECT_EQ(headerTexts(page), (QStringList{QString(), QString()}));
}

TEST_F(AnnouncementHelperTest, AMessageBodyLoadsNothingAndOpensWebLinksOnly)
{
    addMessage(message(QStringLiteral("Hostile"), QString(),
                       QStringLiteral("<p>Text<img src=\"file:///etc/hostname\">"
                                      "<img src=\"qrc:/eula.txt\"><a href=\"file:///etc/passwd\">"
                                      "local</a></p>")));
    open();
    click(QStringLiteral("Hostile"));
    ReleaseMessagePage* page = helper->messagePage();
    ASSERT_NE(page, nullptr);
    QTextBrowser* browser = page->view()->widget();
    EXPECT_NE(qobject_cast<FeedTextDocument*>(browser->document()), nullptr);
    EXPECT_FALSE(browser->openLinks());
    EXPECT_FALSE(browser->openExternalLinks());
    for (const char* name : {"file:///etc/hostname", "qrc:/eula.txt", "/etc/hostname"}) {
        for (const int type : {int(QTextDocument::ImageResource), int(QTextDocument::HtmlResource),
                               int(QTextDocument::StyleSheetResource)})
            EXPECT_FALSE(
                browser->document()->resource(type, QUrl(QString::fromLatin1(name))).isValid())
                << name;
    }

    UrlRecorder recorder({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                          QStringLiteral("file")});
    const QString before = browser->toPlainText();
    const QUrl links[] = {
        QUrl(QStringLiteral("https://news.example/show")),
        QUrl(QStringLiteral("file:///etc/passwd")),
        QUrl(QStringLiteral("javascript:alert(1)")),
        QUrl(QStringLiteral("mailto:someone@example.org")),
        QUrl(QStringLiteral("other.htm")),
    };
    for (const QUrl& link : links)
        emit browser->anchorClicked(link);
    EXPECT_EQ(recorder.opened, QList<QUrl>{links[0]});
    EXPECT_TRUE(browser->source().isEmpty());
    EXPECT_EQ(browser->toPlainText(), before);
}

TEST_F(AnnouncementHelperTest, TheReleaseNotesOpenOnTheAboutDocumentsReleaseNotes)
{
    // An engine with its About documents, which may announce the notes of the build already.
    engine.reset();
    registerAboutDocumentsService();
    engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    auto announcement = std::make_unique<ReleaseNotesAnnouncement>();
    const Announcement::Key key = announcement->key();
    database().add(std::move(announcement));
    AboutDocuments* documents = engineAboutDocuments(*engine);
    ASSERT_NE(documents, nullptr);
    open();
    click(QStringLiteral("Release notes"));
    auto* page =
        dynamic_cast<HelperDocumentPage*>(helper->page(AnnouncementHelper::ReleaseNotesPageId));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(helper->getCurrentPage(), page);
    EXPECT_EQ(page->provider(), &documents->releaseNotes());
    EXPECT_EQ(page->buttonMask(), HelperNavigation::Back | HelperNavigation::Finish);
    EXPECT_EQ(headerTexts(page).front(), QStringLiteral("Release notes"));
    EXPECT_TRUE(database().isRead(key));
    // The helper goes; the engine's document stays usable.
    helper.reset();
    EXPECT_NE(documents->releaseNotes().document(), nullptr);
}

TEST_F(AnnouncementHelperTest, ARowOfNoAnnouncementOpensNothing)
{
    const Announcement::Key key =
        addMessage(message(QStringLiteral("Kept"), QString(), QStringLiteral("k")));
    open();
    QStandardItemModel other;
    auto* row = new QStandardItem(QStringLiteral("Stranger"));
    Announcement::Key unknown = key;
    unknown.contentId[0] = char(unknown.contentId[0] ^ 0x5a);
    row->setData(QVariant::fromValue(unknown), AnnouncementModel::KeyRole);
    other.appendRow(row);
    other.appendRow(new QStandardItem(QStringLiteral("No key")));
    for (int r = 0; r < other.rowCount(); ++r)
        helper->openAnnouncement(other.index(r, 0));
    helper->openAnnouncement(QModelIndex());
    EXPECT_EQ(helper->getCurrentPage(), helper->inboxPage());
    EXPECT_EQ(helper->messagePage(), nullptr);
    EXPECT_FALSE(database().isRead(key));
}

TEST_F(AnnouncementHelperTest, TheDatabasesActionOpensTheInboxThroughTheHook)
{
    addMessage(message(QStringLiteral("Hello"), QString(), QStringLiteral("h")));
    QAction* action = database().action();
    ASSERT_TRUE(action->isVisible());
    TovikAppEngine* owner = engine.get();
    HelperHooks::installAnnouncementHelper([owner] { AnnouncementHelper::run(*owner); });
    QStringList titles;
    ModalHelperWatch<AnnouncementHelper> watch([&](AnnouncementHelper& found) {
        if (found.getCurrentPage() == found.inboxPage())
            titles << found.title()
                   << found.inboxPage()->view()->model()->index(0, 0).data().toString();
    });
    action->trigger();
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Notifications"), QStringLiteral("Hello")}));
    EXPECT_TRUE(watch.opened.isNull());

    HelperHooks::installAnnouncementHelper({});
    action->trigger();
    EXPECT_EQ(watch.shown, 1);
}

} // namespace AnnouncementHelperTest
