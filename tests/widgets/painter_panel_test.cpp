// The painter panel over a real engine and project: its cards and their names, the page changes
// that end the active painter, the sub-pages that follow the context, the cards that follow
// their GUI features, and the media import from the dialog to the undo step.
#include "commands/media_import_project.h"
#include "recording_fixture_painter.h"
#include "theme_folder.h"

#include "widgets/card_button.h"
#include "widgets/fixture_library_widget.h"
#include "widgets/painter_widget.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/gui_features_manager.h"
#include "appengine/space_painter_state.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "zelkor_widgets/file_dialogs.h"
#include "zelkor_widgets/popover_widget.h"
#include "zelkor_widgets/shrink_wrapped_stacked_widget.h"
#include "zelkor_widgets/state_action.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"

#include "zelkor_core/versioned_settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace painter_panel_test {

using PainterPanelTest::FixtureModelList;
using PainterPanelTest::RecordingFixturePainter;

const QString lastMediaKey = QStringLiteral("File/LastMedia");

// Answers the open dialog with fixed paths and keeps what it was asked.
class AnsweringDialogs : public FileDialogs
{
public:
    struct Asked
    {
        QString caption;
        QString start;
        QString filter;
        QWidget* parent;
    };
    QStringList answers;
    std::vector<Asked>* asked = nullptr;
    // Called when the dialog would show.
    std::function<void()> onAsk;

protected:
    QStringList askOpenFileNames(QWidget* parent, const QString& caption, const QString& start,
                                 const QString& filter, QString*) override
    {
        asked->push_back({caption, start, filter, parent});
        if (onAsk)
            onAsk();
        return answers;
    }
};

class PainterPanelTest : public MediaImportTest::MediaImportProjectTest
{
protected:
    void SetUp() override
    {
        MediaImportTest::MediaImportProjectTest::SetUp();
        VersionedSettings::instance()->remove(lastMediaKey, true);
        flushQueuedCalls(&machine());
        ASSERT_TRUE(machine().select()->active());
        // Every optional feature available, whatever the new project's defaults are.
        setFeatures({});
        panel = std::make_unique<PainterWidget>(*engine);
        auto dialogs = std::make_unique<AnsweringDialogs>();
        dialogs->asked = &asked;
        answering = dialogs.get();
        panel->setFileDialogs(std::move(dialogs));
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }

    void TearDown() override
    {
        panel.reset();
        MediaImportTest::MediaImportProjectTest::TearDown();
    }

    void registerServices() override
    {
        MediaImportTest::MediaImportProjectTest::registerServices();
        EngineServiceFactories::set(FixturePainterAccess::member, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(std::make_unique<RecordingFixturePainter>());
        });
        EngineServiceFactories::set(FixtureLibraryWidget::fixtureModelsMember, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(std::make_unique<FixtureModelList>());
        });
    }

    TovikStateMachine& machine() const { return engine->stateMachine(); }
    QWidget* currentPage() const { return panel->pages()->currentWidget(); }

    // The card whose default action is the given one.
    CardButton* cardOf(QAction* action) const
    {
        for (CardButton* card : panel->findChildren<CardButton*>())
            if (card->defaultAction() == action)
                return card;
        return nullptr;
    }
    // Clicks the card of the action, with the mouse, and lets the mode machine run.
    void clickCard(QAction* action)
    {
        CardButton* card = cardOf(action);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(card->isVisible());
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        flushQueuedCalls(&machine());
    }
    // The Back card of the page shown.
    void clickBack()
    {
        for (CardButton* card : currentPage()->findChildren<CardButton*>())
            if (card->defaultAction() == panel->backAction()) {
                QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
                flushQueuedCalls(&machine());
                return;
            }
        FAIL() << "no Back card on the page";
    }
    void enterSpacePainter()
    {
        machine().postEvent(new ActivateSpacePainterEvent);
        flushQueuedCalls(&machine());
        ASSERT_TRUE(machine().spacePainter()->active());
    }
    void setContext(int context)
    {
        engine->contextManager().setContext(TovikContext(context));
        flushQueuedCalls(&machine());
    }
    // Every feature on Auto but the ones given.
    void setFeatures(std::initializer_list<std::pair<int, int>> states)
    {
        GuiFeatures features;
        for (int i = 0; i < GuiFeatureCount; ++i)
            features.setState(i, GuiFeatures::Auto);
        for (const auto& [feature, state] : states)
            features.setState(feature, state);
        engine->guiFeaturesManager().update(features);
    }

    std::unique_ptr<PainterWidget> panel;
    AnsweringDialogs* answering = nullptr;
    std::vector<AnsweringDialogs::Asked> asked;
};

