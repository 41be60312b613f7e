#include "widgets/reorderable_object_id_card_list.h"

#include "widgets/reorderable_card_widget.h"

#include <algorithm>

ReorderableObjectIdCardList::ReorderableObjectIdCardList(QWidget* parent)
    : ReorderableWidgetContainer(parent)
{
    setFrameStyle(QFrame::NoFrame);
    connect(this, &ReorderableWidgetContainer::widgetReordered, this,
            &ReorderableObjectIdCardList::moveId);
}

void ReorderableObjectIdCardList::setIds(const std::vector<Archive::ObjectId>& ids,
                                         const CardText& cardText)
{
    if (ids == m_ids)
        return;
    clear();
    m_ids = ids;
    for (Archive::ObjectId id : m_ids) {
        auto* card = new ReorderableCardWidget(this);
        card->setText(cardText ? cardText(id) : QString());
    }
}

void ReorderableObjectIdCardList::moveId(int from, int to)
{
    const int size = int(m_ids.size());
    if (from < 0 || to < 0 || from >= size || to >= size || from == to)
        return;
    const auto first = m_ids.begin();
    if (from < to)
        std::rotate(first + from, first + from + 1, first + to + 1);
    else
        std::rotate(first + to, first + from, first + from + 1);
    emit idsChanged(m_ids);
}
