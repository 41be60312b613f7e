// The help centre and the walkthroughs helper: the pages' buttons, browsing the local
// documentation with the helper's Back and Next, an article opened from outside, the contact
// link and the addresses handed to the desktop, the reset question, choosing a walkthrough, and
// the engine's help service opening the help centre once at a time.
#include "support/helper_overlays.h"
#include "support/settings_sandbox.h"
#include "support/start_walkthrough_recorder.h"
#include "support/url_recorder.h"

#include "helpers/help_article_page.h"
#include "helpers/help_center_helper.h"
#include "helpers/help_center_home_page.h"
#include "helpers/walkthroughs_helper.h"
#include "helpers/walkthroughs_page.h"

#include "widgets/card_button.h"

#include "appengine/engine_service_factories.h"
#include "appengine/help_center.h"
#include "appengine/helper_hooks.h"
#include "appengine/start_walkthrough_event.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/shown_walkthrough_store.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"

#include "project/application_resources.h"

#include "support/application_layout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace HelpCentreTest {

using helper_overlays::answerOverlay;
using helper_overlays::OverlayAnswer;

void writePage(const QString& path, const QString& body)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("<html><body>%1</body></html>").arg(body).toUtf8());
}

const QUuid firstWalkthrough(QStringLiteral("{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}"));
const QUuid secondWalkthrough(QStringLiteral("{DB6B7A89-1D48-4533-82EA-E20586F520DC}"));

class HelpCentreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        clearDefaultSettings();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        engine->installEventFilter(&starts);
        // A made-up installed layout whose data folder's "help" holds a start page that links
        // to a second page.
        layout = std::make_unique<MadeUpApplicationLayout>();
        help = layout->dataPath(QStringLiteral("help"));
        QDir().mkpath(help);
        writePage(help + QStringLiteral("/Default.htm"),
                  QStringLiteral("<h1>Start</h1><a href=\"second.htm\">Second</a>"));
        writePage(help + QStringLiteral("/second.htm"), QStringLiteral("<h1>Second</h1>"));
    }

    void TearDown() override
    {
        HelperHooks::installHelpCenterHelper({});
        layout.reset();
        engine.reset();
        EngineServiceFactories::clearAll();
    }

    QUrl page(const QString& name) const
    {
        return QUrl::fromLocalFile(QDir(help).absoluteFilePath(name));
    }

    // Follows a link of the shown article as a click on it would.
    static void followLink(HelpArticlePage* article, const QUrl& url)
    {
        emit article->browser()->anchorClicked(url);
    }

    static QString shownHeading(HelpArticlePage* article)
    {
        return article->browser()
            ->document()
            ->toPlainText()
            .section(QLatin1Char('\n'), 0, 0)
            .trimmed();
    }

    // The help centre shown as a window of its own; null when none is.
    static HelpCenterHelper* shownHelpCentre()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* centre = qobject_cast<HelpCenterHelper*>(widget);
            if (centre && centre->isVisible())
                return centre;
        }
        return nullptr;
    }

    std::vector<QUuid> postedStarts()
    {
        QCoreApplication::sendPostedEvents(engine.get(), StartWalkthroughEvent::eventType());
        return starts.started;
    }

    std::unique_ptr<MadeUpApplicationLayout> layout;
    QString help;
    StartWalkthroughRecorder starts;
    std::unique_ptr<TovikAppEngine> engine;
};

TEST_F(HelpCentreTest, PagesShowTheirButtons)
{
    HelpCenterHelper centre(*engine);
    WalkthroughsHelper walkthroughs(*engine);
    const struct
    {
        HelperWidget* helper;
        HelperPageId id;
        int mask;
    } cases[] = {
        {&centre, HelpCenterHelper::HomePageId, 4},
        {&centre, HelpCenterHelper::ArticlePageId, 21},
        {&centre, HelpCenterHelper::WalkthroughsPageId, 5},
        {&walkthroughs, WalkthroughsHelper::WalkthroughsPageId, 4},
    };
    for (const auto& entry : cases) {
        ASSERT_NE(entry.helper->page(entry.id), nullptr) << entry.id;
        EXPECT_EQ(int(entry.helper->page(entry.id)->buttonMask()), entry.mask) << entry.id;
    }
    centre.ensurePolished();
    walkthroughs.ensurePolished();
    EXPECT_EQ(centre.title(), QStringLiteral("Help Center"));
    EXPECT_EQ(walkthroughs.title(), QStringLiteral("Walkthroughs"));
    EXPECT_EQ(centre.actions().browseAction()->text(), QStringLiteral("Browse the documentation"));
    EXPECT_EQ(centre.actions().walkthroughsAction()->text(), QStringLiteral("Walkthroughs"));
}

