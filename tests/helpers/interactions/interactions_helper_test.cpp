// The interactions helper and its endpoint and transform pages with real clicks on the rows:
// titles by end and kind, the pages a single provider or endpoint skips, the transform pages'
// working copy, the helper's undo scope and its refusals.
#include "interactions_helper_fixture.h"

#include "support/helper_overlays.h"
#include "support/modal_helper_watch.h"

#include "helpers/helper_launch_actions.h"
#include "helpers/interactions/integration_binding_summary_page.h"
#include "helpers/interactions/integration_binding_waypoint_widget.h"
#include "helpers/interactions/integration_property_instance_page.h"
#include "helpers/interactions/integration_property_page.h"
#include "helpers/interactions/integration_property_provider_page.h"
#include "helpers/interactions/integration_transform_card_button.h"
#include "helpers/interactions/integration_transform_page.h"
#include "helpers/interactions/integration_transform_properties_page.h"
#include "helpers/interactions/transforms/scene_lookup_transform_widget.h"
#include "helpers/interactions/waypoint_label.h"

#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "integrations/integration_transform_library.h"

#include "model/integrations/fraction_threshold_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"

#include <QAction>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QUndoStack>

namespace {

using namespace InteractionsTest;
using namespace helper_overlays;

QString titleOf(const QWidget* page)
{
    const auto* title = page->findChild<TovikTitleLabel*>();
    return title ? title->text() : QString();
}

class ConfigureInteractionsTest : public InteractionsHelperTest
{
protected:
    // Starts a new interaction from the list page.
    void startNew()
    {
        openHelper();
        helper->editor().startNew();
        QApplication::processEvents();
    }
    void chooseEnd(IntegrationPropertyAccessor accessor)
    {
        auto* summary = page<IntegrationBindingSummaryPage>(1);
        if (accessor == IntegrationSinkList)
            emit summary->sinkClicked();
        else
            emit summary->sourceClicked();
        QApplication::processEvents();
    }
    HelperPageId currentId() const { return *helper->pageId(current()); }
};

} // namespace

TEST_F(ConfigureInteractionsTest, EndpointTitlesFollowTheEndAndTheKind)
{
    openHelper();
    auto* kinds = page<IntegrationPropertyPage>(2);
    auto* providers = page<IntegrationPropertyProviderPage>(3);
    auto* instances = page<IntegrationPropertyInstancePage>(4);
    IntegrationBindingEditorModels& models = helper->models();
    models.setAccessor(IntegrationSinkList);
    EXPECT_EQ(titleOf(kinds), "Select an output type");
    EXPECT_TRUE(kinds->waypoints()->outputCard()->isCurrent());
    EXPECT_FALSE(kinds->waypoints()->inputCard()->isCurrent());
    models.setAccessor(IntegrationSourceList);
    EXPECT_EQ(titleOf(kinds), "Select an input type");
    EXPECT_TRUE(providers->waypoints()->inputCard()->isCurrent());

    struct Case
    {
        QUuid kind;
        IntegrationPropertyAccessor accessor;
        QString title;
    };
    const Case cases[] = {
        {TessaroIntegration::IntensityMaster, IntegrationSinkList, "Select a space"},
        {TessaroIntegration::ActiveScene, IntegrationSourceList, "Select a space"},
        {TessaroIntegration::ActiveTag, IntegrationSourceList, "Select a tag set"},
        {TessaroIntegration::DigitalInput, IntegrationSourceList, "Select an input port"},
        {TessaroIntegration::AnalogInput, IntegrationSourceList, "Select an input port"},
        {TessaroIntegration::DigitalOutput, IntegrationSinkList, "Select an output port"},
        {TessaroIntegration::PushButton, IntegrationSourceList, "Select an input"},
        {TessaroIntegration::Emergency, IntegrationSinkList, "Select an output"},
        {TessaroIntegration::SuppressSchedule, IntegrationSinkList, "Select an output"},
        {TessaroIntegration::DaliScene, IntegrationSourceList, "Select an input"},
        {TessaroIntegration::DaliDirectLevel, IntegrationSinkList, "Select an output"},
        {QUuid(), IntegrationSinkList, "Select an output"},
    };
    for (const Case& c : cases) {
        models.setAccessor(c.accessor);
        models.setPropertyId(c.kind);
        EXPECT_EQ(titleOf(providers), c.title) << c.kind.toString().toStdString();
        EXPECT_EQ(titleOf(instances), c.title) << c.kind.toString().toStdString();
    }
    // The kind page's title follows only the end.
    EXPECT_EQ(titleOf(kinds), "Select an output type");
}

