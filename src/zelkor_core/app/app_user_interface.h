// The widget-kit services the application base needs: message boxes, the project file dialogs,
// the action tool tips and the process-wide hooks of the undo-command base. ZelkorApp reaches
// the user only through this interface; the widget kit implements it (WidgetUserInterface) and
// tests answer it with scripted results.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace Archive {
class archive_exception;
}

class AppUserInterface
{
public:
    enum Button {
        NoButton = 0,
        Ok,
        Save,
        Discard,
        Cancel,
        Ignore,
        LoseChanges,
        BreakLock,
        LosePatch,
        DeleteUnusedMedia,
        Commit
    };
    enum Icon { NoIcon = 0, Information, Warning, Critical, Question };

    // Flags of getSaveFilePath.
    enum SaveFlag { AskBeforeOverwrite = 1, RemoveExisting = 2 };
    // Outcomes of getSaveFilePath.
    enum SaveOutcome { Accepted = 0, RemoveFailed = 1, Cancelled = 2, OverwriteDeclined = 3 };

    // A message box with a choice of buttons.
    struct Choice
    {
        Icon icon = Question;
        QString title;
        QString text;
        QString informativeText;
        QList<Button> buttons;
        Button defaultButton = NoButton;
        // The window the box is placed on; none: the active window.
        QWidget* parent = nullptr;
    };

    // The hooks of the widget kit's undo-command base (ArchiveCommand): after every successful
    // step, and when a step or an editing helper fails with a database error or otherwise.
    struct EditHooks
    {
        std::function<void()> executedHook;
        std::function<void(const QString& what, const Archive::archive_exception& error)>
            archiveErrorHandler;
        std::function<void(const QString& what)> errorHandler;
        // The project's clean state and the report of an editor's revert (see ArchiveCommand).
        std::function<quint64()> cleanStateHook;
        std::function<void(quint64 cleanState, bool reverted)> editsRevertedHook;
    };

    virtual ~AppUserInterface();

    // Shows the box over its parent (or the active window) and waits; the button chosen, or Cancel
    // when the box was closed without one.
    virtual Button ask(const Choice& choice) = 0;
    // Shows a box with a single OK button and waits.
    virtual void showMessage(Icon icon, const QString& title, const QString& text,
                             const QString& informativeText) = 0;
    // The save dialog of the widget kit: an empty path when nothing is to be written; see
    // SaveFlag and SaveOutcome.
    virtual QString getSaveFilePath(const QString& caption, const QString& typeName,
                                    const QString& suffix, const QString& proposedPath,
                                    const QString& settingsKey, int flags, int* outcome) = 0;
    // The open dialog of the widget kit; an empty path when cancelled.
    virtual QString getOpenFilePath(const QString& settingsKey, const QString& startFolder,
                                    const QString& caption, const QString& filter) = 0;
    // Makes the action's tool tip end with its shortcut.
    virtual void setActionShortcut(QAction* action, const QKeySequence& extra,
                                   const QString& toolTip) = 0;
    // Replaces the process-wide hooks of the undo-command base; empty hooks are not called.
    virtual void installEditHooks(const EditHooks& hooks) = 0;
};
