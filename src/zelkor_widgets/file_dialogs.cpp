#include "zelkor_widgets/file_dialogs.h"

#include "zelkor_core/io/file_system.h"
#include "zelkor_core/versioned_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace {

using AppUi = AppUserInterface;

QString tr(const char* text)
{
    return QCoreApplication::translate("FileDialogs", text);
}

void setOutcome(int* outcome, int value)
{
    if (outcome)
        *outcome = value;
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
    return info.path() + QLatin1Char('/') + name;
}

} // namespace

FileDialogs::~FileDialogs() = default;

QString FileDialogs::rememberedPath(const QString& settingsKey)
{
    if (settingsKey.isEmpty())
        return QString();
    return VersionedSettings::instance()->value(settingsKey, QString(), true).toString();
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
                                     const QString& proposedPath, const QString& settingsKey,
                                     int flags, int* outcome)
{
    const QString filter =
        typeName.isEmpty() ? QString() : typeName + QStringLiteral(" (*.") + suffix + ')';
    const QString start = saveStartPath(rememberedPath(settingsKey), proposedPath);
    QString path = askSaveFileName(parent, caption, start, filter);
    if (path.isEmpty()) {
        setOutcome(outcome, AppUi::Cancelled);
        return QString();
    }
    path = withSafeFileName(path);
    if (!suffix.isEmpty() && !path.endsWith(QLatin1Char('.') + suffix))
        path += QLatin1Char('.') + suffix;
    path = QFileInfo(path).absoluteFilePath();
    if (!settingsKey.isEmpty())
        VersionedSettings::instance()->setValue(settingsKey, path);
    if (QFileInfo::exists(path)) {
        if ((flags & AppUi::AskBeforeOverwrite) && !confirmOverwrite(parent, path)) {
            setOutcome(outcome, AppUi::OverwriteDeclined);
            return QString();
        }
        if ((flags & AppUi::RemoveExisting) && !QFile::remove(path)) {
            reportRemoveFailure(parent, path);
            setOutcome(outcome, AppUi::RemoveFailed);
            return QString();
        }
    }
    setOutcome(outcome, AppUi::Accepted);
    return path;
}

QString FileDialogs::getOpenFilePath(QWidget* parent, const QString& settingsKey,
                                     const QString& startFolder, const QString& caption,
                                     const QString& filter, QString* selectedFilter)
{
    const QString start = startFolder.isEmpty() ? rememberedPath(settingsKey) : startFolder;
    const QString path = askOpenFileName(parent, caption, start, filter, selectedFilter);
    if (!path.isEmpty() && !settingsKey.isEmpty())
        VersionedSettings::instance()->setValue(settingsKey, path);
    return path;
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

bool FileDialogs::confirmOverwrite(QWidget* parent, const QString& path)
{
    QMessageBox box(QMessageBox::Warning, tr("Overwrite"),
                    tr("%1 already exists.").arg(QDir::toNativeSeparators(path)),
                    QMessageBox::Cancel, parent);
    box.setInformativeText(tr("Do you want to overwrite it?"));
    QPushButton* overwrite = box.addButton(tr("Overwrite"), QMessageBox::AcceptRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == overwrite;
}

void FileDialogs::reportRemoveFailure(QWidget* parent, const QString& path)
{
    QMessageBox::critical(parent, tr("Error"),
                          tr("Failed to remove %1").arg(QDir::toNativeSeparators(path)));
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
