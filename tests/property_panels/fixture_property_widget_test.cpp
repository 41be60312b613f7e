#include "property_models/panels/fixture_property_widget.h"

#include "recording_property_model.h"

#include "property_models/fixture_property_model.h"

#include "appengine/engine_project_test.h"
#include "appengine/engine_service_factories.h"

#include "widgets/engine_model_action.h"
#include "widgets/user_number_spin_box.h"

#include "archive/object_base.h"
#include "zelkor_widgets/input/length_spin_box.h"
#include "zelkor_widgets/input/zelkor_double_spin_box.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

using P = FixturePropertyModel;
using PanelTest::RecordingModelService;
using PanelTest::RecordingPropertyModel;

class FixturePropertyWidgetTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override
    {
        EngineServiceFactories::set(fixturePropertyModelMember, [this](TovikAppEngine&) {
            auto service = std::make_unique<RecordingModelService>(P::ActionCount);
            recorder = &service->model;
            recorder->ids = {P::Name,
                             P::Number,
                             P::RdmUids,
                             P::Space,
                             P::X,
                             P::Y,
                             P::MinimumColourTemperature,
                             P::MaximumColourTemperature,
                             P::Width,
                             P::Height,
                             P::MaximumIntensity,
                             P::EffectOrder,
                             P::CanvasSize};
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        ASSERT_NE(recorder, nullptr);
        widget = std::make_unique<FixturePropertyWidget>(*engine);
        widget->resize(320, 900);
        widget->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
    }

    void TearDown() override
    {
        widget.reset();
        EngineTest::EngineProjectTest::TearDown();
    }

    // Types into the box and leaves it, as a person does; what leaving the editor that had the
    // focus before sent is forgotten.
    void typeAndLeave(QWidget* box, QLineEdit* edit, const QString& text)
    {
        box->setFocus();
        recorder->sets.clear();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Backspace);
        else
            QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    RecordingPropertyModel* recorder = nullptr;
    std::unique_ptr<FixturePropertyWidget> widget;
};

TEST(FixturePropertyWidgetUids, UidListsReadAsNoneOneUidOrACount)
{
    struct Case
    {
        QVariant value;
        QString text;
    };
    const std::vector<Case> cases{
        {QVariant(), QString()},
        {QVariant::fromValue(std::vector<quint64>{}), QStringLiteral("None")},
        {QVariant::fromValue(std::vector<quint64>{0x7FF000000001ull}),
         QStringLiteral("7ff0:00000001")},
        {QVariant::fromValue(std::vector<quint64>{0x00037FF000000001ull}),
         QStringLiteral("7ff0:00000001:3")},
        {QVariant(QStringLiteral("not a list")), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FixturePropertyWidget::uidText(c.value), c.text) << c.text.toStdString();
    const QString three =
        FixturePropertyWidget::uidText(QVariant::fromValue(std::vector<quint64>{1, 2, 3}));
    EXPECT_EQ(three, FixturePropertyWidget::tr("%n device(s)", nullptr, 3));
    EXPECT_TRUE(three.contains(QLatin1Char('3')));
    // Ten thousand UIDs are a count like three.
    EXPECT_TRUE(FixturePropertyWidget::uidText(QVariant::fromValue(std::vector<quint64>(10000, 1)))
                    .contains(QStringLiteral("10000")));
}

TEST_F(FixturePropertyWidgetTest, StartsExpandedWithTheModelsActions)
{
    EXPECT_TRUE(widget->propertiesContainer()->isVisible());
    EXPECT_EQ(widget->rdmButton()->defaultAction(), recorder->action(P::EditRdmUids));
    EXPECT_EQ(widget->groupButton()->defaultAction(), recorder->action(P::CreateGroup));
    EXPECT_EQ(widget->leadingActions(),
              std::vector<QAction*>{recorder->action(P::EditEffectOrder)});
    EXPECT_EQ(widget->trailingActions(), std::vector<QAction*>{recorder->action(P::Delete)});
}

TEST_F(FixturePropertyWidgetTest, UidValuesFollowTheModel)
{
    recorder->put(P::RdmUids, QVariant::fromValue(std::vector<quint64>{0x7FF000000001ull}));
    EXPECT_EQ(widget->uidLabel()->text(), QStringLiteral("7ff0:00000001"));
    recorder->put(P::RdmUids, QVariant());
    EXPECT_TRUE(widget->uidLabel()->text().isEmpty());
}

TEST_F(FixturePropertyWidgetTest, GroupingShowsOnlyForOneSpace)
{
    struct Case
    {
        QVariant space;
        bool shown;
    };
    const std::vector<Case> cases{{QVariant(), false},
                                  {QVariant(uint(Archive::INVALID_OBJECT)), false},
                                  {QVariant(uint(2)), true},
                                  {QVariant(QStringLiteral("two")), false},
                                  {QVariant(uint(0)), true}};
    for (const Case& c : cases) {
        recorder->put(P::Space, c.space);
        EXPECT_EQ(widget->groupingSection()->isVisible(), c.shown)
            << c.space.toString().toStdString();
    }
}

TEST_F(FixturePropertyWidgetTest, ColourTemperatureLimitsClearToTheirDefaultsAndSendOnlyWhatIsTyped)
{
    recorder->put(P::MinimumColourTemperature, QVariant());
    recorder->put(P::MaximumColourTemperature, QVariant());
    EXPECT_EQ(widget->minCtSpinBox()->value(), 2500);
    EXPECT_EQ(widget->maxCtSpinBox()->value(), 7000);
    EXPECT_TRUE(widget->minCtSpinBox()->cleanText().isEmpty());
    EXPECT_TRUE(widget->maxCtSpinBox()->cleanText().isEmpty());

    recorder->put(P::MinimumColourTemperature, 3000u);
    typeAndLeave(widget->minCtSpinBox(), widget->minCtSpinBox()->findChild<QLineEdit*>(), {});
    EXPECT_TRUE(recorder->sets.empty());

    typeAndLeave(widget->maxCtSpinBox(), widget->maxCtSpinBox()->findChild<QLineEdit*>(),
                 QStringLiteral("6500"));
    ASSERT_EQ(recorder->sets.size(), 1u);
    EXPECT_EQ(recorder->sets[0].first, int(P::MaximumColourTemperature));
    EXPECT_EQ(recorder->sets[0].second.toUInt(), 6500u);
}

// Several fixtures with several values show an empty box; passing through it (Tab, Return)
// keeps every fixture's own value rather than giving all of them the box's fallback number
// (0 % intensity would black out every fixture). A typed value still goes to all.
TEST_F(FixturePropertyWidgetTest, LeavingABoxWithoutACommonValueUntouchedSendsNothing)
{
    struct Case
    {
        int id;
        QSpinBox* box;
        const char* typed;
        uint sent;
    };
    const Case cases[] = {{P::MaximumIntensity, widget->maxIntensitySpinBox(), "40", 40},
                          {P::EffectOrder, widget->effectOrderSpinBox(), "12", 12},
                          {P::MinimumColourTemperature, widget->minCtSpinBox(), "3000", 3000},
                          {P::MaximumColourTemperature, widget->maxCtSpinBox(), "6000", 6000}};
    for (const Case& c : cases) {
        recorder->put(c.id, QVariant());
        auto* edit = c.box->findChild<QLineEdit*>();
        c.box->setFocus();
        recorder->sets.clear();
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(recorder->sets.empty()) << c.typed;
        EXPECT_TRUE(c.box->cleanText().isEmpty()) << c.typed << ": the box still shows no value";
        c.box->setFocus();
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_TRUE(recorder->sets.empty()) << c.typed << ": Return";

        typeAndLeave(c.box, edit, QString::fromLatin1(c.typed));
        ASSERT_EQ(recorder->sets.size(), 1u) << c.typed;
        EXPECT_EQ(recorder->sets[0].first, c.id);
        EXPECT_EQ(recorder->sets[0].second.toUInt(), c.sent);
    }
}

// The empty box of fixtures with different maximum intensities or effect orders: a number typed
// and rubbed out again, or an arrow step from the empty box (which only shows the box's fallback
// number), sends nothing on leaving, where the box would give every fixture that number. Steps
// from a common value still go to all.
TEST_F(FixturePropertyWidgetTest, AnEmptiedOrSteppedBoxWithoutACommonValueSendsNothing)
{
    struct Case
    {
        int id;
        QSpinBox* box;
        int common;
    };
    const Case cases[] = {{P::MaximumIntensity, widget->maxIntensitySpinBox(), 50},
                          {P::EffectOrder, widget->effectOrderSpinBox(), 7}};
    for (const Case& c : cases) {
        auto* edit = c.box->findChild<QLineEdit*>();
        recorder->put(c.id, QVariant());
        c.box->setFocus();
        recorder->sets.clear();
        QTest::keyClicks(edit, QStringLiteral("4"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Tab);
        EXPECT_TRUE(recorder->sets.empty()) << c.id << ": typed and rubbed out";
        EXPECT_TRUE(c.box->cleanText().isEmpty()) << c.id;

        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            c.box->setFocus();
            recorder->sets.clear();
            QTest::keyClick(edit, key);
            QTest::keyClick(edit, Qt::Key_Tab);
            EXPECT_TRUE(recorder->sets.empty()) << c.id << ": a step from the empty box";
            EXPECT_TRUE(c.box->cleanText().isEmpty()) << c.id;
        }

        recorder->put(c.id, uint(c.common));
        c.box->setFocus();
        recorder->sets.clear();
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_Tab);
        ASSERT_EQ(recorder->sets.size(), 1u) << c.id << ": a step from a common value";
        EXPECT_EQ(recorder->sets[0].first, c.id);
        EXPECT_EQ(recorder->sets[0].second.toUInt(), uint(c.common + 1));
    }
}

TEST_F(FixturePropertyWidgetTest, TheCanvasBoundsXAndY)
{
    recorder->put(P::CanvasSize, QSize(12000, 8000));
    EXPECT_EQ(widget->xSpinBox()->minimum(), 0.0);
    EXPECT_EQ(widget->xSpinBox()->maximum(), 12000.0);
    EXPECT_EQ(widget->ySpinBox()->minimum(), 0.0);
    EXPECT_EQ(widget->ySpinBox()->maximum(), 8000.0);
    // An empty or negative canvas leaves no room, and nothing is sent.
    recorder->put(P::CanvasSize, QSize(-5, -5));
    EXPECT_EQ(widget->xSpinBox()->maximum(), 0.0);
    recorder->put(P::CanvasSize, QSize(0, 0));
    EXPECT_EQ(widget->ySpinBox()->maximum(), 0.0);
    EXPECT_TRUE(recorder->sets.empty());
}

TEST_F(FixturePropertyWidgetTest, AnArrowOnAnEmptyXStepsInsteadOfSettingAPosition)
{
    recorder->put(P::CanvasSize, QSize(12000, 8000));
    recorder->put(P::X, QVariant());
    QWidget* inner = widget->xSpinBox()->widget();
    inner->setFocus();
    QTest::keyClick(inner, Qt::Key_Up);
    ASSERT_EQ(recorder->steps.size(), 1u);
    EXPECT_EQ(recorder->steps[0].first, int(P::X));
    EXPECT_GT(recorder->steps[0].second.toDouble(), 0.0);
    for (const auto& set : recorder->sets)
        EXPECT_NE(set.first, int(P::X));
}

TEST_F(FixturePropertyWidgetTest, AnArrowOnAnEmptySizeKeepsEveryFixturesSize)
{
    for (const int id : {int(P::Width), int(P::Height)}) {
        LengthSpinBox* box = id == P::Width ? widget->widthSpinBox() : widget->heightSpinBox();
        recorder->put(id, QVariant());
        QWidget* inner = box->widget();
        inner->setFocus();
        recorder->sets.clear();
        QTest::keyClick(inner, Qt::Key_Up);
        QTest::keyClick(inner, Qt::Key_Down);
        EXPECT_TRUE(recorder->sets.empty()) << id;
        EXPECT_TRUE(box->widget()->cleanText().isEmpty()) << id;

        recorder->put(id, 300.0);
        QTest::keyClick(inner, Qt::Key_Up);
        ASSERT_EQ(recorder->sets.size(), 1u) << id << ": a common size still steps";
        EXPECT_EQ(recorder->sets[0].first, id);
        EXPECT_GT(recorder->sets[0].second.toDouble(), 300.0);
    }
}

TEST_F(FixturePropertyWidgetTest, BadPositionsClearTheBoxAndWriteNothing)
{
    recorder->put(P::CanvasSize, QSize(12000, 8000));
    for (const QVariant& bad :
         {QVariant(std::numeric_limits<double>::quiet_NaN()),
          QVariant(std::numeric_limits<double>::infinity()), QVariant(QStringLiteral("left"))}) {
        recorder->put(P::X, 100.0);
        recorder->put(P::X, bad);
        EXPECT_TRUE(widget->xSpinBox()->widget()->cleanText().isEmpty());
    }
    recorder->put(P::Name, QString(10000, QLatin1Char('n')));
    EXPECT_EQ(widget->nameEdit()->text().size(), 10000);
    EXPECT_TRUE(recorder->sets.empty());
}

// A name longer than its box shows from its beginning.
TEST_F(FixturePropertyWidgetTest, ALongNameShowsItsBeginning)
{
    widget->resize(200, 900);
    QCoreApplication::processEvents();
    const QString name = QStringLiteral("Dimmable Ballast of the north corridor");
    QLineEdit* edit = widget->nameEdit();
    // The user is elsewhere (on the plan), not typing in the box.
    edit->clearFocus();
    recorder->put(P::Name, name);
    ASSERT_EQ(edit->text(), name);
    ASSERT_LT(edit->width(), edit->fontMetrics().horizontalAdvance(name));
    EXPECT_EQ(edit->cursorPosition(), 0);
    EXPECT_LT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), edit->width() / 4)
        << "the box shows the name's end";
}

