#include "zelkor_widgets/file_dialogs.h"

#include "zelkor_core/io/file_system.h"
#include "zelkor_core/versioned_settings.h"
#include "zelkor_widgets/kit_utilities.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString fileDialogText(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void setResult(int* result, int value)
{
    if (result)
        *result = value;
}

// Cleans the file name part of the path; the folder stays as chosen.
QString withSafeFileName(const QString& path)
{
    const QFileInfo info(path);
    QString name = info.fileName();
    const QString original = name;
    sanitiseFileName(name, QLatin1Char('_'));
    if (name == original)
        return path;
    return QDir(info.path()).filePath(name);
}

// The SHA-1 digest of a whole file; empty when it cannot be read.
QByteArray fileDigest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

// The folder itself when it exists, else its nearest existing parent: a dialog given a missing
// folder starts in its parent with the folder's name typed in as the file name.
QString existingFolder(const QString& folder)
{
    QString path = QFileInfo(folder).absoluteFilePath();
    while (!QFileInfo(path).isDir()) {
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return folder;
        path = parent;
    }
    return path;
}

FileDialogLocation keyLocation(const QString& settingsKey)
{
    FileDialogLocation location;
    location.settingsKey = settingsKey;
    return location;
}

} // namespace

FileDialogs::~FileDialogs() = default;

QString FileDialogs::initialFolder(const FileDialogLocation& location, bool folderOnly)
{
    QString path;
    if (!location.settingsKey.isEmpty())
        path =
            VersionedSettings::instance()->value(location.settingsKey, QString(), true).toString();
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (folderOnly)
            return existingFolder(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
        return info.exists() ? path : existingFolder(info.absolutePath());
    }
    path = QStandardPaths::writableLocation(location.standardLocation);
    if (!location.subfolder.isEmpty()) {
        path += QLatin1Char('/') + location.subfolder;
        if (!QFileInfo(path).isDir())
            QDir().mkpath(path);
    }
    // A standard folder the user does not have (no ~/Videos) is not made for them.
    return path.isEmpty() ? path : existingFolder(path);
}

void FileDialogs::remember(const FileDialogLocation& location, const QString& path)
{
    if (!location.settingsKey.isEmpty())
        VersionedSettings::instance()->setValue(location.settingsKey, path);
}

QString FileDialogs::saveStartPath(const QString& remembered, const QString& proposedPath)
{
    if (remembered.isEmpty() || proposedPath.isEmpty())
        return remembered;
    const QFileInfo info(remembered);
    const QString folder = info.isDir() ? remembered : info.path();
    return QDir(folder).filePath(proposedPath);
}

QString FileDialogs::getSaveFilePath(QWidget* parent, const QString& caption,
                                     const QString& typeName, const QString& suffix,
                                     const QString& defaultFileName,
                                     const FileDialogLocation& location, int flags, int* result)
{
    QString start = initialFolder(location, true);
    if (!start.isEmpty() && !defaultFileName.isEmpty())
        start = saveStartPath(start, defaultFileName);
    const QString filter =
        typeName.isEmpty() ? QString() : typeName + QStringLiteral(" (*.") + suffix + ')';
    QString path = askSaveFileName(parent, caption, start, filter);
    if (path.isEmpty()) {
        setResult(result, Cancelled);
        return QString();
    }
    path = withSafeFileName(path);
    if (!suffix.isEmpty() && !path.endsWith(QLatin1Char('.') + suffix))
        path += QLatin1Char('.') + suffix;
    path = QFileInfo(path).absoluteFilePath();
    remember(location, path);
    if (!(flags & ConfirmOverwrite) || !QFileInfo::exists(path)) {
        setResult(result, Accepted);
        return path;
    }
    if (!confirmOverwrite(parent, path)) {
        setResult(result, OverwriteDeclined);
        return QString();
    }
    if ((flags & RemoveExisting) && !removeExisting(parent, path)) {
        setResult(result, RemoveFailed);
        return QString();
    }
    setResult(result, Accepted);
    return path;
}

