// "Configure Outputs" cancelled or finished in the program as main builds it: a new project with
// sACN universes 1 and 2, sACN 1 shown on the Patch tab. The helper opens from the Patch tab's tool
// bar, "sACN", the universe 1 is deleted ("Delete"). Cancel answered with "Discard" brings the
// universe back, and the Patch tab shows it again as it did before: its name over the grid and
// its row selected in the universe list. The project was saved before: the discarded helper
// leaves no undo step, the database as it was and no modified mark in the title. Finish makes
// the deletion one step "Configure outputs" that marks the project; its undo gives back the
// database as saved and its redo the deletion.
#include "program_road.h"

#include "support/database_contents.h"

#include "helpers/configure_outputs_helper.h"
#include "helpers/universe_helper_page.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_universe_list_view.h"
#include "patch/patch_widget.h"

#include "widgets/card_button.h"
#include "widgets/object_view_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/util/helper/helper_menu_page.h"

#include "zelkor_widgets/elided_label.h"

#include "appengine/helper_launch_action_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "commands/add_universe_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "model/universe.h"

#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace ConfigureOutputsCancelRoadTesting {

using namespace EndToEnd;

Archive::ObjectId sacnUniverse(int dbId, std::uint16_t number)
{
    for (Archive::ObjectIterator<Universe> it(dbId); it.next();) {
        const UniverseAddress& address = it.get()->address();
        if (address.type() == OutputDriverType::Sacn && address.universeNumber() == number)
            return it.id();
    }
    return Archive::INVALID_OBJECT;
}

// A click on the next turn of the event loop, so that a modal message it opens leaves the
// driver's timer slot free to answer it.
void clickLater(QWidget* widget)
{
    const QPointer<QWidget> target(widget);
    QTimer::singleShot(0, widget, [target] {
        if (target)
            QTest::mouseClick(target, Qt::LeftButton);
    });
}

bool answerOverlay(const QString& button)
{
    auto* overlay = shownWidget<TovikMessageOverlayDialog>();
    if (!overlay)
        return false;
    for (QPushButton* candidate : overlay->findChildren<QPushButton*>())
        if (candidate->text() == button && candidate->isVisible()) {
            clickLater(candidate);
            return true;
        }
    return false;
}

// How the helper is left once the universe is deleted.
struct LeaveCase
{
    const char* name;
    bool finish;
};

class ConfigureOutputsLeaveRoad : public ::testing::TestWithParam<LeaveCase>
{
};

