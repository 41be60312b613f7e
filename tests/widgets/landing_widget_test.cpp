// The landing page: its column, the logo resource, the version line, the recent projects list
// with its cards and clicks, and the software release and announcements cards.
#include "appengine/announcement_database.h"
#include "appengine/online_notification_monitor.h"
#include "widgets/announcements_card_button.h"
#include "widgets/build_stamp.h"
#include "widgets/card_button.h"
#include "widgets/landing_widget.h"
#include "widgets/recent_files_item_delegate.h"
#include "widgets/recent_projects_widget.h"
#include "widgets/software_release_card_button.h"
#include "widgets/svg_view.h"
#include "widgets/theme_resources.h"
#include "widgets/tovik_style.h"
#include "zelkor_core/file_opened_event.h"
#include "zelkor_core/models/recent_files_model.h"
#include "zelkor_core/recent_files.h"

#include "support/settings_sandbox.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace landing_widget_test {

// An announcement with a fixed title and priority.
class FixedAnnouncement : public Announcement
{
public:
    FixedAnnouncement(const QString& title, Priority priority)
        : m_title(title), m_priority(priority),
          m_contentId(title.toUtf8().leftJustified(20, '.', true))
    {
    }
    const QUuid& typeId() const override
    {
        static const QUuid id(QStringLiteral("{9b1f4c7e-3d52-4a08-8e61-2f7c0d4a5b93}"));
        return id;
    }
    const QByteArray& contentId() const override { return m_contentId; }
    QString title() const override { return m_title; }
    QString subtitle() const override { return QString(); }
    std::int64_t snoozeInterval() const override { return 0; }
    Priority priority() const override { return m_priority; }
    bool isSticky() const override { return false; }

private:
    QString m_title;
    Priority m_priority;
    QByteArray m_contentId;
};

// Exposes the drawing data a card fills for its state.
template <class Card> class Probed : public Card
{
public:
    using Card::Card;
    CardStyle filled() const
    {
        CardStyle card = this->cardStyle();
        this->initCardStyle(card);
        return card;
    }
};
using ProbedReleaseCard = Probed<SoftwareReleaseCardButton>;
using ProbedAnnouncementsCard = Probed<AnnouncementsCardButton>;

// Catches the file-open requests posted to the application.
class FileOpenedCatcher : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == QCoreApplication::instance() &&
            event->type() == FileOpenedEvent::eventType())
            paths << static_cast<FileOpenedEvent*>(event)->path();
        return false;
    }
    QStringList paths;
};

class LandingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        previousApplication = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("landing-tests"));
        QSettings().clear();
        savedSearchPaths = QDir::searchPaths(QStringLiteral("vlrn"));
        registerThemeResources();
        QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/")});
        announcements = std::make_unique<AnnouncementDatabase>();
        monitor = std::make_unique<OnlineNotificationMonitor>(*announcements, nullptr,
                                                              SoftwareVersion(2, 0, 3));
    }

    void TearDown() override
    {
        monitor.reset();
        announcements.reset();
        QDir::setSearchPaths(QStringLiteral("vlrn"), savedSearchPaths);
        QSettings().clear();
        QCoreApplication::setApplicationName(previousApplication);
    }

    // A file in the temporary folder with the given local modification time.
    QString makeFile(const QString& name, const QDateTime& modified)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("project");
        file.flush();
        EXPECT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        file.close();
        return RecentFiles::canonicalPath(path);
    }

    void applyReleases(std::initializer_list<SoftwareVersion> versions)
    {
        ReleaseFeed feed;
        for (const SoftwareVersion& version : versions)
            feed.releases[version] = SoftwareRelease();
        monitor->applyFeed(std::move(feed));
    }

    QString previousApplication;
    QStringList savedSearchPaths;
    QTemporaryDir folder;
    RecentFiles recentFiles{5};
    std::unique_ptr<AnnouncementDatabase> announcements;
    std::unique_ptr<OnlineNotificationMonitor> monitor;
};

