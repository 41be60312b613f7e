// The interaction commands on an activated project: creating adds one binding and counts the
// Interactions feature, replacing keeps the id and swaps source, sink and the shared transform,
// deleting several is one step; undo and redo restore ids and counts, refusals change nothing,
// and a binding that vanished fails the step with one report and nothing half done.
#include "device_commands_project_test.h"

#include "commands/create_integration_binding_command.h"
#include "commands/delete_integration_bindings_command.h"
#include "commands/replace_integration_binding_command.h"

#include "model/integrations/flip_bool_transform_definition.h"
#include "model/integrations/tessaro_integration.h"

#include "archive/edit_transaction.h"
#include "archive/object_iterator.h"

#include <map>

namespace {

constexpr int interactions = 46;
constexpr std::size_t bindingBits = 1000;

IntegrationPropertyKey digitalInput(std::uint32_t input)
{
    return {TessaroIntegration::DigitalInput, 19, 0, input};
}
IntegrationPropertyKey digitalOutput(std::uint32_t output)
{
    return {TessaroIntegration::DigitalOutput, 19, 0, output};
}

IntegrationBinding bindingOf(const IntegrationPropertyKey& source,
                             const IntegrationPropertyKey& sink,
                             std::shared_ptr<const IntegrationTransformDefinition> transform = {})
{
    IntegrationBinding binding;
    binding.setSource(source);
    binding.setSink(sink);
    binding.setTransform(std::move(transform));
    return binding;
}

struct BindingValue
{
    IntegrationPropertyKey source;
    IntegrationPropertyKey sink;
    const IntegrationTransformDefinition* transform;
    bool operator==(const BindingValue& o) const
    {
        return source == o.source && sink == o.sink && transform == o.transform;
    }
};

class IntegrationBindingCommands : public CommandsTest::DeviceCommandsProjectTest
{
protected:
    // The committed bindings by id.
    static std::map<Archive::ObjectId, BindingValue> bindings()
    {
        std::map<Archive::ObjectId, BindingValue> found;
        Archive::ObjectIterator<IntegrationBinding> it;
        while (it.next())
            found.emplace(it.id(), BindingValue{it.get()->source(), it.get()->sink(),
                                                it.get()->transform().get()});
        return found;
    }

    std::int64_t create(const IntegrationBinding& binding)
    {
        auto command = std::make_unique<CreateIntegrationBindingCommand>(binding, *engine);
        auto* created = command.get();
        EXPECT_TRUE(push(std::move(command)));
        return created->bindingId();
    }

    static bitvector idSet(std::initializer_list<std::int64_t> ids)
    {
        bitvector set(bindingBits);
        for (const std::int64_t id : ids)
            set.set(std::size_t(id));
        return set;
    }

    // Removes the binding behind the commands' back.
    void vanish(std::int64_t id)
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::removeObject(53, Archive::findCurrentObject(53, Archive::ObjectId(id)));
        transaction.commit();
    }
};

TEST_F(IntegrationBindingCommands, CreateCountsTheFeatureAndKeepsTheIdOverUndoAndRedo)
{
    const auto flip = std::make_shared<FlipBoolTransformDefinition>();
    const int before = featureCount(interactions);
    const std::int64_t id = create(bindingOf(digitalInput(0), digitalOutput(1), flip));
    ASSERT_GE(id, 0);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Create Interaction"));
    const auto created = bindings();
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created.at(Archive::ObjectId(id)),
              (BindingValue{digitalInput(0), digitalOutput(1), flip.get()}));
    EXPECT_EQ(featureCount(interactions), before + 1);

    stack().undo();
    EXPECT_TRUE(bindings().empty());
    EXPECT_EQ(featureCount(interactions), before);
    stack().redo();
    EXPECT_EQ(bindings(), created);
    EXPECT_EQ(featureCount(interactions), before + 1);
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(IntegrationBindingCommands, ReplaceKeepsTheIdAndSwapsAllThree)
{
    const auto first = std::make_shared<FlipBoolTransformDefinition>();
    const auto second = std::make_shared<FlipBoolTransformDefinition>();
    const std::int64_t id = create(bindingOf(digitalInput(0), digitalOutput(0), first));
    const auto original = bindings();

    ASSERT_TRUE(push(std::make_unique<ReplaceIntegrationBindingCommand>(
        id, bindingOf(digitalInput(1), digitalOutput(1), second), *engine)));
    EXPECT_EQ(stack().count(), 2);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Edit Interaction"));
    const auto replaced = bindings();
    ASSERT_EQ(replaced.size(), 1u);
    // The transform object is shared, not cloned.
    EXPECT_EQ(replaced.at(Archive::ObjectId(id)),
              (BindingValue{digitalInput(1), digitalOutput(1), second.get()}));

    stack().undo();
    EXPECT_EQ(bindings(), original);
    stack().redo();
    EXPECT_EQ(bindings(), replaced);
}

