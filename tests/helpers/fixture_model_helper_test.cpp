// The fixture library helper over a real engine, project and the engine's library: its select
// page (segments, empty note, generic list, search with the online button's highlight and a
// swallowed Return), the launch action that opens it, Finish, which pushes one command only
// when the selection changed and whose undo restores the project's models, and the online page
// and download step against a loopback server serving an index and definitions.
#include "helpers/fixture_library/fixture_library_error_item_delegate.h"
#include "helpers/fixture_library/fixture_library_errors_page.h"
#include "helpers/fixture_library/fixture_model_helper.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/generic_fixture_models_view.h"
#include "helpers/fixture_library/online_fixture_models_page.h"
#include "helpers/fixture_library/online_library_button.h"
#include "helpers/fixture_library/search_fixture_models_widget.h"
#include "helpers/fixture_library/select_fixture_models_page.h"
#include "helpers/fixture_library/selected_fixture_model_delegate.h"
#include "helpers/fixture_library/selected_fixture_models_view.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_launch_actions_service.h"

#include "appengine/engine_project_test.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "models/abstract_fixture_library_tree_item.h"
#include "models/fixture_library_errors_model.h"
#include "models/item_model_engine_services.h"
#include "models/online_fixture_library_model.h"
#include "models/tovik_fixture_library_proxy_model.h"

#include "widgets/card_button.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/global_fixture_model_key.h"
#include "fixture_library/helper/fixture_model_helper_model.h"

#include "appengine/usage_tracker.h"

#include "project/fixture_library_access.h"

#include "operations/capacity_checks.h"
#include "operations/usage_capacity_counts.h"

#include "zelkor_widgets/input/search_field.h"

#include "zelkor_core/multiple_annotated_message_handler.h"

#include "model/fixture_model.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/model_class.h"

#include "model/fixture_model_spec.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"

#include "protocols/network_scope.h"

#include "zelkor_core/versioned_settings.h"

#include "support/application_layout.h"
#include "support/test_http_server.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

namespace {

class FixtureModelHelperTest : public EngineTest::EngineProjectTest
{
protected:
    void SetUp() override
    {
        // The engine loads the built-in library the build wrote beside the program.
        ApplicationPlatform::setApplicationFolder(builtProgramFolder());
        EngineTest::EngineProjectTest::SetUp();
        // As the application does: the commands find library types through the engine's library.
        FixtureLibraryAccess::setInstance(&engine->fixtureLibrary());
        activate();
        PendaxOperations::setCapacityCounts(&capacityCounts);
        helper = std::make_unique<FixtureModelHelper>(*engine);
        helper->resize(900, 700);
        helper->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(helper.get()));
    }
    void TearDown() override
    {
        helper.reset();
        PendaxOperations::setCapacityCounts(nullptr);
        EngineTest::EngineProjectTest::TearDown();
        FixtureLibraryAccess::setInstance(nullptr);
        ApplicationPlatform::setApplicationFolder(QString());
    }
    void registerServices() override
    {
        registerStyleEngineServices();
        registerUndoEngineServices();
        registerItemModelEngineServices();
        registerHelperLaunchActionsService();
    }

    FixtureModelHelperModule& module() const { return *helper->module(); }
    SelectFixtureModelsPage& page() const { return *module().selectPage(); }
    QUndoStack& stack() const { return engineUndoManager(*engine)->projectStack(); }

    // The project's fixture models as keys.
    static std::set<std::uint32_t> projectModels()
    {
        std::set<std::uint32_t> keys;
        Archive::ObjectIterator<FixtureModel> it;
        while (it.next())
            keys.insert(it.get()->spec().key.value());
        return keys;
    }

    void clickSegment(int index)
    {
        TovikSegmentedControl* segments = page().segments();
        segments->clickSegment(index);
        QApplication::processEvents();
    }

    UsageCapacityCounts capacityCounts;
    std::unique_ptr<FixtureModelHelper> helper;
};

TEST_F(FixtureModelHelperTest, SelectPageShowsItsTextsAndStartsOnSelected)
{
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->getCurrentPage(), &page());
    TovikSegmentedControl* segments = page().segments();
    ASSERT_EQ(segments->count(), 3);
    EXPECT_EQ(segments->itemText(0), QStringLiteral("Selected"));
    EXPECT_EQ(segments->itemText(1), QStringLiteral("Generic"));
    EXPECT_EQ(segments->itemText(2), QStringLiteral("Search"));
    EXPECT_EQ(segments->currentIndex(), 0);
    EXPECT_FALSE(page().onlineButton()->isVisible());
    const auto* title = page().findChild<TovikTitleLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Select the fixture types you are using"));
    EXPECT_EQ(page().onlineButton()->text(), QStringLiteral("Search online"));
    EXPECT_EQ(page().onlineButton()->cardStyle().detail,
              QStringLiteral("Can't find the type you need? Try online..."));
    EXPECT_TRUE(page().onlineButton()->cardStyle().options & CardStyle::ShowDetailedText);
}

