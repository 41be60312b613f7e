#include "widgets/util/helper/helper_file_browser_page.h"

#include "widgets/tovik_header_label.h"
#include "zelkor_widgets/input/file_path_widget.h"

#include <QVBoxLayout>

HelperFileBrowserPage::HelperFileBrowserPage(QWidget* helper)
    : HelperPage(helper), m_header(new TovikHeaderLabel(this)), m_path(new FilePathWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_path);
    layout->addStretch(1);
    setFocusProxy(m_path);
    connect(m_path, &FilePathWidget::filePathChanged, this, &HelperPage::validityChanged);
}

void HelperFileBrowserPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperFileBrowserPage::setDescription(const QString& description)
{
    m_header->setDescription(description);
}

void HelperFileBrowserPage::setFilePath(const QString& path)
{
    m_path->setFilePath(path);
}

QString HelperFileBrowserPage::filePath() const
{
    return m_path->filePath();
}

void HelperFileBrowserPage::setMode(int mode)
{
    if (mode >= FilePathWidget::ExistingFile && mode <= FilePathWidget::AnyFile)
        m_path->setMode(FilePathWidget::Mode(mode));
}

void HelperFileBrowserPage::setDialogTitle(const QString& title)
{
    m_path->setCaption(title);
}

void HelperFileBrowserPage::setDefaultPath(const QString& path)
{
    m_path->setDefaultPath(path);
}

void HelperFileBrowserPage::setNameFilters(const QStringList& filters)
{
    m_path->setNameFilters(filters);
}

bool HelperFileBrowserPage::isValid() const
{
    return m_path->isValid();
}
