#include "notifications_screenshots.h"

#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "tests/support/first_seen_announcement.h"

#include "helpers/announcement_helper.h"
#include "helpers/announcement_inbox_page.h"

#include "appengine/announcement_database.h"
#include "appengine/release_message_announcement.h"
#include "appengine/tovik_app_engine.h"

#include "widgets/announcements_card_button.h"
#include "widgets/tovik_gui.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

// A message of the feed, first seen the given number of days before now.
void addSampleMessage(AnnouncementDatabase& database, const QString& title, const QString& subtitle,
                      const QString& body, Announcement::Priority priority, int daysAgo)
{
    ReleaseMessage message;
    message.title = title;
    message.subtitle = subtitle;
    message.content = body;
    message.priority = priority;
    addFirstSeenAt(database, std::make_unique<ReleaseMessageAnnouncement>(message),
                   QDateTime::currentDateTimeUtc().addDays(-daysAgo));
}

void addSampleAnnouncements(AnnouncementDatabase& database)
{
    addSampleMessage(database, QStringLiteral("Controller firmware 2.0.4"),
                     QStringLiteral("Install it before the next show"),
                     QStringLiteral("<p>The new firmware fixes fades on <b>DALI</b> outputs.</p>"),
                     Announcement::High, 1);
    addSampleMessage(database, QStringLiteral("Training dates"),
                     QStringLiteral("Spring courses are open"),
                     QStringLiteral("<h3>Spring courses</h3><p>Programming basics, schedules and "
                                    "tags: three days in March.</p>"),
                     Announcement::Normal, 5);
    addSampleMessage(database, QStringLiteral("Portal maintenance"), QString(),
                     QStringLiteral("<p>The cloud portal is offline on Sunday morning.</p>"),
                     Announcement::Normal, 9);
    // The oldest one was read already.
    database.markRead(database.at(database.count() - 1)->key());
}

} // namespace

bool writeNotificationsImages(TovikApp& app, const QString& folder)
{
    TovikGui* window = app.mainWindow();
    auto* card = window ? window->findChild<AnnouncementsCardButton*>() : nullptr;
    if (!card || !app.engine()) {
        std::fprintf(stderr, "the landing page shows no notifications card\n");
        return false;
    }
    addSampleAnnouncements(app.engine()->announcementDatabase());
    QApplication::processEvents();
    const bool cardShown =
        writeWindowImage(*window, folder + QStringLiteral("/landing-notifications.png"));

    // The card opens the helper modally; the pictures are taken from inside its loop.
    bool ok = false;
    bool shown = false;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* helper = qobject_cast<AnnouncementHelper*>(widget);
            if (shown || !helper || !helper->isVisible())
                continue;
            shown = true;
            poll.stop();
            ok = writeWindowImage(*window, folder + QStringLiteral("/notifications-inbox.png"));
            QListView* inbox = helper->inboxPage()->view();
            const QModelIndex newest = inbox->model()->index(0, 0);
            QTest::mouseClick(inbox->viewport(), Qt::LeftButton, {},
                              inbox->visualRect(newest).center());
            ok = writeWindowImage(*window, folder + QStringLiteral("/notifications-message.png")) &&
                 ok;
            helper->accept();
            return;
        }
    });
    poll.start();
    QTest::mouseClick(card, Qt::LeftButton);
    QElapsedTimer timer;
    timer.start();
    while (!shown && timer.elapsed() < 30000)
        QTest::qWait(20);
    QApplication::processEvents();
    if (!shown)
        std::fprintf(stderr, "the notifications card opened no helper\n");
    return shown && ok && cardShown;
}