TEST_F(FixtureModelHelperTest, TheSelectPageTakesTheFocusAndTabGoesThroughItBeforeTheButtons)
{
    QApplication::setActiveWindow(helper.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(helper.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == page().segments(); }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                        : "no focus");

    // On "Generic" the page shows its list of types as well.
    clickSegment(1);
    page().segments()->setFocus(Qt::TabFocusReason);
    // Round the chain once: every field of the page comes before Finish, and Finish before
    // Cancel.
    std::vector<QWidget*> visited;
    for (int tab = 0; tab < 40; ++tab) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        if (focused == page().segments())
            break;
        visited.push_back(focused);
    }
    const auto at = [&](QWidget* widget) {
        return std::find(visited.begin(), visited.end(), widget) - visited.begin();
    };
    const auto finish = at(helper->finishButton());
    const auto cancel = at(helper->cancelButton());
    ASSERT_LT(finish, std::ptrdiff_t(visited.size()));
    ASSERT_LT(cancel, std::ptrdiff_t(visited.size()));
    EXPECT_LT(finish, cancel);
    EXPECT_EQ(cancel, std::ptrdiff_t(visited.size()) - 1) << "Cancel leads back to the page";
    ASSERT_GT(finish, 0) << "the page's own controls come first";
    for (std::ptrdiff_t i = 0; i < finish; ++i)
        EXPECT_TRUE(page().isAncestorOf(visited[std::size_t(i)]))
            << visited[std::size_t(i)]->metaObject()->className();
    EXPECT_TRUE(page().isAncestorOf(visited.front()));
}

TEST_F(FixtureModelHelperTest, CheckingAGenericTypeFillsSelectedAndFinishPushesOneStep)
{
    const std::set<std::uint32_t> before = projectModels();
    clickSegment(1);
    EXPECT_TRUE(page().onlineButton()->isVisible());
    QListView* list = page().genericView()->list();
    ASSERT_GT(list->model()->rowCount(list->rootIndex()), 0) << "no generic types in the library";
    // Find a generic type the project lacks and check it with a click.
    QModelIndex target;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row) {
        const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Unchecked &&
            (index.flags() & Qt::ItemIsEnabled)) {
            target = index;
            break;
        }
    }
    ASSERT_TRUE(target.isValid());
    list->scrollTo(target);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(target).center());
    EXPECT_EQ(target.data(Qt::CheckStateRole).toInt(), Qt::Checked);
    ASSERT_EQ(module().keysToAdd().size(), 1u);

    clickSegment(0);
    EXPECT_FALSE(page().selectedView()->isEmptyShown());
    EXPECT_FALSE(page().onlineButton()->isVisible());

    const int steps = stack().count();
    helper->accept();
    EXPECT_FALSE(helper->isVisible());
    ASSERT_EQ(stack().count(), steps + 1);
    const std::set<std::uint32_t> after = projectModels();
    EXPECT_EQ(after.size(), before.size() + 1);
    stack().undo();
    EXPECT_EQ(projectModels(), before);
    stack().redo();
    EXPECT_EQ(projectModels(), after);
}

// The DALI ballast types the library ships are offered by the helper's lists exactly while the
// project's DALI feature is not switched off.
TEST_F(FixtureModelHelperTest, TheShippedDaliTypesAreOfferedOnlyWithTheDaliFeature)
{
    const std::set<QString> shipped = {
        QStringLiteral("Dimmable Ballast"), QStringLiteral("Switched Ballast"),
        QStringLiteral("Tunable White Ballast"), QStringLiteral("RGB Colour Ballast"),
        QStringLiteral("RGBW Colour Ballast")};
    struct Case
    {
        const char* name;
        GuiFeatures::State state;
        bool offered;
    };
    const Case cases[] = {{"off", GuiFeatures::Disabled, false},
                          {"auto", GuiFeatures::Auto, true},
                          {"on", GuiFeatures::Enabled, true}};
    for (const Case& c : cases) {
        {
            Archive::EditTransaction transaction(project->databaseId());
            Archive::editObject<GuiFeatures>(GuiFeatures::singletonId)
                ->setState(FeatureDali, c.state);
            transaction.commit();
        }
        FixtureModelHelper opened(*engine);
        FixtureModelHelperModule& dali = *opened.module();
        TovikFixtureLibraryProxyModel list(dali.libraryModel(), dali.allowedClasses());
        std::set<QString> daliTypes;
        std::set<QString> makers;
        for (int maker = 0; maker < list.rowCount(); ++maker) {
            const QModelIndex parent = list.index(maker, 0);
            for (int row = 0; row < list.rowCount(parent); ++row) {
                const QModelIndex type = list.index(row, 0, parent);
                if (type.data(AbstractFixtureLibraryTreeItem::FixtureClassRole)
                        .value<ModelClass>() == ModelClassDali) {
                    daliTypes.insert(type.data(Qt::DisplayRole).toString());
                    makers.insert(parent.data(Qt::DisplayRole).toString());
                }
            }
        }
        EXPECT_EQ(daliTypes, c.offered ? shipped : std::set<QString>()) << c.name;
        EXPECT_EQ(makers, c.offered ? std::set<QString>{QStringLiteral("Generic DALI")}
                                    : std::set<QString>())
            << c.name;
    }
}

