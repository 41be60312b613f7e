// The array tool's commands: the creation of a whole array (numbers, orders, places, angles,
// sizes, the model's group, selection, the creation event, undo and redo, refusals and a failed
// first execution), the tool's property edits on a model double (texts, prepare, swap, merge),
// and the initialise step on the tool's own state.
#include "fixture_command_test.h"

#include "commands/create_fixture_array_command.h"
#include "commands/fixture_array_property_target.h"
#include "commands/initialise_fixture_array_command.h"
#include "commands/set_fixture_array_property_command.h"

#include "appengine/fixture_array_painter_state.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "zelkor_core/zelkor_state.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_widgets/abstract_property_model.h"

#include <QUndoStack>

#include <cmath>

namespace {

using namespace CommandsTest;

// A property model double: values by key, applied as they come, with the names of two keys.
class ModelDouble : public AbstractPropertyModel, public FixtureArrayPropertyTarget
{
public:
    QVariant value(int key) const override
    {
        const auto found = values.find(key);
        return found != values.end() ? found->second : QVariant();
    }
    AbstractPropertyModel& propertyModel() override { return *this; }
    bool applyValue(int key, const QVariant& value) override
    {
        if (this->value(key) == value)
            return false;
        values[key] = value;
        return true;
    }
    bool applyValues(const PropertyChangeMap& changes) override
    {
        ++batches;
        bool changed = false;
        for (const auto& [key, value] : changes)
            changed = applyValue(key, value) || changed;
        return changed;
    }
    QString propertyName(int key) const override
    {
        return key == FixtureArray::FixtureWidthKey ? QStringLiteral("Fixture Width")
                                                    : QStringLiteral("Angle");
    }
    void setInitialising(bool on) override { initialising = on; }

    std::map<int, QVariant> values{{FixtureArray::ShapeKey, int(FixtureArray::Rectangle)},
                                   {FixtureArray::FixtureWidthKey, 100},
                                   {FixtureArray::AngleKey, 0}};
    bool initialising = true;
    int batches = 0;
};

class ModelService : public EngineService
{
public:
    QObject* object() override { return &model; }
    ModelDouble model;
};

class FailingCreateFixtureArrayCommand : public CreateFixtureArrayCommand
{
public:
    using CreateFixtureArrayCommand::CreateFixtureArrayCommand;

protected:
    void doRedo() override
    {
        CreateFixtureArrayCommand::doRedo();
        failOnce(failNext, 2);
    }

public:
    bool failNext = true;
};

class ArrayCommands : public FixtureCommands
{
protected:
    void registerServices() override
    {
        FixtureCommands::registerServices();
        EngineServiceFactories::set(FixtureArrayPropertyTarget::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<ModelService>();
            model = &service->model;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    // A 3 x 4 grid at (1000, 500) of 150 x 80 square fixtures, each turned by 30 degrees.
    FixtureArray grid(const FixtureModelKey& key) const
    {
        FixtureArray array;
        array.fixtureType = key;
        array.spaceId = std::int32_t(spaceId);
        array.localPosition = QPointF(1000, 500);
        array.width = 3;
        array.height = 4;
        array.fixtureWidth = 150;
        array.fixtureHeight = 80;
        array.fixtureShape = ElementShapeCircular;
        return array;
    }
    static std::vector<FixtureArrayPosition> placementsOf(int count)
    {
        std::vector<FixtureArrayPosition> placements;
        for (int i = 0; i < count; ++i)
            placements.push_back({QPointF(i * 200, -i * 10), i == 1 ? -80.0 : 30.0});
        return placements;
    }
    bool createArray(const FixtureArray& array, std::vector<FixtureArrayPosition> placements)
    {
        auto command =
            std::make_unique<CreateFixtureArrayCommand>(*engine, array, std::move(placements));
        return undoManager().push(command);
    }

    ModelDouble* model = nullptr;
};

TEST_F(ArrayCommands, AnArrayBecomesNumberedPlacedFixturesInOneStep)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(createArray(grid(key), placementsOf(12)));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_EQ(stack().text(0), QStringLiteral("Create Fixture Array"));
    const auto made = fixtures();
    ASSERT_EQ(made.size(), 12u);
    std::vector<std::uint32_t> numbers, orders;
    std::vector<std::size_t> ids;
    for (const auto& [id, state] : made) {
        numbers.push_back(state.number);
        orders.push_back(state.order);
        ids.push_back(id);
    }
    std::vector<std::uint32_t> ascending(12);
    for (std::uint32_t i = 0; i < 12; ++i)
        ascending[i] = i + 1;
    EXPECT_EQ(numbers, ascending);
    EXPECT_EQ(orders, ascending);
    // Fixture i stands at its placement plus the array's centre, turned by its angle.
    int index = 0;
    for (const auto& [id, state] : made) {
        const auto instance = Archive::ConstObjectPtr<FixtureInstance>::find(instanceOf(id));
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->getSpaceId(), spaceId);
        EXPECT_EQ(instance->getPosition(), QPointF(1000 + index * 200, 500 - index * 10)) << index;
        EXPECT_EQ(instance->getAngle(), index == 1 ? 280 : 30) << index;
        EXPECT_EQ(instance->getWidth(), 150);
        EXPECT_EQ(instance->getHeight(), 80);
        EXPECT_EQ(instance->getPlanShape(), ElementShapeCircular);
        ++index;
    }
    const auto groupId = UsageTracker::findModelGroup(key);
    ASSERT_NE(groupId, Archive::INVALID_OBJECT);
    EXPECT_EQ(groupMembers(groupId).size(), 12u);
    EXPECT_EQ(selected(2), ids);
    processEvents();
    EXPECT_EQ(events.arrays, std::vector<int>{2});
    EXPECT_EQ(events.counts, std::vector<std::size_t>{12});

