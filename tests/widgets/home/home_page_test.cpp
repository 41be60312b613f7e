// The home page over a real engine and project database: the support buttons' grid for the
// edition's addresses, the addresses they open, the suggestions list's clicks (a walkthrough
// start or nothing) and its context menu (none outside rows, the marks shown without being
// changed, a mark changed by its entry), and the page in the context panel's Home tab.
#include "project/project_folder_sandbox.h"
#include "support/settings_sandbox.h"
#include "support/start_walkthrough_recorder.h"
#include "support/suggestion_project.h"
#include "support/url_recorder.h"

#include "widgets/home/home_widget.h"
#include "widgets/home/suggestion_item_delegate.h"
#include "widgets/home/suggestions_widget.h"
#include "widgets/home/support_widget.h"

#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"
#include "helpers/suggestion_sort_model.h"
#include "helpers/suggestion_state.h"
#include "helpers/walkthroughs_helper.h"

#include "widgets/home_page_factory.h"
#include "widgets/selection_context_widget.h"
#include "widgets/tovik_tab_widget.h"

#include "appengine/engine_service_factories.h"
#include "appengine/start_walkthrough_event.h"
#include "appengine/tovik_app_engine.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/onboarding_state.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_change_signal.h"
#include "archive/object_transponder.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QUndoStack>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace HomePageTest {

const QUuid addFixtureId(QStringLiteral("{6E33E16A-FBC7-4FA9-B50F-514FACD9C4F0}"));
const QUuid addSceneId(QStringLiteral("{43A1B26C-A128-483B-A7ED-911B59E360EB}"));
const QUuid addSpaceId(QStringLiteral("{9B40399F-475F-4274-A120-0D1C12F40739}"));
const QUuid addFixtureWalkthroughId(QStringLiteral("{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}"));

// An edition with the online manual and support addresses a test chooses.
class LinkedEdition : public FlavourDefinition
{
public:
    LinkedEdition(const QString& manual, const QString& support)
        : FlavourDefinition(std::make_unique<ProjectTest::TestRotaryDial>(), nullptr,
                            links(manual, support))
    {
    }
    int flavourCode() const override { return 3; }
    void applyGuiFeatureDefaults(GuiFeatures&) const override {}

private:
    static Links links(const QString& manual, const QString& support)
    {
        Links result;
        result.helpHomePage = QUrl(manual);
        result.technicalSupportPage = QUrl(support);
        return result;
    }
};

const QString manualAddress = QStringLiteral("https://help.example/manual");
const QString supportAddress = QStringLiteral("https://help.example/support");

// The walkthrough library as the suggestions see it: the add-fixture walkthrough, available.
QStandardItemModel* walkthroughDouble = nullptr;

QAbstractItemModel* walkthroughDoubleOf(TovikAppEngine&)
{
    return walkthroughDouble;
}

class HomePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        clearDefaultSettings();
        walkthroughs = std::make_unique<QStandardItemModel>();
        auto* item = new QStandardItem(QStringLiteral("Add a fixture"));
        item->setData(addFixtureWalkthroughId, Qt::UserRole + 1);
        walkthroughs->appendRow(item);
        walkthroughDouble = walkthroughs.get();
        registerUndoEngineServices();
        registerSuggestionEngineServices(&walkthroughDoubleOf);
        makeEngine(manualAddress, supportAddress);
    }

    void TearDown() override
    {
        closeProject();
        engine.reset();
        EngineServiceFactories::clearAll();
        installHomePageFactory({});
        walkthroughDouble = nullptr;
    }

    void makeEngine(const QString& manual, const QString& support)
    {
        closeProject();
        engine.reset();
        edition = std::make_unique<LinkedEdition>(manual, support);
        engine = std::make_unique<TovikAppEngine>(nullptr, edition.get());
        engine->installEventFilter(&starts);
    }

    void openProject() { project.open(*engine, *edition); }

    void closeProject()
    {
        if (engine)
            project.close(*engine);
    }

    SuggestionLibrary& library() const { return *engineSuggestionLibrary(*engine); }

    // The texts of the support grid's cells, row by row; empty cells as "".
    static std::vector<QStringList> gridTexts(const SupportWidget& support)
    {
        std::vector<QStringList> rows;
        const QGridLayout* grid = support.grid();
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem* item = grid->itemAtPosition(row, column);
                auto* button = item ? qobject_cast<QPushButton*>(item->widget()) : nullptr;
                cells << (button ? button->text() : QString());
            }
            rows.push_back(cells);
        }
        return rows;
    }

    static QModelIndex rowOf(const QAbstractItemModel& model, const QUuid& id)
    {
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            if (index.data(SuggestionLibrary::IdRole).toUuid() == id)
                return index;
        }
        return QModelIndex();
    }

    // Shows the suggestions of the open project in a widget of a usable size.
    std::unique_ptr<SuggestionsWidget> shownSuggestions()
    {
        auto widget = std::make_unique<SuggestionsWidget>(*engine);
        widget->resize(1000, 300);
        widget->show();
        QApplication::processEvents();
        return widget;
    }

    // A right click at a point of the list's viewport; records any menu it opens and closes it.
    QStringList rightClick(SuggestionsWidget& widget, const QPoint& point,
                           QList<bool>* checks = nullptr)
    {
        QStringList texts;
        bool looked = false;
        QTimer::singleShot(0, [&] {
            looked = true;
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                texts << action->text();
                if (checks)
                    *checks << action->isChecked();
            }
            menu->close();
        });
        QWidget* viewport = widget.listView()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
        QApplication::sendEvent(viewport, &event);
        while (!looked)
            QApplication::processEvents();
        return texts;
    }

    // The view's option for a row, as the list gives it to its delegate.
    static QStyleOptionViewItem rowOption(const SuggestionsWidget& widget, const QModelIndex& index)
    {
        QListView* list = widget.listView();
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        option.decorationSize =
            list->iconSize().isValid()
                ? list->iconSize()
                : QSize(list->style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, list),
                        list->style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, list));
        option.rect = list->visualRect(index);
        return option;
    }

    // The row painted alone, its top left at the image's origin.
    static QImage paintedRow(const QAbstractItemDelegate& delegate, QStyleOptionViewItem option,
                             const QModelIndex& index)
    {
        QImage image(option.rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        option.rect.moveTo(0, 0);
        QPainter painter(&image);
        delegate.paint(&painter, option, index);
        painter.end();
        return image;
    }

    static int countColour(const QImage& image, const QColor& colour)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    }

    std::vector<QUuid> postedStarts()
    {
        QCoreApplication::sendPostedEvents(engine.get(), StartWalkthroughEvent::eventType());
        return starts.started;
    }

    std::unique_ptr<QStandardItemModel> walkthroughs;
    std::unique_ptr<LinkedEdition> edition;
    StartWalkthroughRecorder starts;
    std::unique_ptr<TovikAppEngine> engine;
    SuggestionProject project;
};

TEST_F(HomePageTest, SupportGridFillsTwoColumnsRowByRow)
{
    const QString walk = QStringLiteral("Walkthroughs");
    const QString manual = QStringLiteral("Online Manual");
    const QString feedback = QStringLiteral("Send Feedback");
    const QString support = QStringLiteral("Online Support");
    const struct
    {
        QString manualAddress;
        QString supportAddress;
        QString feedbackAddress;
        std::vector<QStringList> rows;
    } cases[] = {
        {manualAddress, supportAddress, QString(), {{walk, manual}, {support, QString()}}},
        {QString(), supportAddress, QString(), {{walk, support}}},
        {manualAddress,
         supportAddress,
         QStringLiteral("feedback@help.example"),
         {{walk, manual}, {feedback, support}}},
        {QString(), QString(), QString(), {{walk}}},
    };
    for (const auto& entry : cases) {
        makeEngine(entry.manualAddress, entry.supportAddress);
        SupportWidget widget(*engine, nullptr, entry.feedbackAddress);
        widget.ensurePolished();
        EXPECT_EQ(gridTexts(widget), entry.rows)
            << entry.manualAddress.toStdString() << entry.feedbackAddress.toStdString();
    }
}

