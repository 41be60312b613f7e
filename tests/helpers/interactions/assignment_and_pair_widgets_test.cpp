// The assignment and pair transform widgets on a project with two spaces of three scenes and
// three tag sets: selection-driven dialogs and keys, values written into the working transform
// only by user changes, and the no-change values of the pairs.
#include "interactions_helper_fixture.h"
#include "transform_widget_loading.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/lookup/fraction_input_dialog.h"
#include "helpers/interactions/lookup/number_input_dialog.h"
#include "helpers/interactions/transforms/fraction_pair_transform_widget.h"
#include "helpers/interactions/transforms/scene_number_transform_widget.h"
#include "helpers/interactions/transforms/scene_pair_transform_widget.h"
#include "helpers/interactions/transforms/tag_fraction_transform_widget.h"
#include "helpers/interactions/transforms/tag_pair_transform_widget.h"
#include "models/tags/tag_model.h"

#include "widgets/tovik_segmented_control.h"

#include "model/integrations/fraction_pair_transform_definition.h"
#include "model/integrations/scene_number_transform_definition.h"
#include "model/integrations/scene_pair_transform_definition.h"
#include "model/integrations/tag_fraction_transform_definition.h"
#include "model/integrations/tag_pair_transform_definition.h"

#include "model/tag_set.h"

#include <QAction>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>

#include <limits>

namespace {

using namespace InteractionsTest;

// Collects the texts a painter draws, so that a test can read what a card shows.
class AssignmentCardTexts : public QPaintDevice
{
public:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }
        QStringList texts;
    };

    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

    // The texts the list's delegate draws for the row, in its place in the view.
    static QStringList ofRow(QListView* list, int row)
    {
        const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
        QStyleOptionViewItem option;
        option.initFrom(list->viewport());
        option.widget = list;
        option.rect = list->visualRect(index);
        option.state |= QStyle::State_Enabled;
        AssignmentCardTexts device;
        {
            QPainter painter(&device);
            list->itemDelegate(index)->paint(&painter, option, index);
        }
        return device.engine.texts;
    }

    mutable Engine engine;
};

class TransformAssignmentTest : public InteractionsHelperTest
{
protected:
    void SetUp() override
    {
        InteractionsHelperTest::SetUp();
        editor = std::make_unique<IntegrationBindingEditor>(*engine);
    }
    void TearDown() override
    {
        editor.reset();
        InteractionsHelperTest::TearDown();
    }
    template <typename Definition>
    std::shared_ptr<Definition>
    load(IntegrationTransformPropertiesWidget& widget, const IntegrationPropertyKey& source,
         const IntegrationPropertyKey& sink, std::unique_ptr<Definition> definition)
    {
        editor->setSource(source);
        editor->setSink(sink);
        return loadTransform(*editor, widget, std::move(definition));
    }
    static IntegrationPropertyKey space(std::uint32_t id)
    {
        return {TessaroIntegration::ActiveScene, 45, id, 0};
    }
    static IntegrationPropertyKey tagSet(std::uint32_t id)
    {
        return {TessaroIntegration::ActiveTag, 46, id, 0};
    }
    static void select(QListView* list, std::initializer_list<int> rows)
    {
        list->selectionModel()->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0, list->rootIndex()),
                                           QItemSelectionModel::Select);
    }
    static QStringList labelTexts(QWidget* widget)
    {
        QStringList texts;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
    static void press(QWidget* target, int key) { QTest::keyClick(target, Qt::Key(key)); }

    std::unique_ptr<IntegrationBindingEditor> editor;
};

} // namespace

