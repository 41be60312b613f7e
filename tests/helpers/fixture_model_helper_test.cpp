// The fixture library helper over a real engine, project and the engine's library: its select
// page (segments, empty note, generic list, search with the online button's highlight and a
// swallowed Return), the launch action that opens it, and Finish, which pushes one command only
// when the selection changed and whose undo restores the project's models.
#include "helpers/fixture_library/fixture_library_error_item_delegate.h"
#include "helpers/fixture_library/fixture_library_errors_page.h"
#include "helpers/fixture_library/fixture_model_helper.h"
#include "helpers/fixture_library/fixture_model_helper_module.h"
#include "helpers/fixture_library/generic_fixture_models_view.h"
#include "helpers/fixture_library/online_library_button.h"
#include "helpers/fixture_library/search_fixture_models_widget.h"
#include "helpers/fixture_library/select_fixture_models_page.h"
#include "helpers/fixture_library/selected_fixture_models_view.h"
#include "helpers/helper_launch_actions.h"
#include "helpers/helper_launch_actions_service.h"

#include "appengine/engine_project_test.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "models/fixture_library_errors_model.h"
#include "models/item_model_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/style_engine_services.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/tovik_title_label.h"

#include "fixture_library/fixture_library.h"

#include "project/fixture_library_access.h"

#include "operations/capacity_checks.h"
#include "operations/usage_capacity_counts.h"

#include "zelkor_widgets/input/search_field.h"

#include "zelkor_core/multiple_annotated_message_handler.h"

#include "model/fixture_model.h"

#include "model/fixture_model_spec.h"

#include "archive/object_iterator.h"

#include "support/application_layout.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QUndoStack>
#include <QUrl>

#include <gtest/gtest.h>

#include <set>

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
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("zzqqxx no such type"));
    EXPECT_TRUE(search->hasNoResults());
    EXPECT_TRUE(page().onlineButton()->isHighlighted());

    // Return neither finishes nor goes next.
    QTest::keyClick(field, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_TRUE(helper->isVisible());
    EXPECT_EQ(field->text(), QStringLiteral("zzqqxx no such type"));

    // "Search online" carries the text.
    QSignalSpy online(&page(), &SelectFixtureModelsPage::requestOnlineSearch);
    QTest::mouseClick(page().onlineButton(), Qt::LeftButton);
    ASSERT_EQ(online.count(), 1);
    EXPECT_EQ(online.at(0).at(0).toString(), QStringLiteral("zzqqxx no such type"));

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
    QTRY_VERIFY_WITH_TIMEOUT(opened, 5000);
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

} // namespace

#include "fixture_model_helper_test.moc"
