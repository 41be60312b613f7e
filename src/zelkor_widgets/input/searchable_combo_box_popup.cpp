#include "zelkor_widgets/input/searchable_combo_box_popup.h"

#include "zelkor_widgets/input/search_field.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QVBoxLayout>

SearchableComboBoxPopup::SearchableComboBoxPopup(QComboBox* comboBox)
    : QWidget(comboBox, Qt::Popup), m_searchField(new SearchField),
      m_list(new ShrinkWrappedListView), m_proxy(new QSortFilterProxyModel(this)),
      m_comboBox(comboBox)
{
    m_list->setExpandingOrientations(0);
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_searchField);
    layout->addWidget(m_list);
    m_proxy->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_list->setModel(m_proxy);
    m_list->setFocusProxy(m_searchField);
    m_list->setIconSize(comboBox->iconSize());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_searchField->installEventFilter(this);
    connect(m_searchField, &QLineEdit::textChanged, this, &SearchableComboBoxPopup::setFilterText);
}

void SearchableComboBoxPopup::setFilterText(const QString& text)
{
    m_proxy->setFilterFixedString(text);
}

void SearchableComboBoxPopup::setHeightFollowsContent(int flag)
{
    m_list->setExpandingOrientations(flag * 2);
}

void SearchableComboBoxPopup::setSpacing(int spacing)
{
    m_list->setSpacing(spacing);
}

void SearchableComboBoxPopup::setSourceModel(QAbstractItemModel* model)
{
    m_proxy->setSourceModel(model);
}

void SearchableComboBoxPopup::selectSourceIndex(const QModelIndex& sourceIndex,
                                                QAbstractItemView::ScrollHint hint)
{
    const QModelIndex index = m_proxy->mapFromSource(sourceIndex);
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index, hint);
}

QRect SearchableComboBoxPopup::placement(const QPoint& comboTopLeft, int comboWidth,
                                         const QSize& popupSize, const QRect& available)
{
    const int height = qMin(popupSize.height(), available.bottom() + 1 - comboTopLeft.y());
    return QRect(comboTopLeft, QSize(qMax(comboWidth, popupSize.width()), height));
}

void SearchableComboBoxPopup::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_searchField->setFocus(Qt::OtherFocusReason);
}

void SearchableComboBoxPopup::hideEvent(QHideEvent* event)
{
    m_searchField->clear();
    QWidget::hideEvent(event);
}

void SearchableComboBoxPopup::chooseCurrent(Qt::ItemFlags required)
{
    const QModelIndex source = m_proxy->mapToSource(m_list->currentIndex());
    if (!source.isValid() || (source.flags() & required) != required)
        return;
    m_comboBox->hidePopup();
    emit itemSelected(source);
}

bool SearchableComboBoxPopup::handleSearchKey(QKeyEvent* event)
{
    const int rows = m_proxy->rowCount();
    const int current = m_list->currentIndex().isValid() ? m_list->currentIndex().row() : -1;
    int next = -1;
    switch (event->key()) {
    case Qt::Key_Escape:
        m_comboBox->hidePopup();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Select:
        chooseCurrent(Qt::ItemIsEnabled);
        return true;
    case Qt::Key_Up:
        if (rows == 0 || current == 0)
            return false;
        next = current < 0 ? rows - 1 : current - 1;
        break;
    case Qt::Key_Down:
        if (rows == 0 || current == rows - 1)
            return false;
        next = current < 0 ? 0 : current + 1;
        break;
    default:
        return false;
    }
    m_list->selectionModel()->setCurrentIndex(m_proxy->index(next, 0),
                                              QItemSelectionModel::ClearAndSelect);
    return true;
}

bool SearchableComboBoxPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // A press on a disabled row or below the rows leaves another row current: only the row
        // under the pointer may be chosen.
        const QPoint position = static_cast<QMouseEvent*>(event)->pos();
        if (m_list->indexAt(position) == m_list->currentIndex())
            chooseCurrent(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return true;
    }
    if (watched == m_searchField) {
        if (event->type() == QEvent::FocusIn)
            m_searchField->selectAll();
        else if (event->type() == QEvent::KeyPress)
            return handleSearchKey(static_cast<QKeyEvent*>(event));
    }
    return QWidget::eventFilter(watched, event);
}