TEST_F(TransformAssignmentTest, SceneNumbersFollowTheSelection)
{
    QWidget window;
    auto* widget = new SceneNumberTransformWidget(*engine, &window);
    window.resize(500, 500);
    widget->resize(window.size());
    window.show();
    auto stored = std::make_unique<SceneNumberTransformDefinition>();
    stored->setRange(1, 99);
    stored->setNumber(100, 5);
    stored->setNumber(101, 7);
    auto definition = load(*widget, space(hall), digitalOutput(0), std::move(stored));
    QListView* list = widget->list();
    EXPECT_EQ(list->model()->rowCount(), 3);
    // Each card shows its scene's number beside the name, or "Unassigned".
    EXPECT_TRUE(AssignmentCardTexts::ofRow(list, 0).contains("5"));
    EXPECT_TRUE(AssignmentCardTexts::ofRow(list, 2).contains("Unassigned"));
    EXPECT_FALSE(widget->editAction()->isEnabled());
    EXPECT_FALSE(widget->clearAction()->isEnabled());
    EXPECT_TRUE(widget->editAction()->toolTip().contains("Modify the DALI scene number"));

    // Nothing selected: keys open nothing.
    list->setFocus();
    press(list, Qt::Key_Return);
    press(list, Qt::Key_3);
    EXPECT_FALSE(widget->dialog()->isVisible());

    // Two rows with different numbers: an empty field and the prompt for several scenes.
    select(list, {0, 1});
    EXPECT_TRUE(widget->editAction()->isEnabled());
    EXPECT_FALSE(widget->commonNumber());
    widget->editAction()->trigger();
    ASSERT_TRUE(widget->dialog()->isVisible());
    EXPECT_TRUE(widget->dialog()->spinBox()->text().isEmpty());
    EXPECT_TRUE(labelTexts(widget->dialog()).contains("Assign a number to the selected scenes."));
    // A second request while it shows is ignored; Cancel changes nothing.
    widget->openNumberDialog(9, NumberInputDialog::SelectAll);
    EXPECT_TRUE(widget->dialog()->spinBox()->text().isEmpty());
    widget->dialog()->reject();
    EXPECT_FALSE(widget->dialog()->isVisible());
    EXPECT_EQ(definition->numbers(), (std::map<std::uint32_t, std::int32_t>{{100, 5}, {101, 7}}));

    // One row with 5: shown selected, the prompt names the scene.
    select(list, {0});
    EXPECT_EQ(widget->commonNumber(), 5);
    widget->editAction()->trigger();
    EXPECT_EQ(widget->dialog()->spinBox()->text(), "5");
    EXPECT_EQ(widget->dialog()->spinBox()->lineEdit()->selectedText(), "5");
    EXPECT_TRUE(labelTexts(widget->dialog()).contains("Assign a number to Scene 100."));
    widget->dialog()->reject();

    // A typed digit opens with the digit and the cursor after it; Ok assigns it to the rows.
    select(list, {1, 2});
    list->setFocus();
    press(list, Qt::Key_3);
    ASSERT_TRUE(widget->dialog()->isVisible());
    EXPECT_EQ(widget->dialog()->spinBox()->text(), "3");
    EXPECT_EQ(widget->dialog()->spinBox()->lineEdit()->cursorPosition(), 1);
    widget->dialog()->accept();
    EXPECT_EQ(definition->numbers(),
              (std::map<std::uint32_t, std::int32_t>{{100, 5}, {101, 3}, {102, 3}}));

    // Delete clears every selected row.
    select(list, {0, 1});
    list->setFocus();
    press(list, Qt::Key_Delete);
    EXPECT_EQ(definition->numbers(), (std::map<std::uint32_t, std::int32_t>{{102, 3}}));
}

TEST_F(TransformAssignmentTest, SceneNumbersWithoutASpaceListEveryScene)
{
    SceneNumberTransformWidget widget(*engine);
    load(widget, digitalInput(0), digitalOutput(0),
         std::make_unique<SceneNumberTransformDefinition>());
    EXPECT_GE(widget.list()->model()->rowCount(), 6);
    EXPECT_TRUE(widget.list()->isEnabled());
}