TEST_F(LandingTest, ColumnHoldsTheRowsInOrderWithTheListStretching)
{
    LandingWidget landing(recentFiles, *monitor, *announcements);
    auto* logo = landing.findChild<SvgView*>(QStringLiteral("appLogo"));
    ASSERT_NE(logo, nullptr);
    QWidget* column = logo->parentWidget();
    auto* rows = qobject_cast<QVBoxLayout*>(column->layout());
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), 8);

    EXPECT_EQ(rows->itemAt(0)->widget(), logo);
    EXPECT_EQ(logo->minimumHeight(), 100);
    EXPECT_EQ(logo->maximumHeight(), 100);
    ASSERT_NE(rows->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(rows->itemAt(1)->spacerItem()->sizeHint().height(), 10);
    const auto* newCard = qobject_cast<CardButton*>(rows->itemAt(2)->widget());
    const auto* openCard = qobject_cast<CardButton*>(rows->itemAt(3)->widget());
    EXPECT_NE(newCard, nullptr);
    EXPECT_NE(openCard, nullptr);
    EXPECT_NE(dynamic_cast<RecentProjectsWidget*>(rows->itemAt(4)->widget()), nullptr);
    EXPECT_NE(qobject_cast<SoftwareReleaseCardButton*>(rows->itemAt(5)->widget()), nullptr);
    EXPECT_NE(qobject_cast<AnnouncementsCardButton*>(rows->itemAt(6)->widget()), nullptr);
    auto* version = qobject_cast<QLabel*>(rows->itemAt(7)->widget());
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->objectName(), QStringLiteral("versionLabel"));
    EXPECT_EQ(version->alignment(), Qt::AlignCenter);
    for (int row = 0; row < rows->count(); ++row)
        EXPECT_EQ(rows->stretch(row), row == 4 ? 1 : 0) << row;
    EXPECT_EQ(column->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(column->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
}

TEST_F(LandingTest, ColumnTakesHalfThePageWidthCentredAndTheFullHeight)
{
    LandingWidget landing(recentFiles, *monitor, *announcements);
    landing.resize(1600, 900);
    landing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&landing));
    QWidget* column = landing.findChild<SvgView*>(QStringLiteral("appLogo"))->parentWidget();
    const QMargins margins = landing.layout()->contentsMargins();
    const int width = (1600 - margins.left() - margins.right()) / 2;
    const int height = 900 - margins.top() - margins.bottom();
    EXPECT_EQ(column->geometry(), QRect((1600 - width) / 2, (900 - height) / 2, width, height));
}

TEST_F(LandingTest, VersionLineShowsVersionAndRevision)
{
    LandingWidget landing(recentFiles, *monitor, *announcements);
    landing.ensurePolished();
    const auto* version = landing.findChild<QLabel*>(QStringLiteral("versionLabel"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("2.0.3 (Revision ") + buildRevision() + ")");
    EXPECT_EQ(LandingWidget::versionText(), version->text());
}

TEST_F(LandingTest, LogoIsAnSvgOfTheThemeResources)
{
    EXPECT_TRUE(QSvgRenderer(QString::fromLatin1(LandingWidget::logoPath)).isValid());
    // Another theme folder without a logo of its own still finds the shared one.
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    EXPECT_TRUE(QSvgRenderer(QString::fromLatin1(LandingWidget::logoPath)).isValid());
}

// Whether a widget's picture has any pixel other than its top-left one.
bool showsSomething(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != image.pixel(0, 0))
                return true;
    return false;
}

TEST_F(LandingTest, LogoIsLoadedAgainOnAStyleChange)
{
    LandingWidget landing(recentFiles, *monitor, *announcements);
    landing.resize(800, 600);
    landing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&landing));
    auto* logo = landing.findChild<SvgView*>(QStringLiteral("appLogo"));
    EXPECT_TRUE(showsSomething(logo));

    // A theme without the picture: the next style change leaves the view empty.
    QTemporaryDir empty;
    QDir::setSearchPaths(QStringLiteral("vlrn"), {empty.path()});
    QEvent change(QEvent::StyleChange);
    QCoreApplication::sendEvent(&landing, &change);
    EXPECT_FALSE(showsSomething(logo));

    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/")});
    QCoreApplication::sendEvent(&landing, &change);
    EXPECT_TRUE(showsSomething(logo));
}