TEST_F(FixtureModelHelperTest, FinishWithoutAChangePushesNothing)
{
    const int steps = stack().count();
    helper->accept();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), steps);
}

TEST_F(FixtureModelHelperTest, SearchThatFindsNothingHighlightsTheOnlineButton)
{
    clickSegment(2);
    SearchFixtureModelsWidget* search = page().searchWidget();
    SearchField* field = search->searchField();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QTest::keyClicks(field, QStringLiteral("zzqqxx no such type"));
    EXPECT_TRUE(search->hasNoResults());
    EXPECT_TRUE(page().onlineButton()->isHighlighted());

    // Return neither finishes nor goes next.
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("zzqqxx no such type"));

    // "Search online" carries the text to the online page; Cancel there comes back.
    QSignalSpy online(&page(), &SelectFixtureModelsPage::requestOnlineSearch);
    QTest::mouseClick(page().onlineButton(), Qt::LeftButton);
    ASSERT_EQ(online.count(), 1);
    EXPECT_EQ(online.at(0).at(0).toString(), QStringLiteral("zzqqxx no such type"));
    ASSERT_EQ(helper->getCurrentPage(), module().onlinePage());
    EXPECT_EQ(module().onlinePage()->searchField()->text(), QStringLiteral("zzqqxx no such type"));
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    ASSERT_EQ(helper->getCurrentPage(), &page());
    EXPECT_TRUE(helper->isVisible());
    // Coming back by Cancel leaves the focus with the helper's buttons: the search widget takes
    // it only when it is shown.
    EXPECT_TRUE(field->isVisible());

    field->clear();
    EXPECT_FALSE(page().onlineButton()->isHighlighted());
    QTest::keyClicks(field, QStringLiteral("zzqqxx"));
    EXPECT_TRUE(page().onlineButton()->isHighlighted());
    // Leaving the segment clears the search and the highlight; the button stays on Generic.
    clickSegment(1);
    EXPECT_FALSE(page().onlineButton()->isHighlighted());
    EXPECT_TRUE(page().onlineButton()->isVisible());
    EXPECT_TRUE(search->text().isEmpty());
}

TEST_F(FixtureModelHelperTest, LaunchActionOpensTheHelperModally)
{
    QAction* launch = engineHelperLaunchActions(*engine)->action(1);
    ASSERT_NE(launch, nullptr);
    EXPECT_TRUE(launch->isEnabled());
    bool opened = false;
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* found = qobject_cast<FixtureModelHelper*>(widget);
            if (found && found != helper.get() && found->isVisible() && found->isModal()) {
                opened = true;
                found->reject();
            }
        }
    });
    closer.start();
    launch->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(opened); }, 5000));
}

