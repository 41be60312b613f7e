// The binding editor on an activated project: changes of the working copy and the signals they
// give, keeping a transform of the same kind, the DALI Scene defaults, the nested transform
// edit, commits as one undo command each, and the refusals (full array, vanished interaction).
#include "interactions_project_test.h"

#include "helpers/interactions/integration_binding_editor.h"

#include "integrations/integration_engine_services.h"
#include "integrations/integration_transform_library.h"
#include "integrations/integration_transform_library_sort_filter_model.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/scene_lookup_transform_definition.h"

#include "archive/object_iterator.h"

#include <QSignalSpy>

namespace {

using namespace InteractionsTest;

// The editor's signals in the order they came, by name.
class SignalLog : public QObject
{
public:
    explicit SignalLog(IntegrationBindingEditor& editor)
    {
        connect(&editor, &IntegrationBindingEditor::editStarted, this,
                [this] { names << QStringLiteral("editStarted"); });
        connect(&editor, &IntegrationBindingEditor::sourceChanged, this,
                [this] { names << QStringLiteral("source"); });
        connect(&editor, &IntegrationBindingEditor::transformChanged, this,
                [this] { names << QStringLiteral("transform"); });
        connect(&editor, &IntegrationBindingEditor::sinkChanged, this,
                [this] { names << QStringLiteral("sink"); });
        connect(&editor, &IntegrationBindingEditor::error, this,
                [this](const QString& text) { names << QStringLiteral("error: ") + text; });
    }
    QStringList names;
};

class IntegrationBindingEditorTest : public InteractionsProjectTest
{
protected:
    void SetUp() override
    {
        InteractionsProjectTest::SetUp();
        editor = std::make_unique<IntegrationBindingEditor>(*engine);
        heard = std::make_unique<SignalLog>(*editor);
    }
    void TearDown() override
    {
        heard.reset();
        editor.reset();
        InteractionsProjectTest::TearDown();
    }

    const IntegrationTransformLibrary& library() const { return *engineTransformLibrary(*engine); }
    int offered() const { return editor->transformFilter()->rowCount(); }
    static int interactionCount()
    {
        int count = 0;
        Archive::ObjectIterator<IntegrationBinding> it;
        while (it.next())
            ++count;
        return count;
    }

