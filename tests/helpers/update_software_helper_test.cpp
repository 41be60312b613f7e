// The software update helper fed from the local release feeds of tests/data/update_software
// through the monitor's parse and apply steps (no network): which page it opens on, the list's
// cards and their values, the details page's texts, link and notes, hostile feed entries, and
// the hook through which the monitor's action opens it.
#include "helpers/available_software_releases_page.h"
#include "helpers/software_release_details_page.h"
#include "helpers/update_software_helper.h"

#include "widgets/card_button.h"
#include "widgets/theme_fonts.h"

#include "appengine/feed_text_document.h"
#include "appengine/helper_hooks.h"
#include "appengine/online_notification_monitor.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "support/modal_helper_watch.h"
#include "support/settings_sandbox.h"
#include "support/test_data_dir.h"
#include "support/url_recorder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace UpdateSoftwareHelperTest {

const SoftwareVersion v204(2, 0, 4);
const SoftwareVersion v210(2, 1, 0);
const SoftwareVersion beta220(2, 2, 0, SoftwareVersion::Beta | 1);

// The same face and size: a widget's font also records which attributes were set on it.
bool sameFont(const QFont& a, const QFont& b)
{
    return a.family() == b.family() && a.pointSizeF() == b.pointSizeF() &&
           a.weight() == b.weight() && a.italic() == b.italic();
}

