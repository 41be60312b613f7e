// The space panel's model over a real engine and project: what it shows for the selected spaces
// (the project space's own rules, mixed cells, the parent that locks X and Y), the one undo step
// each edit becomes, the values it refuses without touching the database, and its actions.
#include "property_signal_log.h"
#include "selection_models_project.h"

#include "property_models/space_property_model.h"

#include "commands/create_group_command.h"

#include "appengine/engine_service.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/usage_tracker.h"

#include "appengine/gui_features_manager.h"

#include "model/gui_features.h"
#include "model/programming/scene.h"

#include <QAction>

#include <array>
#include <cmath>
#include <limits>

namespace {

using SPM = SpacePropertyModel;

// The helper launch actions, so that the shared "Tag Scenes..." action exists.
class LaunchActions : public EngineService, public HelperLaunchActionAccess
{
public:
    LaunchActions()
    {
        for (auto& action : m_actions)
            action = std::make_unique<QAction>();
    }
    QAction* launchAction(int index) const override
    {
        return index >= 0 && index < actionCount ? m_actions[std::size_t(index)].get() : nullptr;
    }
    bool isLaunchActionAvailable(int) const override { return true; }

private:
    std::array<std::unique_ptr<QAction>, actionCount> m_actions;
};

// Spaces: the project space 0 (unnamed), 1 "Stage" (number 1) and 2 (unnamed, number 7) under
// it, 3 "Booth" (number 3) inside 1 at (10, 20). Fixture A has an instance in space 1.
class SpacePropertyModelTest : public SelectionModelsTest::SelectionModelsProject
{
protected:
    void registerServices() override
    {
        SelectionModelsProject::registerServices();
        EngineServiceFactories::set(HelperLaunchActionAccess::member, [](TovikAppEngine&) {
            return std::unique_ptr<EngineService>(std::make_unique<LaunchActions>());
        });
    }

    void SetUp() override
    {
        SelectionModelsProject::SetUp();
        buildCanvas();
        edit([this] {
            addSpace(3, 1, QPointF(10, 20), QRectF(0, 0, 100, 100));
            setSpace(1, 1, QStringLiteral("Stage"), 0xFF0000FFu);
            setSpace(2, 7, QString(), 0xFF0000FFu);
            setSpace(3, 3, QStringLiteral("Booth"), 0xFF00FF00u);
            a = addFixture(QStringLiteral("Spot"), 1);
            addInstance(a, 1, QPointF(100, 50));
        });
        activateAllWatched();
        spaces = engineSpacePropertyModel(*engine);
        ASSERT_NE(spaces, nullptr);
    }

    void selectSpaces(std::initializer_list<Archive::ObjectId> list) { selectOnly(45, list); }
    bool enabled(int action) const { return spaces->action(action)->isEnabled(); }

