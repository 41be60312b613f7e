#include "patch/patch_universe_list_view.h"

#include "patch/patch_engine_services.h"
#include "patch/patch_model.h"
#include "patch/patch_universe_item_delegate.h"
#include "patch/tovik_universe_patch_model.h"

#include "models/item_model_engine_services.h"
#include "models/tovik_universe_proxy_model.h"
#include "models/tovik_universe_sort_model.h"

#include "plan/fixture_instance_selection_mime_data.h"
#include "plan/plan_editor_engine_services.h"

#include "widgets/util/fixture_id_mime_data.h"
#include "widgets/util/fixture_model_key_mime_data.h"

#include "appengine/tovik_selection_manager.h"

#include "zelkor_core/app/archive_object_model.h"

#include "zelkor_core/painting_helpers.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <cmath>

PatchUniverseListView::PatchUniverseListView(TovikAppEngine& engine, QWidget* parent)
    : GroupingListView(parent), m_engine(engine)
{
    auto* sorted = new TovikUniverseSortModel(this);
    sorted->setSourceModel(engineUniverseProxyModel(engine));
    m_model = new TovikUniversePatchModel(engineFixturePainter(engine), this);
    m_model->setSourceModel(sorted);

    setFrameStyle(0);
    setAttribute(Qt::WA_MouseTracking);
    setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setGroupingRole(TovikUniverseProxyModel::ownerRole);
    setModel(m_model);
    setItemDelegate(new PatchUniverseItemDelegate(this));

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PatchUniverseListView::onSelectionChanged);
    if (PatchModel* patch = enginePatchModel(engine))
        connect(patch, &PatchModel::universeChanged, this,
                &PatchUniverseListView::onUniverseChanged);

    // Names and owners come and go with the universes: the pane follows the widest.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { updateGeometry(); });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] { updateGeometry(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
    connect(m_model, &QAbstractItemModel::layoutChanged, this, [this] { updateGeometry(); });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });

    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setSingleShot(true);
    m_hoverTimer->setInterval(hoverDelayMs);
    connect(m_hoverTimer, &QTimer::timeout, this, [this] {
        if (m_hoverIndex.isValid())
            selectUniverseOf(m_hoverIndex);
        m_hoverIndex = QPersistentModelIndex();
    });
}

QSize PatchUniverseListView::minimumSizeHint() const
{
    QSize hint = GroupingListView::minimumSizeHint();
    const auto* delegate = dynamic_cast<const PatchUniverseItemDelegate*>(itemDelegate());
    const int rows = m_model->rowCount();
    if (!delegate || rows == 0)
        return hint;
    // Grouped as the list draws it: headings and indented rows once two owners follow each other.
    bool grouped = false;
    const QVariant firstOwner = m_model->index(0, 0).data(groupingRole());
    for (int row = 1; row < rows && !grouped; ++row)
        grouped = m_model->index(row, 0).data(groupingRole()) != firstOwner;
    QStyleOptionViewItem option = viewOptions();
    if (grouped)
        option.state |= QStyle::State_Sibling;
    const QFontMetricsF headings(font());
    int needed = 0;
    QVariant owner;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = m_model->index(row, 0);
        option.rect = QRect(0, 0, scaledPixels(50), option.rect.height());
        needed = std::max(needed, delegate->fullTitleWidth(option, index));
        const QVariant rowOwner = index.data(groupingRole());
        if (grouped && (row == 0 || rowOwner != owner))
            needed = std::max(needed,
                              int(std::ceil(headings.horizontalAdvance(rowOwner.toString()))) + 1);
        owner = rowOwner;
    }
    needed += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    hint.setWidth(std::max(hint.width(), std::min(needed, scaledPixels(240))));
    return hint;
}

void PatchUniverseListView::selectUniverseOf(const QModelIndex& index)
{
    if (TovikSelectionManager* selection = patchSelectionManager(m_engine))
        selection->selectUniverse(Archive::ObjectId(index.data(Qt::UserRole + 1).toUInt()), 5);
}

void PatchUniverseListView::onSelectionChanged()
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    if (selected.size() == 1)
        selectUniverseOf(selected.front());
}

void PatchUniverseListView::onUniverseChanged(std::int32_t universeId)
{
    const QModelIndex index =
        universeId < 0
            ? QModelIndex()
            : ArchiveObjectModel::indexForObjectId(m_model, Archive::ObjectId(universeId));
    if (index.isValid())
        selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clearSelection();
}

void PatchUniverseListView::dragEnterEvent(QDragEnterEvent* event)
{
    // One dragged patch entry carries its fixture's id; several carry none and are not taken.
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(FixtureIdMimeData::fixtureIdFormat) ||
        data->hasFormat(FixtureInstanceSelectionMimeData::fixtureInstanceSelectionFormat) ||
        data->hasFormat(FixtureModelKeyMimeData::fixtureTypeFormat))
        event->acceptProposedAction();
}

void PatchUniverseListView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint position = event->pos();
    if (QRect(0, 0, viewport()->width(), viewport()->height()).contains(position)) {
        const QModelIndex index = indexAt(position);
        if (index.isValid() && (index.flags() & Qt::ItemIsEnabled) &&
            !selectionModel()->isSelected(index)) {
            // Every move restarts the wait: the pointer has to rest on the row.
            m_hoverIndex = index;
            m_hoverTimer->start();
        }
    }
    GroupingListView::dragMoveEvent(event);
}

void PatchUniverseListView::stopHover()
{
    m_hoverTimer->stop();
    m_hoverIndex = QPersistentModelIndex();
}

void PatchUniverseListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    stopHover();
    GroupingListView::dragLeaveEvent(event);
}

void PatchUniverseListView::dropEvent(QDropEvent* event)
{
    stopHover();
    GroupingListView::dropEvent(event);
}