TEST_F(HelpCentreTest, BrowsingShowsTheStartPageWithEmptyHistoryAndBackReturnsHome)
{
    HelpCenterHelper centre(*engine);
    ASSERT_TRUE(centre.start());
    centre.show();
    HelpArticlePage* article = centre.articlePage();
    // Some history first, which browsing the documentation must forget.
    ASSERT_TRUE(centre.showPage(HelpCenterHelper::ArticlePageId));
    followLink(article, page(QStringLiteral("second.htm")));
    ASSERT_TRUE(article->browser()->isBackwardAvailable());
    centre.home();
    ASSERT_EQ(centre.getCurrentPage(), centre.homePage());

    QTest::mouseClick(centre.homePage()->browseCard(), Qt::LeftButton);
    ASSERT_EQ(centre.getCurrentPage(), article);
    EXPECT_EQ(article->source(), HelpCenter::homePageUrl());
    EXPECT_EQ(shownHeading(article), QStringLiteral("Start"));
    EXPECT_FALSE(article->browser()->isBackwardAvailable());
    EXPECT_FALSE(article->browser()->isForwardAvailable());
    EXPECT_TRUE(centre.backButton()->isVisible());
    EXPECT_TRUE(centre.backButton()->isEnabled());
    EXPECT_TRUE(centre.homeButton()->isVisible());
    EXPECT_FALSE(centre.nextButton()->isVisible());

    QTest::mouseClick(centre.backButton(), Qt::LeftButton);
    EXPECT_EQ(centre.getCurrentPage(), centre.homePage());
}

TEST_F(HelpCentreTest, BackAndNextFollowTheArticleHistory)
{
    HelpCenterHelper centre(*engine);
    centre.show();
    QTest::mouseClick(centre.homePage()->browseCard(), Qt::LeftButton);
    HelpArticlePage* article = centre.articlePage();
    followLink(article, page(QStringLiteral("second.htm")));
    EXPECT_EQ(shownHeading(article), QStringLiteral("Second"));
    EXPECT_TRUE(centre.backButton()->isVisible());
    EXPECT_FALSE(centre.nextButton()->isVisible());

    QTest::mouseClick(centre.backButton(), Qt::LeftButton);
    EXPECT_EQ(centre.getCurrentPage(), article);
    EXPECT_EQ(shownHeading(article), QStringLiteral("Start"));
    ASSERT_TRUE(centre.nextButton()->isVisible());
    EXPECT_TRUE(centre.nextButton()->isEnabled());

    QTest::mouseClick(centre.nextButton(), Qt::LeftButton);
    EXPECT_EQ(shownHeading(article), QStringLiteral("Second"));
    EXPECT_FALSE(centre.nextButton()->isVisible());

    // Back through the history, then out of the page.
    QTest::mouseClick(centre.backButton(), Qt::LeftButton);
    QTest::mouseClick(centre.backButton(), Qt::LeftButton);
    EXPECT_EQ(centre.getCurrentPage(), centre.homePage());
}

TEST_F(HelpCentreTest, AnArticleFromOutsideOpensWithBackLeadingHome)
{
    bool checked = false;
    QTimer::singleShot(0, [&] {
        HelpCenterHelper* centre = shownHelpCentre();
        ASSERT_NE(centre, nullptr);
        checked = true;
        EXPECT_EQ(centre->getCurrentPage(), centre->articlePage());
        EXPECT_EQ(shownHeading(centre->articlePage()), QStringLiteral("Second"));
        EXPECT_TRUE(centre->backButton()->isEnabled());
        QTest::mouseClick(centre->backButton(), Qt::LeftButton);
        EXPECT_EQ(centre->getCurrentPage(), centre->homePage());
        centre->reject();
    });
    HelpCenterHelper::run(*engine, page(QStringLiteral("second.htm")));
    EXPECT_TRUE(checked);
    EXPECT_EQ(shownHelpCentre(), nullptr);
}

