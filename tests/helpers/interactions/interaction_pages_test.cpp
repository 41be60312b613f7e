// The pages and cards of the interactions helper in a bare helper on an activated project, with
// real mouse events: the waypoint strip, the transform card's actions and tool tips, the
// interactions list (titles, actions, confirmation, deletion) and the summary page's chain.
#include "interactions_project_test.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/integration_binding_summary_page.h"
#include "helpers/interactions/integration_binding_waypoint_widget.h"
#include "helpers/interactions/integration_bindings_list_page.h"
#include "helpers/interactions/integration_transform_card_button.h"
#include "helpers/interactions/waypoint_label.h"

#include "models/item_model_engine_services.h"

#include "widgets/card_button.h"
#include "widgets/card_label.h"
#include "widgets/object_view_widget.h"
#include "widgets/tovik_message_overlay_dialog.h"
#include "widgets/tovik_title_label.h"
#include "widgets/util/helper/helper_widget.h"
#include "widgets/util/integration_description_texts.h"

#include "zelkor_widgets/action_tool_tip.h"

#include "integrations/integration_engine_services.h"
#include "integrations/integration_transform_library.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/tessaro_integration.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <vector>

namespace {

using namespace InteractionsTest;

// Answers the next message overlay with the button of that text and notes its texts.
struct InteractionOverlaySeen
{
    bool shown = false;
    QStringList texts;
};

TovikMessageOverlayDialog* shownOverlay()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        for (auto* overlay : widget->findChildren<TovikMessageOverlayDialog*>())
            if (overlay->isVisible())
                return overlay;
        if (auto* overlay = dynamic_cast<TovikMessageOverlayDialog*>(widget))
            if (overlay->isVisible())
                return overlay;
    }
    return nullptr;
}

void answerInteractionOverlay(const QString& button, InteractionOverlaySeen& seen, QObject* owner)
{
    auto* poll = new QTimer(owner);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, button, &seen] {
        TovikMessageOverlayDialog* overlay = shownOverlay();
        if (!overlay)
            return;
        poll->stop();
        poll->deleteLater();
        seen.shown = true;
        for (const QLabel* label : overlay->findChildren<QLabel*>())
            seen.texts << label->text();
        for (QPushButton* candidate : overlay->findChildren<QPushButton*>())
            if (candidate->text() == button) {
                QTest::mouseClick(candidate, Qt::LeftButton);
                return;
            }
        overlay->reject();
    });
    poll->start();
}

class InteractionPagesTest : public InteractionsProjectTest
{
protected:
    void registerServices() override
    {
        InteractionsProjectTest::registerServices();
        registerItemModelEngineServices();
    }
    void SetUp() override
    {
        InteractionsProjectTest::SetUp();
        // The interactions model follows the array as the application's change callback feeds it.
        TovikAppEngine* owner = engine.get();
        bindingWatch = std::make_unique<Archive::ArrayTransponder>(53, project->databaseId());
        bindingWatch->callback = [owner](const Archive::ArrayChangeSignal& signal) {
            owner->onIntegrationBindingsChanged(signal);
        };
        helper = std::make_unique<HelperWidget>(nullptr);
        editor = new IntegrationBindingEditor(*engine, helper.get());
    }
    void TearDown() override
    {
        helper.reset();
        bindingWatch.reset();
        InteractionsProjectTest::TearDown();
    }

    void show(HelperPage* page)
    {
        helper->addPage(1, page);
        helper->resize(900, 700);
        helper->open();
        helper->showPage(1);
        QApplication::processEvents();
    }

    QToolButton* buttonOf(QAction* action) const
    {
        for (QToolButton* button : helper->findChildren<QToolButton*>())
            if (button->defaultAction() == action)
                return button;
        return nullptr;
    }

    const IntegrationTransformLibrary& library() const { return *engineTransformLibrary(*engine); }

    std::unique_ptr<Archive::ArrayTransponder> bindingWatch;
    std::unique_ptr<HelperWidget> helper;
    IntegrationBindingEditor* editor = nullptr;
};

