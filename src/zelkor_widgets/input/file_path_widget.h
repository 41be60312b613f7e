// A line edit for a file or folder path with a browse button inside it that opens the file
// dialog. The owner chooses what may be picked, the dialog's title, its name filters and where
// it starts while the field is empty; every change of the path is reported.
#pragma once

#include "zelkor_widgets/proxy_widget.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QLineEdit>
#include <QStringList>

class QAction;
class QFileDialog;

class FilePathWidget : public TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>
{
    Q_OBJECT

public:
    enum Mode { ExistingFile = 0, Folder = 1, AnyFile = 2 };

    explicit FilePathWidget(QWidget* parent = nullptr);

    void retranslate() override;

    Mode mode() const { return m_mode; }
    // Re-reports the unchanged path, so listeners check it against the new mode.
    void setMode(Mode mode);
    void setNameFilters(const QStringList& filters) { m_nameFilters = filters; }
    void setCaption(const QString& caption) { m_caption = caption; }
    void setDefaultPath(const QString& path) { m_defaultPath = path; }
    // Where the browse dialog starts while the path is empty.
    const QString& defaultPath() const { return m_defaultPath; }

    QString filePath() const;
    // Sets the text, focuses and selects it and reports it once; nothing when unchanged.
    void setFilePath(const QString& path);
    // Whether the path fits the mode: an existing file, an existing folder, or any name.
    bool isValid() const;

    QAction* browseAction() const { return m_browseAction; }

public slots:
    void browse();

signals:
    void filePathChanged(const QString& filePath);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shows the prepared dialog modally; true when accepted, with the chosen paths.
    virtual bool execDialog(QFileDialog& dialog, QStringList& selected);

private:
    void updatePlaceholder();
    void updateBrowseIcon();

    QAction* m_browseAction = nullptr;
    Mode m_mode = ExistingFile;
    QStringList m_nameFilters;
    QString m_caption;
    QString m_defaultPath;
};