TEST_F(FixturePropertyWidgetTest, ARefusedNumberComesBack)
{
    // The number pool of the project is not the point here.
    widget->numberSpinBox()->clearObjectKind();
    recorder->put(P::Number, 7u);
    recorder->refused.insert(P::Number);
    typeAndLeave(widget->numberSpinBox(), widget->numberSpinBox()->findChild<QLineEdit*>(),
                 QStringLiteral("12"));
    ASSERT_FALSE(recorder->sets.empty());
    EXPECT_EQ(recorder->sets.back().first, int(P::Number));
    EXPECT_EQ(recorder->sets.back().second.toUInt(), 12u);
    EXPECT_EQ(widget->numberSpinBox()->value(), 7);
}

TEST_F(FixturePropertyWidgetTest, APlaceholderNameStaysAHint)
{
    recorder->flagsById[P::Name] = AbstractPropertyModel::Flags(AbstractPropertyModel::Enabled |
                                                                AbstractPropertyModel::Visible |
                                                                AbstractPropertyModel::Placeholder);
    recorder->put(P::Name, QStringLiteral("Fixtures"));
    EXPECT_TRUE(widget->nameEdit()->text().isEmpty());
    EXPECT_EQ(widget->nameEdit()->placeholderText(), QStringLiteral("Fixtures"));
    // Leaving the empty edit still asks the model, which decides.
    widget->nameEdit()->setFocus();
    QTest::keyClick(widget->nameEdit(), Qt::Key_Return);
    ASSERT_EQ(recorder->sets.size(), 1u);
    EXPECT_EQ(recorder->sets[0].first, int(P::Name));
    EXPECT_TRUE(recorder->sets[0].second.toString().isEmpty());
}

} // namespace