TEST_F(InteractionPagesTest, TheStripShowsPropertiesOnlyOnceBothEndsAreChosen)
{
    IntegrationBindingWaypointWidget strip(editor);
    strip.show();
    editor->setSource(digitalInput(0));
    EXPECT_FALSE(strip.inputCard()->cardStyle().detail.isEmpty());
    EXPECT_TRUE(strip.inputCard()->cardStyle().options & CardStyle::ShowDetailedText);
    EXPECT_TRUE(strip.propertiesCard()->isHidden());
    EXPECT_TRUE(strip.secondChevron()->isHidden());
    EXPECT_FALSE(strip.outputCard()->cardStyle().options & CardStyle::ShowDetailedText);

    editor->setSink(digitalOutput(1));
    EXPECT_FALSE(strip.propertiesCard()->isHidden());
    EXPECT_FALSE(strip.propertiesCard()->cardStyle().options & CardStyle::ShowDetailedText);
    editor->setTransform(library().create(0));
    EXPECT_EQ(strip.propertiesCard()->cardStyle().detail, "Flip");

    strip.setCurrentStep(1);
    EXPECT_FALSE(strip.inputCard()->isCurrent());
    EXPECT_TRUE(strip.propertiesCard()->isCurrent());
    EXPECT_EQ(strip.inputCard()->text(), "Input");
    EXPECT_EQ(strip.inputCard()->sizeHint(), strip.inputCard()->minimumSizeHint());
}

TEST_F(InteractionPagesTest, TheTransformCardsIconsActWithoutPressingTheButton)
{
    IntegrationTransformCardButton card;
    card.setText("Flip");
    card.resize(400, 70);
    card.show();
    QSignalSpy clicked(&card, &QAbstractButton::clicked);
    QSignalSpy deleted(&card, &IntegrationTransformCardButton::deleteClicked);
    QSignalSpy edited(&card, &IntegrationTransformCardButton::editClicked);
    EXPECT_TRUE(card.filledCardStyle().options & CardStyle::ShowArrow);
    EXPECT_TRUE(card.filledCardStyle().actions.empty());
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(50, 35));
    EXPECT_EQ(clicked.count(), 1);

    card.setTransform(std::make_shared<FlipBoolTransformDefinition>());
    const CardStyle filled = card.filledCardStyle();
    EXPECT_FALSE(filled.options & CardStyle::ShowArrow);
    ASSERT_EQ(filled.actions.size(), 2u);
    QPoint deleteAt;
    QPoint editAt;
    for (int x = 0; x < card.width(); ++x) {
        const quint32 id = filled.actionAt(QPointF(x, 35)).first;
        if (id == 1 && deleteAt.isNull())
            deleteAt = filled.actionAt(QPointF(x, 35)).second.center().toPoint();
        if (id == 0 && editAt.isNull())
            editAt = filled.actionAt(QPointF(x, 35)).second.center().toPoint();
    }
    ASSERT_FALSE(deleteAt.isNull());
    ASSERT_FALSE(editAt.isNull());
    QTest::mouseClick(&card, Qt::LeftButton, {}, deleteAt);
    EXPECT_EQ(deleted.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(&card, Qt::LeftButton, {}, editAt);
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(clicked.count(), 1);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(50, 35));
    EXPECT_EQ(clicked.count(), 2);

    // Hovering the edit icon explains it; the body hides the tip again.
    QHelpEvent overEdit(QEvent::ToolTip, editAt, card.mapToGlobal(editAt));
    QApplication::sendEvent(&card, &overEdit);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(),
              makeActionToolTip("Edit", QKeySequence(), "Edit interaction properties"));
    QHelpEvent overBody(QEvent::ToolTip, QPoint(50, 35), card.mapToGlobal(QPoint(50, 35)));
    EXPECT_TRUE(QApplication::sendEvent(&card, &overBody));
    // The tip fades out after a moment.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000));
}

