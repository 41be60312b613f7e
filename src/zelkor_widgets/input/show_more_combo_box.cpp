#include "zelkor_widgets/input/show_more_combo_box.h"

#include "zelkor_widgets/input/show_more_combo_box_popup.h"

#include <QStyle>
#include <QStyleOptionComboBox>

ShowMoreComboBox::ShowMoreComboBox(QWidget* parent)
    : QComboBox(parent), m_filterModel(new ShowMoreComboBoxFilterModel(this))
{
}

void ShowMoreComboBox::setPredicate(ShowMoreComboBoxFilterModel::Predicate predicate)
{
    m_filterModel->setPredicate(predicate);
}

ShowMoreComboBoxPopup* ShowMoreComboBox::createPopup()
{
    return new ShowMoreComboBoxPopup(this);
}

void ShowMoreComboBox::showPopup()
{
    if (count() == 0)
        return;
    if (!m_popup) {
        m_popup = createPopup();
        m_popup->setFilterModel(m_filterModel);
        connect(m_popup, &ShowMoreComboBoxPopup::itemSelected, this,
                &ShowMoreComboBox::onItemSelected);
    }
    m_filterModel->setSourceModel(model());

    QStyleOptionComboBox option;
    initStyleOption(&option);
    const bool centred = style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this) != 0;
    m_popup->selectSourceIndex(model()->index(currentIndex(), 0, rootModelIndex()),
                               centred ? QAbstractItemView::PositionAtCenter
                                       : QAbstractItemView::EnsureVisible);
    m_popup->updatePopupGeometry();
    m_popup->show();
}

void ShowMoreComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    QComboBox::hidePopup();
}

void ShowMoreComboBox::onItemSelected(const QModelIndex& sourceIndex)
{
    if (sourceIndex.row() != currentIndex())
        setCurrentIndex(sourceIndex.row());
    if (sourceIndex.isValid())
        emit activated(sourceIndex.row());
}
