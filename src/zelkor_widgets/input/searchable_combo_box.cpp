#include "zelkor_widgets/input/searchable_combo_box.h"

#include "zelkor_widgets/input/searchable_combo_box_popup.h"

#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>

SearchableComboBox::SearchableComboBox(QWidget* parent) : QComboBox(parent) {}

void SearchableComboBox::showPopup()
{
    const bool created = m_popup == nullptr;
    if (created) {
        m_popup = new SearchableComboBoxPopup(this);
        m_popup->setHeightFollowsContent(m_popupHeightFollowsContent);
        m_popup->setSpacing(m_popupSpacing);
        connect(m_popup, &SearchableComboBoxPopup::itemSelected, this,
                &SearchableComboBox::itemSelected);
    }
    m_popup->setSourceModel(model());

    QStyleOptionComboBox option;
    initStyleOption(&option);
    const bool centred = style()->styleHint(QStyle::SH_ComboBox_Popup, &option, this) != 0;
    m_popup->selectSourceIndex(model()->index(currentIndex(), 0, rootModelIndex()),
                               centred ? QAbstractItemView::PositionAtCenter
                                       : QAbstractItemView::EnsureVisible);
    m_popup->adjustSize();

    const QScreen* screen = this->screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1 << 16, 1 << 16);
    m_popup->setGeometry(SearchableComboBoxPopup::placement(mapToGlobal(QPoint(0, 0)), width(),
                                                            m_popup->size(), available));
    m_popup->show();

    // The first opening is laid out again with the popup's real size.
    if (created) {
        hidePopup();
        showPopup();
    }
}

void SearchableComboBox::hidePopup()
{
    if (m_popup)
        m_popup->hide();
    QComboBox::hidePopup();
}

void SearchableComboBox::itemSelected(const QModelIndex& sourceIndex)
{
    if (sourceIndex.row() != currentIndex())
        setCurrentIndex(sourceIndex.row());
    if (sourceIndex.isValid())
        emit activated(sourceIndex.row());
}
