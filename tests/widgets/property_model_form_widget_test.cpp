// The form page over a property model, driven by real keys and clicks: each editor writes its
// property once, a refused write shows the model's value again, a stepping row's arrows shift
// every object whether or not the row shows a value, and the model's flags and its section flags
// show, hide and lock the rows. The tool bar lists the actions it is given.
#include "widgets/property_model_form_widget.h"

#include "zelkor_core/chrono_meta_type.h"

#include "zelkor_widgets/abstract_property_model.h"
#include "zelkor_widgets/input/delta_double_spin_box.h"
#include "zelkor_widgets/input/delta_spin_box.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A model whose answers the test sets; it records the writes and steps it is asked for.
class ScriptedModel : public AbstractPropertyModel
{
public:
    QVariant value(int id) const override
    {
        const auto found = values.find(id);
        return found == values.end() ? QVariant() : found->second;
    }
    Flags flags(int id) const override
    {
        const auto found = flagTable.find(id);
        return found == flagTable.end() ? Flags(Enabled | Visible) : found->second;
    }
    bool setValue(int id, const QVariant& value) override
    {
        writes.emplace_back(id, value);
        if (!accepts)
            return false;
        values[id] = value;
        emitValueChanged(id);
        return true;
    }
    bool offsetValue(int id, const QVariant& delta) override
    {
        steps.emplace_back(id, delta.toDouble());
        return true;
    }
    QAction* action(int id) const override
    {
        const auto found = actions.find(id);
        return found == actions.end() ? nullptr : found->second;
    }
    std::vector<int> propertyIds() const override { return {1, 5, 6, 7, 14, 15, 19}; }

    // A value the objects have come to hold, as the model announces it.
    void change(int id, const QVariant& value)
    {
        values[id] = value;
        emitValueChanged(id);
    }

    void setFlags(int id, Flags flags)
    {
        flagTable[id] = flags;
        emitFlagsChanged(id);
    }

    std::map<int, QVariant> values;
    std::map<int, Flags> flagTable;
    std::map<int, QAction*> actions;
    std::vector<std::pair<int, QVariant>> writes;
    std::vector<std::pair<int, double>> steps;
    bool accepts = true;
};

using Kind = PropertyModelFormWidget::Kind;

PropertyModelFormWidget::Row makeRow(int id, const char* caption, Kind kind, double minimum = 0,
                                     double maximum = 0, int section = -1, bool stepping = false)
{
    PropertyModelFormWidget::Row row;
    row.id = id;
    row.caption = caption;
    row.kind = kind;
    row.minimum = minimum;
    row.maximum = maximum;
    row.section = section;
    row.stepping = stepping;
    return row;
}

class PropertyModelFormWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.values = {
            {5, QStringLiteral("Spot")}, {6, QStringLiteral("Hall")}, {7, 12u}, {14, 1}};
        for (int id : {0, 17, 18})
            model.actions[id] = new QAction(QStringLiteral("Action %1").arg(id), &model);
        std::vector<PropertyModelFormWidget::Row> rows{
            makeRow(5, "Type", Kind::Display),
            makeRow(6, "Name", Kind::Text),
            makeRow(7, "Number", Kind::Number, 1, 99999),
            makeRow(14, "Shape", Kind::Choice),
            makeRow(15, "X", Kind::Real, -1e6, 1e6, 1, true),
            makeRow(19, "Angle", Kind::Number, -360, 360, -1, true)};
        rows[3].choices = [] {
            return PropertyModelFormWidget::Choices{{QStringLiteral("Square"), 0},
                                                    {QStringLiteral("Round"), 1}};
        };
        form = std::make_unique<PropertyModelFormWidget>(
            &model, std::move(rows), PropertyModelFormWidget::Tools{{18}, {0}, {17}, {}});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    ScriptedModel model;
    std::unique_ptr<PropertyModelFormWidget> form;
};