// Two generic types added through the helper, one of them then referenced by an object of the
// project: in a new helper the used one reads "Used in project" without a delete action and shows
// checked and disabled in Generic; the other's delete action deselects it.
TEST_F(FixtureModelHelperTest, AUsedTypeCannotBeDeselectedAndAnUnusedOneIsDeletedByItsAction)
{
    clickSegment(1);
    QListView* list = page().genericView()->list();
    std::vector<QModelIndex> picked;
    for (int row = 0; row < list->model()->rowCount(list->rootIndex()) && picked.size() < 2;
         ++row) {
        const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
        if (index.data(Qt::CheckStateRole).toInt() == Qt::Unchecked)
            picked.push_back(index);
    }
    ASSERT_EQ(picked.size(), 2u);
    for (const QModelIndex& index : picked)
        ASSERT_TRUE(list->model()->setData(index, Qt::Checked, Qt::CheckStateRole));
    const std::vector<GlobalFixtureModelKey> added = module().keysToAdd();
    ASSERT_EQ(added.size(), 2u);
    helper->accept();
    const FixtureModelKey used = std::get<FixtureModelKey>(added[0]);
    const FixtureModelKey unused = std::get<FixtureModelKey>(added[1]);
    {
        Archive::EditTransaction transaction(Archive::Database::defaultId());
        const std::uint32_t id = UsageTracker::findFixtureModel(used);
        ASSERT_NE(id, Archive::INVALID_OBJECT);
        UsageTracker::addReference(34, id, 2, 1);
        transaction.commit();
    }

    helper = std::make_unique<FixtureModelHelper>(*engine);
    helper->resize(900, 700);
    helper->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(helper.get()));
    SelectedFixtureModelsView* selected = page().selectedView();
    QListView* rows = selected->list();
    SelectedFixtureModelDelegate* delegate = selected->delegate();
    QModelIndex usedRow;
    QModelIndex unusedRow;
    for (int row = 0; row < rows->model()->rowCount(); ++row) {
        const QModelIndex index = rows->model()->index(row, 0);
        const GlobalFixtureModelKey key =
            GlobalFixtureModelKeys::fromVariant(index.data(FixtureModelHelperModel::KeyRole));
        if (key == GlobalFixtureModelKey(used))
            usedRow = index;
        if (key == GlobalFixtureModelKey(unused))
            unusedRow = index;
    }
    ASSERT_TRUE(usedRow.isValid());
    ASSERT_TRUE(unusedRow.isValid());
    QStyleOptionViewItem option;
    option.initFrom(rows);
    option.rect = rows->visualRect(usedRow);
    const CardStyle usedCard = delegate->createItem(option, usedRow);
    EXPECT_TRUE(usedCard.actions.empty());
    EXPECT_EQ(usedCard.detail, QStringLiteral("Used in project"));
    EXPECT_EQ(usedCard.size, CardStyle::Compact);

    // The unused row's delete action, clicked in the list, deselects it.
    option.rect = rows->visualRect(unusedRow);
    const CardStyle card = delegate->createItem(option, unusedRow);
    ASSERT_EQ(card.actions.size(), 1u);
    QPoint hit;
    for (int x = option.rect.right(); x > option.rect.left() && hit.isNull(); --x)
        if (card.actionAt(QPointF(x, option.rect.center().y())).first == 0)
            hit = QPoint(x, option.rect.center().y());
    ASSERT_FALSE(hit.isNull());
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, hit);
    EXPECT_FALSE(module().selection().isSelected(GlobalFixtureModelKey(unused)));
    EXPECT_TRUE(module().selection().isSelected(GlobalFixtureModelKey(used)));
    EXPECT_EQ(module().keysToRemove(), std::vector<GlobalFixtureModelKey>({unused}));

    // In Generic the used type is checked and cannot be toggled.
    clickSegment(1);
    QListView* generic = page().genericView()->list();
    bool found = false;
    for (int row = 0; row < generic->model()->rowCount(generic->rootIndex()); ++row) {
        const QModelIndex index = generic->model()->index(row, 0, generic->rootIndex());
        if (GlobalFixtureModelKeys::keyFromVariant(index.data(258)) != used)
            continue;
        found = true;
        EXPECT_EQ(index.data(Qt::CheckStateRole).toInt(), Qt::Checked);
        EXPECT_FALSE(index.flags() & Qt::ItemIsEnabled);
        generic->scrollTo(index);
        QTest::mouseClick(generic->viewport(), Qt::LeftButton, {},
                          generic->visualRect(index).center());
        EXPECT_TRUE(module().selection().isSelected(GlobalFixtureModelKey(used)));
    }
    EXPECT_TRUE(found);
}

// Records the file addresses the desktop is asked to open.
class FileUrlRecorder : public QObject
{
    Q_OBJECT

public:
    FileUrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FileUrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls.append(url); }
};