TEST_F(HelpCentreTest, TheBuildsStartPageLinksALocalPage)
{
    // The pages the build copied into its data folder, found as the program finds them.
    setApplicationFolder(builtProgramFolder());
    const QUrl start = HelpCenter::homePageUrl();
    ASSERT_TRUE(QFileInfo(start.toLocalFile()).isFile()) << start.toString().toStdString();
    HelpCenterHelper centre(*engine);
    centre.start();
    EXPECT_EQ(centre.articlePage()->source(), start);
    EXPECT_EQ(shownHeading(centre.articlePage()), QStringLiteral("Welcome to Tessaro"));
    const QString html = centre.articlePage()->browser()->toHtml();
    ASSERT_TRUE(html.contains(QStringLiteral("getting_started.htm")));
    // The page calls the help by the name of its menu entry.
    const QString text = centre.articlePage()->browser()->document()->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Help Center")));
    EXPECT_FALSE(text.contains(QStringLiteral("help centre"), Qt::CaseInsensitive));
    // Scenes play from their cards in the browser while the simulation runs; the Control tab
    // has no play controls.
    EXPECT_FALSE(text.contains(QStringLiteral("play them from the Control tab")));
    EXPECT_TRUE(text.contains(QStringLiteral("play button on the scene's card")))
        << text.toStdString();
    followLink(centre.articlePage(), start.resolved(QUrl(QStringLiteral("getting_started.htm"))));
    EXPECT_EQ(shownHeading(centre.articlePage()), QStringLiteral("Getting started with a project"));
    EXPECT_TRUE(centre.articlePage()->browser()->isBackwardAvailable());
    // The canvas size is set in "Configure Canvas"; the project properties hold no canvas.
    const QString started = centre.articlePage()->browser()->document()->toPlainText();
    EXPECT_TRUE(started.contains(QStringLiteral("Configure Canvas"))) << started.toStdString();
    EXPECT_FALSE(started.contains(QStringLiteral("size in the project properties")));
}

TEST_F(HelpCentreTest, AMissingStartPageGivesAnEmptyView)
{
    QFile::remove(help + QStringLiteral("/Default.htm"));
    HelpCenterHelper centre(*engine);
    EXPECT_TRUE(centre.start());
    centre.show();
    QTest::mouseClick(centre.homePage()->browseCard(), Qt::LeftButton);
    EXPECT_EQ(centre.getCurrentPage(), centre.articlePage());
    EXPECT_TRUE(centre.articlePage()->browser()->document()->isEmpty());
    EXPECT_FALSE(centre.articlePage()->browser()->isBackwardAvailable());
}

TEST_F(HelpCentreTest, OnlyWebAndMailLinksLeaveTheProgram)
{
    UrlRecorder recorder({QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto"),
                          QStringLiteral("ftp"), QStringLiteral("tessaro")});
    HelpCenterHelper centre(*engine);
    centre.start();
    HelpArticlePage* article = centre.articlePage();
    const struct
    {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://help.example/manual", true},
        {"http://help.example/manual", true},
        {"mailto:support@help.example", true},
        {"ftp://help.example/file", false},
        {"tessaro:run", false},
        {"javascript:alert(1)", false},
    };
    for (const auto& entry : cases) {
        recorder.opened.clear();
        const QUrl url(QString::fromLatin1(entry.url));
        followLink(article, url);
        EXPECT_EQ(recorder.opened, entry.opened ? QList<QUrl>{url} : QList<QUrl>{}) << entry.url;
        // No link of another program replaces the shown article.
        EXPECT_EQ(article->source(), HelpCenter::homePageUrl()) << entry.url;
        recorder.opened.clear();
        emit centre.homePage()->contactLink()->linkActivated(QString::fromLatin1(entry.url));
        EXPECT_EQ(recorder.opened, entry.opened ? QList<QUrl>{url} : QList<QUrl>{}) << entry.url;
    }
}

TEST_F(HelpCentreTest, TheContactLinkIsEncodedEscapedAndHiddenWithoutAddress)
{
    HelpCenterHelper centre(*engine);
    HelpCenterHomePage* home = centre.homePage();
    home->ensurePolished();
    // The build configures no support address.
    EXPECT_TRUE(home->supportAddress().isEmpty());
    EXPECT_TRUE(home->contactLine()->isHidden());
    EXPECT_TRUE(home->contactLink()->isHidden());
    EXPECT_EQ(home->contactLine()->text(),
              QStringLiteral("Can't find what you are looking for? Contact us."));

    home->setSupportAddress(QStringLiteral("help desk\"><b>x</b>&@support.example"));
    EXPECT_FALSE(home->contactLine()->isHidden());
    EXPECT_FALSE(home->contactLink()->isHidden());
    EXPECT_EQ(
        home->contactLink()->text(),
        QStringLiteral("<a href=\"mailto:help%20desk%22%3E%3Cb%3Ex%3C/b%3E&amp;@support.example\">"
                       "help desk&quot;&gt;&lt;b&gt;x&lt;/b&gt;&amp;@support.example</a>"));

    UrlRecorder recorder;
    home->setSupportAddress(QStringLiteral("support@help.example"));
    EXPECT_EQ(home->contactLink()->text(),
              QStringLiteral("<a href=\"mailto:support@help.example\">support@help.example</a>"));
    emit home->contactLink()->linkActivated(QStringLiteral("mailto:support@help.example"));
    EXPECT_EQ(recorder.opened, QList<QUrl>{QUrl(QStringLiteral("mailto:support@help.example"))});

    home->setSupportAddress(QString());
    EXPECT_TRUE(home->contactLink()->isHidden());
}