    std::unique_ptr<IntegrationBindingEditor> editor;
    std::unique_ptr<SignalLog> heard;
};

TEST_F(IntegrationBindingEditorTest, StartsIdleWithNothingOffered)
{
    EXPECT_EQ(editor->interactionId(), IntegrationBindingEditor::newInteraction);
    EXPECT_TRUE(editor->binding().source().isEmpty());
    EXPECT_TRUE(editor->binding().sink().isEmpty());
    EXPECT_FALSE(editor->binding().transform());
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(offered(), 0);
    editor->startNew();
    EXPECT_EQ(heard->names, QStringList{"editStarted"});
}

TEST_F(IntegrationBindingEditorTest, TheSameSinkAgainChangesNothing)
{
    const auto flip = std::make_shared<FlipBoolTransformDefinition>();
    const Archive::ObjectId id = addInteraction(digitalInput(0), digitalOutput(1), flip);
    editor->edit(id);
    EXPECT_EQ(heard->names, (QStringList{"source", "transform", "sink", "editStarted"}));
    EXPECT_EQ(editor->binding().transform().get(), flip.get());
    EXPECT_EQ(offered(), 1); // Flip
    heard->names.clear();

    editor->setSink(digitalOutput(1));
    EXPECT_TRUE(heard->names.isEmpty());
    EXPECT_EQ(editor->binding().transform().get(), flip.get());
    EXPECT_FALSE(editor->isModified());
}

TEST_F(IntegrationBindingEditorTest, ANewSourceDropsTheTransform)
{
    editor->edit(addInteraction(digitalInput(0), digitalOutput(1),
                                std::make_shared<FlipBoolTransformDefinition>()));
    heard->names.clear();
    editor->setSource(digitalInput(2));
    EXPECT_EQ(heard->names, (QStringList{"transform", "source"}));
    EXPECT_FALSE(editor->binding().transform());
    EXPECT_EQ(editor->binding().source(), digitalInput(2));
    EXPECT_TRUE(editor->isModified());
}

TEST_F(IntegrationBindingEditorTest, ChoosingTheKindItAlreadyHasKeepsItsSettings)
{
    auto advance = std::make_shared<SceneAdvanceTransformDefinition>();
    advance->setMode(SceneAdvanceTransformDefinition::Mode::Random);
    editor->edit(addInteraction(digitalInput(0), activeScene(1), advance));
    EXPECT_EQ(offered(), 2); // Advance, Toggle
    heard->names.clear();

    editor->setTransform(library().create(4));
    EXPECT_EQ(editor->binding().transform().get(), advance.get());
    EXPECT_TRUE(heard->names.isEmpty());
    EXPECT_FALSE(editor->isModified());

    editor->setTransform(library().create(8));
    EXPECT_NE(editor->binding().transform().get(), advance.get());
    EXPECT_EQ(heard->names, QStringList{"transform"});
    editor->setTransform(nullptr);
    editor->setTransform(nullptr);
    EXPECT_FALSE(editor->binding().transform());
    EXPECT_EQ(heard->names, (QStringList{"transform", "transform"}));
}

TEST_F(IntegrationBindingEditorTest, ANewKindFromADaliSceneSourceGetsSixteenEntries)
{
    editor->startNew();
    editor->setSource({TessaroIntegration::DaliScene, 78, 0, 0});
    editor->setSink(activeScene(1));
    editor->setTransform(library().create(6));
    const auto* mapping =
        dynamic_cast<const SceneLookupTransformDefinition*>(editor->binding().transform().get());
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(mapping->scenes().size(), 16u);
}

TEST_F(IntegrationBindingEditorTest, TransformEditWorksOnACloneUntilCommitted)
{
    editor->startNew();
    editor->beginTransformEdit();
    EXPECT_FALSE(editor->workingTransform());
    editor->commitTransformEdit();
    EXPECT_FALSE(editor->binding().transform());

    editor->setSource(digitalInput(0));
    editor->setSink(digitalOutput(0));
    editor->setTransform(library().create(0));
    const IntegrationTransformDefinition* chosen = editor->binding().transform().get();
    editor->beginTransformEdit();
    ASSERT_TRUE(editor->workingTransform());
    EXPECT_NE(editor->workingTransform().get(), chosen);
    editor->discardTransformEdit();
    EXPECT_FALSE(editor->workingTransform());
    EXPECT_EQ(editor->binding().transform().get(), chosen);

    editor->beginTransformEdit();
    static_cast<FlipBoolTransformDefinition&>(*editor->workingTransform())
        .setTrigger(FlipBoolTransformDefinition::Trigger::Any);
    heard->names.clear();
    editor->commitTransformEdit();
    EXPECT_EQ(heard->names, QStringList{"transform"});
    EXPECT_FALSE(editor->workingTransform());
    EXPECT_EQ(
        static_cast<const FlipBoolTransformDefinition&>(*editor->binding().transform()).trigger(),
        FlipBoolTransformDefinition::Trigger::Any);
}

TEST_F(IntegrationBindingEditorTest, CommitPushesOneCommandAndEmptiesTheEditor)
{
    editor->startNew();
    editor->setSource(digitalInput(0));
    editor->setSink(activeScene(1));
    editor->setTransform(library().create(4));
    EXPECT_TRUE(editor->isValid());
    ASSERT_TRUE(editor->commit());
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Create Interaction"));
    EXPECT_EQ(interactionCount(), 1);
    EXPECT_TRUE(editor->binding().source().isEmpty());
    EXPECT_FALSE(editor->binding().transform());
    EXPECT_FALSE(editor->isModified());
    EXPECT_EQ(editor->interactionId(), IntegrationBindingEditor::newInteraction);
    EXPECT_EQ(editor->transformFilter()->inputType(), IntegrationValueType::Unknown);
    EXPECT_EQ(editor->transformFilter()->outputType(), IntegrationValueType::Unknown);
    EXPECT_EQ(offered(), 0);

    Archive::ObjectIterator<IntegrationBinding> it;
    ASSERT_TRUE(it.next());
    editor->edit(it.id());
    editor->setSink(activeScene(2));
    ASSERT_TRUE(editor->commit());
    EXPECT_EQ(stack().undoText(), QStringLiteral("Edit Interaction"));
    EXPECT_EQ(interactionCount(), 1);
    EXPECT_EQ(Archive::ConstObjectPtr<IntegrationBinding>::find(it.id())->sink(), activeScene(2));
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(IntegrationBindingEditorTest, AFullArrayOnlyReportsTheLimit)
{
    const std::uint32_t limit = Archive::arrayIdLimit(53);
    {
        Archive::EditTransaction transaction(project->databaseId());
        for (std::uint32_t i = 0; i < limit; ++i) {
            auto binding = Archive::ObjectPtr<IntegrationBinding>::create();
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(53, id, binding);
        }
        transaction.commit();
    }
    editor->startNew();
    EXPECT_EQ(heard->names,
              QStringList{"error: The maximum number of interactions have already been created."});
}

TEST_F(IntegrationBindingEditorTest, AnInteractionDeletedMeanwhileLeavesTheEditorIdle)
{
    const Archive::ObjectId id = addInteraction(digitalInput(0), digitalOutput(1));
    removeInteraction(id);
    editor->edit(id);
    editor->edit(999);
    editor->edit(0xFFFFFFFFu);
    EXPECT_TRUE(heard->names.isEmpty());
    EXPECT_EQ(editor->interactionId(), IntegrationBindingEditor::newInteraction);
    EXPECT_TRUE(editor->binding().source().isEmpty());
}

} // namespace