TEST_F(PainterPanelTest, PainterPanelCardsCarryTheirObjectNames)
{
    const struct
    {
        const char* name;
        QAction* action;
    } named[] = {{"fixturePainterButton", panel->fixturesAction()},
                 {"scenePainterButton", panel->scenesAction()},
                 {"spacePainterButton", panel->spacesAction()}};
    for (const auto& entry : named) {
        auto* card = panel->findChild<CardButton*>(QString::fromLatin1(entry.name));
        ASSERT_NE(card, nullptr) << entry.name;
        EXPECT_EQ(card->defaultAction(), entry.action) << entry.name;
    }
    EXPECT_NE(panel->findChild<FixtureLibraryWidget*>(QStringLiteral("fixtureLibraryWidget")),
              nullptr);
    EXPECT_EQ(panel->fixturesAction()->text(), QStringLiteral("Fixtures"));
    EXPECT_EQ(panel->fixturesAction()->toolTip(),
              QStringLiteral("Add fixtures to the canvas or project"));
    EXPECT_EQ(panel->mediaAction()->toolTip(), QStringLiteral("Import media to use as a preset"));
    EXPECT_EQ(panel->spacesAction()->text(), QStringLiteral("Space"));
    EXPECT_TRUE(panel->spacesAction()->isCheckable());
    EXPECT_EQ(currentPage(), panel->mainPage());
}

TEST_F(PainterPanelTest, PainterPanelMainPageListsTheCardsInOrder)
{
    const QAction* order[] = {panel->scenesAction(), panel->mediaAction(),  panel->fixturesAction(),
                              panel->spacesAction(), panel->groupsAction(), panel->devicesAction()};
    int lastTop = -1;
    for (const QAction* action : order) {
        CardButton* card = cardOf(const_cast<QAction*>(action));
        ASSERT_NE(card, nullptr) << action->text().toStdString();
        EXPECT_EQ(card->parentWidget(), panel->mainPage());
        EXPECT_GT(card->y(), lastTop) << action->text().toStdString();
        lastTop = card->y();
    }
    EXPECT_EQ(panel->pages()->count(), 5);
    EXPECT_EQ(panel->pages()->indexOf(panel->mainPage()), 0);
    EXPECT_EQ(panel->pages()->indexOf(panel->fixturesPage()), 1);
    EXPECT_EQ(panel->pages()->indexOf(panel->devicesPage()), 2);
    EXPECT_EQ(panel->pages()->indexOf(panel->scenesPage()), 3);
    EXPECT_EQ(panel->pages()->indexOf(panel->groupsPage()), 4);
}

TEST_F(PainterPanelTest, PainterPanelSpaceCardSetsTheSpacesContextThenEntersThePainter)
{
    std::vector<std::pair<int, bool>> contexts;
    QObject::connect(&engine->contextManager(), &TovikContextManager::contextChanged, panel.get(),
                     [&](TovikContext context) {
                         contexts.emplace_back(context, machine().spacePainter()->active());
                     });
    clickCard(panel->spacesAction());
    EXPECT_TRUE(machine().spacePainter()->active());
    EXPECT_TRUE(panel->spacesAction()->isChecked());
    EXPECT_EQ(contexts, (std::vector<std::pair<int, bool>>{{5, false}}));
    EXPECT_EQ(currentPage(), panel->mainPage());

    clickCard(panel->spacesAction());
    EXPECT_FALSE(machine().spacePainter()->active());
    EXPECT_TRUE(machine().select()->active());
    EXPECT_FALSE(panel->spacesAction()->isChecked());
}