TEST_F(FixtureModelHelperTest, ErrorsActionFollowsTheErrorsAtConstruction)
{
    // The engine's library loaded without errors: the action stays hidden, even after errors.
    EXPECT_FALSE(module().showErrorsAction()->isVisible());
    FixtureLibraryErrorsModel* errors = module().errorsModel();
    ASSERT_NE(errors, nullptr);

    QTemporaryDir folder;
    const QString broken = folder.filePath(QStringLiteral("broken.txt"));
    const QString deleted = folder.filePath(QStringLiteral("deleted.txt"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a definition\n");
    }
    MultipleAnnotatedMessageHandler handler;
    handler.handleAnnotatedMessage(
        QStringLiteral("Line 1: bad header"),
        QVariant::fromValue(FixtureLibrary::LoadErrorLocation{false, broken}));
    handler.handleAnnotatedMessage(QStringLiteral("bad channel"),
                                   QVariant::fromValue(FixtureLibrary::LoadErrorLocation{
                                       true, QStringLiteral("Acme - Spot")}));
    handler.handleAnnotatedMessage(
        QStringLiteral("gone"),
        QVariant::fromValue(FixtureLibrary::LoadErrorLocation{false, deleted}));
    errors->setErrors(handler.messages());
    EXPECT_FALSE(module().showErrorsAction()->isVisible());

    helper = std::make_unique<FixtureModelHelper>(*engine);
    helper->resize(900, 700);
    helper->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(helper.get()));
    EXPECT_TRUE(module().showErrorsAction()->isVisible());
    CardButton* button = page().errorsButton();
    EXPECT_EQ(button->text(), QStringLiteral("Show library errors"));
    EXPECT_EQ(button->cardStyle().detail, QStringLiteral("There are 3 error(s)"));
    QTest::mouseClick(button, Qt::LeftButton);
    auto* errorsPage = dynamic_cast<FixtureLibraryErrorsPage*>(helper->getCurrentPage());
    ASSERT_NE(errorsPage, nullptr);
    const auto* header = errorsPage->findChild<QLabel*>();
    ASSERT_NE(header, nullptr);
    bool described = false;
    for (const QLabel* label : errorsPage->findChildren<QLabel*>())
        described |=
            label->text() == QStringLiteral("There are 3 error(s) in the fixture library.");
    EXPECT_TRUE(described);

    FileUrlRecorder recorder;
    FixtureLibraryErrorItemDelegate* delegate = errorsPage->delegate();
    QListView* view = errorsPage->view();
    QStyleOptionViewItem option;
    option.initFrom(view);
    // A file error has the edit action; an internal one has none.
    for (int row : {0, 2}) {
        option.rect = view->visualRect(errors->index(row));
        EXPECT_EQ(delegate->createItem(option, errors->index(row)).actions.size(), 1u) << row;
    }
    option.rect = view->visualRect(errors->index(1));
    EXPECT_TRUE(delegate->createItem(option, errors->index(1)).actions.empty());

    EXPECT_TRUE(delegate->actionClicked(0, errors->index(0)));
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_EQ(recorder.urls.at(0), QUrl::fromLocalFile(broken));
    // A file deleted since loading is passed over.
    EXPECT_TRUE(delegate->actionClicked(0, errors->index(2)));
    EXPECT_EQ(recorder.urls.size(), 1);

    // Clicking the edit action in the list opens the file as well.
    option.rect = view->visualRect(errors->index(0));
    const CardStyle card = delegate->createItem(option, errors->index(0));
    ASSERT_EQ(card.actions.size(), 1u);
    QPoint hit;
    for (int x = option.rect.right(); x > option.rect.left() && hit.isNull(); --x)
        if (card.actionAt(QPointF(x, option.rect.center().y())).first == 0)
            hit = QPoint(x, option.rect.center().y());
    ASSERT_FALSE(hit.isNull());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, hit);
    EXPECT_EQ(recorder.urls.size(), 2);
}

// The online library served by a loopback server the test starts: an index of four types of
// "Acme Lighting" (three LED types and one of the unknown class) written into the downloads
// folder before the engine starts, and the address of the server as the configured base address.
class FixtureModelHelperOnlineTest : public FixtureModelHelperTest
{
protected:
    static QString definition(int model, const QString& name)
    {
        return QStringLiteral("fixture = %1\nmanuid = 7\nmodelid = %2\nmodeid = 0\nclass = led\n"
                              "dimensions = 20x20\npatchgroup = intensity\nelement = Cell\n"
                              "parameter = Intensity\ntype = ltp8bit\nrange = 0, 255, %\n")
            .arg(name)
            .arg(model);
    }

    static FixtureModelKey acme(int model) { return FixtureModelKey(7, std::uint16_t(model), 0); }

