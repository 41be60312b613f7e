// The two suggestion commands on a real project database: pushed only when the mark changes,
// one undo text whatever the flag, undo and redo swapping the stored mark, and the onboarding
// state created when the project holds none.
#include "project_database_test.h"

#include "commands/mark_suggestion_as_done_command.h"
#include "commands/set_suggestion_ignored_command.h"
#include "commands/tovik_undo_manager.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "model/onboarding_state.h"

#include "archive/const_object_ptr.h"

#include <QUndoStack>

#include <functional>
#include <memory>

namespace {

const QUuid suggestionId(QStringLiteral("{43A1B26C-A128-483B-A7ED-911B59E360EB}"));
const QUuid otherSuggestionId(QStringLiteral("{9B40399F-475F-4274-A120-0D1C12F40739}"));

struct CommandKind
{
    const char* name;
    QString text;
    std::function<std::unique_ptr<ArchiveCommand>(const QUuid&, bool, TovikAppEngine&)> make;
    std::function<bool(const OnboardingState&, const QUuid&)> isMarked;
};

std::vector<CommandKind> commandKinds()
{
    return {
        {"SuggestionIgnored", QStringLiteral("Set Suggestion Ignored"),
         [](const QUuid& id, bool flag, TovikAppEngine& engine) -> std::unique_ptr<ArchiveCommand> {
             return std::make_unique<SetSuggestionIgnoredCommand>(id, flag, engine);
         },
         [](const OnboardingState& state, const QUuid& id) { return state.isIgnored(id); }},
        {"SuggestionDone", QStringLiteral("Mark Suggestion As Done"),
         [](const QUuid& id, bool flag, TovikAppEngine& engine) -> std::unique_ptr<ArchiveCommand> {
             return std::make_unique<MarkSuggestionAsDoneCommand>(id, flag, engine);
         },
         [](const OnboardingState& state, const QUuid& id) { return state.isCompleted(id); }},
    };
}

class SuggestionCommandsTest : public CommandsTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
    }
    void TearDown() override
    {
        stack.clear();
        engine.reset();
        EngineServiceFactories::clearAll();
        ProjectDatabaseTest::TearDown();
    }

    // Pushes like the undo manager: only a prepared command reaches the stack.
    bool push(std::unique_ptr<ArchiveCommand> command)
    {
        if (!command->prepare())
            return false;
        stack.push(command.release());
        return true;
    }

    bool marked(const CommandKind& kind, const QUuid& id) const
    {
        const auto state = Archive::findObject<OnboardingState>(OnboardingState::singletonId, dbId);
        return state && kind.isMarked(*state, id);
    }

    std::unique_ptr<TovikAppEngine> engine;
    QUndoStack stack;
};

TEST_F(SuggestionCommandsTest, SuggestionCommandsPushOnlyAChangeAndUndoSwaps)
{
    for (const CommandKind& kind : commandKinds()) {
        SCOPED_TRACE(kind.name);
        stack.clear();
        EXPECT_FALSE(push(kind.make(suggestionId, false, *engine)));
        ASSERT_TRUE(push(kind.make(suggestionId, true, *engine)));
        EXPECT_TRUE(marked(kind, suggestionId));
        EXPECT_FALSE(marked(kind, otherSuggestionId));
        EXPECT_FALSE(push(kind.make(suggestionId, true, *engine)));
        ASSERT_TRUE(push(kind.make(suggestionId, false, *engine)));
        ASSERT_EQ(stack.count(), 2);
        EXPECT_EQ(stack.text(0), kind.text);
        EXPECT_EQ(stack.text(1), kind.text);
        EXPECT_FALSE(marked(kind, suggestionId));
        stack.undo();
        EXPECT_TRUE(marked(kind, suggestionId));
        stack.undo();
        EXPECT_FALSE(marked(kind, suggestionId));
        stack.redo();
        EXPECT_TRUE(marked(kind, suggestionId));
        stack.redo();
        EXPECT_FALSE(marked(kind, suggestionId));
        EXPECT_TRUE(errors.isEmpty());
    }
}

TEST_F(SuggestionCommandsTest, SuggestionCommandsCreateAMissingOnboardingState)
{
    for (const CommandKind& kind : commandKinds()) {
        SCOPED_TRACE(kind.name);
        stack.clear();
        {
            Archive::EditTransaction transaction(dbId);
            const Archive::ArrayId array = getArrayIdForType<OnboardingState>();
            if (auto held = Archive::findObject(array, OnboardingState::singletonId, dbId))
                Archive::removeObject(array, held, dbId);
            transaction.commit();
        }
        EXPECT_FALSE(push(kind.make(suggestionId, false, *engine)));
        ASSERT_TRUE(push(kind.make(suggestionId, true, *engine)));
        EXPECT_TRUE(marked(kind, suggestionId));
        stack.undo();
        EXPECT_FALSE(marked(kind, suggestionId));
        stack.redo();
        EXPECT_TRUE(marked(kind, suggestionId));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

} // namespace