TEST_F(ConfigureInteractionsTest, ProvidersSortByTheNumbersInTheirTexts)
{
    startNew();
    chooseEnd(IntegrationSourceList);
    ASSERT_TRUE(clickRow("Active Scene"));
    ASSERT_EQ(currentId(), 3);
    const QStringList rows = rowTexts(page<IntegrationPropertyProviderPage>(3));
    const int two = rows.indexOf("Space 2");
    const int ten = rows.indexOf("Space 10");
    ASSERT_GE(two, 0) << rows.join(", ").toStdString();
    ASSERT_GE(ten, 0);
    EXPECT_LT(two, ten);
    // A space has one endpoint: choosing it returns to the summary.
    ASSERT_TRUE(clickRow("Space 10"));
    EXPECT_EQ(currentId(), 1);
    EXPECT_EQ(helper->editor().binding().source(),
              IntegrationPropertyKey(TessaroIntegration::ActiveScene, 45, bar, 0));
}

TEST_F(ConfigureInteractionsTest, SingleProvidersAndEndpointsSkipTheirPages)
{
    startNew();
    EXPECT_EQ(currentId(), 1);
    chooseEnd(IntegrationSourceList);
    EXPECT_EQ(currentId(), 2);
    ASSERT_TRUE(clickRow("Push Button"));
    EXPECT_EQ(currentId(), 1);
    EXPECT_EQ(helper->editor().binding().source().propertyId, TessaroIntegration::PushButton);

    chooseEnd(IntegrationSourceList);
    ASSERT_TRUE(clickRow("Digital Input"));
    EXPECT_EQ(currentId(), 4);
    EXPECT_EQ(titleOf(current()), "Select an input port");
    const QStringList ports = rowTexts(page<IntegrationPropertyInstancePage>(4));
    EXPECT_EQ(ports.size(), 2) << ports.join(", ").toStdString();
    ASSERT_TRUE(clickRow(ports.value(1)));
    EXPECT_EQ(currentId(), 1);
    EXPECT_EQ(helper->editor().binding().source().propertyId, TessaroIntegration::DigitalInput);
}

TEST_F(ConfigureInteractionsTest, TheOutputTypesOpenAtTheirFirstRowAfterAScrolledInputChoice)
{
    startNew();
    // Low enough that neither list of types fits.
    helper->resize(900, 560);
    QApplication::processEvents();
    chooseEnd(IntegrationSourceList);
    auto* kinds = page<IntegrationPropertyPage>(2);
    QScrollBar* bar = kinds->view()->verticalScrollBar();
    // The last input type lies below the fold: choosing it scrolls the list.
    ASSERT_TRUE(clickRow(rowTexts(kinds).constLast()));
    EXPECT_EQ(currentId(), 1);
    ASSERT_GT(bar->value(), 0);
    chooseEnd(IntegrationSinkList);
    ASSERT_EQ(currentId(), 2);
    QApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(kinds->view()->indexAt(QPoint(4, 4)).row(), 0);
}

TEST_F(ConfigureInteractionsTest, ValuesThatDoNotConvertLeaveThePageAndTheEditor)
{
    startNew();
    chooseEnd(IntegrationSinkList);
    const IntegrationBinding before = helper->editor().binding();
    emit page<IntegrationPropertyPage>(2)->activated(QVariant());
    EXPECT_EQ(currentId(), 2);
    emit page<IntegrationPropertyProviderPage>(3)->activated(QVariant(QStringLiteral("foreign")));
    emit page<IntegrationPropertyInstancePage>(4)->activated(QVariant(17));
    emit page<IntegrationTransformPage>(5)->transformActivated(14);
    EXPECT_EQ(currentId(), 2);
    EXPECT_EQ(helper->editor().binding().sink(), before.sink());
    EXPECT_FALSE(helper->editor().isModified());
    EXPECT_EQ(IntegrationPropertyProviderPage::providerOf(QVariant(QStringLiteral("x"))),
              IntegrationPropertyProvider{});
}