    SpacePropertyModel* spaces = nullptr;
    Archive::ObjectId a = 0;
};

TEST_F(SpacePropertyModelTest, UnnamedSpaceShowsItsDefaultNameAsPlaceholder)
{
    selectSpaces({2});
    EXPECT_EQ(spaces->value(SPM::Name).toString(), QStringLiteral("Space 7"));
    EXPECT_EQ(int(spaces->flags(SPM::Name)), 0x103);
    EXPECT_EQ(spaces->value(SPM::Number).toUInt(), 7u);
    EXPECT_EQ(spaces->value(SPM::Colour).value<QColor>(), QColor::fromRgba(0xFF0000FFu));
}

TEST_F(SpacePropertyModelTest, ProjectSpaceAloneLocksColourTypeAndPosition)
{
    selectSpaces({0});
    EXPECT_EQ(spaces->value(SPM::Name).toString(), QStringLiteral("Project Space"));
    EXPECT_EQ(int(spaces->flags(SPM::Name)), 0x103);
    EXPECT_FALSE(spaces->value(SPM::Colour).isValid());
    EXPECT_EQ(int(spaces->flags(SPM::Colour)), 2);
    EXPECT_EQ(int(spaces->flags(SPM::Type)), 0);
    EXPECT_EQ(int(spaces->flags(SPM::X)), 2);
    EXPECT_EQ(int(spaces->flags(SPM::Y)), 2);
    EXPECT_EQ(int(spaces->flags(SPM::Number)), 3);
    EXPECT_FALSE(enabled(SPM::Delete));
    EXPECT_TRUE(enabled(SPM::CreateEmptyGroup));
}

TEST_F(SpacePropertyModelTest, ProjectSpaceWithOthersTakesTheirColourOnly)
{
    selectSpaces({0, 1, 2});
    EXPECT_EQ(spaces->value(SPM::Colour).value<QColor>(), QColor::fromRgba(0xFF0000FFu));
    EXPECT_TRUE(enabled(SPM::Delete));
    EXPECT_FALSE(enabled(SPM::CreateEmptyGroup));
    const std::uint32_t projectColour = space(0)->getColour();
    ASSERT_TRUE(spaces->setValue(SPM::Colour, QColor(Qt::red)));
    EXPECT_EQ(space(1)->getColour(), QColor(Qt::red).rgba());
    EXPECT_EQ(space(2)->getColour(), QColor(Qt::red).rgba());
    EXPECT_EQ(space(0)->getColour(), projectColour);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Set Space Colour"));
}

TEST_F(SpacePropertyModelTest, PositionIsEditableOnlyUnderOneParent)
{
    selectSpaces({1, 2});
    EXPECT_EQ(int(spaces->flags(SPM::X)), 3);
    EXPECT_FALSE(spaces->value(SPM::X).isValid());
    EXPECT_EQ(spaces->value(SPM::Y).toDouble(), 0.0);
    // Space 3 lies in space 1, space 2 in the project space.
    selectSpaces({2, 3});
    EXPECT_EQ(int(spaces->flags(SPM::X)), 2);
    EXPECT_EQ(int(spaces->flags(SPM::Y)), 2);
}

TEST_F(SpacePropertyModelTest, NumberNeedsOneSpaceAndAFreeNumber)
{
    selectSpaces({1, 2});
    EXPECT_FALSE(spaces->value(SPM::Number).isValid());
    EXPECT_EQ(int(spaces->flags(SPM::Number)), 2);
    EXPECT_FALSE(spaces->setValue(SPM::Number, 9));
    selectSpaces({1});
    EXPECT_FALSE(spaces->setValue(SPM::Number, 7)) << "space 2 holds 7";
    EXPECT_EQ(space(1)->userId().number(), 1u);
    ASSERT_TRUE(spaces->setValue(SPM::Number, 9));
    EXPECT_EQ(space(1)->userId().number(), 9u);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Set Space Number"));
}

TEST_F(SpacePropertyModelTest, NamesAreSetAsOneStep)
{
    selectSpaces({1, 3});
    EXPECT_FALSE(spaces->value(SPM::Name).isValid());
    EXPECT_FALSE(spaces->setValue(SPM::Name, QString())) << "an empty text over two names";
    const int steps = stack().count();
    ASSERT_TRUE(spaces->setValue(SPM::Name, QStringLiteral("Hall")));
    EXPECT_EQ(stack().count(), steps + 1);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Set Space Name"));
    EXPECT_EQ(space(1)->getUserName(), QStringLiteral("Hall"));
    EXPECT_EQ(space(3)->getUserName(), QStringLiteral("Hall"));
    EXPECT_EQ(spaces->value(SPM::Name).toString(), QStringLiteral("Hall"));
    // Over one common name an empty text clears it: the default shows again.
    selectSpaces({3});
    ASSERT_TRUE(spaces->setValue(SPM::Name, QString()));
    EXPECT_TRUE(space(3)->getUserName().isEmpty());
    EXPECT_EQ(spaces->value(SPM::Name).toString(), QStringLiteral("Space 3"));
}

TEST_F(SpacePropertyModelTest, TypeAndPositionEdits)
{
    selectSpaces({3});
    ASSERT_TRUE(spaces->setValue(SPM::Type, 2));
    EXPECT_EQ(space(3)->getType(), SpaceType::IndependentExceptOff);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Set Space Type"));
    EXPECT_EQ(spaces->value(SPM::Type).value<SpaceType>(), SpaceType::IndependentExceptOff);
    ASSERT_TRUE(spaces->setValue(SPM::X, 30.0));
    EXPECT_EQ(space(3)->getLocation().position, QPointF(30, 20)) << "X keeps Y";
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Set Space Position"));
    EXPECT_EQ(spaces->value(SPM::X).toDouble(), 30.0);
}

TEST_F(SpacePropertyModelTest, BadValuesAreRefusedAndChangeNothing)
{
    selectSpaces({3});
    const int steps = stack().count();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::pair<int, QVariant> cases[] = {
        {SPM::Colour, QStringLiteral("not a colour")},
        {SPM::Colour, QVariant()},
        {SPM::X, nan},
        {SPM::Y, inf},
        {SPM::X, QStringLiteral("left")},
        {SPM::Type, 7},
        {SPM::Type, -1},
        {SPM::Number, -5},
        {6, 1},
    };
    for (const auto& [id, value] : cases) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(spaces->setValue(id, value)) << value.toString().toStdString();
    }
    EXPECT_EQ(stack().count(), steps);
    EXPECT_EQ(space(3)->getColour(), 0xFF00FF00u);
    EXPECT_EQ(space(3)->getLocation().position, QPointF(10, 20));
    EXPECT_EQ(space(3)->getType(), SpaceType::Dependent);
}