TEST_F(InteractionPagesTest, TheListFollowsItsRowsAndDeletesAfterConfirmation)
{
    auto* page = new IntegrationBindingsListPage(helper.get(), *engine, editor);
    show(page);
    QAction* add = page->view()->action(ObjectViewWidget::Add);
    QAction* edit = page->view()->action(ObjectViewWidget::Edit);
    QAction* remove = page->view()->action(ObjectViewWidget::Delete);
    EXPECT_EQ(page->title()->text(), "There are no interactions.");
    EXPECT_FALSE(edit->isVisible());
    EXPECT_FALSE(remove->isVisible());
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(add->toolTip().contains("Create a new interaction"));
    EXPECT_TRUE(edit->toolTip().contains("Modify the selected interaction"));
    EXPECT_TRUE(remove->toolTip().contains("Remove the selected interaction"));

    QSignalSpy started(editor, &IntegrationBindingEditor::editStarted);
    QToolButton* addButton = buttonOf(add);
    ASSERT_NE(addButton, nullptr);
    QTest::mouseClick(addButton, Qt::LeftButton);
    EXPECT_EQ(started.count(), 1);

    addInteraction(digitalInput(0), digitalOutput(1));
    addInteraction(digitalInput(2), digitalOutput(3));
    QApplication::processEvents();
    EXPECT_EQ(page->title()->text(), "Interactions");
    EXPECT_TRUE(edit->isVisible());
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());

    QAbstractItemView* view = page->view()->view();
    view->selectAll();
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());
    InteractionOverlaySeen two;
    answerInteractionOverlay("Cancel", two, helper.get());
    remove->trigger();
    EXPECT_TRUE(two.texts.contains("Delete interactions"));
    EXPECT_TRUE(two.texts.contains("Do you want to delete 2 interactions?"));
    EXPECT_EQ(stack().count(), 0);

    view->selectionModel()->select(view->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
    EXPECT_TRUE(edit->isEnabled());
    const auto id = std::uint32_t(page->selectedIds().find_first());
    const auto binding = Archive::ConstObjectPtr<IntegrationBinding>::find(id);
    InteractionOverlaySeen one;
    answerInteractionOverlay("Delete", one, helper.get());
    QToolButton* deleteButton = buttonOf(remove);
    ASSERT_NE(deleteButton, nullptr);
    QTest::mouseClick(deleteButton, Qt::LeftButton);
    EXPECT_TRUE(one.texts.contains("Delete an interaction"));
    EXPECT_TRUE(one.texts.contains(
        QStringLiteral("Do you want to delete the interaction between %1 and %2?")
            .arg(describeIntegrationPropertyKey(binding->source(), engine->flavour()),
                 describeIntegrationPropertyKey(binding->sink(), engine->flavour()))));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), "Delete Interactions");
    EXPECT_FALSE(Archive::ConstObjectPtr<IntegrationBinding>::find(id));
    QApplication::processEvents();
    EXPECT_EQ(view->model()->rowCount(), 1);
}