TEST_F(PropertyModelFormWidgetTest, EditorsShowTheModelsValuesAndListItsActions)
{
    EXPECT_EQ(static_cast<QLabel*>(form->editor(5))->text(), QStringLiteral("Spot"));
    EXPECT_EQ(static_cast<QLineEdit*>(form->editor(6))->text(), QStringLiteral("Hall"));
    EXPECT_EQ(static_cast<QSpinBox*>(form->editor(7))->value(), 12);
    EXPECT_EQ(static_cast<QComboBox*>(form->editor(14))->currentText(), QStringLiteral("Round"));
    EXPECT_EQ(form->caption(6)->text(), QStringLiteral("Name"));
    EXPECT_EQ(form->editor(99), nullptr);
    EXPECT_EQ(form->leadingActions(), std::vector<QAction*>{model.actions[18]});
    EXPECT_EQ(form->trailingActions(), std::vector<QAction*>{model.actions[0]});
    EXPECT_TRUE(form->actions().contains(model.actions[17]));
}

TEST_F(PropertyModelFormWidgetTest, TypedTextIsWrittenOnceAndARefusalShowsTheModelAgain)
{
    auto* name = static_cast<QLineEdit*>(form->editor(6));
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Lobby"));
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_EQ(model.writes.size(), 1u);
    EXPECT_EQ(model.writes[0], std::make_pair(6, QVariant(QStringLiteral("Lobby"))));
    // Leaving the field afterwards writes nothing more.
    form->editor(7)->setFocus();
    EXPECT_EQ(model.writes.size(), 1u);

    model.accepts = false;
    QTest::mouseClick(name, Qt::LeftButton);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Nope"));
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(model.writes.size(), 2u);
    EXPECT_EQ(name->text(), QStringLiteral("Lobby"));
}

TEST_F(PropertyModelFormWidgetTest, NumbersAndChoicesWriteTheirValues)
{
    auto* number = static_cast<QSpinBox*>(form->editor(7));
    number->setFocus();
    number->selectAll();
    QTest::keyClicks(number, QStringLiteral("40"));
    QTest::keyClick(number, Qt::Key_Return);
    ASSERT_FALSE(model.writes.empty());
    EXPECT_EQ(model.writes.back(), std::make_pair(7, QVariant(40)));

    auto* shape = static_cast<QComboBox*>(form->editor(14));
    shape->setFocus();
    QTest::keyClick(shape, Qt::Key_Up);
    EXPECT_EQ(model.writes.back(), std::make_pair(14, QVariant(0)));
}

// A choice longer than its box (a space's "Independent Except Off" in a narrow panel) shows
// whole in the opened list, and the box's tool tip names the chosen one.
TEST(PropertyModelFormChoices, ALongChoiceShowsWholeInTheListAndTheToolTip)
{
    ScriptedModel model;
    model.values = {{14, 2}};
    std::vector<PropertyModelFormWidget::Row> rows{makeRow(14, "Type", Kind::Choice)};
    rows[0].choices = [] {
        return PropertyModelFormWidget::Choices{{QStringLiteral("Dependent"), 0},
                                                {QStringLiteral("Independent"), 1},
                                                {QStringLiteral("Independent Except Off"), 2}};
    };
    PropertyModelFormWidget form(&model, std::move(rows), PropertyModelFormWidget::Tools{});
    form.resize(160, 80);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    auto* combo = static_cast<QComboBox*>(form.editor(14));
    ASSERT_NE(combo, nullptr);
    // As narrow as a panel at 1280 x 800 makes it.
    combo->setFixedWidth(150);
    const int longest =
        combo->view()->fontMetrics().horizontalAdvance(QStringLiteral("Independent Except Off"));
    ASSERT_LT(combo->width(), longest) << "the box is narrower than its longest choice";
    EXPECT_GE(combo->view()->minimumWidth(), longest);
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Independent Except Off"));
    model.change(14, 0);
    EXPECT_EQ(combo->toolTip(), QStringLiteral("Dependent"));
}