TEST_F(SpacePropertyModelTest, RemovedSpaceInTheSelectionIsSkipped)
{
    selectSpaces({1, 3});
    edit([] { Archive::removeObject(45, Archive::ConstObjectPtr<Space>::find(3)); });
    selectSpaces({1, 3});
    EXPECT_EQ(spaces->value(SPM::Name).toString(), QStringLiteral("Stage"));
}

TEST_F(SpacePropertyModelTest, EffectOrderFollowsThePlacedFixtures)
{
    selectSpaces({1});
    EXPECT_TRUE(enabled(SPM::EditEffectOrder));
    selectSpaces({1, 2});
    EXPECT_FALSE(enabled(SPM::EditEffectOrder));
    selectSpaces({2});
    EXPECT_FALSE(enabled(SPM::EditEffectOrder));
    // Placing a fixture into the selected space refreshes the model without a selection change.
    edit([this] {
        const Archive::ObjectId placed = addInstance(a, 2, QPointF(600, 50));
        UsageTracker::addFixtureInstanceToSpace(*Archive::ObjectPtr<FixtureInstance>::edit(placed));
    });
    EXPECT_TRUE(enabled(SPM::EditEffectOrder));
}

TEST_F(SpacePropertyModelTest, TagScenesIsShownWhileASelectedSpaceHoldsScenes)
{
    QAction* tagScenes = spaces->action(SPM::TagScenes);
    ASSERT_NE(tagScenes, nullptr);
    // The project switches tagging on.
    GuiFeatures features;
    features.setState(42, GuiFeatures::Enabled);
    engine->guiFeaturesManager().update(features);
    ASSERT_FALSE(engine->guiFeaturesManager().isFeatureDisabled(42));
    selectSpaces({2});
    EXPECT_FALSE(tagScenes->isVisible());
    edit([] {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(Scene::Static);
        scene->setLocation(SpaceLocation(2, QPointF(10, 10)));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(48, id, scene);
        UsageTracker::addScene(*scene);
    });
    EXPECT_TRUE(tagScenes->isVisible());
    selectSpaces({1});
    EXPECT_FALSE(tagScenes->isVisible());
}

TEST_F(SpacePropertyModelTest, DeleteAndCreateEmptyGroupPushTheirCommands)
{
    selectSpaces({3});
    QAction* create = spaces->action(SPM::CreateEmptyGroup);
    EXPECT_EQ(create->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_G));
    create->trigger();
    ASSERT_GT(stack().count(), 0);
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Create empty group"));
    const auto* command =
        dynamic_cast<const CreateGroupCommand*>(stack().command(stack().count() - 1));
    ASSERT_NE(command, nullptr);
    const auto created = group(Archive::ObjectId(command->groupId()));
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->isSpaceGroup());
    EXPECT_EQ(created->getSpaceId(), 3u);
    selectSpaces({3});
    QAction* remove = spaces->action(SPM::Delete);
    EXPECT_EQ(remove->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)}));
    remove->trigger();
    EXPECT_EQ(stack().command(stack().count() - 1)->text(), QStringLiteral("Delete Spaces"));
    EXPECT_FALSE(space(3));
    stack().undo();
    EXPECT_TRUE(space(3));
}

} // namespace
