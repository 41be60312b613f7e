// A page with a header over a file path field; the page is valid while the field's path is.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include <QString>
#include <QStringList>

class FilePathWidget;
class TovikHeaderLabel;

class HelperFileBrowserPage : public HelperPage
{
    Q_OBJECT

public:
    explicit HelperFileBrowserPage(QWidget* helper);

    void setTitle(const QString& title);
    void setDescription(const QString& description);
    void setFilePath(const QString& path);
    QString filePath() const;
    // 0 open a file, 1 a folder, 2 save a file.
    void setMode(int mode);
    void setDialogTitle(const QString& title);
    void setDefaultPath(const QString& path);
    void setNameFilters(const QStringList& filters);

    bool isValid() const override;

    FilePathWidget* pathWidget() const { return m_path; }
    TovikHeaderLabel* header() const { return m_header; }

private:
    TovikHeaderLabel* m_header;
    FilePathWidget* m_path;
};