TEST_F(IntegrationBindingCommands, DeletingSeveralIsOneStep)
{
    const int before = featureCount(interactions);
    const std::int64_t a = create(bindingOf(digitalInput(0), digitalOutput(0)));
    const std::int64_t b = create(bindingOf(digitalInput(1), digitalOutput(0)));
    const std::int64_t c = create(bindingOf(digitalInput(0), digitalOutput(1)));
    const auto all = bindings();
    ASSERT_EQ(all.size(), 3u);
    ASSERT_EQ(featureCount(interactions), before + 3);

    ASSERT_TRUE(
        push(std::make_unique<DeleteIntegrationBindingsCommand>(idSet({a, b, c}), *engine)));
    EXPECT_EQ(stack().count(), 4);
    EXPECT_EQ(stack().undoText(), QStringLiteral("Delete Interactions"));
    EXPECT_TRUE(bindings().empty());
    EXPECT_EQ(featureCount(interactions), before);

    stack().undo();
    EXPECT_EQ(bindings(), all);
    EXPECT_EQ(featureCount(interactions), before + 3);
    stack().redo();
    EXPECT_TRUE(bindings().empty());
    EXPECT_EQ(featureCount(interactions), before);
}

TEST_F(IntegrationBindingCommands, NothingToDoIsRefused)
{
    create(bindingOf(digitalInput(0), digitalOutput(0)));
    const auto present = bindings();
    EXPECT_FALSE(push(std::make_unique<ReplaceIntegrationBindingCommand>(
        -1, bindingOf(digitalInput(1), digitalOutput(1)), *engine)));
    EXPECT_FALSE(push(std::make_unique<DeleteIntegrationBindingsCommand>(idSet({}), *engine)));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(bindings(), present);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(IntegrationBindingCommands, AVanishedBindingRollsTheStepBack)
{
    const int before = featureCount(interactions);
    const std::int64_t kept = create(bindingOf(digitalInput(0), digitalOutput(0)));
    const std::int64_t gone = create(bindingOf(digitalInput(1), digitalOutput(1)));
    vanish(gone);
    const auto present = bindings();
    const int count = featureCount(interactions);
    ASSERT_EQ(count, before + 2);

    // The deletion reaches the kept binding first; the step fails on the vanished one.
    ASSERT_TRUE(
        push(std::make_unique<DeleteIntegrationBindingsCommand>(idSet({kept, gone}), *engine)));
    EXPECT_EQ(errors, QStringList({QStringLiteral("Delete Interactions command")}));
    EXPECT_EQ(bindings(), present);
    EXPECT_EQ(featureCount(interactions), count);

    errors.clear();
    ASSERT_TRUE(push(std::make_unique<ReplaceIntegrationBindingCommand>(
        gone, bindingOf(digitalInput(0), digitalOutput(1)), *engine)));
    EXPECT_EQ(errors, QStringList({QStringLiteral("Edit Interaction command")}));
    EXPECT_EQ(bindings(), present);
}

} // namespace
