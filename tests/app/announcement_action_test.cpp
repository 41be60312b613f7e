// Once the application runs with the program's services, the landing page's notifications card
// shows the inbox's summary with its bell icon and opens the notifications helper on its inbox,
// newest first; opening an announcement there marks it read, so the card's count drops and, once
// nothing is unread, its icon turns from the "new" bell to the plain one.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"

#include "helpers/announcement_helper.h"
#include "helpers/announcement_inbox_page.h"
#include "helpers/release_message_page.h"

#include "appengine/announcement_database.h"
#include "appengine/release_message_announcement.h"
#include "appengine/tovik_app_engine.h"

#include "widgets/announcements_card_button.h"
#include "widgets/tovik_gui.h"

#include "support/first_seen_announcement.h"
#include "support/modal_helper_watch.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The card of the landing page once the main window shows, or null.
AnnouncementsCardButton* notificationsCard(AppRun& run)
{
    if (!AppRun::waitUntil(
            [&] { return run.app->mainWindow() && run.app->mainWindow()->isVisible(); }))
        return nullptr;
    return run.app->mainWindow()->findChild<AnnouncementsCardButton*>();
}

void addMessage(AnnouncementDatabase& database, const QString& title, const QDateTime& firstSeen)
{
    ReleaseMessage message;
    message.title = title;
    message.content = QStringLiteral("<p>") + title + QStringLiteral("</p>");
    addFirstSeenAt(database, std::make_unique<ReleaseMessageAnnouncement>(message), firstSeen);
}

QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(24, 24).toImage();
}

TEST(AppNotificationsCard, OpensTheInboxNewestFirstAndReadingDropsTheCount)
{
    // The program's services (its theme among them), as its entry makes them.
    const ProgramServices services;
    AppRun run({});
    AnnouncementsCardButton* card = notificationsCard(run);
    ASSERT_NE(card, nullptr);
    AnnouncementDatabase& database = run.app->engine()->announcementDatabase();
    // Whatever the build announces already, read, so that only these two count.
    for (int row = 0; row < database.count(); ++row)
        database.markRead(database.at(row)->key());
    const QDateTime base(QDate(2025, 5, 1), QTime(8, 0), Qt::UTC);
    addMessage(database, QStringLiteral("Older"), base);
    addMessage(database, QStringLiteral("Newer"), base.addDays(3));
    QApplication::processEvents();
    ASSERT_TRUE(card->isVisible());
    EXPECT_EQ(database.summary().text, QStringLiteral("2 unread notification(s)"));
    const QImage unreadIcon = iconImage(card->icon());
    EXPECT_FALSE(unreadIcon.isNull());
    EXPECT_EQ(unreadIcon, iconImage(QIcon(QStringLiteral("vlrn:/icons/notifications_new.svg"))));
    EXPECT_EQ(card->text(), QStringLiteral("Notifications"));

    QStringList titles;
    bool onMessage = false;
    ModalHelperWatch<AnnouncementHelper> watch([&](AnnouncementHelper& helper) {
        QListView* inbox = helper.inboxPage()->view();
        for (int row = 0; row < 2; ++row)
            titles << inbox->model()->index(row, 0).data().toString();
        // The user opens the newest and comes back to the inbox.
        const QModelIndex newest = inbox->model()->index(0, 0);
        QTest::mouseClick(inbox->viewport(), Qt::LeftButton, {},
                          inbox->visualRect(newest).center());
        onMessage = helper.getCurrentPage() == helper.messagePage();
        QTest::mouseClick(helper.backButton(), Qt::LeftButton);
    });
    QTest::mouseClick(card, Qt::LeftButton);
    ASSERT_TRUE(AppRun::waitUntil([&] { return watch.shown == 1 && !watch.opened; }));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Newer"), QStringLiteral("Older")}));
    EXPECT_TRUE(onMessage);
    EXPECT_EQ(database.summary().text, QStringLiteral("1 unread notification(s)"));

    // Once the last one is read the card's bell has no mark.
    database.markRead(database.at(database.count() - 2)->key());
    EXPECT_TRUE(database.summary().text.isEmpty());
    const QImage readIcon = iconImage(card->icon());
    EXPECT_FALSE(readIcon.isNull());
    EXPECT_NE(readIcon, unreadIcon);
    EXPECT_EQ(readIcon, iconImage(QIcon(QStringLiteral("vlrn:/icons/notifications.svg"))));
}

} // namespace