    QString downloadsFolder() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
               QStringLiteral("/downloads");
    }
    QString remotePath(const QString& file) const
    {
        return QStringLiteral("/fixture_library/v4/fixtures/acme_lighting/") + file;
    }
    QString localPath(const QString& file) const
    {
        return downloadsFolder() + QStringLiteral("/fixtures/acme_lighting/") + file;
    }

    // Rows of (model id, name, file name, class).
    void writeIndex(const std::vector<std::tuple<int, QString, QString, QString>>& rows)
    {
        const QString fixtures = downloadsFolder() + QStringLiteral("/fixtures");
        ASSERT_TRUE(QDir().mkpath(fixtures));
        {
            QFile table(fixtures + QStringLiteral("/manufacturers.txt"));
            ASSERT_TRUE(table.open(QIODevice::WriteOnly));
            table.write("Acme Lighting = 7\n");
        }
        const QString connection = QStringLiteral("helperTestIndex");
        {
            QSqlDatabase index = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            index.setDatabaseName(fixtures + QStringLiteral("/fixture_index.sqlite"));
            ASSERT_TRUE(index.open());
            QSqlQuery query(index);
            ASSERT_TRUE(query.exec(QStringLiteral(
                "CREATE TABLE fixtures (manuId INTEGER, modelId INTEGER, modeId INTEGER, name "
                "TEXT, filename TEXT, revision INTEGER, generatorRev INTEGER, class TEXT, modeName "
                "TEXT, gobos TEXT)")));
            for (const auto& [model, name, file, modelClass] : rows) {
                ASSERT_TRUE(query.prepare(QStringLiteral(
                    "INSERT INTO fixtures VALUES (7, ?, 0, ?, ?, 1, 1, ?, 'Standard', '')")));
                query.addBindValue(model);
                query.addBindValue(name);
                query.addBindValue(file);
                query.addBindValue(modelClass);
                ASSERT_TRUE(query.exec());
            }
            index.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }

    virtual void prepareIndex()
    {
        writeIndex({{2, QStringLiteral("Par One"), QStringLiteral("par_one.txt"), "led"},
                    {3, QStringLiteral("Par Two"), QStringLiteral("par_two.txt"), "led"},
                    {4, QStringLiteral("Par Three"), QStringLiteral("par_three.txt"), "led"},
                    {5, QStringLiteral("Mystery"), QStringLiteral("mystery.txt"), "unknown"}});
    }

    void registerServices() override
    {
        FixtureModelHelperTest::registerServices();
        ASSERT_TRUE(server.isListening());
        prepareIndex();
        VersionedSettings::instance()->setValue(QStringLiteral("OnlineFixtureLibrary/BaseUrl"),
                                                server.baseUrl());
    }

    OnlineFixtureModelsPage& onlinePage() const { return *module().onlinePage(); }
    QTreeView* onlineTree() const { return onlinePage().tree(); }

    // Shows the online page through "Search online" from the Generic segment.
    void openOnlinePage()
    {
        clickSegment(1);
        QTest::mouseClick(page().onlineButton(), Qt::LeftButton);
        ASSERT_EQ(helper->getCurrentPage(), &onlinePage());
    }

    void clickRow(const QModelIndex& index)
    {
        onlineTree()->scrollTo(index);
        QTest::mouseClick(onlineTree()->viewport(), Qt::LeftButton, {},
                          onlineTree()->visualRect(index).center());
    }

    QModelIndex manufacturerRow() const { return onlineTree()->model()->index(0, 0); }
    // The tree's row of an Acme type.
    QModelIndex typeRow(int model) const
    {
        const QAbstractItemModel* tree = onlineTree()->model();
        for (int row = 0; row < tree->rowCount(manufacturerRow()); ++row) {
            const QModelIndex index = tree->index(row, 0, manufacturerRow());
            if (GlobalFixtureModelKeys::keyFromVariant(
                    index.data(AbstractFixtureLibraryTreeItem::FixtureModelKeyRole)) == acme(model))
                return index;
        }
        return {};
    }

    void serveDefinition(int model, const QString& name, const QString& file)
    {
        server.serve(remotePath(file), {200, definition(model, name).toUtf8(), {}});
    }

    TestHttp::TestHttpServer server;
};

