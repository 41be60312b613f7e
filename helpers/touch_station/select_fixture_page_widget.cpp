#include "helpers/touch_station/select_fixture_page_widget.h"

#include "helpers/touch_station/active_fixture_page_templates.h"
#include "helpers/touch_station/fixture_page_model.h"
#include "helpers/touch_station/space_item_delegate.h"

#include "model/interface/page_meta_types.h"

#include <QHeaderView>
#include <QItemSelection>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Every row below parent, a range of rows per parent.
void addDescendants(const QAbstractItemModel& model, const QModelIndex& parent,
                    QItemSelection& selection)
{
    const int rows = model.rowCount(parent);
    if (rows < 1)
        return;
    const int lastColumn = std::max(0, model.columnCount(parent) - 1);
    selection.select(model.index(0, 0, parent), model.index(rows - 1, lastColumn, parent));
    for (int row = 0; row < rows; ++row)
        addDescendants(model, model.index(row, 0, parent), selection);
}

} // namespace

SelectFixturePageWidget::SelectFixturePageWidget(const SpaceMetaData* spaceMetaData,
                                                 const SpaceGroupCache& groups, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_view(new QTreeView(this)),
      m_delegate(new SpaceItemDelegate(spaceMetaData, groups, m_view))
{
    Touch::registerPageMetaTypes();
    // The signal's argument reaches spies, queued connections and QML as a value.
    qRegisterMetaType<Touch::FixturePageKeys>("Touch::FixturePageKeys");
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHeaderHidden(true);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setMouseTracking(true);
    m_delegate->detailRole = FixturePageModel::TemplateNamesRole;
    m_delegate->itemTemplate.options |= CardStyle::ShowDetailedText;
    m_view->setItemDelegate(m_delegate);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    setFocusProxy(m_view);
    connect(m_view, &QTreeView::collapsed, this, &SelectFixturePageWidget::deselectDescendants);
}

void SelectFixturePageWidget::setModel(QAbstractItemModel* model)
{
    if (model == m_view->model())
        return;
    QItemSelectionModel* previous = m_view->selectionModel();
    m_view->setModel(model);
    if (previous && previous != m_view->selectionModel())
        previous->deleteLater();
    m_view->expandAll();
    if (QItemSelectionModel* selection = m_view->selectionModel())
        connect(selection, &QItemSelectionModel::selectionChanged, this,
                &SelectFixturePageWidget::emitSelection);
}

void SelectFixturePageWidget::emitSelection()
{
    Touch::FixturePageKeys keys;
    const QModelIndexList selected = m_view->selectionModel()->selectedIndexes();
    keys.reserve(std::size_t(selected.size()));
    for (const QModelIndex& index : selected)
        keys.push_back(Touch::fixturePageKeyFromVariant(index.data(FixturePageModel::KeyRole)));
    emit selectionChanged(keys);
}

void SelectFixturePageWidget::deselectDescendants(const QModelIndex& index)
{
    QItemSelectionModel* selection = m_view->selectionModel();
    if (!selection || !index.isValid())
        return;
    QItemSelection hidden;
    addDescendants(*index.model(), index, hidden);
    // One change; the rows that were not selected stay as they were.
    selection->select(hidden, QItemSelectionModel::Deselect);
}
