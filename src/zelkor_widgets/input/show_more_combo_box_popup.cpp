#include "zelkor_widgets/input/show_more_combo_box_popup.h"

#include "zelkor_widgets/input/show_more_combo_box_filter_model.h"
#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QVBoxLayout>

ShowMoreComboBoxPopup::ShowMoreComboBoxPopup(QComboBox* comboBox)
    : QFrame(comboBox, Qt::Popup), m_list(new ShrinkWrappedListView),
      m_layout(new QVBoxLayout(this)), m_moreButton(new QToolButton), m_comboBox(comboBox)
{
    m_list->setFrameStyle(0);
    m_list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_list->viewport()->setMouseTracking(true);

    m_moreButton->setText(tr("More..."));
    m_moreButton->setAutoRaise(true);
    connect(m_moreButton, &QToolButton::clicked, this, &ShowMoreComboBoxPopup::showMore);

    QStyleOptionComboBox option;
    option.initFrom(comboBox);
    setFrameStyle(
        comboBox->style()->styleHint(QStyle::SH_ComboBox_PopupFrameStyle, &option, comboBox));
    setLineWidth(1);

    m_layout->setContentsMargins(1, 1, 1, 1);
    m_layout->setSpacing(0);
    m_layout->addWidget(m_list, 1);
    m_layout->addWidget(m_moreButton, 0, Qt::AlignHCenter);
}

void ShowMoreComboBoxPopup::setFilterModel(ShowMoreComboBoxFilterModel* model)
{
    m_filterModel = model;
    m_list->setModel(model);
}

void ShowMoreComboBoxPopup::selectSourceIndex(const QModelIndex& sourceIndex,
                                              QAbstractItemView::ScrollHint hint)
{
    if (!m_filterModel)
        return;
    const QModelIndex index = m_filterModel->mapFromSource(sourceIndex);
    if (!index.isValid()) {
        // A current item the list does not show leaves no row of an earlier opening selected.
        m_list->selectionModel()->clear();
        return;
    }
    m_list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index, hint);
}

void ShowMoreComboBoxPopup::showMore()
{
    m_moreButton->hide();
    if (m_filterModel)
        m_filterModel->setShowAll(true);
    updatePopupGeometry();
}

QRect ShowMoreComboBoxPopup::placement(const QPoint& belowCombo, const QSize& size,
                                       const QRect& available)
{
    QRect rect(belowCombo, size);
    if (rect.right() > available.right())
        rect.moveRight(available.right());
    if (rect.bottom() > available.bottom())
        rect.setBottom(available.bottom());
    return rect;
}

void ShowMoreComboBoxPopup::updatePopupGeometry()
{
    m_layout->activate();
    const QMargins own = contentsMargins();
    const QMargins list = m_list->contentsMargins();
    const QSize hint = m_layout->sizeHint();
    const QSize size(hint.width(),
                     hint.height() + own.top() + own.bottom() + list.top() + list.bottom());
    const QScreen* screen = m_comboBox->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    setGeometry(
        placement(m_comboBox->mapToGlobal(QPoint(0, m_comboBox->height())), size, available));
}

void ShowMoreComboBoxPopup::mousePressEvent(QMouseEvent* event)
{
    // A press outside closes the popup and Qt replays it on the widget below; on the combo box
    // the replay would open the popup again at once.
    const QPoint onCombo = m_comboBox->mapFromGlobal(event->globalPos());
    setAttribute(Qt::WA_NoMouseReplay, m_comboBox->rect().contains(onCombo));
    QFrame::mousePressEvent(event);
}

void ShowMoreComboBoxPopup::showEvent(QShowEvent* event)
{
    QFrame::showEvent(event);
    // Keys go to a popup's focus widget: the list, so that arrows move in it and Return chooses.
    m_list->setFocus(Qt::PopupFocusReason);
}

void ShowMoreComboBoxPopup::hideEvent(QHideEvent* event)
{
    m_moreButton->show();
    if (m_filterModel)
        m_filterModel->setShowAll(false);
    QFrame::hideEvent(event);
}

void ShowMoreComboBoxPopup::chooseCurrent(Qt::ItemFlags required)
{
    if (!m_filterModel)
        return;
    const QModelIndex source = m_filterModel->mapToSource(m_list->currentIndex());
    if (!source.isValid() || (source.flags() & required) != required)
        return;
    m_comboBox->hidePopup();
    emit itemSelected(source);
}

bool ShowMoreComboBoxPopup::handleShortcutOverride(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        chooseCurrent(Qt::ItemIsEnabled);
        return true;
    }
    if ((key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier)) ||
        key->key() == Qt::Key_F4 || key->matches(QKeySequence::Cancel)) {
        m_comboBox->hidePopup();
        return true;
    }
    return false;
}

bool ShowMoreComboBoxPopup::eventFilter(QObject* watched, QEvent* event)
{
    // The list holds the focus, so key events reach it rather than its viewport.
    if (watched == m_list && event->type() == QEvent::ShortcutOverride)
        return handleShortcutOverride(static_cast<QKeyEvent*>(event)) ||
               QFrame::eventFilter(watched, event);
    if (watched != m_list->viewport())
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        chooseCurrent(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        return true;
    case QEvent::MouseMove:
        if (isVisible()) {
            const QModelIndex index =
                m_list->indexAt(static_cast<QMouseEvent*>(event)->localPos().toPoint());
            if (index.isValid())
                m_list->selectionModel()->setCurrentIndex(index,
                                                          QItemSelectionModel::ClearAndSelect);
        }
        break;
    case QEvent::ShortcutOverride:
        if (handleShortcutOverride(static_cast<QKeyEvent*>(event)))
            return true;
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