// Every change of page, forward or back, posts the event that ends the active painter.
TEST_F(PainterPanelTest, PainterPanelEveryPageChangeEndsThePainter)
{
    QAction* const forward[] = {panel->fixturesAction(), panel->scenesAction(),
                                panel->groupsAction(), panel->devicesAction()};
    for (QAction* action : forward) {
        SCOPED_TRACE(action->text().toStdString());
        enterSpacePainter();
        clickCard(action);
        EXPECT_NE(currentPage(), panel->mainPage());
        EXPECT_FALSE(machine().spacePainter()->active());
        EXPECT_TRUE(machine().select()->active());
        EXPECT_FALSE(panel->spacesAction()->isChecked());

        enterSpacePainter();
        clickBack();
        EXPECT_EQ(currentPage(), panel->mainPage());
        EXPECT_FALSE(machine().spacePainter()->active());
        EXPECT_TRUE(machine().select()->active());
    }
}

struct ContextCase
{
    const char* page;
    int ownContext;
    int otherContext;
};

class PainterPanelContext : public PainterPanelTest,
                            public ::testing::WithParamInterface<ContextCase>
{
protected:
    QAction* pageAction() const
    {
        const std::string page = GetParam().page;
        if (page == "fixtures")
            return panel->fixturesAction();
        if (page == "groups")
            return panel->groupsAction();
        if (page == "devices")
            return panel->devicesAction();
        return panel->scenesAction();
    }
};

// A sub-page stays open only while the context is its own.
TEST_P(PainterPanelContext, PainterPanelSubPageFollowsTheContext)
{
    clickCard(pageAction());
    QWidget* const page = currentPage();
    ASSERT_NE(page, panel->mainPage());
    setContext(GetParam().ownContext);
    EXPECT_EQ(currentPage(), page);
    setContext(GetParam().otherContext);
    EXPECT_EQ(currentPage(), panel->mainPage());
}

INSTANTIATE_TEST_SUITE_P(
    Pages, PainterPanelContext,
    ::testing::Values(ContextCase{"fixtures", 1, 2}, ContextCase{"groups", 2, 1},
                      ContextCase{"devices", 3, 4}, ContextCase{"scenes", 4, 0},
                      ContextCase{"fixtures", 1, 9}, ContextCase{"scenes", 4, 255}),
    [](const auto& info) {
        return std::string(info.param.page) + "To" + std::to_string(info.param.otherContext);
    });

TEST_F(PainterPanelTest, PainterPanelMainPageIgnoresEveryContext)
{
    for (int context : {1, 2, 3, 4, 5, 6, 0, 200}) {
        setContext(context);
        EXPECT_EQ(currentPage(), panel->mainPage()) << context;
    }
}

struct FeatureCase
{
    const char* name;
    int feature;
    // The page open when the feature goes off.
    const char* page;
};

class PainterPanelFeature : public PainterPanelTest,
                            public ::testing::WithParamInterface<FeatureCase>
{
};

