#include "property_models/panels/space_properties_widget.h"

#include "recording_property_model.h"

#include "property_models/canvas_property_model.h"
#include "property_models/space_property_model.h"

#include "appengine/engine_project_test.h"
#include "appengine/engine_service_factories.h"

#include "models/tovik_item_colour_model.h"

#include "widgets/engine_model_action.h"
#include "widgets/user_number_spin_box.h"

#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using S = SpacePropertyModel;
using PanelTest::RecordingModelService;
using PanelTest::RecordingPropertyModel;

class SpacePropertiesWidgetTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(spacePropertyModelMember, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingModelService>(6);
            spaces = &service->model;
            spaces->ids = {S::Name, S::Number, S::Colour, S::Type, S::X, S::Y};
            spaces->values[S::X] = 900.0;
            return std::unique_ptr<EngineService>(std::move(service));
        });
        EngineServiceFactories::set(35, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingModelService>(0);
            canvas = &service->model;
            canvas->ids = {CanvasPropertyModel::Size};
            canvas->values[CanvasPropertyModel::Size] = QSize(1000, 800);
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        ASSERT_NE(spaces, nullptr);
        ASSERT_NE(canvas, nullptr);
        widget = std::make_unique<SpacePropertiesWidget>(*engine);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    void TearDown() override
    {
        widget.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    RecordingPropertyModel* spaces = nullptr;
    RecordingPropertyModel* canvas = nullptr;
    std::unique_ptr<SpacePropertiesWidget> widget;
};

TEST_F(SpacePropertiesWidgetTest, ActionsLeadAndTrailInTheirOrder)
{
    EXPECT_EQ(widget->leadingActions(),
              (std::vector<QAction*>{spaces->action(0), spaces->action(2), spaces->action(3)}));
    EXPECT_EQ(widget->trailingActions(), std::vector<QAction*>{spaces->action(1)});
}

TEST_F(SpacePropertiesWidgetTest, ChoosingIndependentExceptOffWritesTypeTwo)
{
    QComboBox* type = widget->typeCombo();
    ASSERT_EQ(type->count(), 3);
    EXPECT_EQ(type->itemText(2), QStringLiteral("Independent Except Off"));
    type->setFocus();
    QTest::keyClick(type, Qt::Key_End);
    ASSERT_FALSE(spaces->sets.empty());
    EXPECT_EQ(spaces->sets.back().first, int(S::Type));
    EXPECT_EQ(int(spaces->sets.back().second.value<SpaceType>()), 2);
}

TEST_F(SpacePropertiesWidgetTest, AHiddenTypeHidesTheDependencySection)
{
    spaces->putFlags(S::Type, AbstractPropertyModel::Enabled);
    EXPECT_FALSE(widget->dependencyHeading()->isVisible());
    EXPECT_FALSE(widget->typeCombo()->isVisible());
    spaces->putFlags(S::Type, AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled |
                                                           AbstractPropertyModel::Visible));
    EXPECT_TRUE(widget->typeCombo()->isVisible());
}

TEST_F(SpacePropertiesWidgetTest, MixedColoursShowNoCurrentItem)
{
    // The engine's palette, as the application's item models provide it.
    TovikItemColourModel palette;
    widget->colourCombo()->setModel(&palette);
    ASSERT_GT(widget->colourCombo()->count(), 1);
    spaces->put(S::Colour, widget->colourCombo()->itemData(1, Qt::UserRole + 1));
    EXPECT_EQ(widget->colourCombo()->currentIndex(), 1);
    spaces->put(S::Colour, QVariant());
    EXPECT_EQ(widget->colourCombo()->currentIndex(), -1);
}

TEST_F(SpacePropertiesWidgetTest, ASmallerPlanClampsXThenShowsTheModelsX)
{
    EXPECT_EQ(widget->xSpinBox()->value(), 900.0);
    canvas->put(CanvasPropertyModel::Size, QSize(500, 400));
    EXPECT_EQ(widget->xSpinBox()->maximum(), 500.0);
    EXPECT_EQ(widget->ySpinBox()->maximum(), 400.0);
    // The model still says 900, clamped to what the plan allows; nothing was written.
    EXPECT_EQ(widget->xSpinBox()->value(), 500.0);
    EXPECT_TRUE(spaces->sets.empty());
}

TEST_F(SpacePropertiesWidgetTest, TypedPositionsRoundToWholeMillimetres)
{
    // The box reports millimetres in the project's unit's precision; halves round away from 0.
    emit widget->xSpinBox()->valueChanged(12.5);
    ASSERT_EQ(spaces->sets.size(), 1u);
    EXPECT_EQ(spaces->sets[0].first, int(S::X));
    EXPECT_EQ(spaces->sets[0].second.toUInt(), 13u);
    emit widget->ySpinBox()->valueChanged(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(spaces->sets.size(), 1u);
}

// Spaces at different places show an empty X or Y; an arrow there has no position to step from
// and leaves every space where it is, where it would move all of them to the plan's edge.
TEST_F(SpacePropertiesWidgetTest, AnArrowOnAnEmptyPositionLeavesEverySpaceWhereItIs)
{
    for (const int id : {int(S::X), int(S::Y)}) {
        LengthSpinBox* box = id == S::X ? widget->xSpinBox() : widget->ySpinBox();
        spaces->put(id, QVariant());
        QWidget* inner = box->widget();
        inner->setFocus();
        spaces->sets.clear();
        QTest::keyClick(inner, Qt::Key_Up);
        QTest::keyClick(inner, Qt::Key_Down);
        EXPECT_TRUE(spaces->sets.empty()) << id;
        EXPECT_TRUE(box->widget()->cleanText().isEmpty()) << id;

        spaces->put(id, 300.0);
        QTest::keyClick(inner, Qt::Key_Up);
        ASSERT_EQ(spaces->sets.size(), 1u) << id << ": a common position still steps";
        EXPECT_EQ(spaces->sets[0].first, id);
        EXPECT_GT(spaces->sets[0].second.toUInt(), 300u);
    }
}

TEST_F(SpacePropertiesWidgetTest, ARefusedNumberComesBack)
{
    widget->numberSpinBox()->clearObjectKind();
    spaces->put(S::Number, 4u);
    spaces->refused.insert(S::Number);
    QLineEdit* edit = widget->numberSpinBox()->findChild<QLineEdit*>();
    widget->numberSpinBox()->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("9"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(widget->numberSpinBox()->value(), 4);
}

} // namespace