TEST_F(TransformAssignmentTest, TagLevelsOfTheInputsTagSet)
{
    QWidget window;
    auto* widget = new TagFractionTransformWidget(*engine, &window);
    window.resize(500, 500);
    widget->resize(window.size());
    window.show();
    auto stored = std::make_unique<TagFractionTransformDefinition>();
    stored->setLevel(320, 0.5);
    stored->setLevel(321, 0.5);
    auto definition = load(*widget, tagSet(mood), digitalOutput(0), std::move(stored));
    QListView* list = widget->list();
    ASSERT_EQ(list->model()->rowCount(list->rootIndex()), 3);
    // Each card shows its tag's level beside the name, or "Unassigned".
    EXPECT_TRUE(AssignmentCardTexts::ofRow(list, 0).contains("50.00%"));
    EXPECT_TRUE(AssignmentCardTexts::ofRow(list, 2).contains("Unassigned"));
    EXPECT_TRUE(widget->clearAction()->toolTip().contains("Remove intensity level assignment"));
    select(list, {0, 1});
    EXPECT_EQ(widget->commonLevel(), 0.5);
    select(list, {0, 1, 2});
    EXPECT_FALSE(widget->commonLevel());
    list->setFocus();
    press(list, Qt::Key_3);
    ASSERT_TRUE(widget->dialog()->isVisible());
    EXPECT_EQ(widget->dialog()->spinBox()->text(), "3%");
    EXPECT_TRUE(labelTexts(widget->dialog()).contains("Assign a level to the selected tags."));
    // Further digits extend the percentage.
    QTest::keyClick(widget->dialog()->spinBox(), Qt::Key_5);
    EXPECT_EQ(widget->dialog()->spinBox()->text(), "35%");
    widget->dialog()->accept();
    for (std::uint32_t tag : {320u, 321u, 322u})
        EXPECT_DOUBLE_EQ(definition->level(tag).value_or(-1), 0.35) << tag;
    EXPECT_TRUE(AssignmentCardTexts::ofRow(list, 2).contains("35.00%"));
    select(list, {2});
    list->setFocus();
    press(list, Qt::Key_Backspace);
    EXPECT_FALSE(definition->level(322));
}

TEST_F(TransformAssignmentTest, LevelPairsShowNoChangeAndTheDefaults)
{
    QWidget window;
    auto* widget = new FractionPairTransformWidget(&window);
    window.show();
    constexpr double noChange = std::numeric_limits<double>::lowest();
    EXPECT_EQ(noChange, -1.7976931348623157e308);
    auto stored = std::make_unique<FractionPairTransformDefinition>();
    stored->setOffLevel(noChange);
    stored->setOnLevel(noChange);
    auto definition = load(*widget, digitalInput(0), digitalOutput(0), std::move(stored));
    const auto segments = widget->findChildren<TovikSegmentedControl*>();
    const auto boxes = widget->findChildren<QDoubleSpinBox*>();
    ASSERT_EQ(segments.size(), 2);
    ASSERT_EQ(boxes.size(), 2);
    for (int state = 0; state < 2; ++state) {
        EXPECT_EQ(segments[state]->currentIndex(), 0);
        EXPECT_EQ(segments[state]->itemText(0), "No change");
        EXPECT_EQ(segments[state]->itemText(1), "Set level");
        EXPECT_TRUE(boxes[state]->cleanText().isEmpty());
        EXPECT_FALSE(boxes[state]->isEnabled());
    }
    segments[0]->setCurrentIndex(1);
    EXPECT_EQ(definition->offLevel(), 0.0);
    EXPECT_EQ(boxes[0]->text(), "0.00%");
    EXPECT_TRUE(boxes[0]->isEnabled());
    EXPECT_EQ(window.focusWidget(), boxes[0]);
    segments[1]->setCurrentIndex(1);
    EXPECT_EQ(definition->onLevel(), 1.0);
    EXPECT_EQ(boxes[1]->text(), "100.00%");
    boxes[1]->setValue(40);
    EXPECT_DOUBLE_EQ(definition->onLevel(), 0.4);
    EXPECT_EQ(segments[1]->currentIndex(), 1);
    segments[0]->setCurrentIndex(0);
    EXPECT_EQ(definition->offLevel(), noChange);
    EXPECT_TRUE(boxes[0]->cleanText().isEmpty());
    EXPECT_FALSE(boxes[0]->isEnabled());
}

