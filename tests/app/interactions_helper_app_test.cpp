// The interactions helper as a person runs it in the application: "Configure Interactions..." on
// the Control tab, Add, the input card, "Active Tag", the output card, "Intensity Master" (and
// the space when there is a choice), the transform card and "Level"; a tag row, "25" and Return
// in the level dialog; Finish, "Create interaction" and Finish. The project holds the binding,
// the helper left one undo step, and the interaction engine runs it.
#include "app/program_services.h"
#include "app/tovik_app.h"
#include "app_run.h"
#include "foyer_interaction_steps.h"

#include "helpers/interactions/configure_integration_bindings_helper.h"
#include "helpers/interactions/integration_binding_summary_page.h"
#include "helpers/interactions/integration_bindings_list_page.h"
#include "helpers/interactions/integration_transform_card_button.h"
#include "helpers/interactions/lookup/fraction_input_dialog.h"
#include "helpers/interactions/transforms/tag_fraction_transform_widget.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/object_view_widget.h"
#include "widgets/tovik_gui.h"
#include "widgets/util/helper/helper_list_page.h"
#include "zelkor_core/app/archive_project.h"

#include "components/lx_engine/playback/group_fader.h"
#include "components/lx_engine/playback/playback_api.h"

#include "commands/operations/tag_set_operations.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/integrations/integration_binding.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tessaro_integration.h"
#include "model/space.h"
#include "model/tag_set.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace {

ConfigureIntegrationBindingsHelper* shownInteractionsHelper()
{
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* helper = qobject_cast<ConfigureIntegrationBindingsHelper*>(widget))
            if (helper->isVisible())
                return helper;
    return nullptr;
}

// Clicks the row of the helper's current list page whose text starts with text; notes a
// failure with the rows there are when none does.
bool clickHelperRow(ConfigureIntegrationBindingsHelper& helper, const QString& text,
                    QStringList& failures)
{
    auto* page = dynamic_cast<HelperListPage*>(helper.getCurrentPage());
    QStringList rows;
    if (page) {
        QListView* view = page->view();
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            const QModelIndex index = view->model()->index(row, 0);
            rows << index.data().toString();
            if (!rows.back().startsWith(text))
                continue;
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
            return true;
        }
    }
    failures << QStringLiteral("no row %1 among %2").arg(text, rows.join(", "));
    return false;
}

HelperPageId currentPage(const ConfigureIntegrationBindingsHelper& helper)
{
    return helper.pageId(helper.getCurrentPage()).value_or(-1);
}

