#include "zelkor_widgets/input/file_path_widget.h"

#include <QAction>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QSignalBlocker>
#include <QStyle>

FilePathWidget::FilePathWidget(QWidget* parent)
    : TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>(parent)
{
    QLineEdit* edit = widget();
    edit->setClearButtonEnabled(true);
    m_browseAction = new QAction(this);
    connect(m_browseAction, &QAction::triggered, this, &FilePathWidget::browse);
    edit->addAction(m_browseAction, QLineEdit::TrailingPosition);
    connect(edit, &QLineEdit::textChanged, this, &FilePathWidget::filePathChanged);
    setFocusProxy(edit);
    edit->installEventFilter(this);
    updateBrowseIcon();
}

void FilePathWidget::retranslate()
{
    m_browseAction->setToolTip(tr("Browse..."));
    updatePlaceholder();
}

void FilePathWidget::updatePlaceholder()
{
    QString text;
    switch (m_mode) {
    case ExistingFile:
    case AnyFile:
        text = tr("Select a file...");
        break;
    case Folder:
        text = tr("Select a folder...");
        break;
    }
    widget()->setPlaceholderText(text);
}

void FilePathWidget::updateBrowseIcon()
{
    m_browseAction->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
}

void FilePathWidget::setMode(Mode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    updatePlaceholder();
    emit filePathChanged(filePath());
}

QString FilePathWidget::filePath() const
{
    return widget()->text();
}

void FilePathWidget::setFilePath(const QString& path)
{
    QLineEdit* edit = widget();
    if (edit->text() == path)
        return;
    {
        const QSignalBlocker blocker(this);
        edit->setText(path);
    }
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    emit filePathChanged(path);
}

bool FilePathWidget::isValid() const
{
    const QString path = filePath();
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    switch (m_mode) {
    case AnyFile:
        return true;
    case Folder:
        return info.isDir();
    case ExistingFile:
        return info.isFile();
    }
    return false;
}

void FilePathWidget::browse()
{
    // The widget may be deleted from within the dialog's event loop, and the dialog, its child,
    // with it: the dialog lives on the heap and both are watched.
    const QPointer<FilePathWidget> self(this);
    const QPointer<QFileDialog> dialog = new QFileDialog(this);
    dialog->setWindowTitle(m_caption);
    switch (m_mode) {
    case ExistingFile:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case Folder:
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
        break;
    case AnyFile:
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    }
    dialog->setNameFilters(m_nameFilters);
    const QString start = filePath().isEmpty() ? m_defaultPath : filePath();
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        if (info.isFile()) {
            dialog->setDirectory(info.absolutePath());
            dialog->selectFile(info.absoluteFilePath());
        } else {
            dialog->setDirectory(info.absoluteFilePath());
        }
    }
    QStringList selected;
    const bool accepted = execDialog(*dialog, selected);
    if (!self)
        return;
    delete dialog.data();
    if (accepted)
        setFilePath(selected.value(0));
}

bool FilePathWidget::execDialog(QFileDialog& dialog, QStringList& selected)
{
    if (dialog.exec() != QDialog::Accepted)
        return false;
    selected = dialog.selectedFiles();
    return true;
}

bool FilePathWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        updateBrowseIcon();
        return true;
    }
    return TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>::event(event);
}

bool FilePathWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == widget() && event->type() == QEvent::FocusIn)
        widget()->selectAll();
    return TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>::eventFilter(watched, event);
}