class ResetQuestionTest : public HelpCentreTest,
                          public ::testing::WithParamInterface<std::pair<std::string, int>>
{
};

TEST_P(ResetQuestionTest, HelpCentreResetsTheShownWalkthroughsOnlyWhenConfirmed)
{
    HelperWidget helper(nullptr);
    int resets = 0;
    QStandardItemModel walkthroughs;
    auto* page = new WalkthroughsPage(&helper, *engine, &walkthroughs, [&resets] { ++resets; });
    helper.addPage(0, page);
    helper.show();
    page->ensurePolished();
    EXPECT_EQ(page->resetCard()->text(), QStringLiteral("Reset all walkthroughs"));

    OverlayAnswer answer{QString::fromStdString(GetParam().first)};
    answerOverlay(answer);
    QTest::mouseClick(page->resetCard(), Qt::LeftButton);

    ASSERT_TRUE(answer.shown);
    EXPECT_TRUE(answer.texts.contains(
        QStringLiteral("Do you want to reset all of the walkthrough triggers?")));
    EXPECT_TRUE(answer.texts.contains(QStringLiteral(
        "This will cause all automatically triggered walkthroughs to appear at appropriate "
        "times again.")));
    EXPECT_EQ(answer.buttons, QStringList({QStringLiteral("Cancel"), QStringLiteral("Reset")}));
    EXPECT_EQ(answer.roles, (QList<QDialogButtonBox::ButtonRole>{
                                QDialogButtonBox::RejectRole, QDialogButtonBox::DestructiveRole}));
    EXPECT_EQ(resets, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResetQuestionTest,
                         ::testing::Values(std::make_pair(std::string("Cancel"), 0),
                                           std::make_pair(std::string("Reset"), 1),
                                           // Closed without an answer.
                                           std::make_pair(std::string(), 0)),
                         [](const ::testing::TestParamInfo<std::pair<std::string, int>>& info) {
                             return info.param.first.empty() ? std::string("NoAnswer")
                                                             : info.param.first;
                         });

// One enabled and one disabled walkthrough row, as the walkthrough library gives them.
void addWalkthroughRows(QStandardItemModel& model)
{
    for (const auto& row :
         {std::make_pair(firstWalkthrough, true), std::make_pair(secondWalkthrough, false)}) {
        auto* item = new QStandardItem(row.first.toString());
        item->setData(row.first, WalkthroughsPage::walkthroughIdRole);
        item->setEnabled(row.second);
        model.appendRow(item);
    }
}

TEST_F(HelpCentreTest, OnlyAnAvailableWalkthroughCanBeChosen)
{
    HelperWidget helper(nullptr);
    QStandardItemModel walkthroughs;
    addWalkthroughRows(walkthroughs);
    auto* page = new WalkthroughsPage(&helper, *engine, &walkthroughs, {});
    helper.addPage(0, page);
    helper.resize(600, 600);
    helper.show();
    QApplication::processEvents();
    std::vector<QUuid> chosen;
    QObject::connect(page, &WalkthroughsPage::walkthroughActivated,
                     [&chosen](const QUuid& id) { chosen.push_back(id); });
    QListView* list = page->listView();
    for (int row : {1, 0}) {
        const QRect rect = list->visualRect(walkthroughs.index(row, 0));
        ASSERT_FALSE(rect.isEmpty());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }
    EXPECT_EQ(chosen, std::vector<QUuid>{firstWalkthrough});
}

TEST_F(HelpCentreTest, ChoosingAWalkthroughPostsItsStartAndCloses)
{
    HelpCenterHelper centre(*engine);
    WalkthroughsHelper walkthroughs(*engine);
    const struct
    {
        HelperWidget* helper;
        WalkthroughsPage* page;
    } cases[] = {
        {&centre, centre.walkthroughsPage()},
        {&walkthroughs, walkthroughs.walkthroughsPage()},
    };
    for (const auto& entry : cases) {
        starts.started.clear();
        entry.helper->show();
        if (entry.helper == &centre)
            QTest::mouseClick(centre.homePage()->walkthroughsCard(), Qt::LeftButton);
        ASSERT_EQ(entry.helper->getCurrentPage(), entry.page);
        emit entry.page->walkthroughActivated(firstWalkthrough);
        EXPECT_FALSE(entry.helper->isVisible());
        EXPECT_EQ(entry.helper->result(), QDialog::Accepted);
        EXPECT_EQ(postedStarts(), std::vector<QUuid>{firstWalkthrough});
    }
}

TEST_F(HelpCentreTest, TheListShowsTheEnginesWalkthroughsAndResetForgetsTheShownOnes)
{
    engine.reset();
    registerWalkthroughEngineServices();
    engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    engine->installEventFilter(&starts);
    const QUuid tour(QStringLiteral("{9D1F2A2D-F578-429B-8C94-90E72396DBF6}"));
    engine->shownWalkthroughs().markSeen(tour);

    WalkthroughsHelper helper(*engine);
    helper.resize(800, 900);
    helper.show();
    QApplication::processEvents();
    QListView* list = helper.walkthroughsPage()->listView();
    ASSERT_NE(list->model(), nullptr);
    EXPECT_EQ(list->model()->rowCount(), 8);

    OverlayAnswer answer{QStringLiteral("Reset")};
    answerOverlay(answer);
    QTest::mouseClick(helper.walkthroughsPage()->resetCard(), Qt::LeftButton);
    ASSERT_TRUE(answer.shown);
    EXPECT_FALSE(engine->shownWalkthroughs().isSeen(tour));
    EXPECT_TRUE(helper.isVisible());

    // A click on a row: an available walkthrough closes the helper and is started, an
    // unavailable one does nothing.
    for (int row = list->model()->rowCount() - 1; row >= 0; --row) {
        const QModelIndex index = list->model()->index(row, 0);
        const bool available = index.flags() & Qt::ItemIsEnabled;
        const QUuid id = index.data(WalkthroughsPage::walkthroughIdRole).toUuid();
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        if (!available) {
            EXPECT_TRUE(helper.isVisible()) << row;
            EXPECT_TRUE(postedStarts().empty()) << row;
            continue;
        }
        EXPECT_FALSE(helper.isVisible());
        EXPECT_EQ(helper.result(), QDialog::Accepted);
        EXPECT_EQ(postedStarts(), std::vector<QUuid>{id});
        break;
    }
}

TEST_F(HelpCentreTest, TheHelpServiceOpensItOnceAtItsHomePageAndGivesTheFocusBack)
{
    // The help centre covers the window it opens over, as it covers the main window.
    QWidget window;
    auto* field = new QLineEdit(&window);
    window.resize(800, 600);
    window.show();
    window.activateWindow();
    field->setFocus();
    QApplication::processEvents();
    if (!field->hasFocus())
        GTEST_SKIP() << "this platform gives no widget the focus";
    QWidget* const savedParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &window;
    TovikAppEngine* owner = engine.get();
    HelperHooks::installHelpCenterHelper(
        [owner](const QUrl& article) { HelpCenterHelper::run(*owner, article); });
    HelpCenter& service = engine->helpCenter();

    int shown = -1;
    bool onHome = false;
    bool focusMoved = false;
    QUrl article;
    QTimer::singleShot(0, [&] {
        // A second request while it is open opens nothing.
        service.showHelpCenter();
        const QList<HelpCenterHelper*> centres = window.findChildren<HelpCenterHelper*>();
        shown =
            int(std::count_if(centres.cbegin(), centres.cend(),
                              [](const HelpCenterHelper* centre) { return centre->isVisible(); }));
        if (centres.isEmpty())
            return;
        HelpCenterHelper* centre = centres.front();
        focusMoved = !field->hasFocus();
        onHome = centre->getCurrentPage() == centre->homePage();
        article = centre->articlePage()->source();
        centre->reject();
    });
    service.showHelpCenter();
    HelperWidget::defaultParent = savedParent;
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(onHome);
    EXPECT_TRUE(focusMoved);
    EXPECT_EQ(article, HelpCenter::homePageUrl());
    EXPECT_FALSE(service.isShowing());
    EXPECT_TRUE(field->hasFocus());
}

} // namespace HelpCentreTest