TEST_F(HomePageTest, TheBuildsHomePageOffersNoFeedbackButton)
{
    HomeWidget home(*engine);
    home.ensurePolished();
    EXPECT_EQ(
        gridTexts(*home.supportWidget()),
        (std::vector<QStringList>{{QStringLiteral("Walkthroughs"), QStringLiteral("Online Manual")},
                                  {QStringLiteral("Online Support"), QString()}}));
    EXPECT_TRUE(home.supportWidget()->walkthroughsButton()->toolTip().contains(
        QStringLiteral("Let Tessaro guide you through a task with step-by-step instructions")));
}

// The editions as this build made them, on the home page: a button shows only for an address
// the build configured (none by default), so the page offers no example or dead address.
TEST_F(HomePageTest, TheBuildsEditionsShowOnlyConfiguredAddresses)
{
    const QString walk = QStringLiteral("Walkthroughs");
    const struct
    {
        const char* name;
        bool manual;
        bool support;
    } editions[] = {
        {"veloran", !QString(TESSARO_VELORAN_HELP_HOST).isEmpty(),
         !QString(TESSARO_VELORAN_SUPPORT_HOST).isEmpty()},
        {"brisol", false, false},
        {"nimbra", !QString(TESSARO_NIMBRA_HELP_PAGE).isEmpty(),
         !QString(TESSARO_NIMBRA_SUPPORT_PAGE).isEmpty()},
    };
    for (const auto& entry : editions) {
        closeProject();
        engine.reset();
        const std::unique_ptr<FlavourDefinition> built =
            FlavourDefinition::create(QString::fromLatin1(entry.name), true);
        engine = std::make_unique<TovikAppEngine>(nullptr, built.get());
        {
            HomeWidget home(*engine);
            home.ensurePolished();
            QStringList texts;
            for (SupportWidget::UrlButton* button : home.supportWidget()->urlButtons())
                texts << button->text();
            QStringList expected;
            if (entry.manual)
                expected << QStringLiteral("Online Manual");
            if (entry.support)
                expected << QStringLiteral("Online Support");
            EXPECT_EQ(texts, expected) << entry.name;
            EXPECT_EQ(gridTexts(*home.supportWidget()).front().front(), walk) << entry.name;
        }
        // The engine goes before the edition it was made with.
        engine.reset();
    }
}

// A configured address that the desktop would not be handed (neither web nor e-mail) gives no
// button either: it would do nothing when clicked.
TEST_F(HomePageTest, AnAddressOfAnotherSchemeShowsNoButton)
{
    UrlRecorder recorder({QStringLiteral("file"), QStringLiteral("javascript")});
    makeEngine(QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"));
    SupportWidget widget(*engine);
    widget.ensurePolished();
    EXPECT_TRUE(widget.urlButtons().empty());
    EXPECT_EQ(gridTexts(widget), (std::vector<QStringList>{{QStringLiteral("Walkthroughs")}}));
    EXPECT_TRUE(recorder.opened.isEmpty());
}

TEST_F(HomePageTest, SupportButtonsOpenTheirAddresses)
{
    UrlRecorder recorder;
    SupportWidget widget(*engine, nullptr, QStringLiteral("feedback@help.example"));
    widget.ensurePolished();
    for (SupportWidget::UrlButton* button : widget.urlButtons())
        QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(recorder.opened, (QList<QUrl>{QUrl(manualAddress),
                                            QUrl(QStringLiteral("mailto:feedback@help.example")),
                                            QUrl(supportAddress)}));
    ASSERT_EQ(widget.urlButtons().size(), 3u);
    EXPECT_TRUE(widget.urlButtons()[2]->toolTip().contains(
        QStringLiteral("Find downloads, documentation and technical support")));
}

TEST_F(HomePageTest, TheWalkthroughsButtonRunsTheWalkthroughsHelper)
{
    SupportWidget widget(*engine);
    widget.show();
    QString title;
    QTimer::singleShot(0, [&title] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* helper = qobject_cast<WalkthroughsHelper*>(window);
            if (helper && helper->isVisible()) {
                title = helper->title();
                helper->reject();
            }
        }
    });
    QTest::mouseClick(widget.walkthroughsButton(), Qt::LeftButton);
    EXPECT_EQ(title, QStringLiteral("Walkthroughs"));
}

