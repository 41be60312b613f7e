// The station panel over a recording model in the station model's engine slot: positions are
// written in whole millimetres rounded away from zero, a refused position comes back, an arrow
// on an empty box is sent as a step, the pairing and simulation sections follow the station
// model class, and the space combo follows role 257 of the model's list of spaces.
#include "property_models/panels/station_property_widget.h"

#include "recording_property_model.h"

#include "property_models/station_property_model.h"

#include "appengine/engine_project_test.h"
#include "appengine/engine_service_factories.h"

#include "widgets/tovik_progressive_disclosure_button.h"

#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

using St = StationPropertyModel;
using PanelTest::RecordingModelService;
using PanelTest::RecordingPropertyModel;

class StationPropertyWidgetTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(48, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingModelService>(2);
            stations = &service->model;
            stations->ids = {St::ModelClass,  St::Space,
                             St::X,           St::Y,
                             St::CanvasSize,  St::AllowMobilePairing,
                             St::Orientation, St::UsePhysicalOrientation};
            stations->values[St::ModelClass] = 0u;
            stations->values[St::X] = 400.0;
            stations->values[St::Y] = 300.0;
            stations->values[St::CanvasSize] = QSize(1000, 800);
            // The list of spaces the panel's combo shows, a child of the model.
            auto* spaces = new QStandardItemModel(&service->model);
            for (const unsigned id : {4u, 7u}) {
                auto* item = new QStandardItem(QStringLiteral("Space %1").arg(id));
                item->setData(id, 257);
                spaces->appendRow(item);
            }
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        ASSERT_NE(stations, nullptr);
        widget = std::make_unique<StationPropertyWidget>(*engine);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    void TearDown() override
    {
        widget.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    RecordingPropertyModel* stations = nullptr;
    std::unique_ptr<StationPropertyWidget> widget;
};

TEST_F(StationPropertyWidgetTest, PositionsAreWrittenInWholeMillimetresAwayFromZero)
{
    struct Case
    {
        int id;
        double typed;
        int written;
    };
    const Case cases[] = {{St::X, 12.5, 13},
                          {St::X, -12.5, -13},
                          {St::X, 12.4, 12},
                          {St::Y, 2.5, 3},
                          {St::Y, -0.5, -1}};
    for (const Case& c : cases) {
        stations->sets.clear();
        LengthSpinBox* box = c.id == St::X ? widget->xSpinBox() : widget->ySpinBox();
        emit box->valueChanged(c.typed);
        ASSERT_EQ(stations->sets.size(), 1u) << c.typed;
        EXPECT_EQ(stations->sets[0].first, c.id);
        EXPECT_EQ(stations->sets[0].second.userType(), QMetaType::Int) << c.typed;
        EXPECT_EQ(stations->sets[0].second.toInt(), c.written) << c.typed;
    }
}

TEST_F(StationPropertyWidgetTest, ARefusedPositionShowsTheStoredValueAgain)
{
    stations->refused = {St::X};
    emit widget->xSpinBox()->valueChanged(900.0);
    EXPECT_DOUBLE_EQ(widget->xSpinBox()->value(), 400.0);
}

TEST_F(StationPropertyWidgetTest, AnArrowOnAnEmptyBoxIsSentAsAStep)
{
    // Several stations at different places: no common X.
    stations->put(St::X, QVariant());
    ZelkorDoubleSpinBox* inner = widget->xSpinBox()->widget();
    ASSERT_TRUE(inner->cleared());
    inner->setFocus();
    QTest::keyClick(inner, Qt::Key_Up);
    ASSERT_EQ(stations->steps.size(), 1u);
    EXPECT_EQ(stations->steps[0].first, int(St::X));
    EXPECT_GT(stations->steps[0].second.toDouble(), 0.0);
    EXPECT_TRUE(stations->sets.empty());
}

TEST_F(StationPropertyWidgetTest, OnlyClassZeroShowsPairingAndSimulation)
{
    struct Case
    {
        QVariant modelClass;
        bool shown;
    };
    const Case cases[] = {{0u, true}, {1u, false}, {2u, false}, {QVariant(), false}};
    for (const Case& c : cases) {
        stations->put(St::ModelClass, c.modelClass);
        EXPECT_EQ(!widget->pairingSection()->isHidden(), c.shown) << c.modelClass.toString().data();
        EXPECT_EQ(!widget->simulationSection()->isHidden(), c.shown);
    }
}

TEST_F(StationPropertyWidgetTest, EditorsFollowTheModelAndSendEdits)
{
    QComboBox* spaces = widget->spaceCombo();
    ASSERT_EQ(spaces->count(), 2);
    stations->put(St::Space, 7u);
    EXPECT_EQ(spaces->currentIndex(), 1);
    stations->put(St::Space, QVariant());
    EXPECT_EQ(spaces->currentIndex(), -1);
    emit spaces->activated(0);
    ASSERT_FALSE(stations->sets.empty());
    EXPECT_EQ(stations->sets.back(), std::make_pair(int(St::Space), QVariant(4u)));

    stations->put(St::CanvasSize, QSize(500, 200));
    EXPECT_DOUBLE_EQ(widget->xSpinBox()->maximum(), 500.0);
    EXPECT_DOUBLE_EQ(widget->ySpinBox()->maximum(), 200.0);

    stations->put(St::Orientation, QVariant::fromValue(Touch::Orientation::Portrait));
    EXPECT_EQ(widget->orientationCombo()->currentText(), QStringLiteral("Portrait"));
    emit widget->orientationCombo()->activated(0);
    EXPECT_EQ(stations->sets.back().first, int(St::Orientation));
    EXPECT_EQ(stations->sets.back().second.toInt(), 0);

    widget->mobilePairingCheckBox()->click();
    EXPECT_EQ(stations->sets.back(), std::make_pair(int(St::AllowMobilePairing), QVariant(true)));

    // Without Visible the pairing box goes; without Enabled the space combo is read-only.
    stations->putFlags(St::AllowMobilePairing, AbstractPropertyModel::Enabled);
    EXPECT_TRUE(widget->mobilePairingCheckBox()->isHidden());
    stations->putFlags(St::Space, AbstractPropertyModel::Visible);
    EXPECT_FALSE(spaces->isEnabled());
    EXPECT_FALSE(spaces->isHidden());
}

} // namespace
