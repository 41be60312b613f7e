#include "helpers/confirm_patch_page.h"

#include "helpers/rdm_discovery_device_model.h"
#include "helpers/rdm_discovery_helper_model.h"
#include "helpers/rdm_discovery_patch_filter_model.h"
#include "helpers/rdm_discovery_patch_item_delegate.h"

#include "output/universe_display_texts.h"

#include "widgets/tovik_header_label.h"

#include "zelkor_core/models/unique_proxy_model.h"

#include <QListView>
#include <QVBoxLayout>

ConfirmPatchPage::ConfirmPatchPage(QWidget* helper, RdmDiscoveryHelperModel& model,
                                   const FixtureLibrary& library)
    : HelperPage(helper), m_model(model), m_header(new TovikHeaderLabel(this)),
      m_unique(new UniqueProxyModel(this)), m_filter(new RdmDiscoveryPatchFilterModel(this)),
      m_view(new QListView(this))
{
    m_unique->setRole(RdmDiscoveryDeviceModel::NewAddressRole);
    m_unique->setSourceModel(model.deviceModel());
    m_filter->setDynamicSortFilter(false);
    m_filter->setSortRole(RdmDiscoveryDeviceModel::NewAddressRole);
    m_filter->setSourceModel(m_unique);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setMouseTracking(true);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setModel(m_filter);
    m_view->setItemDelegate(new RdmDiscoveryPatchItemDelegate(library, this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
}

ConfirmPatchPage::~ConfirmPatchPage() = default;

void ConfirmPatchPage::retranslate()
{
    m_header->setTitle(tr("Patch the fixtures"));
    m_header->setDescription(tr("The following fixtures will be patched on %1.")
                                 .arg(universeDescription(m_model.universeAddress(), false, 6)));
}

void ConfirmPatchPage::enter()
{
    // A fresh snapshot of the devices at their new addresses.
    m_unique->setSourceModel(m_model.deviceModel());
    m_filter->invalidate();
    m_filter->sort(0, Qt::AscendingOrder);
}