TEST_F(HomePageTest, TheSupportButtonsReadAsPlainText)
{
    SupportWidget widget(*engine);
    const QPalette page = widget.palette();
    for (QPushButton* button : widget.findChildren<QPushButton*>()) {
        EXPECT_EQ(button->palette().color(QPalette::Active, QPalette::Button),
                  page.color(QPalette::Active, QPalette::Base));
        EXPECT_EQ(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
                  page.color(QPalette::Disabled, QPalette::Text));
    }
}

TEST_F(HomePageTest, ClickingASuggestionStartsItsWalkthroughOrNothing)
{
    openProject();
    auto widget = shownSuggestions();
    QListView* list = widget->listView();
    ASSERT_NE(widget->model(), nullptr);
    const QModelIndex scene = rowOf(*widget->model(), addSceneId);
    const QModelIndex fixture = rowOf(*widget->model(), addFixtureId);
    ASSERT_TRUE(scene.isValid() && fixture.isValid());
    ASSERT_TRUE(scene.data(SuggestionLibrary::WalkthroughIdRole).toUuid().isNull());

    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(scene).center());
    EXPECT_TRUE(postedStarts().empty());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(fixture).center());
    EXPECT_EQ(postedStarts(), std::vector<QUuid>{addFixtureWalkthroughId});
}

TEST_F(HomePageTest, SuggestionCardsShowTheStateIconOnOnlyForCompleteRows)
{
    openProject();
    // Marked done, ignored in this project and ignored in all projects.
    library().setDone(addSceneId, true);
    library().setIgnoredInProject(addFixtureId, true);
    library().setIgnoredInAllProjects(addSpaceId, true);
    auto widget = shownSuggestions();
    SuggestionItemDelegate* delegate = widget->delegate();
    ASSERT_NE(delegate, nullptr);
    ASSERT_NE(widget->model(), nullptr);
    int complete = 0;
    for (int row = 0; row < widget->model()->rowCount(); ++row) {
        const QModelIndex index = widget->model()->index(row, 0);
        const auto state = index.data(SuggestionLibrary::StateRole).value<SuggestionState>();
        QStyleOptionViewItem option = rowOption(*widget, index);
        // The view's own state must not decide: the row's state does.
        option.state |= QStyle::State_On;
        const bool on = delegate->layout(option, index).iconState == QIcon::On;
        EXPECT_EQ(on, state == SuggestionState::Complete) << index.data().toString().toStdString();
        complete += state == SuggestionState::Complete ? 1 : 0;
    }
    EXPECT_EQ(complete, 1);
}

TEST_F(HomePageTest, SuggestionRowsWithAWalkthroughDrawTheLinkAndAClickOnItStartsIt)
{
    openProject();
    auto widget = shownSuggestions();
    SuggestionItemDelegate* delegate = widget->delegate();
    EXPECT_EQ(delegate->linkText(), QStringLiteral("Show me how..."));
    const QColor link = widget->listView()->palette().color(QPalette::Link);
    int linked = 0;
    for (int row = 0; row < widget->model()->rowCount(); ++row) {
        const QModelIndex index = widget->model()->index(row, 0);
        SCOPED_TRACE(index.data().toString().toStdString());
        const bool walkthrough =
            !index.data(SuggestionLibrary::WalkthroughIdRole).toUuid().isNull();
        const QStyleOptionViewItem option = rowOption(*widget, index);
        const SuggestionItemDelegate::Layout parts = delegate->layout(option, index);
        EXPECT_EQ(parts.hasWalkthrough, walkthrough);
        EXPECT_EQ(parts.link.isEmpty(), !walkthrough);
        // The link's band holds the link colour exactly on the rows with a walkthrough.
        const QImage image = paintedRow(*delegate, option, index);
        const QRect band = walkthrough
                               ? parts.link.toAlignedRect().translated(-option.rect.topLeft())
                               : QRect(0, 0, 0, 0);
        EXPECT_EQ(countColour(image, link) > 20, walkthrough);
        if (walkthrough)
            EXPECT_EQ(countColour(image.copy(band), link), countColour(image, link));
        linked += walkthrough ? 1 : 0;
    }
    ASSERT_EQ(linked, 1);

    // A click on the link starts the walkthrough.
    const QModelIndex fixture = rowOf(*widget->model(), addFixtureId);
    const SuggestionItemDelegate::Layout parts =
        delegate->layout(rowOption(*widget, fixture), fixture);
    QListView* list = widget->listView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, parts.link.center().toPoint());
    EXPECT_EQ(postedStarts(), std::vector<QUuid>{addFixtureWalkthroughId});
}

