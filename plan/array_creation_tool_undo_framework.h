// The array creation tool's own undo history: while the array painter state is active its stack
// lies over the project's, so Undo and Redo step through the edits of the array being laid out;
// a commit turns the finished array into one command on the project's stack. The tool's
// property model routes its edits here once the creation drag has ended.
#pragma once

#include "plan/array_creation_tool_undo_access.h"

#include <QObject>
#include <QUndoStack>

#include <memory>

class CreateFixtureArrayCommand;
class TovikAppEngine;

class ArrayCreationToolUndoFramework : public QObject, public ArrayCreationToolUndoAccess
{
    Q_OBJECT
public:
    explicit ArrayCreationToolUndoFramework(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ArrayCreationToolUndoFramework() override;

    QUndoStack& stack() { return m_stack; }

    // Creates the array's fixtures on the project's stack; false when refused, the tool and its
    // steps staying as they are.
    bool commit();
    // Commits, and on success goes back to placing single fixtures.
    void commitAndComplete();
    // The step that ends the creation drag.
    bool pushInitialise();

    // ArrayCreationToolUndoAccess
    bool isActive() const override;
    bool pushProperty(int propertyId, const QVariant& value) override;
    bool pushProperties(const PropertyChangeMap& values) override;

private:
    bool commit(std::unique_ptr<CreateFixtureArrayCommand> command);
    void onActiveChanged(bool active);
    void postEnding();

    TovikAppEngine& m_engine;
    QUndoStack m_stack;
};