bool FileDialogs::removeExisting(QWidget* parent, const QString& path)
{
    if (QFile::remove(path))
        return true;
    reportRemoveFailure(parent, path);
    return false;
}

QString FileDialogs::getOpenFilePath(QWidget* parent, const FileDialogLocation& location,
                                     const QString& dir, const QString& caption,
                                     const QString& filter, QString* selectedFilter)
{
    const QString start = dir.isEmpty() ? initialFolder(location, false) : dir;
    const QString path = askOpenFileName(parent, caption, start, filter, selectedFilter);
    if (!path.isEmpty())
        remember(location, path);
    return path;
}

QStringList FileDialogs::getOpenFilePaths(QWidget* parent, const FileDialogLocation& location,
                                          const QString& dir, const QString& caption,
                                          const QString& filter, QString* selectedFilter)
{
    const QString start = dir.isEmpty() ? initialFolder(location, false) : dir;
    const QStringList paths = askOpenFileNames(parent, caption, start, filter, selectedFilter);
    if (!paths.isEmpty())
        remember(location, paths.first());
    return paths;
}

QString FileDialogs::getExistingFolderPath(QWidget* parent, const FileDialogLocation& location,
                                           const QString& dir, const QString& caption)
{
    const QString start = dir.isEmpty() ? initialFolder(location, true) : dir;
    const QString path = askExistingFolder(parent, caption, start);
    if (!path.isEmpty())
        remember(location, QFileInfo(path).absolutePath());
    return path;
}

QString FileDialogs::getSaveFilePath(QWidget* parent, const QString& caption,
                                     const QString& typeName, const QString& suffix,
                                     const QString& proposedPath, const QString& settingsKey,
                                     int flags, int* outcome)
{
    const FileDialogLocation location = keyLocation(settingsKey);
    int result = Cancelled;
    const QString path =
        getSaveFilePath(parent, caption, typeName, suffix, proposedPath, location, flags, &result);
    const bool removeUnasked = (flags & AppUserInterface::RemoveExisting) &&
                               !(flags & AppUserInterface::AskBeforeOverwrite);
    if (result == Accepted && removeUnasked && QFileInfo::exists(path) &&
        !removeExisting(parent, path)) {
        setResult(outcome, RemoveFailed);
        return QString();
    }
    setResult(outcome, result);
    return path;
}

QString FileDialogs::getOpenFilePath(QWidget* parent, const QString& settingsKey,
                                     const QString& startFolder, const QString& caption,
                                     const QString& filter, QString* selectedFilter)
{
    return getOpenFilePath(parent, keyLocation(settingsKey), startFolder, caption, filter,
                           selectedFilter);
}

FileDialogs::OverwriteAnswer FileDialogs::askOverwrite(const QString& path, bool offerSkip,
                                                       QWidget* parent)
{
    QMessageBox box(QMessageBox::Warning, fileDialogText("Overwrite"),
                    fileDialogText("%1 already exists.").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::NoButton, parent);
    box.setInformativeText(fileDialogText("Do you want to overwrite it?"));
    QPushButton* overwrite = box.addButton(fileDialogText("Overwrite"), QMessageBox::YesRole);
    QPushButton* skip =
        offerSkip ? box.addButton(fileDialogText("Skip"), QMessageBox::NoRole) : nullptr;
    withoutIcon(box.addButton(QMessageBox::Cancel));
    box.setDefaultButton(QMessageBox::Cancel);
    execMessageBox(box);
    QAbstractButton* clicked = box.clickedButton();
    if (clicked && clicked == overwrite)
        return Overwrite;
    if (clicked && clicked == skip)
        return Skip;
    return Cancel;
}

bool FileDialogs::filesHaveSameContent(const QString& pathA, const QString& pathB)
{
    if (pathA == pathB)
        return true;
    if (pathA.isEmpty() || pathB.isEmpty())
        return false;
    const QByteArray a = fileDigest(pathA);
    const QByteArray b = fileDigest(pathB);
    return !a.isEmpty() && a == b;
}

