#include "zelkor_widgets/widget_user_interface.h"

#include "zelkor_widgets/action_shortcut.h"
#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/file_dialogs.h"
#include "zelkor_widgets/kit_utilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>

namespace {

QMessageBox::Icon boxIcon(AppUserInterface::Icon icon)
{
    switch (icon) {
    case AppUserInterface::Information:
        return QMessageBox::Information;
    case AppUserInterface::Warning:
        return QMessageBox::Warning;
    case AppUserInterface::Critical:
        return QMessageBox::Critical;
    case AppUserInterface::Question:
        return QMessageBox::Question;
    default:
        return QMessageBox::NoIcon;
    }
}

QPushButton* addButton(QMessageBox& box, AppUserInterface::Button button)
{
    switch (button) {
    case AppUserInterface::Ok:
        return withoutIcon(box.addButton(QMessageBox::Ok));
    case AppUserInterface::Save:
        return withoutIcon(box.addButton(QMessageBox::Save));
    case AppUserInterface::Discard:
        return withoutIcon(box.addButton(QMessageBox::Discard));
    case AppUserInterface::Cancel:
        return withoutIcon(box.addButton(QMessageBox::Cancel));
    case AppUserInterface::Ignore:
        return withoutIcon(box.addButton(QMessageBox::Ignore));
    case AppUserInterface::LoseChanges:
        return box.addButton(QCoreApplication::translate("ZelkorApp", "Lose Changes"),
                             QMessageBox::AcceptRole);
    case AppUserInterface::BreakLock:
        return box.addButton(QCoreApplication::translate("PendaxTessaroProject", "Break Lock"),
                             QMessageBox::AcceptRole);
    case AppUserInterface::LosePatch:
        return box.addButton(QCoreApplication::translate("PendaxOperations", "Lose Patch"),
                             QMessageBox::AcceptRole);
    case AppUserInterface::DeleteUnusedMedia:
        return box.addButton(
            QCoreApplication::translate("DeleteMediaClipsCommand", "Delete unused media"),
            QMessageBox::AcceptRole);
    case AppUserInterface::Commit:
        return box.addButton(QCoreApplication::translate("SceneEditor", "Commit"),
                             QMessageBox::AcceptRole);
    default:
        return nullptr;
    }
}

} // namespace

// The core seam's save flags and outcomes are the kit's file-dialog values.
static_assert(int(AppUserInterface::AskBeforeOverwrite) == int(FileDialogs::ConfirmOverwrite) &&
                  int(AppUserInterface::RemoveExisting) == int(FileDialogs::RemoveExisting),
              "save flags differ");
static_assert(int(AppUserInterface::Accepted) == int(FileDialogs::Accepted) &&
                  int(AppUserInterface::RemoveFailed) == int(FileDialogs::RemoveFailed) &&
                  int(AppUserInterface::Cancelled) == int(FileDialogs::Cancelled) &&
                  int(AppUserInterface::OverwriteDeclined) == int(FileDialogs::OverwriteDeclined),
              "save outcomes differ");

AppUserInterface::Button WidgetUserInterface::ask(const Choice& choice)
{
    QMessageBox box(boxIcon(choice.icon), choice.title, choice.text, QMessageBox::NoButton,
                    choice.parent ? choice.parent : QApplication::activeWindow());
    box.setInformativeText(choice.informativeText);
    QMap<QAbstractButton*, Button> buttons;
    for (Button button : choice.buttons) {
        if (QPushButton* added = addButton(box, button)) {
            buttons.insert(added, button);
            if (button == choice.defaultButton)
                box.setDefaultButton(added);
        }
    }
    box.exec();
    return buttons.value(box.clickedButton(), Cancel);
}

void WidgetUserInterface::showMessage(Icon icon, const QString& title, const QString& text,
                                      const QString& informativeText)
{
    QMessageBox box(boxIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    withoutIcon(box.button(QMessageBox::Ok));
    box.setInformativeText(informativeText);
    box.exec();
}

QString WidgetUserInterface::getSaveFilePath(const QString& caption, const QString& typeName,
                                             const QString& suffix, const QString& proposedPath,
                                             const QString& settingsKey, int flags, int* outcome)
{
    return ::getSaveFilePath(QApplication::activeWindow(), caption, typeName, suffix, proposedPath,
                             settingsKey, flags, outcome);
}

QString WidgetUserInterface::getOpenFilePath(const QString& settingsKey, const QString& startFolder,
                                             const QString& caption, const QString& filter)
{
    return ::getOpenFilePath(QApplication::activeWindow(), settingsKey, startFolder, caption,
                             filter);
}

void WidgetUserInterface::setActionShortcut(QAction* action, const QKeySequence& extra,
                                            const QString& toolTip)
{
    ::setActionShortcut(action, extra, toolTip);
}

void WidgetUserInterface::installEditHooks(const EditHooks& hooks)
{
    ArchiveCommand::executedHook = hooks.executedHook;
    ArchiveCommand::archiveErrorHandler = hooks.archiveErrorHandler;
    ArchiveCommand::errorHandler = hooks.errorHandler;
    ArchiveCommand::cleanStateHook = hooks.cleanStateHook;
    ArchiveCommand::editsRevertedHook = hooks.editsRevertedHook;
}