// Switching a feature off hides its card and brings back the main page, which is shown before
// the card goes, so that no page of a hidden card stays open.
TEST_P(PainterPanelFeature, PainterPanelFeatureOffHidesTheCardAndReturnsToTheMainPage)
{
    const FeatureCase& c = GetParam();
    QAction* hidden =
        c.feature == PainterWidget::stationsFeature ? panel->devicesAction() : panel->mediaAction();
    QAction* kept =
        c.feature == PainterWidget::stationsFeature ? panel->mediaAction() : panel->devicesAction();
    clickCard(std::string(c.page) == "devices" ? panel->devicesAction() : panel->scenesAction());
    ASSERT_NE(currentPage(), panel->mainPage());
    enterSpacePainter();

    std::vector<QWidget*> pagesWhenChanged;
    QObject::connect(hidden, &QAction::changed, panel.get(),
                     [&] { pagesWhenChanged.push_back(currentPage()); });
    setFeatures({{c.feature, GuiFeatures::Disabled}});
    flushQueuedCalls(&machine());
    EXPECT_EQ(currentPage(), panel->mainPage());
    EXPECT_FALSE(machine().spacePainter()->active());
    ASSERT_FALSE(pagesWhenChanged.empty());
    EXPECT_EQ(pagesWhenChanged.front(), panel->mainPage());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(cardOf(hidden)->isVisible());
    EXPECT_TRUE(kept->isVisible());
    EXPECT_TRUE(cardOf(kept)->isVisible());

    setFeatures({});
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(cardOf(hidden)->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Features, PainterPanelFeature,
                         ::testing::Values(FeatureCase{"StationsOnDevicesPage", 41, "devices"},
                                           FeatureCase{"StationsOnScenesPage", 41, "scenes"},
                                           FeatureCase{"MediaOnScenesPage", 7, "scenes"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A panel built while the features are off starts with their cards hidden.
TEST_F(PainterPanelTest, PainterPanelBuiltWithFeaturesOffHidesTheirCards)
{
    setFeatures({{PainterWidget::stationsFeature, GuiFeatures::Disabled},
                 {PainterWidget::mediaFeature, GuiFeatures::Disabled}});
    PainterWidget second(*engine);
    EXPECT_FALSE(second.devicesAction()->isVisible());
    EXPECT_FALSE(second.mediaAction()->isVisible());
    EXPECT_TRUE(second.fixturesAction()->isVisible());
    EXPECT_EQ(second.pages()->currentWidget(), second.mainPage());
}

// The page stack is as wide as its widest page and as high as the page it shows.
TEST_F(PainterPanelTest, PainterPanelPageStackTakesTheWidestWidthAndTheCurrentHeight)
{
    int widest = 0;
    for (int i = 0; i < panel->pages()->count(); ++i)
        widest = std::max(widest, panel->pages()->widget(i)->sizeHint().width());
    // A page narrower than the widest and of another height than the main page (which pages
    // those are depends on the fonts and styles in force).
    QWidget* narrow = nullptr;
    QAction* opener = nullptr;
    const std::pair<QWidget*, QAction*> subPages[] = {
        {panel->groupsPage(), panel->groupsAction()},
        {panel->scenesPage(), panel->scenesAction()},
        {panel->devicesPage(), panel->devicesAction()},
        {panel->fixturesPage(), panel->fixturesAction()}};
    for (const auto& [page, action] : subPages)
        if (!narrow && page->sizeHint().width() < widest &&
            page->sizeHint().height() != panel->mainPage()->sizeHint().height()) {
            narrow = page;
            opener = action;
        }
    ASSERT_NE(narrow, nullptr);

    EXPECT_EQ(panel->pages()->sizeHint(), QSize(widest, panel->mainPage()->sizeHint().height()));
    clickCard(opener);
    ASSERT_EQ(currentPage(), narrow);
    EXPECT_EQ(panel->pages()->sizeHint(), QSize(widest, narrow->sizeHint().height()));
}

// Every sub-page is headed by a Back card with an 18-pixel icon; the fixtures page's tool button
// takes the style's tool-bar icon size.
TEST_F(PainterPanelTest, PainterPanelSubPagesAreHeadedByBackCards)
{
    for (QWidget* page :
         {panel->fixturesPage(), panel->devicesPage(), panel->scenesPage(), panel->groupsPage()}) {
        int backs = 0;
        for (CardButton* card : page->findChildren<CardButton*>())
            if (card->defaultAction() == panel->backAction()) {
                ++backs;
                EXPECT_EQ(card->iconSize(), QSize(18, 18));
            }
        EXPECT_EQ(backs, 1) << page->metaObject()->className();
    }
    EXPECT_EQ(panel->backAction()->text(), QStringLiteral("Back"));
    // The cards are tool buttons too.
    QToolButton* configure = nullptr;
    for (QToolButton* button :
         panel->fixturesPage()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<CardButton*>(button))
            configure = button;
    ASSERT_NE(configure, nullptr);
    const int side = panel->style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, panel.get());
    EXPECT_EQ(configure->iconSize(), QSize(side, side));
}

// A style change renews the icons from the theme and goes no further: with only one theme icon
// present, exactly the action named after it gets an icon; the Back arrow is drawn.
TEST_F(PainterPanelTest, PainterPanelStyleChangeRenewsTheThemeIcons)
{
    const std::pair<const char*, QAction*> icons[] = {
        {"fixtures", panel->fixturesAction()}, {"stations", panel->devicesAction()},
        {"scenes", panel->scenesAction()},     {"spaces", panel->spacesAction()},
        {"groups", panel->groupsAction()},     {"media", panel->mediaAction()}};
    for (const auto& [name, action] : icons) {
        SCOPED_TRACE(name);
        ThemeFolder folder("WindowText, #fcfcfc\n");
        folder.addIcon(QString::fromLatin1(name));
        QEvent change(QEvent::StyleChange);
        EXPECT_TRUE(QApplication::sendEvent(panel.get(), &change));
        for (const auto& [otherName, other] : icons)
            EXPECT_EQ(other->icon().isNull(), other != action) << otherName;
        EXPECT_FALSE(panel->backAction()->icon().isNull());
    }
}

TEST_F(PainterPanelTest, PainterPanelMediaFilterOffersExactlyTheEighteenPatterns)
{
    EXPECT_EQ(PainterWidget::mediaFileFilter(),
              QStringLiteral("Media files (*.asf *.avi *.divx *.dv *.f4v *.flv *.m2v *.m4v *.mov "
                             "*.mp2 *.mp4 *.mpe *.mpeg2 *.mpeg4 *.mpg *.wmv *.jpg *.jpeg)"));
    EXPECT_EQ(PainterWidget::mediaFilePatterns().size(), 18);
}

TEST_F(PainterPanelTest, PainterPanelCancelledMediaDialogChangesNothing)
{
    // The test's home has no Videos folder: the dialog starts in the home itself, so that the
    // folder's name is not typed in as the file name.
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    ASSERT_FALSE(QFileInfo::exists(movies));
    clickCard(panel->mediaAction());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Import Media"));
    EXPECT_EQ(asked[0].filter, PainterWidget::mediaFileFilter());
    EXPECT_EQ(asked[0].start, QFileInfo(movies).absolutePath());
    EXPECT_TRUE(QFileInfo(asked[0].start).isDir());
    EXPECT_FALSE(QFileInfo::exists(movies));
    EXPECT_FALSE(VersionedSettings::instance()->value(lastMediaKey).isValid());
    EXPECT_EQ(projectStack().count(), 0);
    EXPECT_EQ(clipCount(), 0u);

    // With a Videos folder it starts there.
    ASSERT_TRUE(QDir().mkpath(movies));
    clickCard(panel->mediaAction());
    QDir(movies).removeRecursively();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].start, movies);
    EXPECT_FALSE(VersionedSettings::instance()->value(lastMediaKey).isValid());
    EXPECT_EQ(projectStack().count(), 0);
}

TEST_F(PainterPanelTest, PainterPanelThreeFilesGiveOneImportMediaStep)
{
    SKIP_WITHOUT_FFMPEG();
    answering->answers = QStringList{makeClip("one.mp4", "64x48"), makeClip("two.mp4", "80x60"),
                                     makeClip("three.mov", "96x72")};
    clickCard(panel->mediaAction());
    deliverPostedEvents();
    ASSERT_EQ(projectStack().count(), 1);
    EXPECT_EQ(projectStack().text(0), QStringLiteral("Import Media"));
    EXPECT_EQ(clipCount(), 3u);
    EXPECT_EQ(selectedClips(), clipIds());
    EXPECT_EQ(VersionedSettings::instance()->value(lastMediaKey).toString(),
              answering->answers.front());

    // The next dialog starts at the remembered file.
    answering->answers.clear();
    clickCard(panel->mediaAction());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1].start, media.filePath("one.mp4"));
    EXPECT_EQ(projectStack().count(), 1);
}

TEST_F(PainterPanelTest, PainterPanelMediaImportClosesItsPopoverFirst)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The main window keeps the panel hidden until its action opens the popover.
    panel->hide();
    const PopoverWidget::Handle handle = PopoverWidget::showPopover(
        panel.get(), &window, QRect(10, 10, 20, 20), Qt::BottomEdge, false);
    ASSERT_TRUE(PopoverWidget::isOpen(handle));
    bool openWhileAsked = true;
    answering->onAsk = [&] { openWhileAsked = handle.popover() && handle.popover()->isVisible(); };
    panel->importMedia();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_FALSE(openWhileAsked);
    // The dialog belongs to the window the popover was shown over, not to the hidden panel.
    EXPECT_EQ(asked[0].parent, &window);
    PopoverWidget::closeAllPopovers();
}

} // namespace painter_panel_test
