#include "widgets/committed_field_undo_filter.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>

namespace {

constexpr char watchedProperty[] = "committedFieldUndoWatched";

bool isUndoOrRedo(const QKeyEvent* key)
{
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}

} // namespace

CommittedFieldUndoFilter::CommittedFieldUndoFilter(QWidget* scope) : QObject(scope), m_scope(scope)
{
    QCoreApplication::instance()->installEventFilter(this);
}

QLineEdit* CommittedFieldUndoFilter::fieldOf(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !m_scope->isAncestorOf(widget))
        return nullptr;
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    if (qobject_cast<QAbstractSpinBox*>(widget))
        return widget->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

void CommittedFieldUndoFilter::watchCommits(QObject* watched, QLineEdit* field)
{
    if (watched->property(watchedProperty).toBool())
        return;
    watched->setProperty(watchedProperty, true);
    const auto commit = [field] { field->setModified(false); };
    connect(field, &QLineEdit::editingFinished, field, commit);
    // A spin box finishes its editing itself; its line edit does not see the Return.
    if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
        connect(spinBox, &QAbstractSpinBox::editingFinished, field, commit);
}

bool CommittedFieldUndoFilter::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
        return false;
    QLineEdit* field = fieldOf(watched);
    if (!field)
        return false;
    if (type == QEvent::FocusIn) {
        watchCommits(watched, field);
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    // Typing since the last commit is the field's own to undo, and typing it undid is its own to
    // redo, also once it has undone all of it (the field then counts as unmodified again).
    if (!isUndoOrRedo(key) || field->isModified())
        return false;
    if (key->matches(QKeySequence::Redo) && field->isRedoAvailable())
        return false;
    // Unaccepted, the shortcut override leaves the keys to the application's shortcuts; a key
    // press that still arrives (no shortcut enabled) must not undo committed typing either.
    event->ignore();
    return true;
}