TEST_F(ConfigureInteractionsTest, TheTransformPagesEditAWorkingCopy)
{
    auto lookup = std::make_shared<SceneLookupTransformDefinition>();
    lookup->resize(3);
    const Archive::ObjectId id =
        addInteraction(digitalInput(0), {TessaroIntegration::ActiveScene, 45, hall, 0}, lookup);
    openHelper();
    helper->editor().edit(id);
    QApplication::processEvents();
    ASSERT_EQ(currentId(), 1);
    emit page<IntegrationBindingSummaryPage>(1)->editTransformClicked();
    QApplication::processEvents();
    ASSERT_EQ(currentId(), 6);
    auto* properties = page<IntegrationTransformPropertiesPage>(6);
    EXPECT_EQ(properties->title()->text(), "Edit scene mapping");
    EXPECT_TRUE(properties->stack()->isVisibleTo(helper.get()));
    EXPECT_NE(dynamic_cast<SceneLookupTransformWidget*>(properties->stack()->currentWidget()),
              nullptr);

    // Cancel drops whatever the widget wrote.
    auto working = std::dynamic_pointer_cast<SceneLookupTransformDefinition>(
        helper->editor().workingTransform());
    ASSERT_TRUE(working);
    working->setEntry(0, 101);
    helper->reject();
    EXPECT_EQ(currentId(), 1);
    EXPECT_FALSE(helper->isHidden());
    const auto kept = std::dynamic_pointer_cast<const SceneLookupTransformDefinition>(
        helper->editor().binding().transform());
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->scenes()[0], 0xFFFFFFFFu);

    // Finish makes the working copy the interaction's transform.
    emit page<IntegrationBindingSummaryPage>(1)->editTransformClicked();
    std::dynamic_pointer_cast<SceneLookupTransformDefinition>(helper->editor().workingTransform())
        ->setEntry(2, 102);
    helper->accept();
    EXPECT_EQ(currentId(), 1);
    const auto edited = std::dynamic_pointer_cast<const SceneLookupTransformDefinition>(
        helper->editor().binding().transform());
    EXPECT_EQ(edited->scenes()[2], 102u);
    EXPECT_TRUE(helper->editor().isModified());
}

TEST_F(ConfigureInteractionsTest, KindsOfOneNameKeepTheirOwnWidgets)
{
    openHelper();
    auto* properties = page<IntegrationTransformPropertiesPage>(6);
    EXPECT_EQ(properties->stack()->count(), 14);
    const IntegrationTransformLibrary& library = helper->editor().transformLibrary();
    std::set<QWidget*> widgets;
    for (IntegrationTransformId id = 0; id < 14; ++id) {
        helper->editor().setTransform(library.create(id));
        helper->editor().beginTransformEdit();
        ASSERT_NE(properties->widgetFor(), nullptr) << id;
        widgets.insert(properties->widgetFor());
        helper->editor().discardTransformEdit();
    }
    EXPECT_EQ(widgets.size(), 14u);
}

TEST_F(ConfigureInteractionsTest, WithoutATransformThePropertiesPageOnlyReturns)
{
    startNew();
    helper->showPage(6);
    auto* properties = page<IntegrationTransformPropertiesPage>(6);
    EXPECT_FALSE(properties->stack()->isVisibleTo(helper.get()));
    EXPECT_EQ(properties->title()->text(), QString());
    EXPECT_TRUE(properties->isValid());
    helper->accept();
    EXPECT_EQ(currentId(), 1);
    EXPECT_FALSE(helper->editor().binding().transform());
}

TEST_F(ConfigureInteractionsTest, ChoosingATransformOpensItsProperties)
{
    startNew();
    helper->editor().setSource(digitalInput(0));
    helper->editor().setSink(digitalOutput(1));
    emit page<IntegrationBindingSummaryPage>(1)->transformClicked();
    QApplication::processEvents();
    ASSERT_EQ(currentId(), 5);
    EXPECT_EQ(titleOf(current()), "Select an option");
    const QStringList rows = rowTexts(page<IntegrationTransformPage>(5));
    ASSERT_FALSE(rows.isEmpty());
    QSignalSpy activated(page<IntegrationTransformPage>(5),
                         &IntegrationTransformPage::transformActivated);
    ASSERT_TRUE(clickRow(rows.front()));
    EXPECT_EQ(activated.count(), 1);
    EXPECT_EQ(currentId(), 6);
    ASSERT_TRUE(helper->editor().binding().transform());
    EXPECT_EQ(page<IntegrationTransformPropertiesPage>(6)->title()->text(),
              helper->editor().binding().transform()->classMetaData().getEditPrompt());
    // Deleting the transform on the summary stays there.
    helper->accept();
    emit page<IntegrationBindingSummaryPage>(1)->deleteTransformClicked();
    EXPECT_EQ(currentId(), 1);
    EXPECT_FALSE(helper->editor().binding().transform());
}