TEST_F(LandingTest, EmptyRecentListShowsNoRowAtAll)
{
    RecentProjectsWidget recent(recentFiles);
    QListView* list = recent.widget();
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(list->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(list->hasMouseTracking());
    EXPECT_NE(dynamic_cast<RecentFilesItemDelegate*>(list->itemDelegate()), nullptr);
}

TEST_F(LandingTest, RecentRowsFollowTheListNewestFirst)
{
    RecentProjectsWidget recent(recentFiles);
    const QDateTime time(QDate(2024, 5, 6), QTime(7, 8, 9));
    const QString first = makeFile(QStringLiteral("first.tsproj"), time);
    const QString second = makeFile(QStringLiteral("second.tsproj"), time);
    recentFiles.add(first);
    recentFiles.add(second);
    const QAbstractItemModel* model = recent.widget()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("second.tsproj"));
    EXPECT_EQ(model->index(0, 0).data(257).toString(), second);
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("first.tsproj"));
    recentFiles.clear();
    EXPECT_EQ(model->rowCount(), 0);
}

TEST_F(LandingTest, RecentCardShowsNamePathAndModificationTime)
{
    const QDateTime time(QDate(2023, 11, 28), QTime(21, 4, 37));
    const QString existing = makeFile(QStringLiteral("Office.tsproj"), time);
    const QString missing = QDir::cleanPath(folder.filePath(QStringLiteral("gone.tsproj")));
    recentFiles.add(missing);
    recentFiles.add(existing);
    RecentProjectsWidget recent(recentFiles);
    auto* delegate = static_cast<RecentFilesItemDelegate*>(recent.widget()->itemDelegate());
    const QAbstractItemModel* model = recent.widget()->model();
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 400, 90);

    const CardStyle card = delegate->createItem(option, model->index(0, 0));
    EXPECT_EQ(card.title, QStringLiteral("Office.tsproj"));
    const QLocale locale = QLocale::system();
    const QString expected = existing + QStringLiteral("\nLast modified: ") +
                             locale.toString(QDate(2023, 11, 28), QLocale::ShortFormat) + " " +
                             locale.toString(QTime(21, 4, 37), QLocale::LongFormat);
    EXPECT_EQ(card.detail.toStdString(), expected.toStdString());
    EXPECT_TRUE(card.options & CardStyle::ShowDetailedText);
    EXPECT_TRUE(card.options & CardStyle::ShowArrow);
    EXPECT_FALSE(card.options & CardStyle::ShowDecoration);

    // A file that is gone keeps its name and path; its date and time are empty.
    const CardStyle gone = delegate->createItem(option, model->index(1, 0));
    EXPECT_EQ(gone.title, QStringLiteral("gone.tsproj"));
    EXPECT_EQ(gone.detail.toStdString(),
              (missing + QStringLiteral("\nLast modified:  ")).toStdString());
    // Every row reports the base width; the height grows by the detail's second line.
    EXPECT_EQ(delegate->sizeHint(option, model->index(0, 0)).width(), 100);
    EXPECT_GT(delegate->sizeHint(option, model->index(0, 0)).height(), 70);
}

TEST_F(LandingTest, ClickingARowAsksTheApplicationToOpenItsPath)
{
    const QDateTime time(QDate(2022, 1, 2), QTime(3, 4, 5));
    const QString path = makeFile(QStringLiteral("Stage.tsproj"), time);
    const QString other = makeFile(QStringLiteral("Lobby.tsproj"), time);
    recentFiles.add(path);
    recentFiles.add(other);
    RecentProjectsWidget recent(recentFiles);
    recent.resize(500, 400);
    recent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&recent));

    FileOpenedCatcher catcher;
    QCoreApplication::instance()->installEventFilter(&catcher);
    QListView* list = recent.widget();
    const QRect row = list->visualRect(list->model()->index(1, 0));
    ASSERT_TRUE(row.isValid());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), FileOpenedEvent::eventType());
    // A click below the rows opens nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(row.center().x(), list->viewport()->height() - 2));
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), FileOpenedEvent::eventType());
    QCoreApplication::instance()->removeEventFilter(&catcher);
    EXPECT_EQ(catcher.paths, QStringList{path});
}