TEST_F(FixtureModelHelperOnlineTest, CheckingTheManufacturerQueuesItsAllowedTypesOnce)
{
    openOnlinePage();
    const auto* title = onlinePage().findChild<TovikTitleLabel*>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Select fixture types to download"));
    EXPECT_TRUE(onlinePage().note()->isHidden());
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Download fixtures"));
    EXPECT_FALSE(helper->nextButton()->isEnabled());
    ASSERT_EQ(onlineTree()->model()->rowCount(), 1);
    EXPECT_EQ(manufacturerRow().data().toString(), QStringLiteral("Acme Lighting"));

    QSignalSpy changed(&module(), &FixtureModelHelperModule::keysToDownloadChanged);
    clickRow(manufacturerRow());
    EXPECT_GT(changed.count(), 0);
    // The type of the unknown class is checked in the tree but never queued.
    EXPECT_EQ(module().keysToDownload(), std::vector<FixtureModelKey>({acme(2), acme(3), acme(4)}));
    EXPECT_EQ(helper->nextButton()->text(), QStringLiteral("Download 3 fixture(s)"));
    EXPECT_TRUE(helper->nextButton()->isEnabled());

    // Unchecking one type and checking it again puts it last.
    onlineTree()->expandAll();
    const QModelIndex first = typeRow(2);
    ASSERT_TRUE(first.isValid());
    clickRow(first);
    EXPECT_EQ(module().keysToDownload(), std::vector<FixtureModelKey>({acme(3), acme(4)}));
    clickRow(first);
    EXPECT_EQ(module().keysToDownload(), std::vector<FixtureModelKey>({acme(3), acme(4), acme(2)}));

    changed.clear();
    clickRow(manufacturerRow());
    EXPECT_GT(changed.count(), 0);
    EXPECT_TRUE(module().keysToDownload().empty());
    EXPECT_FALSE(helper->nextButton()->isEnabled());

    // Cancel leaves the online page with its checks cleared; the helper stays open.
    clickRow(manufacturerRow());
    ASSERT_EQ(module().keysToDownload().size(), 3u);
    QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->getCurrentPage(), &page());
    EXPECT_TRUE(module().keysToDownload().empty());
    EXPECT_EQ(manufacturerRow().data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(FixtureModelHelperOnlineTest, SearchOnlineCarriesTheTextAndFiltersTheTree)
{
    clickSegment(2);
    SearchField* field = page().searchWidget()->searchField();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
    QTest::keyClicks(field, QStringLiteral("Par Two"));
    ASSERT_TRUE(page().onlineButton()->isHighlighted());
    QTest::mouseClick(page().onlineButton(), Qt::LeftButton);
    ASSERT_EQ(helper->getCurrentPage(), &onlinePage());
    EXPECT_EQ(onlinePage().searchField()->text(), QStringLiteral("Par Two"));
    ASSERT_EQ(onlineTree()->model()->rowCount(), 1);
    EXPECT_EQ(onlineTree()->model()->rowCount(manufacturerRow()), 1);
    EXPECT_TRUE(onlineTree()->isExpanded(manufacturerRow()));
}

TEST_F(FixtureModelHelperOnlineTest, ASecondTypeThatFailsIsSkippedAndTheOthersAreSelected)
{
    serveDefinition(2, QStringLiteral("Par One"), QStringLiteral("par_one.txt"));
    serveDefinition(4, QStringLiteral("Par Three"), QStringLiteral("par_three.txt"));
    openOnlinePage();
    clickRow(manufacturerRow());
    ASSERT_EQ(module().keysToDownload().size(), 3u);
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return helper->getCurrentPage() == static_cast<HelperPage*>(&page()); }, 10000));

    FixtureLibrary& library = engine->fixtureLibrary();
    EXPECT_NE(library.findFixtureModel(acme(2)), nullptr);
    EXPECT_EQ(library.findFixtureModel(acme(3)), nullptr);
    EXPECT_NE(library.findFixtureModel(acme(4)), nullptr);
    EXPECT_TRUE(QFile::exists(localPath(QStringLiteral("par_one.txt"))));
    EXPECT_TRUE(module().selection().isSelected(GlobalFixtureModelKey(acme(2))));
    EXPECT_FALSE(module().selection().isSelected(GlobalFixtureModelKey(acme(3))));
    EXPECT_TRUE(module().selection().isSelected(GlobalFixtureModelKey(acme(4))));
    EXPECT_TRUE(module().keysToDownload().empty());
    EXPECT_EQ(module().onlineModel()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    // Finish adds the two downloaded types to the project in one step.
    const int steps = stack().count();
    helper->accept();
    ASSERT_EQ(stack().count(), steps + 1);
    const std::set<std::uint32_t> models = projectModels();
    EXPECT_EQ(models.count(acme(2).value()), 1u);
    EXPECT_EQ(models.count(acme(4).value()), 1u);
}