// Everything a person does in the helper; the steps that fail are noted.
void runThroughTheHelper(ConfigureIntegrationBindingsHelper& helper, QStringList& failures)
{
    using Page = ConfigureIntegrationBindingsHelper;
    const auto expectPage = [&](HelperPageId id, const char* step) {
        QApplication::processEvents();
        if (currentPage(helper) != id)
            failures << QStringLiteral("%1: on page %2").arg(step).arg(currentPage(helper));
        return currentPage(helper) == id;
    };
    auto* list = static_cast<IntegrationBindingsListPage*>(helper.page(Page::BindingsListPage));
    QAction* add = list->view()->action(ObjectViewWidget::Add);
    for (QToolButton* button : list->findChildren<QToolButton*>())
        if (button->defaultAction() == add)
            QTest::mouseClick(button, Qt::LeftButton);
    if (!expectPage(Page::BindingSummaryPage, "Add"))
        return;
    auto* summary =
        static_cast<IntegrationBindingSummaryPage*>(helper.page(Page::BindingSummaryPage));
    QTest::mouseClick(summary->sourceCard(), Qt::LeftButton);
    if (!expectPage(Page::PropertyPage, "input card") ||
        !clickHelperRow(helper, "Active Tag", failures))
        return;
    QApplication::processEvents();
    if (currentPage(helper) == Page::PropertyProviderPage)
        clickHelperRow(helper, "Occupancy", failures);
    if (!expectPage(Page::BindingSummaryPage, "Active Tag"))
        return;
    QTest::mouseClick(summary->sinkCard(), Qt::LeftButton);
    if (!expectPage(Page::PropertyPage, "output card") ||
        !clickHelperRow(helper, "Intensity Master", failures))
        return;
    QApplication::processEvents();
    if (currentPage(helper) == Page::PropertyProviderPage)
        clickHelperRow(helper, "Foyer", failures);
    if (!expectPage(Page::BindingSummaryPage, "Intensity Master"))
        return;
    QTest::mouseClick(summary->transformCard(), Qt::LeftButton);
    if (!expectPage(Page::TransformPage, "transform card") ||
        !clickHelperRow(helper, "Level", failures))
        return;
    if (!expectPage(Page::EditTransformPage, "Level"))
        return;
    auto* levels = helper.findChild<TagFractionTransformWidget*>();
    if (!levels || levels->list()->model()->rowCount(levels->list()->rootIndex()) == 0) {
        failures << QStringLiteral("no tag rows");
        return;
    }
    QListView* tags = levels->list();
    const QModelIndex first = tags->model()->index(1, 0, tags->rootIndex());
    QTest::mouseClick(tags->viewport(), Qt::LeftButton, {}, tags->visualRect(first).center());
    QTest::keyClick(tags, Qt::Key_2);
    QApplication::processEvents();
    FractionInputDialog* dialog = levels->dialog();
    if (!dialog->isVisible()) {
        failures << QStringLiteral("no level dialog");
        return;
    }
    QTest::keyClick(dialog->spinBox(), Qt::Key_5);
    QTest::keyClick(dialog->spinBox(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    if (!expectPage(Page::BindingSummaryPage, "Finish of the levels"))
        return;
    if (helper.finishButton()->text() != QStringLiteral("Create interaction"))
        failures << QStringLiteral("finish reads ") + helper.finishButton()->text();
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
    if (!expectPage(Page::BindingsListPage, "Create interaction"))
        return;
    QTest::mouseClick(helper.finishButton(), Qt::LeftButton);
}

TEST(AppInteractionsHelper, AnInteractionMadeInTheHelperRuns)
{
    const ProgramServices services;
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        ASSERT_TRUE(run.app->newProject());
        ASSERT_TRUE(AppRun::waitUntil([&] {
            return FoyerInteractionTest::projectShown(run) && run.app->objectTransponderCount() > 0;
        }));
        TovikAppEngine& engine = *run.app->engine();
        const int dbId = run.app->project()->databaseId();
        Archive::ObjectId foyer = Archive::INVALID_OBJECT;
        Archive::ObjectId setId = Archive::INVALID_OBJECT;
        Archive::ObjectId unoccupied = Archive::INVALID_OBJECT;
        {
            Archive::EditTransaction transaction(dbId);
            foyer = FoyerInteractionTest::nameFirstSpaceFoyer(dbId);
            ASSERT_NE(foyer, Archive::INVALID_OBJECT);
            // As the tag pages make it, so that the endpoint library offers it.
            setId = TovikOperations::createTagSet(TagSet::Type::Occupancy, *engine.flavour());
            const auto set = Archive::ConstObjectPtr<TagSet>::findCurrent(setId, dbId);
            ASSERT_TRUE(set && set->tagIds().size() >= 2);
            unoccupied = set->tagIds()[1];
            transaction.commit();
        }
        QUndoStack* stack = engineUndoManager(engine)->activeStack();
        const int stepsBefore = stack->count();

        auto* control = run.app->mainWindow()->findChild<ControlContextWidget*>();
        ASSERT_NE(control, nullptr);
        CardButton* interactions = control->interactionsButton();
        ASSERT_NE(interactions, nullptr);
        QStringList failures;
        bool acted = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            ConfigureIntegrationBindingsHelper* helper = shownInteractionsHelper();
            if (!helper || acted)
                return;
            acted = true;
            watch.stop();
            runThroughTheHelper(*helper, failures);
            if (helper->isVisible()) {
                failures << QStringLiteral("the helper stayed open");
                helper->reject();
            }
        });
        watch.start();
        ASSERT_TRUE(AppRun::waitUntil([&] { return interactions->isEnabled(); }, 10000));
        QTest::mouseClick(interactions, Qt::LeftButton);
        ASSERT_TRUE(AppRun::waitUntil([&] { return acted && !shownInteractionsHelper(); }));
        EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();

        // One interaction from the tag set to the foyer's master, with a level of 25 %.
        std::vector<Archive::ConstObjectPtr<IntegrationBinding>> bindings;
        Archive::ObjectIterator<IntegrationBinding> all(dbId);
        while (all.next())
            bindings.push_back(Archive::ConstObjectPtr<IntegrationBinding>::find(all.id(), dbId));
        ASSERT_EQ(bindings.size(), 1u);
        EXPECT_EQ(bindings[0]->source(),
                  IntegrationPropertyKey(TessaroIntegration::ActiveTag, 46, setId, 0));
        EXPECT_EQ(bindings[0]->sink(),
                  IntegrationPropertyKey(TessaroIntegration::IntensityMaster, 45, foyer, 0));
        const auto levels = std::dynamic_pointer_cast<const TagFractionTransformDefinition>(
            bindings[0]->transform());
        ASSERT_TRUE(levels);
        EXPECT_DOUBLE_EQ(levels->level(unoccupied).value_or(-1), 0.25);
        EXPECT_EQ(stack->count(), stepsBefore + 1);
        EXPECT_EQ(stack->undoText(), QStringLiteral("Configure Interactions"));

        EXPECT_TRUE(FoyerInteractionTest::tagSetsMaster(foyer, unoccupied, 25));
        PlaybackAPI::suspendTicks();
    }
    EngineServiceFactories::clearAll();
}

} // namespace
