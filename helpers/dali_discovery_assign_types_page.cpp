#include "helpers/dali_discovery_assign_types_page.h"

#include "helpers/dali_discovery_assigned_type_model.h"
#include "helpers/dali_discovery_helper_engine.h"
#include "helpers/dali_discovery_type_mapping_model.h"

#include "appengine/dali_ballast_model.h"
#include "widgets/card_style.h"
#include "widgets/checked_item_delegate.h"
#include "widgets/tovik_header_label.h"
#include "widgets/tovik_item_delegate.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QListView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

std::uint64_t addressMask(const QItemSelection& selection)
{
    std::uint64_t mask = 0;
    for (const QModelIndex& index : selection.indexes()) {
        const uint address = index.data(DaliBallastModel::AddressRole).toUInt();
        if (address < 64)
            mask |= std::uint64_t(1) << address;
    }
    return mask;
}

} // namespace

AssignDaliBallastTypesPage::AssignDaliBallastTypesPage(QWidget* helper,
                                                       DaliDiscoveryHelperEngine* engine)
    : HelperPage(helper), m_engine(engine), m_selectAll(new QAction(this)),
      m_header(new TovikHeaderLabel(this)), m_list(new QListView(this)), m_tree(new QTreeView(this))
{
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* cards = new TovikItemDelegate(m_list);
    // Each row shows the ballast or clash icon the mapping model gives it. A long type name goes
    // on in a second line instead of being cut in the half-width column, here and in the tree.
    cards->itemTemplate.options |= CardStyle::ShowDecoration | CardStyle::WrapTitle;
    m_list->setItemDelegate(cards);
    m_list->setModel(engine->typeMappingModel());

    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setMouseTracking(true);
    m_tree->setHeaderHidden(true);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    auto* checks = new CheckedItemDelegate(m_tree);
    checks->itemTemplate.options |= CardStyle::WrapTitle;
    m_tree->setItemDelegate(checks);
    const int side = style()->pixelMetric(QStyle::PixelMetric(63));
    m_tree->setIconSize(QSize(side, side));
    m_tree->setModel(engine->assignedTypeModel());
    m_tree->expandAll();
    m_tree->setEnabled(false);
    QAbstractItemModel* types = engine->assignedTypeModel();
    connect(types, &QAbstractItemModel::modelReset, m_tree, &QTreeView::expandAll);
    connect(types, &QAbstractItemModel::layoutChanged, m_tree, &QTreeView::expandAll);
    connect(types, &QAbstractItemModel::rowsInserted, m_tree, &QTreeView::expandAll);

    auto* toolBar = new QToolBar(this);
    toolBar->addAction(m_selectAll);
    auto* row = new QHBoxLayout;
    row->addWidget(m_list, 1);
    row->addWidget(m_tree, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(toolBar);
    layout->addLayout(row, 1);
    setTabOrder(m_list, m_tree);
    setFocusProxy(m_list);

    connect(m_selectAll, &QAction::triggered, m_list, &QListView::selectAll);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AssignDaliBallastTypesPage::onSelectionChanged);
    // A reset drops the list's selection without a report.
    connect(engine->typeMappingModel(), &QAbstractItemModel::modelReset, this, [this] {
        m_engine->updateSelection(0, ~std::uint64_t(0));
        m_tree->setEnabled(false);
    });
}

void AssignDaliBallastTypesPage::retranslate()
{
    m_header->setTitle(tr("Assign types to the DALI ballasts"));
    m_header->setDescription(tr("Unassigned and clashing ballasts will not be patched."));
    m_selectAll->setText(tr("Select All"));
    setFinishButtonText(tr("Commit"));
}

bool AssignDaliBallastTypesPage::leave(HelperLeaveReason)
{
    m_list->clearSelection();
    return true;
}

void AssignDaliBallastTypesPage::onSelectionChanged(const QItemSelection& selected,
                                                    const QItemSelection& deselected)
{
    m_engine->updateSelection(addressMask(selected), addressMask(deselected));
    m_tree->setEnabled(m_engine->hasSelection());
}
