#include "landing_page.h"

#include "appengine/announcement.h"
#include "appengine/announcement_database.h"
#include "appengine/online_notification_monitor.h"
#include "widgets/landing_widget.h"
#include "zelkor_core/recent_files.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QVBoxLayout>

namespace {

class SheetAnnouncement : public Announcement
{
public:
    const QUuid& typeId() const override
    {
        static const QUuid id(QStringLiteral("{c3a0e2f1-6b7d-4e59-a8c4-1d2e3f405162}"));
        return id;
    }
    const QByteArray& contentId() const override
    {
        static const QByteArray id(20, 'l');
        return id;
    }
    QString title() const override { return QStringLiteral("Controller firmware update"); }
    QString subtitle() const override { return QStringLiteral("Install it before the next show"); }
    std::int64_t snoozeInterval() const override { return 0; }
    Priority priority() const override { return High; }
    bool isSticky() const override { return false; }
};

} // namespace

QWidget* createLandingPage()
{
    static QTemporaryDir folder;
    const QString existing = folder.filePath(QStringLiteral("Atrium.tsproj"));
    QFile file(existing);
    if (file.open(QIODevice::WriteOnly))
        file.write("project");
    file.close();

    auto* page = new QWidget;
    page->resize(1024, 768);
    auto* recent = new RecentFiles(5, page);
    recent->add(folder.filePath(QStringLiteral("Old Hall.tsproj")));
    recent->add(existing);
    auto* announcements = new AnnouncementDatabase(page);
    auto* monitor =
        new OnlineNotificationMonitor(*announcements, nullptr, SoftwareVersion::current(), page);
    ReleaseFeed feed;
    feed.releases[SoftwareVersion(2, 1, 0)] = SoftwareRelease();
    monitor->applyFeed(std::move(feed));
    announcements->add(std::make_unique<SheetAnnouncement>());
    announcements->retranslate();
    monitor->retranslate();

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LandingWidget(*recent, *monitor, *announcements, page));
    return page;
}
