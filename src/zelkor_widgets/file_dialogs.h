// The file dialogs of the widget kit. Every kind of file starts its dialog where the user last
// was: a FileDialogLocation names the settings key of the last chosen path and the standard
// folder to use the first time. The save dialog also cleans the chosen name, adds the suffix
// and asks before replacing a file. The dialogs and message boxes themselves are virtual so
// that tests can answer them without a modal loop.
#pragma once

#include "zelkor_core/app/app_user_interface.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

class QMessageBox;
class QWidget;

// Where a file dialog starts and under which key it remembers the chosen path.
struct FileDialogLocation
{
    // Key in the versioned settings; empty remembers nothing.
    QString settingsKey;
    // Folder used while nothing is remembered.
    QStandardPaths::StandardLocation standardLocation = QStandardPaths::DocumentsLocation;
    // Folder below the standard location; empty for none.
    QString subfolder;
};

class FileDialogs
{
public:
    enum SaveFileFlag { ConfirmOverwrite = 1, RemoveExisting = 2 };
    enum SaveFileResult { Accepted = 0, RemoveFailed = 1, Cancelled = 2, OverwriteDeclined = 3 };
    enum OverwriteAnswer { Overwrite = 0, Skip = 1, Cancel = 2 };

    virtual ~FileDialogs();

    // The start folder or file of a dialog: the remembered path (its folder with folderOnly,
    // or when the remembered file is gone), else the standard location with its subfolder,
    // which is created when missing. A folder that does not exist gives way to its nearest
    // existing parent.
    static QString initialFolder(const FileDialogLocation& location, bool folderOnly);

    // The path to write, or a null string (the result, when asked for, says why). Flags are
    // SaveFileFlag bits, results SaveFileResult values. The file itself is never written.
    QString getSaveFilePath(QWidget* parent, const QString& caption, const QString& typeName,
                            const QString& suffix, const QString& defaultFileName,
                            const FileDialogLocation& location, int flags, int* result = nullptr);
    // The chosen path(s), or null/empty when cancelled. A non-empty dir overrides the start.
    QString getOpenFilePath(QWidget* parent, const FileDialogLocation& location, const QString& dir,
                            const QString& caption, const QString& filter,
                            QString* selectedFilter = nullptr);
    QStringList getOpenFilePaths(QWidget* parent, const FileDialogLocation& location,
                                 const QString& dir, const QString& caption, const QString& filter,
                                 QString* selectedFilter = nullptr);
    // Remembers the parent of the chosen folder, so the next dialog shows the folder in view.
    QString getExistingFolderPath(QWidget* parent, const FileDialogLocation& location,
                                  const QString& dir, const QString& caption);

    // Forms with a bare settings key (documents folder the first time), as served to the
    // application base. Flags and outcomes are AppUserInterface::SaveFlag and SaveOutcome;
    // RemoveExisting without AskBeforeOverwrite removes an existing file without asking.
    QString getSaveFilePath(QWidget* parent, const QString& caption, const QString& typeName,
                            const QString& suffix, const QString& proposedPath,
                            const QString& settingsKey, int flags, int* outcome = nullptr);
    QString getOpenFilePath(QWidget* parent, const QString& settingsKey, const QString& startFolder,
                            const QString& caption, const QString& filter,
                            QString* selectedFilter = nullptr);

    // Asks whether the existing file at path is to be replaced; "Skip" only with offerSkip.
    OverwriteAnswer askOverwrite(const QString& path, bool offerSkip, QWidget* parent);

    // True for equal path strings (even of a missing file); otherwise whether both files can
    // be read and have the same SHA-1 digest.
    static bool filesHaveSameContent(const QString& pathA, const QString& pathB);

    // Where the save dialog starts: the proposed path resolved against the remembered folder
    // when both are given, else the remembered path.
    static QString saveStartPath(const QString& remembered, const QString& proposedPath);

protected:
    virtual QString askSaveFileName(QWidget* parent, const QString& caption,
                                    const QString& startPath, const QString& filter);
    virtual QString askOpenFileName(QWidget* parent, const QString& caption,
                                    const QString& startPath, const QString& filter,
                                    QString* selectedFilter);
    virtual QStringList askOpenFileNames(QWidget* parent, const QString& caption,
                                         const QString& startPath, const QString& filter,
                                         QString* selectedFilter);
    virtual QString askExistingFolder(QWidget* parent, const QString& caption,
                                      const QString& startPath);
    // Shows a prepared message box modally.
    virtual void execMessageBox(QMessageBox& box);
    // True to overwrite the existing file; asks with askOverwrite.
    virtual bool confirmOverwrite(QWidget* parent, const QString& path);
    virtual void reportRemoveFailure(QWidget* parent, const QString& path);

private:
    static void remember(const FileDialogLocation& location, const QString& path);
    // Removes the file, reporting a failure; false when it could not be removed.
    bool removeExisting(QWidget* parent, const QString& path);
};

// The same with the real dialogs.
QString initialFolder(const FileDialogLocation& location, bool folderOnly);
QString getSaveFilePath(QWidget* parent, const QString& caption, const QString& typeName,
                        const QString& suffix, const QString& defaultFileName,
                        const FileDialogLocation& location, int flags, int* result = nullptr);
QString getOpenFilePath(QWidget* parent, const FileDialogLocation& location, const QString& dir,
                        const QString& caption, const QString& filter,
                        QString* selectedFilter = nullptr);
QStringList getOpenFilePaths(QWidget* parent, const FileDialogLocation& location,
                             const QString& dir, const QString& caption, const QString& filter,
                             QString* selectedFilter = nullptr);
QString getExistingFolderPath(QWidget* parent, const FileDialogLocation& location,
                              const QString& dir, const QString& caption);
FileDialogs::OverwriteAnswer askOverwrite(const QString& path, bool offerSkip,
                                          QWidget* parent = nullptr);
bool filesHaveSameContent(const QString& pathA, const QString& pathB);

QString getSaveFilePath(QWidget* parent, const QString& caption, const QString& typeName,
                        const QString& suffix, const QString& proposedPath,
                        const QString& settingsKey, int flags, int* outcome = nullptr);
QString getOpenFilePath(QWidget* parent, const QString& settingsKey, const QString& startFolder,
                        const QString& caption, const QString& filter,
                        QString* selectedFilter = nullptr);
