// The widget kit's answer to the application base's user interface seam: real message boxes
// and file dialogs over the active window, and the hooks of ArchiveCommand.
#pragma once

#include "zelkor_core/app/app_user_interface.h"

class WidgetUserInterface : public AppUserInterface
{
public:
    Button ask(const Choice& choice) override;
    void showMessage(Icon icon, const QString& title, const QString& text,
                     const QString& informativeText) override;
    QString getSaveFilePath(const QString& caption, const QString& typeName, const QString& suffix,
                            const QString& proposedPath, const QString& settingsKey, int flags,
                            int* outcome) override;
    QString getOpenFilePath(const QString& settingsKey, const QString& startFolder,
                            const QString& caption, const QString& filter) override;
    void setActionShortcut(QAction* action, const QKeySequence& extra,
                           const QString& toolTip) override;
    void installEditHooks(const EditHooks& hooks) override;
};