TEST_F(HomePageTest, SuggestionCardsAre200WideHoldTheirPartsAndLightUpOnlyWithAWalkthrough)
{
    openProject();
    auto widget = shownSuggestions();
    SuggestionItemDelegate* delegate = widget->delegate();
    const QPalette palette = widget->listView()->palette();
    for (const QUuid& id : {addFixtureId, addSceneId}) {
        const QModelIndex index = rowOf(*widget->model(), id);
        SCOPED_TRACE(index.data().toString().toStdString());
        QStyleOptionViewItem option = rowOption(*widget, index);
        const QSize size = delegate->sizeHint(option, index);
        EXPECT_EQ(size.width(), 200);
        EXPECT_GE(size.height(), 2 * option.decorationSize.height() + 29);
        EXPECT_EQ(widget->listView()->visualRect(index).size(), size);
        const SuggestionItemDelegate::Layout parts = delegate->layout(option, index);
        const QRectF inside = QRectF(option.rect).adjusted(23, 9, -23, -9);
        for (const QRectF& part : {parts.title, parts.icon, parts.description})
            EXPECT_TRUE(inside.contains(part)) << part.x() << "," << part.y();
        EXPECT_LT(parts.title.right(), parts.icon.left());
        EXPECT_LE(parts.title.bottom(), parts.description.top());
        if (!parts.link.isEmpty())
            EXPECT_LE(parts.description.bottom(), parts.link.top());
        // A point of the card's fill, away from the texts and the icon.
        const QPoint fill(8, int(option.rect.height()) / 2);
        const bool walkthrough = parts.hasWalkthrough;
        EXPECT_EQ(paintedRow(*delegate, option, index).pixelColor(fill),
                  palette.color(QPalette::Base));
        option.state |= QStyle::State_MouseOver;
        EXPECT_EQ(paintedRow(*delegate, option, index).pixelColor(fill),
                  palette.color(walkthrough ? QPalette::AlternateBase : QPalette::Base));
    }
}

// In a Home tab lower than a card (the window's usual size), the list scrolls down to the
// cards' bottom and a wheel step moves it by part of a card, so that every description is read
// to its end.
TEST_F(HomePageTest, AListLowerThanACardScrollsToItsBottomInSteps)
{
    openProject();
    auto widget = shownSuggestions();
    QListView* list = widget->listView();
    const QModelIndex first = widget->model()->index(0, 0);
    ASSERT_TRUE(first.isValid());
    const int cardHeight = list->visualRect(first).height();
    widget->resize(1000, cardHeight * 2 / 3);
    QApplication::processEvents();
    ASSERT_LT(list->viewport()->height(), cardHeight);

    QScrollBar* bar = list->verticalScrollBar();
    const int top = bar->value();
    QWheelEvent wheel(QPointF(50, 50), list->viewport()->mapToGlobal(QPoint(50, 50)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list->viewport(), &wheel);
    EXPECT_GT(bar->value(), top);
    EXPECT_LT(list->visualRect(first).top(), 0);
    EXPECT_GT(list->visualRect(first).bottom(), 0) << "one wheel step went past the first card";

    bar->setValue(bar->maximum());
    QApplication::processEvents();
    const QModelIndex last = widget->model()->index(widget->model()->rowCount() - 1, 0);
    EXPECT_LE(list->visualRect(last).bottom(), list->viewport()->rect().bottom())
        << "the last row's cards end below what the list can show";
}

// Translates the link text only.
class LinkTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(context) == QLatin1String("SuggestionItemDelegate") &&
            QLatin1String(source) == QLatin1String("Show me how..."))
            return QStringLiteral("Zeig mir wie...");
        return QString();
    }
};

