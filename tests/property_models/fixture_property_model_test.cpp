// The fixture panel's model over a real engine and project: what it shows for the selected
// fixtures and instances (mixed selections read invalid, the flags hide and lock the editors),
// the one undo step each edit becomes, the values it refuses, and its actions' enabling rules
// and triggers.
#include "fixture_property_model_project.h"
#include "property_signal_log.h"

#include "property_models/group_property_model.h"
#include "property_models/media_clip_property_model.h"
#include "property_models/scene_property_model.h"
#include "property_models/space_property_model.h"

#include "property_models/model_helper_runners.h"

#include "plan/plan_editor_engine_services.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/theme_resources.h"

#include "model/dali_fixture_properties.h"
#include "model/space_location.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/style_hooks.h"
#include "appengine/usage_tracker.h"

#include "zelkor_widgets/action_tool_tip.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QUndoCommand>

#include <cmath>
#include <limits>

namespace {

using FixtureModelTest::FixtureModelProject;
using FPM = FixturePropertyModel;

// Fixtures: A (number 1) and B (2) in space 1 at x 100 and 400, C (3) in space 1 at x 250,
// D (4) without an instance, E (5) in space 2, F (6) with two instances in space 1, G (7) whose
// instance lies in no space.
class FixturePropertyModelTest : public FixtureModelProject
{
protected:
    void SetUp() override
    {
        FixtureModelProject::SetUp();
        buildCanvas();
        edit([this] {
            a = addFixture(QStringLiteral("Spot"), 1);
            b = addFixture(QStringLiteral("Spot"), 2);
            c = addFixture(QStringLiteral("Wash"), 3);
            d = addFixture(QStringLiteral("Loose"), 4);
            e = addFixture(QStringLiteral("Far"), 5);
            f = addFixture(QStringLiteral("Twin"), 6);
            g = addFixture(QStringLiteral("Nowhere"), 7);
            ia = addInstance(a, 1, QPointF(100, 50));
            ib = addInstance(b, 1, QPointF(400, 150));
            ic = addInstance(c, 1, QPointF(250, 100));
            ie = addInstance(e, 2, QPointF(600, 100));
            if1 = addInstance(f, 1, QPointF(50, 500));
            if2 = addInstance(f, 1, QPointF(60, 600));
            ig = addInstance(g, Archive::INVALID_OBJECT, QPointF(10, 10));
        });
        activateWatched();
    }

