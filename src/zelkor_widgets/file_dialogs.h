// The project file dialogs of the widget kit: a save dialog that cleans the chosen name, adds
// the suffix, remembers the folder and asks before overwriting, and an open dialog that starts
// where the last one ended. The dialogs themselves are virtual so that tests can answer them.
#pragma once

#include "zelkor_core/app/app_user_interface.h"

#include <QString>

class QWidget;

class FileDialogs
{
public:
    virtual ~FileDialogs();

    // The chosen path, or empty (with the outcome saying why). Flags and outcomes are
    // AppUserInterface::SaveFlag and AppUserInterface::SaveOutcome.
    QString getSaveFilePath(QWidget* parent, const QString& caption, const QString& typeName,
                            const QString& suffix, const QString& proposedPath,
                            const QString& settingsKey, int flags, int* outcome = nullptr);
    // The chosen path, or empty when cancelled.
    QString getOpenFilePath(QWidget* parent, const QString& settingsKey, const QString& startFolder,
                            const QString& caption, const QString& filter,
                            QString* selectedFilter = nullptr);

    // Where the save dialog starts: the proposed path resolved against the remembered folder
    // when both are given, else the remembered path.
    static QString saveStartPath(const QString& remembered, const QString& proposedPath);

protected:
    virtual QString askSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& startPath, const QString& filter);
    virtual QString askOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& startPath, const QString& filter,
                                    QString* selectedFilter);
    // True to overwrite the existing file.
    virtual bool confirmOverwrite(QWidget* parent, const QString& path);
    virtual void reportRemoveFailure(QWidget* parent, const QString& path);

private:
    static QString rememberedPath(const QString& settingsKey);
};

// The same with the real dialogs.
QString getSaveFilePath(QWidget* parent, const QString& caption, const QString& typeName,
                        const QString& suffix, const QString& proposedPath,
                        const QString& settingsKey, int flags, int* outcome = nullptr);
QString getOpenFilePath(QWidget* parent, const QString& settingsKey, const QString& startFolder,
                        const QString& caption, const QString& filter,
                        QString* selectedFilter = nullptr);
