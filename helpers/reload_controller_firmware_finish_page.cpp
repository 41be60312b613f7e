#include "helpers/reload_controller_firmware_finish_page.h"

#include "network/node_watcher.h"

#include "widgets/theme_fonts.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_style.h"
#include "widgets/util/product_constants.h"

#include "project/firmware_versions.h"

#include <QLabel>
#include <QVBoxLayout>

ReloadControllerFirmwareFinishPage::ReloadControllerFirmwareFinishPage(QWidget* helper,
                                                                       NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new TovikHeaderLabel(this)),
      m_versionRow(new QWidget(this)), m_modelName(new QLabel(m_versionRow)),
      m_nodeVersion(new QLabel(m_versionRow)), m_applicationName(new QLabel(m_versionRow)),
      m_expectedVersion(new QLabel(m_versionRow))
{
    auto* row = new QVBoxLayout(m_versionRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->addSpacing(24);
    for (QLabel* label : {m_modelName, m_nodeVersion, m_applicationName, m_expectedVersion}) {
        label->setAlignment(Qt::AlignCenter);
        row->addWidget(label);
    }
    m_modelName->setFont(headingFont());
    m_applicationName->setFont(headingFont());
    m_nodeVersion->setFont(titleFont());
    m_expectedVersion->setFont(titleFont());
    m_versionRow->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_versionRow);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
}

ReloadControllerFirmwareFinishPage::~ReloadControllerFirmwareFinishPage() = default;

void ReloadControllerFirmwareFinishPage::setResult(int code)
{
    m_result = code;
    m_nodeVersion->setText(SoftwareVersion::toString(m_watcher.firmwareVersion()));
    QPalette palette = m_nodeVersion->palette();
    if (auto* style = qobject_cast<TovikStyle*>(this->style()))
        palette.setColor(QPalette::WindowText, style->colour(TovikStyle::Negative));
    m_nodeVersion->setPalette(palette);
    setButtonMask(code == 0 && m_watcher.hasMatchingFirmware()
                      ? HelperNavigationMask(HelperNavigation::Finish)
                      : HelperNavigation::Next | HelperNavigation::Cancel);
    updateTexts();
}

bool ReloadControllerFirmwareFinishPage::isValid() const
{
    return m_result == 0 || m_watcher.isOnline();
}

void ReloadControllerFirmwareFinishPage::retranslate()
{
    setNextButtonText(tr("Retry"));
    updateTexts();
}

void ReloadControllerFirmwareFinishPage::setTitle(const QString& text)
{
    m_titleText = text;
    m_header->setTitle(text);
}

void ReloadControllerFirmwareFinishPage::setDescription(const QString& text)
{
    m_descriptionText = text;
    m_header->setDescription(text);
}

void ReloadControllerFirmwareFinishPage::updateTexts()
{
    m_modelName->setText(m_watcher.typeDisplayName());
    m_applicationName->setText(ProductConstants::applicationName);
    m_expectedVersion->setText(SoftwareVersion::toString(matchingControllerFirmwareVersion));
    if (m_result == 0) {
        const bool matches = m_watcher.hasMatchingFirmware();
        setTitle(tr("Upload Succeeded"));
        setDescription(matches ? QString() : tr("However, the firmware versions don't match."));
        m_versionRow->setVisible(!matches);
        return;
    }
    setTitle(tr("Upload Failed"));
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
        setDescription(tr("The upload was cancelled."));
        break;
    default:
        // A code without a reason of its own shows none, never the reason of an earlier result.
        setDescription(QString());
        break;
    }
}
