#include "helpers/upload_project_start_page.h"

#include "property_models/controller_property_model.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_subtitle_label.h"

#include <QVBoxLayout>

UploadProjectStartPage::UploadProjectStartPage(QWidget* helper, NodeWatcher& watcher,
                                               ControllerPropertyModel* model,
                                               const CloudFacadeAccess* cloud)
    : HelperPage(helper), m_watcher(watcher), m_model(model),
      m_chain(DeviceReadinessChain::UploadProject), m_header(new TovikHeaderLabel(this)),
      m_projectState(new TovikSubtitleLabel(this))
{
    m_chain.setCloudFacade(cloud);
    m_projectState->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_projectState);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateStatus();
        updateProjectState();
        emit validityChanged();
    });
    if (m_model)
        connect(m_model, &AbstractPropertyModel::valueChanged, this,
                &UploadProjectStartPage::updateProjectState);
}

UploadProjectStartPage::~UploadProjectStartPage() = default;

bool UploadProjectStartPage::isValid() const
{
    return m_chain.isValid(m_watcher);
}

void UploadProjectStartPage::retranslate()
{
    updateStatus();
    updateProjectState();
}

void UploadProjectStartPage::updateStatus()
{
    m_chain.updateStatus(m_watcher, *m_header);
    setNextButtonText(m_chain.nextButtonText(m_watcher));
}

void UploadProjectStartPage::updateProjectState()
{
    const QString text = m_watcher.isLocal() && m_model
                             ? m_model->projectStateText(m_watcher.displayNameWithSerial())
                             : QString();
    m_projectState->setText(text);
    m_projectState->setVisible(!text.isEmpty());
}