class UpdateSoftwareTest : public ::testing::Test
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
        HelperHooks::installUpdateSoftwareHelper({});
        helper.reset();
        engine.reset();
        clearDefaultSettings();
    }

    OnlineNotificationMonitor& monitor() { return engine->onlineNotificationMonitor(); }

    // Feeds the engine's monitor with a fixture, as a reply of the feed would.
    void feed(const char* name)
    {
        QFile file(testDataPath(QStringLiteral("update_software/") + QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << name;
        monitor().applyFeed(OnlineNotificationMonitor::parseReleases(
            document, OnlineNotificationMonitor::platformName, SoftwareVersion::current()));
    }

    void open()
    {
        helper = std::make_unique<UpdateSoftwareHelper>(*engine, nullptr);
        helper->resize(900, 700);
        helper->show();
        QApplication::processEvents();
    }

    SoftwareReleaseDetailsPage* details() const { return helper->detailsPage(); }
    QString notesText() const { return details()->notesBrowser()->toPlainText(); }

    void choose(const SoftwareVersion& version)
    {
        const QVariant value =
            QVariant::fromValue<quint32>(AvailableSoftwareReleasesPage::versionValue(version));
        CardButton* card = helper->releasesPage()->optionButton(value);
        ASSERT_NE(card, nullptr) << SoftwareVersion::toStdString(version);
        card->click();
        QApplication::processEvents();
    }

    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<UpdateSoftwareHelper> helper;
};

TEST_F(UpdateSoftwareTest, OneReleaseOpensOnItsDetailsAndMoreOpenOnTheList)
{
    struct Case
    {
        const char* fixture;
        bool betas;
        std::vector<SoftwareVersion> listed;
    };
    const Case cases[] = {
        {"none.json", false, {}},
        {"one.json", false, {v204}},
        {"two.json", false, {v210, v204}},
        {"three.json", true, {beta220, v210, v204}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TearDown();
        SetUp();
        engine->preferences().setValue(TovikPreferences::NotifyBetaReleases, c.betas);
        feed(c.fixture);
        ASSERT_EQ(monitor().availableReleases(), c.listed);
        open();
        EXPECT_EQ(helper->title(), QStringLiteral("Update Tessaro"));
        EXPECT_TRUE(helper->finishButton()->isVisible());
        EXPECT_FALSE(helper->cancelButton()->isVisible());
        EXPECT_FALSE(helper->nextButton()->isVisible());
        EXPECT_FALSE(helper->backButton()->isVisible());
        if (c.listed.size() == 1) {
            EXPECT_EQ(helper->releasesPage(), nullptr);
            EXPECT_FALSE(helper->hasPage(UpdateSoftwareHelper::ReleasesPageId));
            EXPECT_EQ(helper->getCurrentPage(), details());
            EXPECT_EQ(details()->buttonMask(), HelperNavigationMask(HelperNavigation::Finish));
            EXPECT_EQ(details()->version(), c.listed.front());
            EXPECT_EQ(details()->titleLabel()->text(),
                      QStringLiteral("2.0.4 is available to download"));
            EXPECT_EQ(notesText(), QStringLiteral("Fixes for fades"));
            continue;
        }
        AvailableSoftwareReleasesPage* list = helper->releasesPage();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(helper->getCurrentPage(), list);
        EXPECT_EQ(list->buttonMask(), HelperNavigationMask(HelperNavigation::Finish));
        EXPECT_EQ(details()->buttonMask(), HelperNavigation::Back | HelperNavigation::Finish);
        ASSERT_EQ(list->optionCount(), int(c.listed.size()));
        for (const SoftwareVersion& version : c.listed) {
            const QVariant value =
                QVariant::fromValue<quint32>(AvailableSoftwareReleasesPage::versionValue(version));
            CardButton* card = list->optionButton(value);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->text(), SoftwareVersion::toString(version));
        }
    }
}

TEST_F(UpdateSoftwareTest, ListTextsAndTheCardOrderFollowTheMonitor)
{
    engine->preferences().setValue(TovikPreferences::NotifyBetaReleases, true);
    feed("three.json");
    open();
    AvailableSoftwareReleasesPage* list = helper->releasesPage();
    ASSERT_NE(list, nullptr);
    const QList<QLabel*> labels = list->findChildren<QLabel*>();
    const auto hasLabel = [&](const QString& text) {
        return std::any_of(labels.cbegin(), labels.cend(),
                           [&](const QLabel* label) { return label->text() == text; });
    };
    EXPECT_TRUE(hasLabel(QStringLiteral("There are new releases of Veloran Tessaro")));
    EXPECT_TRUE(hasLabel(QStringLiteral("The following versions are available:")));
    // In list order from top to bottom.
    std::vector<int> tops;
    for (const SoftwareVersion& version : monitor().availableReleases()) {
        CardButton* card = list->optionButton(
            QVariant::fromValue<quint32>(AvailableSoftwareReleasesPage::versionValue(version)));
        ASSERT_NE(card, nullptr);
        tops.push_back(card->mapTo(list, QPoint()).y());
    }
    EXPECT_TRUE(std::is_sorted(tops.cbegin(), tops.cend())) << tops.front();
}

TEST_F(UpdateSoftwareTest, ChoosingAVersionShowsItsDetailsAndBackReturnsToTheList)
{
    engine->preferences().setValue(TovikPreferences::NotifyBetaReleases, true);
    feed("three.json");
    open();
    struct Case
    {
        SoftwareVersion version;
        const char* title;
        const char* link;
        const char* notes;
    };
    const Case cases[] = {
        {v210, "2.1.0 is available to download", "https://downloads.example/2.1.0", "Features"},
        {beta220, "2.2.0 BETA1 is available to download", "https://downloads.example/beta/2.2.0",
         "Preview"},
        {v204, "2.0.4 is available to download", "https://downloads.example/2.0.4", "Fixes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_EQ(helper->getCurrentPage(), helper->releasesPage());
        choose(c.version);
        ASSERT_EQ(helper->getCurrentPage(), details());
        EXPECT_TRUE(helper->backButton()->isVisible());
        EXPECT_TRUE(helper->finishButton()->isVisible());
        EXPECT_EQ(details()->version(), c.version);
        EXPECT_EQ(details()->titleLabel()->text(), QLatin1String(c.title));
        const QString link = QLatin1String(c.link);
        EXPECT_EQ(details()->linkLabel()->text(),
                  QStringLiteral("<a href=\"%1\">%1</a>").arg(link));
        EXPECT_EQ(notesText(), QLatin1String(c.notes));
        helper->back();
        QApplication::processEvents();
    }
    EXPECT_EQ(helper->getCurrentPage(), helper->releasesPage());
}

TEST_F(UpdateSoftwareTest, CardValueHoldsTheFourVersionBytesMajorFirstAndRoundTrips)
{
    struct Case
    {
        SoftwareVersion version;
        quint32 value;
    };
    const Case cases[] = {
        {SoftwareVersion(2, 1, 0), 0x02010000u},
        {SoftwareVersion(2, 0, 4), 0x02000400u},
        {beta220, 0x02020081u},
        {SoftwareVersion(3, 4, 5, SoftwareVersion::ReleaseCandidate | 2), 0x03040542u},
        {SoftwareVersion(255, 254, 253, SoftwareVersion::DebugBuild | 63), 0xFFFEFDFFu},
        {SoftwareVersion(), 0u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SoftwareVersion::toStdString(c.version));
        EXPECT_EQ(AvailableSoftwareReleasesPage::versionValue(c.version), c.value);
        EXPECT_EQ(AvailableSoftwareReleasesPage::versionFromValue(c.value), c.version);
    }
    // The cards carry exactly these values, as unsigned numbers.
    feed("two.json");
    open();
    for (const SoftwareVersion& version : monitor().availableReleases()) {
        const quint32 value = AvailableSoftwareReleasesPage::versionValue(version);
        CardButton* card = helper->releasesPage()->optionButton(QVariant::fromValue(value));
        EXPECT_NE(card, nullptr) << value;
    }
    QVariant emitted;
    QObject::connect(helper->releasesPage(), &HelperMenuPage::activated,
                     [&](const QVariant& value) { emitted = value; });
    choose(v210);
    EXPECT_EQ(emitted.toUInt(), 0x02010000u);
    EXPECT_EQ(details()->version(), v210);
}

TEST_F(UpdateSoftwareTest, DetailsPageLayoutFontsAndTransparentNotes)
{
    feed("one.json");
    open();
    SoftwareReleaseDetailsPage* page = details();
    auto* layout = qobject_cast<QVBoxLayout*>(page->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    ASSERT_EQ(layout->count(), 6);
    EXPECT_EQ(layout->itemAt(0)->widget(), page->titleLabel());
    EXPECT_EQ(layout->itemAt(1)->widget(), page->downloadHeading());
    EXPECT_EQ(layout->itemAt(2)->widget(), page->linkLabel());
    ASSERT_NE(layout->itemAt(3)->spacerItem(), nullptr);
    EXPECT_EQ(layout->itemAt(3)->spacerItem()->sizeHint(), QSize(0, 10));
    EXPECT_EQ(layout->itemAt(4)->widget(), page->notesHeading());
    EXPECT_EQ(layout->itemAt(5)->widget(), page->notesBrowser());
    EXPECT_EQ(layout->stretch(5), 1);

    EXPECT_EQ(page->titleLabel()->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(sameFont(page->titleLabel()->font(), titleFont()));
    EXPECT_EQ(page->downloadHeading()->text(), QStringLiteral("Download"));
    EXPECT_TRUE(sameFont(page->downloadHeading()->font(), headingFont()));
    EXPECT_EQ(page->notesHeading()->text(), QStringLiteral("Release notes"));
    EXPECT_TRUE(sameFont(page->notesHeading()->font(), headingFont()));

    QLabel* link = page->linkLabel();
    EXPECT_TRUE(link->openExternalLinks());
    EXPECT_EQ(link->textInteractionFlags(), Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse);
    // The address's "&" is escaped in both the target and the visible text.
    EXPECT_EQ(link->text(),
              QStringLiteral("<a href=\"https://downloads.example/tessaro/2.0.4?os=linux&amp;"
                             "kind=page\">https://downloads.example/tessaro/2.0.4?os=linux&amp;"
                             "kind=page</a>"));

    QTextBrowser* notes = page->notesBrowser();
    EXPECT_EQ(notes->frameShape(), QFrame::NoFrame);
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        EXPECT_EQ(notes->palette().color(group, QPalette::Base), QColor(Qt::transparent)) << group;
    EXPECT_FALSE(notes->openLinks());
    EXPECT_FALSE(notes->openExternalLinks());
    EXPECT_TRUE(notes->searchPaths().isEmpty());
    // The notes stay in a document that loads nothing they name.
    EXPECT_NE(qobject_cast<FeedTextDocument*>(notes->document()), nullptr);
    details()->setVersion(v210);
    details()->setVersion(v204);
    EXPECT_NE(qobject_cast<FeedTextDocument*>(notes->document()), nullptr);
    EXPECT_EQ(notesText(), QStringLiteral("Fixes for fades"));
}

TEST_F(UpdateSoftwareTest, AVersionWithoutAFeedEntryOrFieldsShowsAnEmptyLinkAndNotes)
{
    feed("hostile.json");
    ASSERT_EQ(monitor().availableReleases(), (std::vector<SoftwareVersion>{v210, v204}));
    open();
    // 2.0.4's entry has neither notes nor a download page; 2.9.9 has no entry at all.
    for (const SoftwareVersion& version : {v204, SoftwareVersion(2, 9, 9)}) {
        SCOPED_TRACE(SoftwareVersion::toStdString(version));
        details()->setVersion(v210);
        details()->setVersion(version);
        EXPECT_EQ(details()->titleLabel()->text(),
                  SoftwareVersion::toString(version) + QStringLiteral(" is available to download"));
        EXPECT_TRUE(details()->linkLabel()->text().isEmpty());
        EXPECT_TRUE(notesText().isEmpty());
    }
}

TEST_F(UpdateSoftwareTest, HostileNotesAndLinksStayTextAndLoadNothing)
{
    feed("hostile.json");
    open();
    choose(v210);
    ASSERT_EQ(details()->version(), v210);
    // The "javascript:" download page gives no link at all.
    EXPECT_TRUE(details()->linkLabel()->text().isEmpty());
    const QString text = notesText();
    EXPECT_TRUE(text.contains(QStringLiteral("Fish & chips <script>"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("alert"))) << text.toStdString();
    // Neither local files nor built-in resources are read for the notes.
    QTextBrowser* notes = details()->notesBrowser();
    const QUrl local =
        QUrl::fromLocalFile(testDataPath(QStringLiteral("update_software/one.json")));
    for (const QUrl& name :
         {local, QUrl(QStringLiteral("one.json")), QUrl(QStringLiteral("qrc:/eula.txt")),
          QUrl(QStringLiteral("/etc/hostname"))}) {
        for (const int type : {int(QTextDocument::ImageResource), int(QTextDocument::HtmlResource),
                               int(QTextDocument::StyleSheetResource)})
            EXPECT_FALSE(notes->loadResource(type, name).isValid())
                << name.toString().toStdString();
    }
    EXPECT_TRUE(notes->source().isEmpty());
}

TEST_F(UpdateSoftwareTest, DownloadLinkIsAnAnchorOnlyForWebAddresses)
{
    struct Case
    {
        const char* address;
        const char* html;
    };
    const Case cases[] = {
        {"https://downloads.example/a b?x=<1>&y=\"2\"",
         "<a href=\"https://downloads.example/a%20b?x=%3C1%3E&amp;y=%222%22\">"
         "https://downloads.example/a b?x=%3C1%3E&amp;y=%222%22</a>"},
        {"http://downloads.example/t\xC3\xA9l\xC3\xA9",
         "<a href=\"http://downloads.example/t%C3%A9l%C3%A9\">"
         "http://downloads.example/t\xC3\xA9l\xC3\xA9</a>"},
        {"javascript:alert('<b>&</b>')", "javascript:alert('%3Cb%3E&amp;%3C/b%3E')"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const QUrl address(QString::fromUtf8(c.address), QUrl::TolerantMode);
        EXPECT_EQ(SoftwareReleaseDetailsPage::downloadLinkHtml(address).toStdString(),
                  std::string(c.html));
    }
}

TEST_F(UpdateSoftwareTest, NotesLinksOpenOnlyWebAddressesAndTheBrowserFollowsNone)
{
    feed("one.json");
    open();
    UrlRecorder recorder({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                          QStringLiteral("file")});
    QTextBrowser* notes = details()->notesBrowser();
    const QString before = notesText();
    const QUrl links[] = {
        QUrl(QStringLiteral("https://downloads.example/notes")),
        QUrl(QStringLiteral("file:///etc/passwd")),
        QUrl(QStringLiteral("javascript:alert(1)")),
        QUrl(QStringLiteral("mailto:someone@example.org")),
        QUrl(QStringLiteral("second.htm")),
        QUrl(QStringLiteral("http://downloads.example/plain")),
    };
    for (const QUrl& link : links)
        emit notes->anchorClicked(link);
    EXPECT_EQ(recorder.opened, (QList<QUrl>{links[0], links[5]}));
    EXPECT_TRUE(notes->source().isEmpty());
    EXPECT_EQ(notesText(), before);
}

TEST_F(UpdateSoftwareTest, TheMonitorsActionOpensTheHelperThroughTheHook)
{
    feed("two.json");
    QAction* action = monitor().action();
    ASSERT_TRUE(action->isVisible());
    EXPECT_EQ(action->text(), QStringLiteral("New Release Available..."));
    TovikAppEngine* owner = engine.get();
    HelperHooks::installUpdateSoftwareHelper([owner] { UpdateSoftwareHelper::run(*owner); });

    bool onList = false;
    ModalHelperWatch<UpdateSoftwareHelper> watch([&](UpdateSoftwareHelper& found) {
        onList = found.getCurrentPage() == found.releasesPage() &&
                 found.releasesPage()->optionCount() == 2;
    });
    action->trigger();
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(onList);
    // Destroyed when it closed.
    EXPECT_TRUE(watch.opened.isNull());

    // Without the hook the action opens nothing.
    HelperHooks::installUpdateSoftwareHelper({});
    action->trigger();
    EXPECT_EQ(watch.shown, 1);
}

} // namespace UpdateSoftwareHelperTest
