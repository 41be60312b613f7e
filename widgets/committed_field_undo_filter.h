// Lets the application's undo and redo shortcuts reach the project from a text field of a panel
// once the field's edit is committed (Return or leaving the field): a line edit would otherwise
// take Ctrl+Z and Ctrl+Shift+Z for its own typing history. While the field holds typing that is
// not committed yet, the keys still undo and redo that typing, as line edits do, and the redo keys
// redo typing the field undid until it has none left to redo.
//
// Watches the application's events for the fields (line edits and spin boxes) inside the scope
// widget it is made for; the properties panel makes one for itself.
#pragma once

#include <QObject>

class QLineEdit;
class QWidget;

class CommittedFieldUndoFilter : public QObject
{
public:
    // Installs itself on the application; lives as long as the scope, its parent.
    explicit CommittedFieldUndoFilter(QWidget* scope);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The text field that takes the keys sent to the object, when it lies inside the scope.
    QLineEdit* fieldOf(QObject* watched) const;
    // From now on the field's current text counts as committed whenever it finishes editing.
    void watchCommits(QObject* watched, QLineEdit* field);

    QWidget* m_scope;
};