TEST_F(FixtureModelHelperOnlineTest, CancelDuringTheSecondKeepsTheFirstInstalledButUnselected)
{
    serveDefinition(2, QStringLiteral("Par One"), QStringLiteral("par_one.txt"));
    server.holdBack(remotePath(QStringLiteral("par_two.txt")));
    serveDefinition(4, QStringLiteral("Par Three"), QStringLiteral("par_three.txt"));
    openOnlinePage();
    clickRow(manufacturerRow());
    // The download spins the event loop while it waits, so the click comes from a timer, as the
    // user's would come from the event queue.
    bool cancelled = false;
    QTimer user;
    user.setInterval(10);
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (cancelled || !server.requestFor(remotePath(QStringLiteral("par_two.txt"))))
            return;
        cancelled = true;
        EXPECT_TRUE(helper->cancelButton()->isVisible());
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
    });
    user.start();
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(cancelled); }, 10000));
    user.stop();
    // Let the aborted download unwind.
    QTest::qWait(200);
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(helper->getCurrentPage(), &onlinePage());
    EXPECT_NE(engine->fixtureLibrary().findFixtureModel(acme(2)), nullptr);
    EXPECT_FALSE(module().selection().isSelected(GlobalFixtureModelKey(acme(2))));
    EXPECT_EQ(module().keysToDownload(), std::vector<FixtureModelKey>({acme(2), acme(3), acme(4)}));
    EXPECT_EQ(server.requestFor(remotePath(QStringLiteral("par_three.txt"))), nullptr);
    EXPECT_EQ(manufacturerRow().data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

// An index whose file names leave the manufacturer folder or name files that are no definitions.
class FixtureModelHelperHostileIndexTest : public FixtureModelHelperOnlineTest
{
protected:
    void prepareIndex() override
    {
        writeIndex({{2, QStringLiteral("Up"), QStringLiteral("../../../escaped.txt"), "led"},
                    {3, QStringLiteral("Rooted"), QStringLiteral("/etc/rooted.txt"), "led"},
                    {4, QStringLiteral("Backslash"), QStringLiteral("..\\slashed.txt"), "led"},
                    {5, QStringLiteral("Text"), QStringLiteral("text.txt"), "led"},
                    {6, QStringLiteral("Huge"), QStringLiteral("huge.txt"), "led"},
                    {7, QStringLiteral("Good"), QStringLiteral("good.txt"), "led"}});
    }
};

TEST_F(FixtureModelHelperHostileIndexTest, BadRowsAreSkippedAndNothingIsWrittenOutside)
{
    // Every request gets a valid definition of its type, so only the paths can go wrong.
    server.serveOthers([](const TestHttp::HttpRequest& request) {
        const QStringList names = {QStringLiteral("escaped"), QStringLiteral("rooted"),
                                   QStringLiteral("slashed")};
        for (int n = 0; n < names.size(); ++n)
            if (request.path.contains(names[n]))
                return TestHttp::HttpResponse{
                    200, definition(2 + n, QStringLiteral("Sneaky")).toUtf8(), {}};
        return TestHttp::HttpResponse{404, {}, {}};
    });
    server.serve(remotePath(QStringLiteral("text.txt")), {200, "just some words\n", {}});
    server.serve(remotePath(QStringLiteral("huge.txt")), {200, QByteArray(50 << 20, 'x'), {}});
    serveDefinition(7, QStringLiteral("Good"), QStringLiteral("good.txt"));
    const QString home = QDir::homePath();
    openOnlinePage();
    clickRow(manufacturerRow());
    ASSERT_EQ(module().keysToDownload().size(), 6u);
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return helper->getCurrentPage() == static_cast<HelperPage*>(&page()); }, 30000));

    EXPECT_TRUE(module().selection().isSelected(GlobalFixtureModelKey(acme(7))));
    for (int model = 5; model <= 6; ++model)
        EXPECT_EQ(engine->fixtureLibrary().findFixtureModel(acme(model)), nullptr) << model;
    // Whatever was written stays inside the downloads' fixture folder.
    const QString fixtures = QDir(downloadsFolder() + QStringLiteral("/fixtures")).canonicalPath();
    QDirIterator files(home, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = QFileInfo(files.next()).canonicalFilePath();
        if (path.contains(QStringLiteral("escaped")) || path.contains(QStringLiteral("rooted")) ||
            path.contains(QStringLiteral("slashed")) || path.endsWith(QStringLiteral("huge.txt")) ||
            path.endsWith(QStringLiteral("text.txt")))
            EXPECT_TRUE(path.startsWith(fixtures + QLatin1Char('/'))) << path.toStdString();
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral("/etc/rooted.txt")));
    EXPECT_FALSE(QFile::exists(localPath(QStringLiteral("huge.txt"))));
    EXPECT_FALSE(QFile::exists(localPath(QStringLiteral("text.txt"))));
}

// With the network confined to loopback and an address elsewhere, the page says so and Next
// downloads nothing.
class FixtureModelHelperConfinedTest : public FixtureModelHelperOnlineTest
{
protected:
    void registerServices() override
    {
        FixtureModelHelperOnlineTest::registerServices();
        VersionedSettings::instance()->setValue(QStringLiteral("OnlineFixtureLibrary/BaseUrl"),
                                                QStringLiteral("https://fixtures.invalid"));
        previousScope = NetworkScope::current();
        NetworkScope::set(NetworkScope::Loopback);
    }
    void TearDown() override
    {
        FixtureModelHelperOnlineTest::TearDown();
        NetworkScope::set(previousScope);
    }

    NetworkScope::Scope previousScope = NetworkScope::Loopback;
};

TEST_F(FixtureModelHelperConfinedTest, TheOnlinePageSaysSoAndDownloadsNothing)
{
    ASSERT_FALSE(NetworkScope::allowsHost(QStringLiteral("fixtures.invalid")));
    openOnlinePage();
    EXPECT_FALSE(onlinePage().note()->isHidden());
    EXPECT_TRUE(onlinePage().note()->text().contains(QStringLiteral("confined")));
    clickRow(manufacturerRow());
    ASSERT_EQ(module().keysToDownload().size(), 3u);
    QTest::mouseClick(helper->nextButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return helper->getCurrentPage() == static_cast<HelperPage*>(&page()); }, 10000));
    EXPECT_EQ(engine->fixtureLibrary().findFixtureModel(acme(2)), nullptr);
    EXPECT_FALSE(module().selection().isSelected(GlobalFixtureModelKey(acme(2))));
}

} // namespace

#include "fixture_model_helper_test.moc"
