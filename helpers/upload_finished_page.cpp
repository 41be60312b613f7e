#include "helpers/upload_finished_page.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"

#include <QVBoxLayout>

UploadFinishedPage::UploadFinishedPage(QWidget* helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new TovikHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
}

UploadFinishedPage::~UploadFinishedPage() = default;

void UploadFinishedPage::setResult(int result)
{
    m_result = result;
    setButtonMask(result == 0 ? HelperNavigationMask(HelperNavigation::Finish)
                              : HelperNavigation::Next | HelperNavigation::Cancel);
    updateTexts();
}

bool UploadFinishedPage::isValid() const
{
    return m_result == 0 || m_watcher.isOnline();
}

void UploadFinishedPage::retranslate()
{
    setNextButtonText(tr("Retry"));
    updateTexts();
}

QString UploadFinishedPage::successText() const
{
    return QString();
}

void UploadFinishedPage::updateSuccessText()
{
    setDescription(successText());
}

void UploadFinishedPage::setDescription(const QString& text)
{
    m_descriptionText = text;
    m_header->setDescription(text);
}

void UploadFinishedPage::updateTexts()
{
    if (m_result == 0) {
        m_titleText = tr("Upload Succeeded");
        m_header->setTitle(m_titleText);
        setDescription(successText());
        return;
    }
    m_titleText = tr("Upload Failed");
    m_header->setTitle(m_titleText);
    switch (m_result) {
    case 1:
        setDescription(tr("The upload timed out."));
        break;
    case 2:
        setDescription(tr("The connection failed."));
        break;
    case 3:
    case 4:
    case 6:
        // The controller refused or rejected the transfer: all errors reported by the controller.
        setDescription(tr("There was a remote error."));
        break;
    case 5:
        break;
    default:
        // A code without a reason of its own shows none, never the reason of an earlier failure.
        setDescription(QString());
        break;
    }
}
