#include "widgets/util/helper/helper_list_page.h"

#include "widgets/tovik_header_label.h"
#include "widgets/util/helper/helper_item_view_support.h"

#include <QListView>
#include <QVBoxLayout>

HelperListPage::HelperListPage(QWidget* helper) : HelperPage(helper)
{
    build();
}

HelperListPage::HelperListPage(QWidget* helper, std::unique_ptr<HelperUndoManager> undoManager)
    : HelperPage(helper, std::move(undoManager))
{
    build();
}

HelperListPage::~HelperListPage() = default;

void HelperListPage::build()
{
    m_header = new TovikHeaderLabel(this);
    m_view = new QListView(this);
    configureHelperItemView(m_view);
    setFocusProxy(m_view);
    connect(m_view, &QListView::clicked, this, &HelperListPage::onClicked);

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addWidget(m_header);
    m_layout->addWidget(m_view, 1);
}

void HelperListPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperListPage::setDescription(const QString& description)
{
    m_header->setDescription(description);
}

void HelperListPage::setModel(QAbstractItemModel* model)
{
    setHelperItemViewModel(
        m_view, model, m_selectionConnection, this,
        [this](const QModelIndexList& selected) { emit selectionChanged(selected); });
}

void HelperListPage::setItemDelegate(QAbstractItemDelegate* delegate)
{
    m_view->setItemDelegate(delegate);
}

void HelperListPage::setSelectionMode(int mode)
{
    m_view->setSelectionMode(static_cast<QAbstractItemView::SelectionMode>(mode));
}

void HelperListPage::setRootIndex(const QModelIndex& index)
{
    m_view->setRootIndex(index);
}

void HelperListPage::setModelColumn(int column)
{
    m_view->setModelColumn(column);
}

void HelperListPage::insertWidget(int position, QWidget* widget)
{
    switch (position) {
    case 0:
        m_layout->insertWidget(m_layout->indexOf(m_header), widget);
        break;
    case 1:
        m_layout->insertWidget(m_layout->indexOf(m_header) + 1, widget);
        break;
    case 2:
        m_layout->insertWidget(m_layout->indexOf(m_view) + 1, widget);
        break;
    case 3:
        m_layout->addWidget(widget);
        break;
    default:
        break;
    }
}

void HelperListPage::onClicked(const QModelIndex& index)
{
    emit clicked(index);
    emit activated(helperActivationValue(index, dataRole));
}