TEST_F(PropertyModelFormWidgetTest, ASteppingRowShiftsEveryObjectWhileItShowsNoValue)
{
    auto* x = static_cast<DeltaDoubleSpinBox*>(form->editor(15));
    EXPECT_TRUE(x->isDeltaMode());
    x->setFocus();
    QTest::keyClick(x, Qt::Key_Up);
    ASSERT_EQ(model.steps.size(), 1u);
    EXPECT_EQ(model.steps[0], std::make_pair(15, x->singleStep()));
    EXPECT_TRUE(model.writes.empty());
}

// With a common value the arrows still step, so every object moves by the step from its own
// value instead of all taking the rounded shown value; a typed value is written as it stands.
TEST_F(PropertyModelFormWidgetTest, ASteppingRowsArrowsStepAlsoWhileItShowsACommonValue)
{
    const struct
    {
        int id;
        QVariant common;
        QString typed;
        QVariant written;
    } cases[] = {
        {15, 100.25, QStringLiteral("42.5"), 42.5},
        {19, 90, QStringLiteral("45"), 45},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        model.change(row.id, row.common);
        auto* box = static_cast<QAbstractSpinBox*>(form->editor(row.id));
        ASSERT_FALSE(box->text().isEmpty()) << "the common value is shown";
        model.steps.clear();
        model.writes.clear();
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
        ASSERT_EQ(model.steps.size(), 1u);
        EXPECT_EQ(model.steps[0], std::make_pair(row.id, 1.0));
        EXPECT_TRUE(model.writes.empty());

        box->selectAll();
        QTest::keyClicks(box, row.typed);
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(model.writes.size(), 1u);
        EXPECT_EQ(model.writes[0], std::make_pair(row.id, row.written));
        EXPECT_EQ(model.steps.size(), 1u);
    }
}

TEST_F(PropertyModelFormWidgetTest, FlagsAndSectionsShowHideAndLockRows)
{
    model.setFlags(7, AbstractPropertyModel::Visible);
    EXPECT_TRUE(form->editor(7)->isVisible());
    EXPECT_FALSE(form->editor(7)->isEnabled());
    model.setFlags(7, AbstractPropertyModel::Enabled);
    EXPECT_FALSE(form->editor(7)->isVisible());
    EXPECT_FALSE(form->caption(7)->isVisible());

    // Section 1 holds the X row.
    model.setFlags(1, AbstractPropertyModel::Enabled);
    EXPECT_FALSE(form->editor(15)->isVisible());
    model.setFlags(1, AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible);
    EXPECT_TRUE(form->editor(15)->isVisible());

    model.setFlags(6, AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible |
                          AbstractPropertyModel::Placeholder);
    auto* name = static_cast<QLineEdit*>(form->editor(6));
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Hall"));
}

TEST_F(PropertyModelFormWidgetTest, ATextRowReadsThePlaceholderFlagWithEachValue)
{
    // A generated default name: the model changes the flag and the value together but
    // announces only the value.
    const AbstractPropertyModel::Flags shown =
        AbstractPropertyModel::Enabled | AbstractPropertyModel::Visible;
    model.setFlags(6, shown | AbstractPropertyModel::Placeholder);
    auto* name = static_cast<QLineEdit*>(form->editor(6));
    ASSERT_EQ(name->placeholderText(), QStringLiteral("Hall"));

    model.flagTable[6] = shown;
    model.change(6, QStringLiteral("Lobby"));
    EXPECT_EQ(name->text(), QStringLiteral("Lobby"));
    EXPECT_TRUE(name->placeholderText().isEmpty());

    model.flagTable[6] = shown | AbstractPropertyModel::Placeholder;
    model.change(6, QStringLiteral("Project Space"));
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Project Space"));
}

} // namespace