TEST_F(ConfigureInteractionsTest, CancellingRightAfterOpeningAsksNothing)
{
    openHelper();
    OverlayAnswer answer{"Cancel"};
    answerOverlay(answer);
    helper->reject();
    QApplication::processEvents();
    EXPECT_FALSE(answer.shown);
    EXPECT_FALSE(helper->isVisible());
}

TEST_F(ConfigureInteractionsTest, CancellingAChangedSummaryAsksFirst)
{
    startNew();
    helper->reject();
    EXPECT_EQ(currentId(), 0);

    helper->editor().startNew();
    QApplication::processEvents();
    helper->editor().setSink(digitalOutput(1));
    OverlayAnswer keep{"Cancel"};
    answerOverlay(keep);
    helper->reject();
    EXPECT_TRUE(keep.shown);
    EXPECT_TRUE(keep.texts.contains("Discard all changes made?"));
    EXPECT_EQ(currentId(), 1);
    EXPECT_TRUE(helper->editor().isModified());

    OverlayAnswer discard{"Discard"};
    answerOverlay(discard);
    helper->reject();
    EXPECT_EQ(currentId(), 0);
    EXPECT_FALSE(helper->editor().isModified());
}

TEST_F(ConfigureInteractionsTest, AFullProjectSaysSoOnceAndStaysOnTheList)
{
    {
        Archive::EditTransaction transaction(project->databaseId());
        for (int i = 0; i < 1000; ++i) {
            auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
            binding->setSource(digitalInput(0));
            binding->setSink(digitalOutput(1));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(53, id, binding);
        }
        transaction.commit();
    }
    openHelper();
    OverlayAnswer answer{"Ok"};
    answerOverlay(answer);
    helper->editor().startNew();
    QApplication::processEvents();
    EXPECT_TRUE(answer.shown);
    EXPECT_TRUE(
        answer.texts.contains("The maximum number of interactions have already been created."));
    EXPECT_EQ(answer.buttons, QStringList{"Ok"});
    EXPECT_EQ(currentId(), 0);
}

TEST_F(ConfigureInteractionsTest, FinishingTheHelperLeavesOneUndoStep)
{
    startNew();
    helper->editor().setSource(digitalInput(0));
    helper->editor().setSink(digitalOutput(1));
    helper->accept();
    EXPECT_EQ(currentId(), 0);
    EXPECT_EQ(Archive::objectCount(53), 1u);
    helper->accept();
    QApplication::processEvents();
    EXPECT_FALSE(helper->isVisible());
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), "Configure Interactions");
    stack().undo();
    EXPECT_EQ(Archive::objectCount(53), 0u);
}

TEST_F(ConfigureInteractionsTest, TheLaunchActionRunsTheHelperModallyAndDestroysIt)
{
    HelperLaunchActions actions(*engine);
    ASSERT_TRUE(actions.isAvailable(3));
    QPointer<ConfigureIntegrationBindingsHelper> opened;
    bool modal = false;
    HelperPageId shownPage = -1;
    ModalHelperWatch<ConfigureIntegrationBindingsHelper> watch(
        [&](ConfigureIntegrationBindingsHelper& helper) {
            opened = &helper;
            modal = helper.isModal();
            shownPage = *helper.pageId(helper.getCurrentPage());
        });
    actions.action(3)->trigger();
    for (int round = 0; round < 50 && !watch.shown; ++round)
        QTest::qWait(10);
    QApplication::processEvents();
    EXPECT_EQ(watch.shown, 1);
    EXPECT_TRUE(modal);
    EXPECT_EQ(shownPage, 0);
    EXPECT_FALSE(opened);
}

