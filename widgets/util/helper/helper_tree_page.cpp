#include "widgets/util/helper/helper_tree_page.h"

#include "widgets/tovik_header_label.h"
#include "widgets/util/helper/helper_item_view_support.h"

#include <QTreeView>
#include <QVBoxLayout>

HelperTreePage::HelperTreePage(QWidget* helper) : HelperPage(helper)
{
    m_header = new TovikHeaderLabel(this);
    m_view = new QTreeView(this);
    configureHelperItemView(m_view);
    m_view->setHeaderHidden(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFocusProxy(m_view);
    connect(m_view, &QTreeView::clicked, this, &HelperTreePage::onClicked);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_view, 1);
}

HelperTreePage::~HelperTreePage() = default;

void HelperTreePage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperTreePage::setDescription(const QString& description)
{
    m_header->setDescription(description);
}

void HelperTreePage::setModel(QAbstractItemModel* model)
{
    setHelperItemViewModel(
        m_view, model, m_selectionConnection, this,
        [this](const QModelIndexList& selected) { emit selectionChanged(selected); });
}

void HelperTreePage::setItemDelegate(QAbstractItemDelegate* delegate)
{
    m_view->setItemDelegate(delegate);
}

void HelperTreePage::setSelectionMode(int mode)
{
    m_view->setSelectionMode(static_cast<QAbstractItemView::SelectionMode>(mode));
}

void HelperTreePage::expandAll()
{
    m_view->expandAll();
}

void HelperTreePage::onClicked(const QModelIndex& index)
{
    emit clicked(index);
    emit activated(helperActivationValue(index, dataRole));
}