    Archive::ObjectId a = 0, b = 0, c = 0, d = 0, e = 0, f = 0, g = 0;
    Archive::ObjectId ia = 0, ib = 0, ic = 0, ie = 0, if1 = 0, if2 = 0, ig = 0;
};

TEST_F(FixturePropertyModelTest, NothingSelectedShowsNoValuesAndHidesTheSections)
{
    select({a}, {ia});
    select({}, {});
    for (int id = 0; id < FPM::CanvasSize; ++id)
        EXPECT_FALSE(model->value(id).isValid()) << id;
    EXPECT_EQ(model->value(FPM::CanvasSize), QVariant(QSize(1000, 800)));
    const std::pair<int, int> expected[] = {{FPM::Name, 1},
                                            {FPM::PlacementSection, 1},
                                            {FPM::AppearanceSection, 1},
                                            {FPM::Space, 1},
                                            {FPM::EffectOrder, 1},
                                            {FPM::Shape, 1},
                                            {FPM::Width, 1},
                                            {FPM::Height, 1},
                                            {FPM::Angle, 1},
                                            {FPM::Number, 0},
                                            {FPM::X, 0},
                                            {FPM::Y, 0},
                                            {FPM::RdmUids, 1},
                                            {FPM::DaliSection, 1},
                                            {FPM::Type, 3},
                                            {99, 3}};
    for (const auto& [id, flags] : expected)
        EXPECT_EQ(int(model->flags(id)), flags) << id;
    EXPECT_EQ(model->propertyIds().size(), 22u);
}

TEST_F(FixturePropertyModelTest, OneFixtureWithItsInstanceShowsItsValues)
{
    select({a}, {ia});
    EXPECT_EQ(model->value(FPM::Name), QVariant(QStringLiteral("Spot")));
    EXPECT_EQ(model->value(FPM::Number), QVariant(1u));
    EXPECT_EQ(model->value(FPM::Type), QVariant(QStringLiteral("Type 1")));
    EXPECT_EQ(model->value(FPM::Space), QVariant(1u));
    EXPECT_EQ(model->value(FPM::X), QVariant(100.0));
    EXPECT_EQ(model->value(FPM::Width), QVariant(40u));
    EXPECT_EQ(int(model->flags(FPM::Space)), 3);
    EXPECT_EQ(int(model->flags(FPM::X)), 3);
    EXPECT_EQ(int(model->flags(FPM::PlacementSection)), 3);
    EXPECT_EQ(int(model->flags(FPM::Number)), 3);
    EXPECT_EQ(int(model->flags(FPM::RdmUids)), 3);
}

TEST_F(FixturePropertyModelTest, MixedSelectionsReadInvalidAndLockWhatCannotBeShared)
{
    // Names alike, numbers different.
    select({a, b}, {ia, ib});
    EXPECT_EQ(model->value(FPM::Name), QVariant(QStringLiteral("Spot")));
    EXPECT_FALSE(model->value(FPM::Number).isValid());
    EXPECT_EQ(int(model->flags(FPM::Number)), 2);
    EXPECT_FALSE(model->value(FPM::X).isValid());
    EXPECT_EQ(int(model->flags(FPM::X)), 3);

    // A fixture in no space with its instance.
    select({g}, {ig});
    EXPECT_EQ(int(model->flags(FPM::PlacementSection)), 1);
    EXPECT_EQ(int(model->flags(FPM::AppearanceSection)), 1);
    EXPECT_EQ(int(model->flags(FPM::Space)), 0);
    EXPECT_EQ(int(model->flags(FPM::X)), 2);
    EXPECT_EQ(int(model->flags(FPM::Y)), 2);

    // One of two instances: the space is shown but locked; both unlock it.
    select({f}, {if1});
    EXPECT_EQ(int(model->flags(FPM::Space)), 2);
    select({f}, {if1, if2});
    EXPECT_EQ(int(model->flags(FPM::Space)), 3);

    // No instance: the effect order is locked.
    select({d}, {});
    EXPECT_EQ(int(model->flags(FPM::EffectOrder)), 0);
    select({a}, {ia});
    EXPECT_EQ(int(model->flags(FPM::EffectOrder)), 1);
}

TEST_F(FixturePropertyModelTest, RdmUidsHideForTheirModelKindsAndMixedKinds)
{
    Archive::ObjectId plain = 0, dali = 0, kind11 = 0, kind0 = 0;
    edit([&] {
        plain = addFixture(QStringLiteral("P"), 20, 3);
        dali = addFixture(QStringLiteral("D"), 21, 9);
        kind11 = addFixture(QStringLiteral("K"), 22, 11);
        kind0 = addFixture(QStringLiteral("Z"), 23, 0);
    });
    const std::pair<std::vector<Archive::ObjectId>, int> cases[] = {
        {{plain}, 3}, {{dali}, 1}, {{kind11}, 1}, {{kind0}, 1}, {{plain, a}, 1}};
    for (const auto& [fixtures, flags] : cases) {
        select(fixtures, {});
        EXPECT_EQ(int(model->flags(FPM::RdmUids)), flags);
    }
}

TEST_F(FixturePropertyModelTest, MaximumIntensityReadsAsRoundedPercent)
{
    const std::pair<std::uint32_t, unsigned> cases[] = {
        {32768, 50}, {65535, 100}, {65536, 100}, {0, 0}};
    for (const auto& [stored, percent] : cases) {
        edit([&, stored = stored] {
            Archive::ObjectPtr<Fixture>::edit(a)->setMaximumIntensity(stored);
        });
        select({a}, {});
        EXPECT_EQ(model->value(FPM::MaximumIntensity), QVariant(percent)) << stored;
        select({}, {});
    }
}

TEST_F(FixturePropertyModelTest, DaliColourTemperatureSectionFollowsTheDaliFixtures)
{
    Archive::ObjectId dali = 0;
    edit([&] {
        dali = addFixture(QStringLiteral("Tc"), 30, 9, {4});
        auto fixture = Archive::ObjectPtr<Fixture>::edit(dali);
        fixture->setDaliType(8);
        DaliFixtureProperties properties;
        properties.minimumColourTemperature = 2700;
        properties.maximumColourTemperature = 6500;
        fixture->setDaliProperties(properties);
    });
    PropertySignalLog log(*model);
    select({dali}, {});
    EXPECT_EQ(int(model->flags(FPM::DaliSection)), 3);
    EXPECT_EQ(std::count(log.flags.begin(), log.flags.end(), int(FPM::DaliSection)), 1);
    EXPECT_EQ(model->value(FPM::MinimumColourTemperature), QVariant(2700u));
    select({dali, a}, {});
    EXPECT_EQ(int(model->flags(FPM::DaliSection)), 3);
    EXPECT_EQ(model->value(FPM::MaximumColourTemperature), QVariant(6500u));

    // Without DALI fixtures the limits have nobody to edit.
    select({a}, {});
    EXPECT_EQ(int(model->flags(FPM::DaliSection)), 1);
    EXPECT_FALSE(model->setValue(FPM::MinimumColourTemperature, 3000));
    EXPECT_EQ(stack().count(), 0);
}

TEST_F(FixturePropertyModelTest, ANameOnlyChangeEmitsOnlyTheName)
{
    select({a}, {ia});
    PropertySignalLog log(*model);
    ASSERT_TRUE(model->setValue(FPM::Name, QStringLiteral("Lobby")));
    EXPECT_EQ(log.values, std::vector<int>{FPM::Name});
    EXPECT_EQ(log.flags, std::vector<int>{FPM::Name});
    EXPECT_EQ(fixture(a)->getUserName(), QStringLiteral("Lobby"));
}

TEST_F(FixturePropertyModelTest, NameEditsRefuseBlankingMixedNamesAndMerge)
{
    select({a, c}, {});
    EXPECT_FALSE(model->setValue(FPM::Name, QString()));
    EXPECT_EQ(stack().count(), 0);

    select({a, b}, {});
    ASSERT_TRUE(model->setValue(FPM::Name, QString()));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set Fixture Name"));
    EXPECT_TRUE(fixture(a)->getUserName().isEmpty());
    EXPECT_TRUE(fixture(b)->getUserName().isEmpty());

    ASSERT_TRUE(model->setValue(FPM::Name, QStringLiteral("One")));
    ASSERT_TRUE(model->setValue(FPM::Name, QStringLiteral("Two")));
    EXPECT_EQ(stack().count(), 1);
    stack().undo();
    EXPECT_EQ(fixture(a)->getUserName(), QStringLiteral("Spot"));
}

TEST_F(FixturePropertyModelTest, CurveEditsDoNotMerge)
{
    select({a}, {});
    ASSERT_TRUE(model->setValue(FPM::DimmerCurve, QVariant::fromValue(DimmerCurveBrake)));
    ASSERT_TRUE(model->setValue(FPM::DimmerCurve, int(DimmerCurveDamped)));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(fixture(a)->getDimmerCurve(), DimmerCurveDamped);
    EXPECT_EQ(model->value(FPM::DimmerCurve).toInt(), int(DimmerCurveDamped));
}

TEST_F(FixturePropertyModelTest, ConvertedValuesReachTheObjects)
{
    select({a, b}, {ia, ib});
    struct Case
    {
        int id;
        QVariant value;
        std::function<std::int64_t()> stored;
        std::int64_t expected;
    };
    const Case cases[] = {
        {FPM::MaximumIntensity, 50, [this] { return fixture(a)->maximumIntensity(); }, 32768},
        {FPM::MaximumIntensity, 100, [this] { return fixture(b)->maximumIntensity(); }, 65536},
        {FPM::Angle, -90, [this] { return instance(ia)->getAngle(); }, 270},
        {FPM::Angle, 725, [this] { return instance(ia)->getAngle(); }, 5},
        {FPM::Angle, 360, [this] { return instance(ib)->getAngle(); }, 0},
        {FPM::EffectOrder, 0, [this] { return fixture(a)->effectOrder(); }, 1},
        {FPM::EffectOrder, 5000, [this] { return fixture(b)->effectOrder(); }, 2000},
        {FPM::Width, 120.9, [this] { return instance(ia)->getWidth(); }, 120},
        {FPM::Height, 33.2, [this] { return instance(ib)->getHeight(); }, 33},
    };
    for (const Case& test : cases) {
        model->setValue(test.id, test.value);
        EXPECT_EQ(test.stored(), test.expected)
            << test.id << " " << test.value.toString().toStdString();
    }
}

TEST_F(FixturePropertyModelTest, BadValuesAreRefusedAndChangeNothing)
{
    select({a}, {ia});
    const std::pair<int, QVariant> cases[] = {
        {FPM::Number, QStringLiteral("abc")},
        {FPM::Number, std::pow(2.0, 40)},
        {FPM::Space, QStringLiteral("space")},
        {FPM::MaximumIntensity, 101},
        {FPM::MaximumIntensity, std::numeric_limits<double>::quiet_NaN()},
        {FPM::X, std::numeric_limits<double>::infinity()},
        {FPM::Y, std::numeric_limits<double>::quiet_NaN()},
        {FPM::X, QStringLiteral("left")},
        {FPM::Width, 65536},
        {FPM::Height, -1},
        {FPM::Angle, std::pow(2.0, 40)},
        {FPM::Shape, 7},
        {FPM::DimmerCurve, QStringLiteral("curve")},
        {FPM::EffectOrder, -3},
        {FPM::Type, QStringLiteral("x")},
        {FPM::CanvasSize, QSize(1, 1)},
        {99, 1},
    };
    for (const auto& [id, value] : cases)
        EXPECT_FALSE(model->setValue(id, value)) << id;
    EXPECT_FALSE(model->offsetValue(FPM::X, std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(model->offsetValue(FPM::Width, 5));
    EXPECT_EQ(stack().count(), 0);
    EXPECT_EQ(instance(ia)->getPosition(), QPointF(100, 50));
    EXPECT_EQ(instance(ia)->getSpaceId(), 1u);
}

TEST_F(FixturePropertyModelTest, AStepOnXMovesEveryInstanceInOneCommand)
{
    select({a, b, c}, {ia, ib, ic});
    EXPECT_FALSE(model->value(FPM::X).isValid());
    ASSERT_TRUE(model->offsetValue(FPM::X, 10.0));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(instance(ia)->getPosition().x(), 110.0);
    EXPECT_EQ(instance(ib)->getPosition().x(), 410.0);
    EXPECT_EQ(instance(ic)->getPosition().x(), 260.0);
}

TEST_F(FixturePropertyModelTest, NumberEditsNeedOneFixtureAndAFreeNumber)
{
    select({a, b}, {});
    EXPECT_FALSE(model->setValue(FPM::Number, 40));
    select({a}, {});
    EXPECT_FALSE(model->setValue(FPM::Number, 1));
    EXPECT_FALSE(model->setValue(FPM::Number, 2)); // B's number
    EXPECT_EQ(stack().count(), 0);

    ASSERT_TRUE(model->setValue(FPM::Number, 40));
    ASSERT_TRUE(model->setValue(FPM::Number, 41));
    ASSERT_TRUE(model->setValue(FPM::Number, 42));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Set Fixture Number"));
    EXPECT_EQ(model->value(FPM::Number), QVariant(42u));
    EXPECT_EQ(UsageTracker::findFixtureByNumber(42), a);
    EXPECT_FALSE(UsageTracker::isIdFree(2, 42, Archive::INVALID_OBJECT));

    stack().undo();
    EXPECT_EQ(fixture(a)->userId().number(), 1u);
    EXPECT_EQ(UsageTracker::findFixtureByNumber(1), a);
    EXPECT_TRUE(UsageTracker::isIdFree(2, 42, Archive::INVALID_OBJECT));
    stack().redo();
    EXPECT_EQ(UsageTracker::findFixtureByNumber(42), a);
}

// ---- Actions ----

class FixtureActionsTest : public FixturePropertyModelTest
{
protected:
    bool enabled(int index) const { return model->action(index)->isEnabled(); }
    std::vector<int> enabledActions() const
    {
        std::vector<int> on;
        for (int index = 0; index < FPM::ActionCount; ++index)
            if (enabled(index))
                on.push_back(index);
        return on;
    }
};

TEST_F(FixtureActionsTest, EnablingFollowsTheSelection)
{
    ModelHelperRunners::set(ModelHelperKind::EditRdmUids,
                            [](TovikAppEngine&, const ModelHelperTarget&) {});
    select({a}, {ia});
    EXPECT_EQ(enabledActions(), (std::vector<int>{0, 1, 3, 4, 17, 18, 20}));

    select({a, b}, {ia, ib});
    for (int index : {2, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16})
        EXPECT_TRUE(enabled(index)) << index;
    EXPECT_FALSE(enabled(13));
    EXPECT_FALSE(enabled(20));

    select({a, b, c}, {ia, ib, ic});
    EXPECT_TRUE(enabled(13));
    EXPECT_TRUE(enabled(14));

    // Instances alone, or instances of two spaces.
    select({}, {ia, ib, ic});
    EXPECT_EQ(enabledActions(), std::vector<int>{17});
    select({a, b, e}, {ia, ib, ie});
    for (int index = 5; index <= 16; ++index)
        EXPECT_FALSE(enabled(index)) << index;
    EXPECT_FALSE(enabled(2));

    // Nothing is patched.
    EXPECT_FALSE(enabled(19));
    ModelHelperRunners::set(ModelHelperKind::EditRdmUids, nullptr);
    select({a}, {ia});
    EXPECT_FALSE(enabled(20));
}

// A helper registered after the model was made: the enabled action no longer says it is
// unavailable, and says so again once the helper is gone.
TEST_F(FixtureActionsTest, TheRdmUidToolTipFollowsALaterRegisteredHelper)
{
    const QString unavailable = QStringLiteral("Not available in this version yet.");
    QAction* editUids = model->action(FPM::EditRdmUids);
    select({a}, {ia});
    EXPECT_FALSE(editUids->isEnabled());
    EXPECT_TRUE(editUids->toolTip().contains(unavailable));

    ModelHelperRunners::set(ModelHelperKind::EditRdmUids,
                            [](TovikAppEngine&, const ModelHelperTarget&) {});
    select({a, b}, {ia, ib});
    select({a}, {ia});
    EXPECT_TRUE(editUids->isEnabled());
    EXPECT_FALSE(editUids->toolTip().contains(unavailable)) << editUids->toolTip().toStdString();
    EXPECT_FALSE(editUids->toolTip().isEmpty());

    ModelHelperRunners::set(ModelHelperKind::EditRdmUids, nullptr);
    select({a, b}, {ia, ib});
    EXPECT_FALSE(editUids->isEnabled());
    EXPECT_TRUE(editUids->toolTip().contains(unavailable));
}

// The actions that carry a theme icon find it in both themes, so the fixture menu's Align
// entries show their pictures beside the texts as Delete does.
TEST_F(FixtureActionsTest, ThemedActionsFindTheirIconsInBothThemes)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    const int themed[] = {FPM::Delete,          5,  6,  7,  8,  9, 10, 13, 14, 15, 16,
                          FPM::EditEffectOrder};
    for (const QString theme : {QStringLiteral(":/dark"), QStringLiteral(":/light")}) {
        QDir::setSearchPaths(QStringLiteral("vlrn"), {theme, QStringLiteral(":/")});
        model->setIcons();
        for (int index : themed) {
            const QIcon icon = model->action(index)->icon();
            EXPECT_FALSE(icon.isNull()) << theme.toStdString() << " " << index;
            EXPECT_FALSE(icon.pixmap(16, 16).isNull()) << theme.toStdString() << " " << index;
        }
    }
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

TEST_F(FixtureActionsTest, EffectOrderFollowsTheOrderEditorWhileItRuns)
{
    edit([this] {
        Archive::ObjectPtr<Fixture>::edit(a)->setEffectOrder(3);
        Archive::ObjectPtr<Fixture>::edit(b)->setEffectOrder(5);
    });
    select({a}, {ia});
    EXPECT_EQ(model->value(FPM::EffectOrder), QVariant(3u));
    FixtureOrderEditor* editor = engineFixtureOrderEditor(*engine);
    ASSERT_NE(editor, nullptr);
    QAction* editOrder = model->action(FPM::EditEffectOrder);
    ASSERT_TRUE(editOrder->isEnabled());

    selection().setActiveSpace(1);
    editOrder->trigger();
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_TRUE(editor->isActive());
    EXPECT_TRUE(editOrder->isChecked());

    PropertySignalLog log(*model);
    editor->setSelectionOrder(7);
    EXPECT_EQ(model->value(FPM::EffectOrder), QVariant(7u)) << "the order being drawn";
    EXPECT_EQ(log.values, std::vector<int>{FPM::EffectOrder});
    EXPECT_EQ(fixture(a)->effectOrder(), 3u) << "nothing stored before the commit";

    // Cancelling shows the stored order again and stops following the editor.
    editor->cancelAction()->trigger();
    flushQueuedCalls(&engine->stateMachine());
    ASSERT_FALSE(editor->isActive());
    EXPECT_FALSE(editOrder->isChecked());
    EXPECT_EQ(model->value(FPM::EffectOrder), QVariant(3u));
    log.clear();
    emit editor->orderChanged();
    EXPECT_TRUE(log.values.empty());

    // A committed order is the stored one afterwards.
    editOrder->trigger();
    flushQueuedCalls(&engine->stateMachine());
    editor->setSelectionOrder(9);
    EXPECT_EQ(model->value(FPM::EffectOrder), QVariant(9u));
    editor->commitAction()->trigger();
    flushQueuedCalls(&engine->stateMachine());
    QCoreApplication::processEvents();
    engine->afterArchiveEdit();
    ASSERT_FALSE(editor->isActive());
    EXPECT_EQ(fixture(a)->effectOrder(), 9u);
    EXPECT_EQ(model->value(FPM::EffectOrder), QVariant(9u));
}

TEST_F(FixtureActionsTest, AlignAndReflectUseTheBoxOfThePositions)
{
    select({a, b}, {ia, ib});
    model->action(FPM::AlignRight)->trigger();
    EXPECT_EQ(instance(ia)->getPosition().x(), 400.0);
    stack().undo();
    model->action(FPM::AlignHorizontalCenter)->trigger();
    EXPECT_EQ(instance(ia)->getPosition().x(), 250.0);
    EXPECT_EQ(instance(ib)->getPosition().x(), 250.0);
    stack().undo();
    model->action(FPM::ReflectHorizontally)->trigger();
    EXPECT_EQ(instance(ia)->getPosition().x(), 400.0);
    EXPECT_EQ(instance(ib)->getPosition().x(), 100.0);
}

TEST_F(FixtureActionsTest, TargetActionsWithoutDataDoNothing)
{
    select({a, b}, {ia, ib});
    model->action(FPM::AlignWithThisHorizontally)->trigger();
    model->action(FPM::AlignWithThisVertically)->setData(QStringLiteral("none"));
    model->action(FPM::AlignWithThisVertically)->trigger();
    model->action(FPM::Combine)->trigger();
    EXPECT_EQ(stack().count(), 0);

    model->action(FPM::AlignWithThisVertically)->setData(ib);
    model->action(FPM::AlignWithThisVertically)->trigger();
    EXPECT_EQ(instance(ia)->getPosition().y(), 150.0);
}

TEST_F(FixtureActionsTest, DeleteAndRemoveFromCanvasPushOneStep)
{
    select({a, b}, {ia, ib});
    ASSERT_TRUE(enabled(FPM::RemoveFromCanvas));
    model->action(FPM::RemoveFromCanvas)->trigger();
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Delete Fixture"));
    EXPECT_FALSE(instance(ia));
    stack().undo();
    select({a, b}, {ia, ib});
    model->action(FPM::Delete)->trigger();
    EXPECT_EQ(stack().text(stack().index() - 1), QStringLiteral("Delete Fixtures"));
    EXPECT_FALSE(fixture(a));
    EXPECT_FALSE(fixture(b));
}

TEST_F(FixtureActionsTest, CloneAndGroupingReachThePainterAndTheGroupCommands)
{
    select({f}, {if2});
    model->action(FPM::Clone)->trigger();
    EXPECT_EQ(painter->calls, std::vector<std::string>{"clone " + std::to_string(if2)});

    select({a, b}, {ia, ib});
    ASSERT_TRUE(enabled(FPM::CreateGroup));
    model->action(FPM::CreateGroup)->trigger();
    ASSERT_EQ(stack().count(), 1);
    select({a, b}, {ia, ib});
    model->action(FPM::RemoveFromGroups)->trigger();
    EXPECT_EQ(stack().count(), 2);
}

TEST_F(FixtureActionsTest, ToolTipsShowTheShortcuts)
{
    StyleHooks::installActionText(&setActionText);
    model->retranslate();
    StyleHooks::installActionText({});
    QAction* remove = model->action(FPM::RemoveFromCanvas);
    EXPECT_TRUE(
        remove->toolTip().contains(QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText)))
        << remove->toolTip().toStdString();
    EXPECT_FALSE(remove->toolTip().contains(
        QKeySequence(Qt::Key_Backspace).toString(QKeySequence::NativeText)));
    EXPECT_TRUE(model->action(FPM::CreateGroup)->toolTip().contains(QStringLiteral("Ctrl+G")));
    EXPECT_EQ(model->action(FPM::RemoveFromCanvas)->shortcuts().size(), 2);
    EXPECT_EQ(model->action(FPM::ActionCount), nullptr);
    EXPECT_EQ(model->action(-1), nullptr);
}

} // namespace

namespace {

TEST_F(FixtureActionsTest, TheContextMenuHostHandsOutTheFixtureModel)
{
    EngineContextMenuHost host(*engine);
    EXPECT_EQ(host.propertyModel(ObjectContextMenuHost::ModelKind::Fixture), model);
    // The selection models of the other kinds answer for their menus.
    using Kind = ObjectContextMenuHost::ModelKind;
    EXPECT_EQ(host.propertyModel(Kind::Group), engineGroupPropertyModel(*engine));
    EXPECT_EQ(host.propertyModel(Kind::Scene), engineScenePropertyModel(*engine));
    EXPECT_EQ(host.propertyModel(Kind::Space), engineSpacePropertyModel(*engine));
    EXPECT_EQ(host.propertyModel(Kind::MediaClip), engineMediaClipPropertyModel(*engine));
    EXPECT_NE(host.propertyModel(Kind::Group), nullptr);
}

} // namespace