    const auto placed = instances();
    stack().undo();
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(instances().empty());
    EXPECT_FALSE(Archive::ConstObjectPtr<Group>::find(groupId));
    EXPECT_TRUE(selected(2).empty());
    stack().redo();
    EXPECT_EQ(fixtures(), made);
    EXPECT_EQ(instances(), placed);
    EXPECT_EQ(UsageTracker::findModelGroup(key), groupId);
    processEvents();
    EXPECT_EQ(events.arrays.size(), 1u) << "the event follows the first execution only";
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(ArrayCommands, UndoAndRedoKeepTheOrderOfAGroupOthersShare)
{
    const FixtureModelKey key = addModel(1);
    ASSERT_TRUE(create(key, {QPoint(0, 0), QPoint(10, 0)}));
    ASSERT_TRUE(createArray(grid(key), placementsOf(5)));
    const auto groupId = UsageTracker::findModelGroup(key);
    const auto before = groupMembers(groupId);
    ASSERT_EQ(before.size(), 7u);
    // A member added after the array sits behind its fixtures.
    ASSERT_TRUE(create(key, {QPoint(0, 50)}));
    const auto all = groupMembers(groupId);
    stack().undo();
    stack().undo();
    EXPECT_EQ(groupMembers(groupId),
              std::vector<std::uint64_t>(before.begin(), before.begin() + 2));
    stack().redo();
    EXPECT_EQ(groupMembers(groupId), before);
    stack().redo();
    EXPECT_EQ(groupMembers(groupId), all);
    // Taking out a member the creation did not make leaves the others' places right.
    stack().undo();
    stack().undo();
    stack().undo();
    EXPECT_TRUE(fixtures().empty());
    stack().redo();
    stack().redo();
    EXPECT_EQ(groupMembers(groupId), before);
}

TEST_F(ArrayCommands, PastTheLastFreeNumberTheFixturesHaveNone)
{
    const FixtureModelKey key = addModel(1);
    // Every fixture number but two in use.
    {
        Archive::EditTransaction transaction(project->databaseId());
        std::vector<std::uint32_t> claimed;
        for (std::int64_t n = UsageTracker::nextFreeId(2, 0, true);
             n > 0 && claimed.size() < 1000000; n = UsageTracker::nextFreeId(2, 0, true)) {
            UsageTracker::claimId(2, std::uint32_t(n), false);
            claimed.push_back(std::uint32_t(n));
        }
        ASSERT_GE(claimed.size(), 2u);
        UsageTracker::releaseId(2, claimed[claimed.size() - 1]);
        UsageTracker::releaseId(2, claimed[claimed.size() - 2]);
        transaction.commit();
    }
    ASSERT_TRUE(createArray(grid(key), placementsOf(4)));
    std::vector<std::uint32_t> numbers;
    for (const auto& [id, state] : fixtures())
        numbers.push_back(state.number);
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_GT(numbers[0], 0u);
    EXPECT_GT(numbers[1], numbers[0]);
    EXPECT_EQ(numbers[2], 0u);
    EXPECT_EQ(numbers[3], 0u);
    stack().undo();
    stack().redo();
    EXPECT_EQ(fixtures().size(), 4u);
}

TEST_F(ArrayCommands, ArraysThatCannotBeCreatedAreRefused)
{
    const FixtureModelKey key = addModel(1);
    FixtureArray noSpace = grid(key);
    noSpace.spaceId = -1;
    FixtureArray noModel = grid(key);
    noModel.fixtureType = FixtureModelKey(9, 9, 9);
    FixtureArray goneSpace = grid(key);
    goneSpace.spaceId = std::int32_t(addSpace());
    {
        Archive::EditTransaction transaction(project->databaseId());
        Archive::removeObject(getArrayIdForType<Space>(),
                              Archive::ConstObjectPtr<Space>::findCurrent(goneSpace.spaceId));
        transaction.commit();
    }
    EXPECT_FALSE(createArray(noSpace, placementsOf(2)));
    EXPECT_FALSE(createArray(noModel, placementsOf(2)));
    EXPECT_FALSE(createArray(goneSpace, placementsOf(2)));
    EXPECT_FALSE(createArray(grid(key), {}));
    EXPECT_TRUE(ui.messages.isEmpty()) << "silent refusals";

    // More elements than the project holds: refused with the capacity message.
    const std::uint64_t freeElements = PendaxOperations::remainingCapacity(3);
    FixtureArray large = grid(addModel(2, int(freeElements / 1000) + 1));
    large.width = 1000;
    large.height = 1;
    EXPECT_FALSE(createArray(large, placementsOf(1000)));
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(fixtures().empty());
}

TEST_F(ArrayCommands, AFailedFirstCreationStaysInert)
{
    const FixtureModelKey key = addModel(1);
    std::unique_ptr<CreateFixtureArrayCommand> command =
        std::make_unique<FailingCreateFixtureArrayCommand>(*engine, grid(key), placementsOf(3));
    ASSERT_TRUE(undoManager().push(command));
    EXPECT_EQ(stack().count(), 1);
    EXPECT_TRUE(fixtures().empty());
    EXPECT_EQ(UsageTracker::findModelGroup(key), Archive::INVALID_OBJECT);
    processEvents();
    EXPECT_TRUE(events.arrays.empty());
    stack().undo();
    stack().redo();
    stack().undo();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(instances().empty());
}

TEST_F(ArrayCommands, PropertyEditsNameTheirKeyAndSkipWhatChangesNothing)
{
    ASSERT_NE(model, nullptr);
    SetFixtureArrayPropertyCommand width(FixtureArray::FixtureWidthKey, 120, *model);
    EXPECT_EQ(width.text(), QStringLiteral("Set array property: Fixture Width"));
    SetFixtureArrayPropertyCommand both({{5, 120}, {20, 90}}, *model);
    EXPECT_EQ(both.text(), QStringLiteral("Set array property values"));
    EXPECT_TRUE(width.prepare());
    EXPECT_TRUE(both.prepare());
    const std::pair<int, QVariant> nothing[] = {
        {FixtureArray::FixtureWidthKey, 100}, // the current value
        {FixtureArray::AngleKey, 360},        // refused by the rule
        {FixtureArray::AngleKey, 0.0},        // the current value as a double
        {FixtureArray::RadiusKey, -1.0},
    };
    for (const auto& [key, value] : nothing)
        EXPECT_FALSE(SetFixtureArrayPropertyCommand(key, value, *model).prepare()) << key;
    EXPECT_FALSE(SetFixtureArrayPropertyCommand({{5, 100}, {20, 360}}, *model).prepare());
}

// A refused value in a batch never reaches the model, while the valid values beside it do, and
// undo restores only those.
TEST_F(ArrayCommands, ABatchDropsTheValuesTheRuleRefusesAndAppliesTheRest)
{
    ASSERT_NE(model, nullptr);
    QUndoStack tool;
    auto* batch = new SetFixtureArrayPropertyCommand(
        {{FixtureArray::FixtureWidthKey, std::nan("")}, {FixtureArray::XKey, 5.0}}, *model);
    ASSERT_TRUE(batch->prepare());
    EXPECT_EQ(batch->values().size(), 1u);
    EXPECT_EQ(batch->values().count(FixtureArray::FixtureWidthKey), 0u);
    tool.push(batch);
    EXPECT_EQ(model->value(FixtureArray::FixtureWidthKey), QVariant(100));
    EXPECT_EQ(model->value(FixtureArray::XKey), QVariant(5.0));
    tool.undo();
    EXPECT_EQ(model->value(FixtureArray::FixtureWidthKey), QVariant(100));
    EXPECT_FALSE(model->value(FixtureArray::XKey).isValid());
    // Nothing left once the refused values are gone.
    EXPECT_FALSE(
        SetFixtureArrayPropertyCommand(
            {{FixtureArray::FixtureWidthKey, std::nan("")}, {FixtureArray::AngleKey, 0}}, *model)
            .prepare());
}

TEST_F(ArrayCommands, EditsOfTheSameKeysMergeAndUndoToTheFirstValue)
{
    ASSERT_NE(model, nullptr);
    QUndoStack tool;
    tool.push(new SetFixtureArrayPropertyCommand(FixtureArray::FixtureWidthKey, 110, *model));
    tool.push(new SetFixtureArrayPropertyCommand(FixtureArray::FixtureWidthKey, 120, *model));
    tool.push(new SetFixtureArrayPropertyCommand(FixtureArray::FixtureWidthKey, 130, *model));
    EXPECT_EQ(tool.count(), 1);
    EXPECT_EQ(model->value(5), QVariant(130));
    tool.push(new SetFixtureArrayPropertyCommand({{5, 140}, {20, 45}}, *model));
    tool.push(new SetFixtureArrayPropertyCommand({{5, 150}, {20, 50}}, *model));
    tool.push(new SetFixtureArrayPropertyCommand(FixtureArray::AngleKey, 60, *model));
    EXPECT_EQ(tool.count(), 3);
    tool.undo();
    EXPECT_EQ(model->value(20), QVariant(50));
    tool.undo();
    EXPECT_EQ(model->value(5), QVariant(130));
    EXPECT_EQ(model->value(20), QVariant(0));
    tool.undo();
    EXPECT_EQ(model->value(5), QVariant(100));
    tool.redo();
    EXPECT_EQ(model->value(5), QVariant(130));
    // Each step is one batch of the model.
    EXPECT_EQ(model->batches, 10);
}

TEST_F(ArrayCommands, InitialisingHandsEditsToTheToolsHistoryAndItsUndoLeavesTheTool)
{
    ASSERT_NE(model, nullptr);
    TovikStateMachine& machine = engine->stateMachine();
    machine.postEvent(new ActivateFixturePainterEvent);
    processEvents();
    machine.postEvent(new ActivateFixtureArrayPainterEvent);
    processEvents();
    ASSERT_TRUE(machine.configuration().contains(machine.fixtureArrayPainter()));
    QUndoStack tool;
    auto* initialise = new InitialiseFixtureArrayCommand(*engine);
    EXPECT_EQ(initialise->text(), QStringLiteral("Initialise array tool"));
    EXPECT_TRUE(initialise->prepare());
    tool.push(initialise);
    EXPECT_FALSE(model->initialising);
    tool.undo();
    processEvents();
    EXPECT_FALSE(machine.configuration().contains(machine.fixtureArrayPainter()));
    EXPECT_TRUE(machine.configuration().contains(machine.endingArrayPainterState()));
}

// A library type the project does not hold yet: the array brings the model into the project
// in its own step, a single fixture of a type in the same way; undo takes fixtures and model
// out again, redo puts back the same model with the same fixtures.
TEST_F(ArrayCommands, ALibraryTypeJoinsTheProjectInTheCreationStep)
{
    OneModelLibrary library;
    library.model.spec().key = FixtureModelKey(1, 600, 0);
    library.model.spec().name = QStringLiteral("Library type");
    FixtureModelElement element;
    element.patchPoints = {PatchPointData(0, 2)};
    library.model.setElements({element});
    FixtureLibraryAccess* installed = FixtureLibraryAccess::instance();
    FixtureLibraryAccess::setInstance(&library);
    const FixtureModelKey key = library.model.spec().key;
    ASSERT_EQ(UsageTracker::findFixtureModel(key), Archive::INVALID_OBJECT);

    ASSERT_TRUE(createArray(grid(key), placementsOf(3)));
    ASSERT_EQ(stack().count(), 1);
    const std::uint32_t modelId = UsageTracker::findFixtureModel(key);
    ASSERT_NE(modelId, Archive::INVALID_OBJECT);
    const auto made = fixtures();
    ASSERT_EQ(made.size(), 3u);
    for (const auto& entry : made)
        EXPECT_EQ(entry.second.model, modelId);
    EXPECT_NE(UsageTracker::findModelGroup(key), Archive::INVALID_OBJECT);

    stack().undo();
    EXPECT_TRUE(fixtures().empty());
    EXPECT_EQ(UsageTracker::findFixtureModel(key), Archive::INVALID_OBJECT);
    EXPECT_FALSE(Archive::ConstObjectPtr<FixtureModel>::find(modelId));
    stack().redo();
    EXPECT_EQ(UsageTracker::findFixtureModel(key), modelId);
    EXPECT_EQ(fixtures(), made);

    // The single fixture of another library type.
    library.model.spec().key = FixtureModelKey(1, 601, 0);
    const FixtureModelKey single = library.model.spec().key;
    ASSERT_TRUE(create(single, {QPoint(5, 5)}));
    ASSERT_EQ(stack().count(), 2);
    const std::uint32_t singleModel = UsageTracker::findFixtureModel(single);
    ASSERT_NE(singleModel, Archive::INVALID_OBJECT);
    EXPECT_EQ(fixtures().size(), 4u);
    stack().undo();
    EXPECT_EQ(UsageTracker::findFixtureModel(single), Archive::INVALID_OBJECT);
    EXPECT_EQ(fixtures(), made);
    FixtureLibraryAccess::setInstance(installed);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// A type neither the project nor the library holds is refused without a message.
TEST_F(ArrayCommands, ATypeNoOneHoldsIsRefused)
{
    OneModelLibrary library;
    library.model.spec().key = FixtureModelKey(1, 602, 0);
    FixtureLibraryAccess* installed = FixtureLibraryAccess::instance();
    FixtureLibraryAccess::setInstance(&library);
    EXPECT_FALSE(createArray(grid(FixtureModelKey(1, 603, 0)), placementsOf(3)));
    FixtureLibraryAccess::setInstance(installed);
    EXPECT_EQ(stack().count(), 0);
    EXPECT_TRUE(fixtures().empty());
    EXPECT_TRUE(ui.messages.isEmpty());
}

} // namespace
