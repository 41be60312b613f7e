#include "helpers/confirm_readdress_page.h"

#include "helpers/rdm_discovery_device_model.h"
#include "helpers/rdm_discovery_helper_model.h"
#include "helpers/rdm_discovery_readdress_filter_model.h"
#include "helpers/rdm_discovery_readdress_item_delegate.h"

#include "widgets/tovik_header_label.h"

#include <QListView>
#include <QVBoxLayout>

ConfirmReaddressPage::ConfirmReaddressPage(QWidget* helper, RdmDiscoveryHelperModel& model)
    : HelperPage(helper), m_header(new TovikHeaderLabel(this)),
      m_filter(new RdmDiscoveryReaddressFilterModel(this)), m_view(new QListView(this))
{
    m_filter->setDynamicSortFilter(false);
    m_filter->setSortRole(RdmDiscoveryDeviceModel::NewAddressRole);
    m_filter->setSourceModel(model.deviceModel());
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setModel(m_filter);
    m_view->setItemDelegate(new RdmDiscoveryReaddressItemDelegate(this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
}

ConfirmReaddressPage::~ConfirmReaddressPage() = default;

void ConfirmReaddressPage::retranslate()
{
    m_header->setTitle(tr("Readdress devices"));
    m_header->setDescription(tr("The following devices need to be readdressed."));
    setNextButtonText(tr("Readdress"));
}

void ConfirmReaddressPage::enter()
{
    m_filter->invalidate();
    m_filter->sort(0, Qt::AscendingOrder);
}