TEST_F(ConfigureInteractionsTest, AnInteractionUndoneWhileShownPushesNothing)
{
    startNew();
    helper->editor().setSource(digitalInput(0));
    helper->editor().setSink(digitalOutput(1));
    helper->accept();
    ASSERT_EQ(Archive::objectCount(53), 1u);
    Archive::ObjectIterator<IntegrationBinding> bindings(project->databaseId());
    ASSERT_TRUE(bindings.next());
    helper->editor().edit(std::uint32_t(bindings.id()));
    QApplication::processEvents();
    ASSERT_EQ(currentId(), 1);
    helper->editor().setSink(digitalOutput(0));

    // The creation is undone behind the page's back.
    QUndoStack& scope = helper->undoManager()->undoStack();
    scope.undo();
    ASSERT_EQ(Archive::objectCount(53), 0u);
    const int index = scope.index();
    helper->accept();
    QApplication::processEvents();
    // Nothing was pushed: the undone creation can still be redone.
    EXPECT_EQ(Archive::objectCount(53), 0u);
    EXPECT_EQ(scope.index(), index);
    EXPECT_TRUE(scope.canRedo());
    EXPECT_EQ(currentId(), 1);
    EXPECT_TRUE(helper->editor().isModified());
}

// How the helper is put together: its parent, the page entered first, the editor's error and
// editStarted reactions and the pages' buttons.
TEST_F(ConfigureInteractionsTest, ANullParentPlacesTheHelperOverTheDefaultParent)
{
    QWidget window;
    window.resize(800, 600);
    QWidget* const previous = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &window;
    {
        ConfigureIntegrationBindingsHelper built(*engine, nullptr);
        EXPECT_EQ(built.parentWidget(), &window);
    }
    HelperWidget::defaultParent = previous;
}

TEST_F(ConfigureInteractionsTest, NoPageIsEnteredUntilTheHelperShowsItsList)
{
    helper = std::make_unique<ConfigureIntegrationBindingsHelper>(*engine);
    for (HelperPageId id = 0; id <= 6; ++id)
        EXPECT_TRUE(helper->hasPage(id)) << id;
    EXPECT_TRUE(helper->history().empty());
    EXPECT_EQ(helper->getCurrentPage(), nullptr);
    helper->resize(900, 760);
    helper->open();
    QApplication::processEvents();
    ASSERT_EQ(helper->history().size(), 1u);
    EXPECT_EQ(helper->history().front().id, ConfigureIntegrationBindingsHelper::BindingsListPage);
    EXPECT_TRUE(helper->history().front().entered);
}

TEST_F(ConfigureInteractionsTest, AnEditorErrorIsANoticeAndThePageStays)
{
    startNew();
    ASSERT_EQ(currentId(), ConfigureIntegrationBindingsHelper::BindingSummaryPage);
    const std::size_t depth = helper->history().size();
    OverlayAnswer answer;
    answer.click = QStringLiteral("Ok");
    answerOverlay(answer);
    emit helper->editor().error(QStringLiteral("The interaction could not be saved."));
    ASSERT_TRUE(answer.shown);
    EXPECT_TRUE(answer.texts.contains(QStringLiteral("The interaction could not be saved.")));
    for (const QString& text : answer.texts)
        EXPECT_TRUE(text.isEmpty() || text == QStringLiteral("The interaction could not be saved."))
            << text.toStdString();
    EXPECT_EQ(answer.buttons, QStringList{QStringLiteral("Ok")});
    EXPECT_EQ(currentId(), ConfigureIntegrationBindingsHelper::BindingSummaryPage);
    EXPECT_EQ(helper->history().size(), depth);
}

TEST_F(ConfigureInteractionsTest, EditStartedOnTheSummaryChangesNothing)
{
    startNew();
    ASSERT_EQ(currentId(), ConfigureIntegrationBindingsHelper::BindingSummaryPage);
    const std::size_t depth = helper->history().size();
    emit helper->editor().editStarted();
    QApplication::processEvents();
    EXPECT_EQ(currentId(), ConfigureIntegrationBindingsHelper::BindingSummaryPage);
    EXPECT_EQ(helper->history().size(), depth);
}

TEST_F(ConfigureInteractionsTest, ThePagesButtonMasks)
{
    openHelper();
    const int masks[] = {12, 12, 1, 1, 1, 1, 12};
    for (HelperPageId id = 0; id <= 6; ++id)
        EXPECT_EQ(int(helper->page(id)->buttonMask()), masks[id]) << id;
}
