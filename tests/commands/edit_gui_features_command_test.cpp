// "Edit Features" on a project database: only real changes make a step, undo and redo
// exchange the stored states, a feature the switches do not store stays unchanged, and the
// bit-set form changes several features in one step.
#include "project_database_test.h"

#include "commands/edit_gui_features_command.h"

#include "model/gui_features.h"

#include <QUndoStack>

#include <memory>
#include <vector>

namespace {

class EditGuiFeaturesCommandTest : public CommandsTest::ProjectDatabaseTest
{
protected:
    void setStored(int feature, int state)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<GuiFeatures>(GuiFeatures::singletonId, dbId)->setState(feature, state);
        transaction.commit();
    }

    int stored(int feature) const { return findGuiFeatures(dbId)->state(feature); }

    QUndoStack stack;
};

TEST_F(EditGuiFeaturesCommandTest, UndoAndRedoExchangeTheStates)
{
    struct Case
    {
        int from;
        int to;
    };
    const std::vector<Case> cases = {{GuiFeatures::Auto, GuiFeatures::Enabled},
                                     {GuiFeatures::Disabled, GuiFeatures::Enabled},
                                     {GuiFeatures::Enabled, GuiFeatures::Disabled},
                                     {GuiFeatures::Enabled, GuiFeatures::Auto}};
    for (const Case& c : cases) {
        setStored(FeatureDali, c.from);
        auto command = std::make_unique<EditGuiFeaturesCommand>(FeatureDali, c.to);
        EXPECT_EQ(command->text(), QStringLiteral("Edit Features"));
        ASSERT_TRUE(command->prepare());
        stack.push(command.release());
        EXPECT_EQ(stored(FeatureDali), c.to);
        stack.undo();
        EXPECT_EQ(stored(FeatureDali), c.from);
        stack.redo();
        EXPECT_EQ(stored(FeatureDali), c.to);
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QStringLiteral("; ")).toStdString();
}

TEST_F(EditGuiFeaturesCommandTest, TheSameStateMakesNoStep)
{
    setStored(FeatureTags, GuiFeatures::Enabled);
    EditGuiFeaturesCommand command(FeatureTags, GuiFeatures::Enabled);
    EXPECT_FALSE(command.prepare());
    EXPECT_TRUE(command.changes().empty());
}

TEST_F(EditGuiFeaturesCommandTest, AFeatureNotStoredStaysOff)
{
    // 60 is not among the switches a new project stores; without a switches object nothing is.
    EditGuiFeaturesCommand unknown(60, GuiFeatures::Enabled);
    EXPECT_FALSE(unknown.prepare());
    EXPECT_EQ(stored(60), GuiFeatures::Disabled);
    {
        Archive::EditTransaction transaction(dbId);
        const Archive::ArrayId array = getArrayIdForType<GuiFeatures>();
        Archive::removeObject(array, Archive::findObject(array, GuiFeatures::singletonId, dbId),
                              dbId);
        transaction.commit();
    }
    EditGuiFeaturesCommand withoutSwitches(FeatureDali, GuiFeatures::Enabled);
    EXPECT_FALSE(withoutSwitches.prepare());
}

TEST_F(EditGuiFeaturesCommandTest, BitSetChangesEveryMarkedFeatureInOneStep)
{
    setStored(FeatureStations, GuiFeatures::Disabled);
    setStored(FeatureTags, GuiFeatures::Enabled);
    setStored(FeatureScheduling, GuiFeatures::Disabled);
    EditGuiFeaturesCommand::FeatureBits bits(GuiFeatureCount);
    bits.set(FeatureStations).set(FeatureTags).set(FeatureScheduling);
    auto command = std::make_unique<EditGuiFeaturesCommand>(bits, GuiFeatures::Enabled);
    // Tags already holds the state.
    EXPECT_EQ(command->changes(),
              (std::map<int, int>{{FeatureStations, 2}, {FeatureScheduling, 2}}));
    ASSERT_TRUE(command->prepare());
    stack.push(command.release());
    EXPECT_EQ(stack.count(), 1);
    EXPECT_EQ(stored(FeatureStations), GuiFeatures::Enabled);
    EXPECT_EQ(stored(FeatureScheduling), GuiFeatures::Enabled);
    stack.undo();
    EXPECT_EQ(stored(FeatureStations), GuiFeatures::Disabled);
    EXPECT_EQ(stored(FeatureTags), GuiFeatures::Enabled);
    EXPECT_EQ(stored(FeatureScheduling), GuiFeatures::Disabled);
}

TEST_F(EditGuiFeaturesCommandTest, DoesNotMerge)
{
    setStored(FeatureDali, GuiFeatures::Disabled);
    auto first = std::make_unique<EditGuiFeaturesCommand>(FeatureDali, GuiFeatures::Enabled);
    ASSERT_TRUE(first->prepare());
    stack.push(first.release());
    auto second = std::make_unique<EditGuiFeaturesCommand>(FeatureDali, GuiFeatures::Disabled);
    ASSERT_TRUE(second->prepare());
    stack.push(second.release());
    EXPECT_EQ(stack.count(), 2);
    EXPECT_EQ(stored(FeatureDali), GuiFeatures::Disabled);
}

} // namespace