TEST_F(InteractionPagesTest, TheSummaryShowsTheChainAndItsProblems)
{
    auto* page = new IntegrationBindingSummaryPage(helper.get(), editor);
    show(page);
    editor->startNew();
    page->enter();
    EXPECT_EQ(page->title()->text(), "Create an interaction");
    EXPECT_EQ(page->finishButtonText(), "Create interaction");
    EXPECT_EQ(page->sourceCard()->text(), "Select an input...");
    EXPECT_EQ(page->sinkCard()->text(), "Select an output...");
    EXPECT_FALSE(page->sourceCard()->cardStyle().options & CardStyle::ShowDetailedText);
    EXPECT_TRUE(page->transformCard()->isHidden());
    EXPECT_TRUE(page->errorLine()->isHidden());
    EXPECT_TRUE(page->lowerChevron()->isHidden());

    QSignalSpy asked(page, &IntegrationBindingSummaryPage::transformClicked);
    editor->setSource(digitalInput(0));
    editor->setSink(activeScene(1));
    EXPECT_EQ(page->transformCard()->text(), "Edit the properties for On/Off to Scene...");
    EXPECT_TRUE(page->transformCard()->isEnabled());
    EXPECT_EQ(page->sourceCard()->cardStyle().detail, "On/Off");
    QTest::mouseClick(page->transformCard(), Qt::LeftButton);
    EXPECT_EQ(asked.count(), 1);

    editor->setTransform(library().create(4));
    EXPECT_EQ(page->transformCard()->text(), "Advance");
    EXPECT_EQ(page->transformCard()->cardStyle().detail, "Advance to the next scene");
    QTest::mouseClick(page->transformCard(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(asked.count(), 1);

    editor->setSource({TessaroIntegration::ActiveScene, 45, 2, 0});
    editor->setSink({TessaroIntegration::IntensityMaster, 45, 2, 0});
    EXPECT_FALSE(page->errorLine()->isHidden());
    EXPECT_EQ(page->errorLine()->text(), "It is not possible to connect Scene to Level");
    EXPECT_TRUE(page->transformCard()->isHidden());
    EXPECT_FALSE(page->lowerChevron()->isHidden());
    EXPECT_FALSE(page->isValid());
}

// Ends whose types would connect but that make no interaction: the summary says why the finish
// button stays greyed; ends that make one show no such line.
TEST_F(InteractionPagesTest, TheSummarySaysWhyChosenEndsMakeNoInteraction)
{
    const IntegrationPropertyKey schedule{TessaroIntegration::SuppressSchedule, 19, 0, 0};
    struct Ends
    {
        IntegrationPropertyKey source;
        IntegrationPropertyKey sink;
        bool flip;
        QString line;
    };
    const std::vector<Ends> cases{
        {activeScene(2), activeScene(2), false, "The input and output are the same."},
        {activeScene(1), activeScene(2), false, "This output will always ignore this input."},
        {schedule, schedule, true, "The input and output are the same."},
        {digitalInput(0), digitalOutput(1), false, ""},
    };
    auto* page = new IntegrationBindingSummaryPage(helper.get(), editor);
    show(page);
    for (const Ends& ends : cases) {
        editor->startNew();
        page->enter();
        editor->setSource(ends.source);
        editor->setSink(ends.sink);
        if (ends.flip)
            editor->setTransform(std::make_unique<FlipBoolTransformDefinition>());
        SCOPED_TRACE(ends.line.toStdString());
        EXPECT_EQ(page->errorLine()->isHidden(), ends.line.isEmpty());
        if (!ends.line.isEmpty()) {
            EXPECT_EQ(page->errorLine()->text().toStdString(), ends.line.toStdString());
            EXPECT_FALSE(page->lowerChevron()->isHidden());
        }
        EXPECT_EQ(page->isValid(), ends.line.isEmpty());
    }
}

TEST_F(InteractionPagesTest, EditingAnInteractionSaysSo)
{
    auto* page = new IntegrationBindingSummaryPage(helper.get(), editor);
    show(page);
    editor->edit(addInteraction(digitalInput(0), digitalOutput(1),
                                std::make_shared<FlipBoolTransformDefinition>()));
    page->enter();
    EXPECT_EQ(page->title()->text(), "Edit interaction");
    EXPECT_EQ(page->finishButtonText(), "Commit changes");
    EXPECT_EQ(page->transformCard()->text(), "Flip");
    EXPECT_EQ(page->transformCard()->cardStyle().detail, "When the input turns on");
    EXPECT_TRUE(page->isValid());
}

TEST_F(InteractionPagesTest, UnknownKindsShowAsUnknownAndNothingIsPushed)
{
    auto* page = new IntegrationBindingSummaryPage(helper.get(), editor);
    show(page);
    editor->startNew();
    page->enter();
    const QUuid unknown = QUuid::createUuid();
    editor->setSource({unknown, 19, 0, 0});
    editor->setSink({unknown, 45, 0, 0});
    EXPECT_EQ(page->sourceCard()->text(), "???");
    EXPECT_EQ(page->sourceCard()->cardStyle().detail, "Unknown");
    EXPECT_TRUE(page->transformCard()->isHidden());
    EXPECT_TRUE(page->errorLine()->isHidden());
    EXPECT_FALSE(page->transformCard()->isEnabled());
    editor->setTransform(nullptr);
    EXPECT_EQ(stack().count(), 0);
}

} // namespace