namespace {

// Colour, duration and canvas-bounded rows, and an action shown as a button.
class PropertyModelFormNewRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        model.values = {{1, QColor(Qt::red)},
                        {6, QVariant::fromValue(std::chrono::milliseconds(1500))},
                        {15, 40.0},
                        {10, QSize(800, 600)}};
        select = new QAction(QStringLiteral("Select fixtures"), &model);
        model.actions[1] = select;
        std::vector<PropertyModelFormWidget::Row> rows{
            makeRow(1, "Colour", Kind::Colour), makeRow(6, "Fade", Kind::Duration, 0, 100000),
            makeRow(15, "X", Kind::Real, -1e6, 1e6), makeRow(19, "Y", Kind::Real, -1e6, 1e6)};
        rows[2].rangeProperty = 10;
        rows[3].rangeProperty = 10;
        rows[3].rangeFromHeight = true;
        form = std::make_unique<PropertyModelFormWidget>(
            &model, std::move(rows), PropertyModelFormWidget::Tools{{}, {}, {}, {1}});
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    void TearDown() override { PropertyModelFormWidget::setColourChooser(nullptr); }

    ScriptedModel model;
    QAction* select = nullptr;
    std::unique_ptr<PropertyModelFormWidget> form;
};

TEST_F(PropertyModelFormNewRowsTest, TheSwatchWritesTheChosenColourAndCancelWritesNothing)
{
    QColor answer(Qt::blue);
    std::vector<QColor> offered;
    PropertyModelFormWidget::setColourChooser([&](const QColor& current, QWidget*) {
        offered.push_back(current);
        return answer;
    });
    auto* swatch = qobject_cast<QAbstractButton*>(form->editor(1));
    ASSERT_NE(swatch, nullptr);
    QTest::mouseClick(swatch, Qt::LeftButton);
    ASSERT_EQ(model.writes.size(), 1u);
    EXPECT_EQ(model.writes[0].second.value<QColor>(), QColor(Qt::blue));
    answer = QColor();
    QTest::mouseClick(swatch, Qt::LeftButton);
    EXPECT_EQ(model.writes.size(), 1u) << "a cancelled dialog";
    // The dialog starts from the colour shown: the model's, then the one written.
    EXPECT_EQ(offered, (std::vector<QColor>{QColor(Qt::red), QColor(Qt::blue)}));
}

TEST_F(PropertyModelFormNewRowsTest, DurationsTravelAsMilliseconds)
{
    auto* spin = qobject_cast<QSpinBox*>(form->editor(6));
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(spin->value(), 1500);
    spin->setValue(2500);
    ASSERT_EQ(model.writes.size(), 1u);
    EXPECT_EQ(model.writes[0].second.value<std::chrono::milliseconds>(),
              std::chrono::milliseconds(2500));
}

TEST_F(PropertyModelFormNewRowsTest, PositionRowsStayWithinTheCanvas)
{
    auto* x = qobject_cast<QDoubleSpinBox*>(form->editor(15));
    auto* y = qobject_cast<QDoubleSpinBox*>(form->editor(19));
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->maximum(), 800.0);
    EXPECT_EQ(y->maximum(), 600.0);
    EXPECT_EQ(x->minimum(), 0.0);
    model.change(10, QSize(2000, 1000));
    EXPECT_EQ(x->maximum(), 2000.0);
    EXPECT_EQ(y->maximum(), 1000.0);
}

TEST_F(PropertyModelFormNewRowsTest, ActionButtonsFollowTheirActions)
{
    QAbstractButton* button = form->button(1);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Select fixtures"));
    int triggered = 0;
    QObject::connect(select, &QAction::triggered, [&] { ++triggered; });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered, 1);
    select->setVisible(false);
    EXPECT_FALSE(button->isVisible());
    select->setVisible(true);
    select->setEnabled(false);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(form->button(2), nullptr);
}

} // namespace
