#include "helpers/rdm_discovery_start_page.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"

#include <QVBoxLayout>

RdmDiscoveryStartPage::RdmDiscoveryStartPage(QWidget* helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_chain(DeviceReadinessChain::RdmDiscovery),
      m_header(new TovikHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        m_chain.updateStatus(m_watcher, *m_header);
        emit validityChanged();
    });
}

RdmDiscoveryStartPage::~RdmDiscoveryStartPage() = default;

bool RdmDiscoveryStartPage::isValid() const
{
    return m_chain.isValid(m_watcher);
}

void RdmDiscoveryStartPage::retranslate()
{
    m_chain.updateStatus(m_watcher, *m_header);
    setNextButtonText(tr("Discover"));
}