// The list takes Tab focus: Return opens the current row, the arrow keys move it.
TEST_F(LandingTest, ReturnOnTheFocusedListOpensTheCurrentRow)
{
    const QDateTime time(QDate(2022, 1, 2), QTime(3, 4, 5));
    const QString older = makeFile(QStringLiteral("Stage.tsproj"), time);
    const QString newer = makeFile(QStringLiteral("Lobby.tsproj"), time);
    recentFiles.add(older);
    recentFiles.add(newer);
    RecentProjectsWidget recent(recentFiles);
    recent.resize(500, 400);
    recent.show();
    QApplication::setActiveWindow(&recent);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&recent));

    FileOpenedCatcher catcher;
    QCoreApplication::instance()->installEventFilter(&catcher);
    QListView* list = recent.widget();
    list->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(list->hasFocus());
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), FileOpenedEvent::eventType());
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Enter, Qt::KeypadModifier);
    QCoreApplication::sendPostedEvents(QCoreApplication::instance(), FileOpenedEvent::eventType());
    QCoreApplication::instance()->removeEventFilter(&catcher);
    EXPECT_EQ(catcher.paths, (QStringList{newer, older}));
}

TEST_F(LandingTest, ReleaseCardTitlesOneOrSeveralReleases)
{
    ProbedReleaseCard card(*monitor);
    EXPECT_EQ(card.defaultAction(), monitor->action());
    EXPECT_FALSE(monitor->action()->isVisible());

    applyReleases({SoftwareVersion(2, 0, 4)});
    CardStyle one = card.filled();
    EXPECT_EQ(one.title, QStringLiteral("A new release of Tessaro is available"));
    EXPECT_EQ(one.detail, QStringLiteral("2.0.4"));
    EXPECT_TRUE(one.options & CardStyle::ShowDetailedText);
    EXPECT_TRUE(monitor->action()->isVisible());

    applyReleases({SoftwareVersion(2, 0, 4), SoftwareVersion(3, 1, 0)});
    CardStyle two = card.filled();
    EXPECT_EQ(two.title, QStringLiteral("New releases of Tessaro are available"));
    EXPECT_EQ(two.detail, QStringLiteral("3.1.0, 2.0.4"));
}

TEST_F(LandingTest, ReleaseCardStaysHiddenWithoutReleases)
{
    LandingWidget landing(recentFiles, *monitor, *announcements);
    landing.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&landing));
    EXPECT_FALSE(landing.findChild<SoftwareReleaseCardButton*>()->isVisible());
    EXPECT_FALSE(landing.findChild<AnnouncementsCardButton*>()->isVisible());
    applyReleases({SoftwareVersion(2, 1, 0)});
    EXPECT_TRUE(landing.findChild<SoftwareReleaseCardButton*>()->isVisible());
    // The offered release is announced in the inbox as well.
    EXPECT_TRUE(landing.findChild<AnnouncementsCardButton*>()->isVisible());
}

TEST_F(LandingTest, AnnouncementsCardDetailAndAttentionBand)
{
    ProbedAnnouncementsCard card(*announcements);
    EXPECT_EQ(card.defaultAction(), announcements->action());

    CardStyle empty = card.filled();
    EXPECT_TRUE(empty.options & CardStyle::ShowDecoration);
    EXPECT_FALSE(empty.options & CardStyle::ShowDetailedText);
    EXPECT_FALSE(empty.options & CardStyle::ShowLeftColourTag);
    EXPECT_TRUE(empty.detail.isEmpty());

    announcements->add(
        std::make_unique<FixedAnnouncement>(QStringLiteral("Venue closed"), Announcement::High));
    CardStyle urgent = card.filled();
    EXPECT_EQ(urgent.detail, QStringLiteral("Venue closed"));
    EXPECT_TRUE(urgent.options & CardStyle::ShowDetailedText);
    EXPECT_TRUE(urgent.options & CardStyle::ShowLeftColourTag);
    EXPECT_EQ(urgent.leftTagBrush.color(),
              TovikStyle::colourOf(card.style(), QPalette::Current, TovikStyle::Negative));

    // Once read, the summary asks for no attention any more.
    announcements->markRead(announcements->at(0)->key());
    CardStyle read = card.filled();
    EXPECT_FALSE(read.options & CardStyle::ShowLeftColourTag);
}

} // namespace landing_widget_test