TEST_F(HomePageTest, ALanguageChangeReadsTheLinkTextAgain)
{
    openProject();
    auto widget = shownSuggestions();
    LinkTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QApplication::processEvents();
    EXPECT_EQ(widget->delegate()->linkText(), QStringLiteral("Zeig mir wie..."));
    QCoreApplication::removeTranslator(&translator);
    QApplication::processEvents();
    EXPECT_EQ(widget->delegate()->linkText(), QStringLiteral("Show me how..."));
}

TEST_F(HomePageTest, RightClickOutsideTheRowsOpensNoMenu)
{
    openProject();
    auto widget = shownSuggestions();
    // Room beyond the last card of the row.
    widget->resize(3000, 300);
    QApplication::processEvents();
    QWidget* viewport = widget->listView()->viewport();
    const QPoint outside(viewport->width() - 2, 5);
    ASSERT_FALSE(widget->listView()->indexAt(outside).isValid());
    EXPECT_TRUE(rightClick(*widget, outside).isEmpty());
}

TEST_F(HomePageTest, OpeningTheMenuShowsTheMarksAndChangesNothing)
{
    openProject();
    library().setIgnoredInAllProjects(addSceneId, true);
    QUndoStack& undo = engineUndoManager(*engine)->projectStack();
    const int steps = undo.count();
    auto widget = shownSuggestions();
    const QModelIndex scene = rowOf(*widget->model(), addSceneId);
    ASSERT_TRUE(scene.isValid());

    QList<bool> checks;
    const QStringList texts =
        rightClick(*widget, widget->listView()->visualRect(scene).center(), &checks);
    EXPECT_EQ(texts, QStringList({QStringLiteral("Ignore in all projects"),
                                  QStringLiteral("Ignore in this project"),
                                  QStringLiteral("Mark as done")}));
    EXPECT_EQ(checks, (QList<bool>{true, false, false}));
    EXPECT_EQ(undo.count(), steps);
    const int row = rowOf(library(), addSceneId).row();
    EXPECT_TRUE(library().isIgnoredInAllProjects(row));
    EXPECT_FALSE(library().isIgnoredInProject(row));
    EXPECT_FALSE(library().isDone(row));
}

TEST_F(HomePageTest, MenuEntriesChangeTheirMark)
{
    openProject();
    auto widget = shownSuggestions();
    QUndoStack& undo = engineUndoManager(*engine)->projectStack();
    const int steps = undo.count();
    const struct
    {
        int entry;
        int role;
        int undoSteps;
    } cases[] = {
        {0, SuggestionLibrary::IgnoredInAllProjectsRole, 0},
        {1, SuggestionLibrary::IgnoredInProjectRole, 1},
        {2, SuggestionLibrary::DoneRole, 1},
    };
    int expectedSteps = steps;
    for (const auto& entry : cases) {
        const QModelIndex fixture = rowOf(*widget->model(), addFixtureId);
        std::unique_ptr<QMenu> menu = widget->createContextMenu(fixture);
        ASSERT_NE(menu, nullptr);
        menu->actions().at(entry.entry)->trigger();
        expectedSteps += entry.undoSteps;
        EXPECT_TRUE(rowOf(library(), addFixtureId).data(entry.role).toBool()) << entry.entry;
        EXPECT_EQ(undo.count(), expectedSteps) << entry.entry;
    }
    EXPECT_EQ(widget->createContextMenu(QModelIndex()), nullptr);
}

TEST_F(HomePageTest, TheHomeTabShowsTheHomePage)
{
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/vendor_logo.svg")));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":/images/app_logo.svg")));
    {
        SelectionContextWidget tabs(*engine);
        auto* tabWidget = tabs.findChild<TovikTabWidget*>();
        ASSERT_NE(tabWidget, nullptr);
        EXPECT_EQ(tabs.findChild<HomeWidget*>(), nullptr);
    }
    registerHomePage();
    SelectionContextWidget tabs(*engine);
    auto* tabWidget = tabs.findChild<TovikTabWidget*>();
    ASSERT_NE(tabWidget, nullptr);
    auto* home = tabs.findChild<HomeWidget*>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(tabWidget->indexOf(home), int(SelectionContextWidget::HomeTab));
    EXPECT_EQ(tabWidget->widget(SelectionContextWidget::HomeTab), home);
}

} // namespace HomePageTest