TEST_P(ConfigureOutputsLeaveRoad, TheDeletionIsOneStepOrNothingAndTheShownUniverseComesBack)
{
    const bool finish = GetParam().finish;
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    const int dbId = road.dbId();
    PatchWidget* patch = run.app->mainWindow()->findChild<PatchWidget*>();
    ASSERT_NE(patch, nullptr);
    clickContextTab(*run.app->mainWindow(), QStringLiteral("Patch"));
    settle();

    auto add = std::make_unique<AddUniverseCommand>(
        engine,
        std::vector<UniverseAddress>{{OutputDriverType::Sacn, 0}, {OutputDriverType::Sacn, 1}});
    ASSERT_TRUE(engineUndoManager(engine)->push(add));
    settle(300);
    const Archive::ObjectId first = sacnUniverse(dbId, 0);
    ASSERT_NE(first, Archive::INVALID_OBJECT);
    engineSelectionManager(engine)->selectUniverse(first, 5);
    settle(300);
    PatchUniverseListView* list = patch->universeList();
    const auto selectedRowIsFirst = [&] {
        const QModelIndexList rows = list->selectionModel()->selectedIndexes();
        return rows.size() == 1 && rows.front().data(Qt::UserRole + 1).toUInt() == first;
    };
    ASSERT_EQ(patch->titleLabel()->text(), QStringLiteral("sACN 1"));
    ASSERT_TRUE(selectedRowIsFirst());

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    run.ui->savePath = folder.filePath(QStringLiteral("outputs.quib"));
    ASSERT_TRUE(run.app->saveProject());
    settle();
    ASSERT_FALSE(run.app->mainWindow()->isWindowModified());
    const DatabaseContents saved = databaseContents(dbId);
    const int steps = engineUndoManager(engine)->projectStack().count();

    // The helper from the Patch tab's tool bar, driven as a user would.
    QAction* configure = engineHelperLaunchAction(engine, 4);
    ASSERT_NE(configure, nullptr);
    enum Step { ChooseSacn, SelectFirst, Delete, ConfirmDelete, Cancel, ConfirmDiscard, Done };
    Step step = ChooseSacn;
    QTimer driver;
    driver.setInterval(50);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (step == ConfirmDelete) {
            if (answerOverlay(QStringLiteral("Delete")))
                step = Cancel;
            return;
        }
        if (step == ConfirmDiscard) {
            if (answerOverlay(QStringLiteral("Discard")))
                step = Done;
            return;
        }
        if (shownWidget<TovikMessageOverlayDialog>())
            return;
        ConfigureOutputsHelper* helper = shownWidget<ConfigureOutputsHelper>();
        if (!helper || helper->history().empty())
            return;
        const HelperPageId id = helper->history().back().id;
        if (step == ChooseSacn && id == ConfigureOutputsHelper::SelectProtocolPageId) {
            auto* menu = static_cast<HelperMenuPage*>(helper->getCurrentPage());
            if (CardButton* card = menu->optionButton(QVariant(16))) {
                QTest::mouseClick(card, Qt::LeftButton);
                step = SelectFirst;
            }
        } else if (step == SelectFirst && id == ConfigureOutputsHelper::SacnPageId) {
            auto* page = static_cast<UniverseHelperPage*>(helper->getCurrentPage());
            QAbstractItemView* view = page->listWidget()->view();
            if (view->model()->rowCount() < 2)
                return;
            const QModelIndex index = view->model()->index(0, 0);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              view->visualRect(index).center());
            if (page->selectedIds().size() > first && page->selectedIds().test(first) &&
                page->selectedIds().count() == 1)
                step = Delete;
        } else if (step == Delete && id == ConfigureOutputsHelper::SacnPageId) {
            auto* page = static_cast<UniverseHelperPage*>(helper->getCurrentPage());
            if (page->deleteAction()->isEnabled()) {
                step = ConfirmDelete;
                QTimer::singleShot(0, page, [page] { page->deleteAction()->trigger(); });
            }
        } else if (step == Cancel && id == ConfigureOutputsHelper::SacnPageId) {
            if (sacnUniverse(dbId, 0) == Archive::INVALID_OBJECT) {
                step = finish ? Done : ConfirmDiscard;
                clickLater(finish ? helper->finishButton() : helper->cancelButton());
            }
        }
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        if (auto* overlay = shownWidget<TovikMessageOverlayDialog>())
            overlay->reject();
        if (ConfigureOutputsHelper* helper = shownWidget<ConfigureOutputsHelper>())
            helper->reject();
    });
    driver.start();
    giveUp.start(60000);
    configure->trigger();
    ASSERT_TRUE(AppRun::waitUntil(
        [&] { return step == Done && !shownWidget<ConfigureOutputsHelper>(); }, 70000))
        << "stopped at step " << int(step);
    driver.stop();
    giveUp.stop();
    settle(300);

    QUndoStack& project = engineUndoManager(engine)->projectStack();
    if (finish) {
        // Finished: the deletion is one step, and the project is marked modified.
        ASSERT_EQ(sacnUniverse(dbId, 0), Archive::INVALID_OBJECT);
        ASSERT_EQ(project.count(), steps + 1);
        EXPECT_EQ(project.text(steps), QStringLiteral("Configure outputs"));
        EXPECT_TRUE(run.app->mainWindow()->isWindowModified());
        const DatabaseContents deleted = databaseContents(dbId);
        project.undo();
        settle(300);
        EXPECT_EQ(databaseDifferencesText(saved, databaseContents(dbId)), "");
        project.redo();
        settle(300);
        EXPECT_EQ(databaseDifferencesText(deleted, databaseContents(dbId)), "");
        EXPECT_EQ(sacnUniverse(dbId, 0), Archive::INVALID_OBJECT);
        project.undo();
        settle(300);
        EXPECT_EQ(sacnUniverse(dbId, 0), first);
        return;
    }
    // Discarded: nothing of the helper is left, not even the modified mark.
    EXPECT_EQ(databaseDifferencesText(saved, databaseContents(dbId)), "");
    EXPECT_EQ(project.count(), steps);
    EXPECT_FALSE(run.app->mainWindow()->isWindowModified()) << "nothing was kept";

    // The universe is back and shown as before.
    ASSERT_EQ(sacnUniverse(dbId, 0), first);
    EXPECT_EQ(enginePatchModel(engine)->universeId(), first);
    EXPECT_EQ(patch->titleLabel()->text(), QStringLiteral("sACN 1"));
    EXPECT_TRUE(selectedRowIsFirst());
}

const LeaveCase leaveCases[] = {{"Discard", false}, {"Finish", true}};

INSTANTIATE_TEST_SUITE_P(Cases, ConfigureOutputsLeaveRoad, ::testing::ValuesIn(leaveCases),
                         [](const ::testing::TestParamInfo<LeaveCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace ConfigureOutputsCancelRoadTesting