QString FileDialogs::askSaveFileName(QWidget* parent, const QString& caption,
                                     const QString& startPath, const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, startPath, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString FileDialogs::askOpenFileName(QWidget* parent, const QString& caption,
                                     const QString& startPath, const QString& filter,
                                     QString* selectedFilter)
{
    return QFileDialog::getOpenFileName(parent, caption, startPath, filter, selectedFilter);
}

QStringList FileDialogs::askOpenFileNames(QWidget* parent, const QString& caption,
                                          const QString& startPath, const QString& filter,
                                          QString* selectedFilter)
{
    return QFileDialog::getOpenFileNames(parent, caption, startPath, filter, selectedFilter);
}

QString FileDialogs::askExistingFolder(QWidget* parent, const QString& caption,
                                       const QString& startPath)
{
    return QFileDialog::getExistingDirectory(parent, caption, startPath, QFileDialog::ShowDirsOnly);
}

void FileDialogs::execMessageBox(QMessageBox& box)
{
    box.exec();
}

bool FileDialogs::confirmOverwrite(QWidget* parent, const QString& path)
{
    return askOverwrite(path, false, parent) == Overwrite;
}

void FileDialogs::reportRemoveFailure(QWidget* parent, const QString& path)
{
    QMessageBox box(QMessageBox::Critical, fileDialogText("Error"),
                    fileDialogText("Failed to remove %1").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Ok, parent);
    execMessageBox(box);
}

QString initialFolder(const FileDialogLocation& location, bool folderOnly)
{
    return FileDialogs::initialFolder(location, folderOnly);
}

QString getSaveFilePath(QWidget* parent, const QString& caption, const QString& typeName,
                        const QString& suffix, const QString& defaultFileName,
                        const FileDialogLocation& location, int flags, int* result)
{
    FileDialogs dialogs;
    return dialogs.getSaveFilePath(parent, caption, typeName, suffix, defaultFileName, location,
                                   flags, result);
}

QString getOpenFilePath(QWidget* parent, const FileDialogLocation& location, const QString& dir,
                        const QString& caption, const QString& filter, QString* selectedFilter)
{
    FileDialogs dialogs;
    return dialogs.getOpenFilePath(parent, location, dir, caption, filter, selectedFilter);
}

QStringList getOpenFilePaths(QWidget* parent, const FileDialogLocation& location,
                             const QString& dir, const QString& caption, const QString& filter,
                             QString* selectedFilter)
{
    FileDialogs dialogs;
    return dialogs.getOpenFilePaths(parent, location, dir, caption, filter, selectedFilter);
}

QString getExistingFolderPath(QWidget* parent, const FileDialogLocation& location,
                              const QString& dir, const QString& caption)
{
    FileDialogs dialogs;
    return dialogs.getExistingFolderPath(parent, location, dir, caption);
}

FileDialogs::OverwriteAnswer askOverwrite(const QString& path, bool offerSkip, QWidget* parent)
{
    FileDialogs dialogs;
    return dialogs.askOverwrite(path, offerSkip, parent);
}

bool filesHaveSameContent(const QString& pathA, const QString& pathB)
{
    return FileDialogs::filesHaveSameContent(pathA, pathB);
}

QString getSaveFilePath(QWidget* parent, const QString& caption, const QString& typeName,
                        const QString& suffix, const QString& proposedPath,
                        const QString& settingsKey, int flags, int* outcome)
{
    FileDialogs dialogs;
    return dialogs.getSaveFilePath(parent, caption, typeName, suffix, proposedPath, settingsKey,
                                   flags, outcome);
}

QString getOpenFilePath(QWidget* parent, const QString& settingsKey, const QString& startFolder,
                        const QString& caption, const QString& filter, QString* selectedFilter)
{
    FileDialogs dialogs;
    return dialogs.getOpenFilePath(parent, settingsKey, startFolder, caption, filter,
                                   selectedFilter);
}