TEST_F(TransformAssignmentTest, ScenePairsOfTheOutputsSpace)
{
    ScenePairTransformWidget widget(*engine);
    auto stored = std::make_unique<ScenePairTransformDefinition>();
    stored->setOffScene(104);
    stored->setOnScene(Archive::INVALID_OBJECT);
    // No space: nothing selected, everything disabled, the values kept.
    auto kept = load(widget, digitalInput(0), digitalOutput(0), std::move(stored));
    const auto segments = widget.findChildren<TovikSegmentedControl*>();
    const auto combos = widget.findChildren<QComboBox*>();
    for (int state = 0; state < 2; ++state) {
        EXPECT_EQ(segments[state]->currentIndex(), -1);
        EXPECT_FALSE(segments[state]->isEnabled());
        EXPECT_FALSE(combos[state]->isEnabled());
        EXPECT_EQ(combos[state]->currentIndex(), -1);
    }
    EXPECT_EQ(kept->offScene(), 104u);

    // The hall: the bar's scene is stored but not listed; "Activate scene" takes the first.
    editor = std::make_unique<IntegrationBindingEditor>(*engine);
    auto again = std::make_unique<ScenePairTransformDefinition>();
    again->setOffScene(104);
    again->setOnScene(Archive::INVALID_OBJECT);
    auto definition = load(widget, digitalInput(0), space(hall), std::move(again));
    EXPECT_EQ(segments[0]->currentIndex(), 1);
    EXPECT_TRUE(combos[0]->isEnabled());
    EXPECT_EQ(combos[0]->currentIndex(), -1);
    EXPECT_EQ(segments[1]->currentIndex(), 0);
    EXPECT_EQ(segments[0]->itemText(1), "Activate scene");
    segments[1]->setCurrentIndex(1);
    EXPECT_EQ(definition->onScene(), 100u);
    EXPECT_EQ(combos[1]->currentText(), "Scene 100");
    segments[0]->setCurrentIndex(0);
    EXPECT_EQ(definition->offScene(), Archive::INVALID_OBJECT);
}

TEST_F(TransformAssignmentTest, ScenePairsOfASpaceWithoutScenesStayOnNoChange)
{
    ScenePairTransformWidget widget(*engine);
    auto definition =
        load(widget, digitalInput(0), space(0), std::make_unique<ScenePairTransformDefinition>());
    const auto segments = widget.findChildren<TovikSegmentedControl*>();
    const auto combos = widget.findChildren<QComboBox*>();
    if (combos[1]->count() != 0)
        GTEST_SKIP() << "the project space holds scenes";
    segments[1]->setCurrentIndex(1);
    EXPECT_EQ(definition->onScene(), Archive::INVALID_OBJECT);
    EXPECT_EQ(segments[1]->currentIndex(), 0);
    EXPECT_FALSE(combos[1]->isEnabled());
}

TEST_F(TransformAssignmentTest, TagPairsOfferTheSetsFirstTagWithoutADefault)
{
    TagPairTransformWidget widget(*engine);
    ASSERT_GT(engineTagModel(*engine)->rowCount(), 0);
    auto definition =
        load(widget, digitalInput(0), tagSet(mood), std::make_unique<TagPairTransformDefinition>());
    const auto segments = widget.findChildren<TovikSegmentedControl*>();
    const auto combos = widget.findChildren<QComboBox*>();
    EXPECT_EQ(combos[0]->count(), 3);
    EXPECT_EQ(segments[0]->itemText(1), "Activate tag");
    const auto set = Archive::ConstObjectPtr<TagSet>::find(mood);
    ASSERT_TRUE(set);
    const std::uint32_t expected =
        set->defaultTag() != TagSet::noTag ? set->defaultTag() : set->tagIds().front();
    segments[0]->setCurrentIndex(1);
    EXPECT_EQ(definition->offTag(), expected);
    EXPECT_TRUE(combos[0]->isEnabled());
    EXPECT_EQ(combos[0]->currentData(TagModel::ObjectIdRole).toUInt(), expected);

    // Without a tag set: nothing selected and everything disabled.
    editor = std::make_unique<IntegrationBindingEditor>(*engine);
    load(widget, digitalInput(0), digitalOutput(0), std::make_unique<TagPairTransformDefinition>());
    EXPECT_EQ(segments[0]->currentIndex(), -1);
    EXPECT_FALSE(segments[0]->isEnabled());
    EXPECT_FALSE(combos[1]->isEnabled());
}
