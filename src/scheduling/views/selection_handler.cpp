#include "scheduling/views/selection_handler.h"

#include "scheduling/views/mouse_area_guide.h"
#include "scheduling/views/view_item_cache.h"

#include <algorithm>

namespace Scheduling {

SelectionHandler::SelectionHandler() : QObject(nullptr) {}

void SelectionHandler::releaseGuide()
{
    if (m_selectedGuide)
        m_selectedGuide->setSelected(false);
    m_selectedGuide = nullptr;
}

void SelectionHandler::clearItems()
{
    for (Views::Item* item : m_selectedItems)
        item->selected = false;
    m_selectedEvents.clear();
    m_selectedItems.clear();
}

void SelectionHandler::clearSilently()
{
    const QSignalBlocker blocker(this);
    if (hasSelection()) {
        releaseGuide();
        clearItems();
    }
}

// Items without an event (id -1) have no bit.
void SelectionHandler::markEvent(int eventId, bool selected)
{
    if (eventId < 0)
        return;
    if (selected)
        Zelkor::setBit(m_selectedEvents, std::size_t(eventId), true);
    else
        Zelkor::clearBit(m_selectedEvents, std::size_t(eventId));
}

void SelectionHandler::unlist(const Views::Item* item)
{
    m_selectedItems.erase(std::remove(m_selectedItems.begin(), m_selectedItems.end(), item),
                          m_selectedItems.end());
}

void SelectionHandler::selectItems(const std::vector<Views::Item*>& items, SelectionFlags flags)
{
    if (isClearFlag(flags))
        clearSilently();
    else
        releaseGuide();
    const bool select = isSelectFlag(flags);
    for (Views::Item* item : items) {
        if (!item || item->selected == select)
            continue;
        markEvent(item->eventId, select);
        item->selected = select;
        if (select)
            m_selectedItems.push_back(item);
        else
            unlist(item);
    }
    emit selectionChanged();
}

void SelectionHandler::selectItem(Views::Item* item, SelectionFlags flags)
{
    if (item)
        selectItems({item}, flags);
}

void SelectionHandler::selectWithLinked(Views::Item* item, SelectionFlags flags)
{
    if (!item)
        return;
    if (isClearFlag(flags))
        clearSilently();
    const bool select = isSelectFlag(flags);
    item->selected = select;
    for (Views::Item* linked : item->linkedItems)
        linked->selected = select;
    markEvent(item->eventId, select);
    if (select) {
        m_selectedItems.push_back(item);
        m_selectedItems.insert(m_selectedItems.end(), item->linkedItems.begin(),
                               item->linkedItems.end());
    } else {
        unlist(item);
        for (const Views::Item* linked : item->linkedItems)
            unlist(linked);
    }
    emit selectionChanged();
}

void SelectionHandler::press(Views::Item* item, Qt::KeyboardModifiers modifiers)
{
    if (!item) {
        clear();
        return;
    }
    releaseGuide();
    if (modifiers & Qt::ControlModifier) {
        if (item->selected) {
            m_pending = Pending{{item}, m_multiSelection ? Deselect : (Clear | Select)};
            return;
        }
        if (m_multiSelection) {
            selectWithLinked(item, Select);
            return;
        }
    } else if (item->selected) {
        m_pending = Pending{{item}, Clear | Select};
        return;
    }
    if (!m_selectedItems.empty()) {
        clearItems();
        emit selectionChanged();
    }
    selectWithLinked(item, Select);
}

void SelectionHandler::release()
{
    if (!m_pending)
        return;
    const Pending pending = std::move(*m_pending);
    m_pending.reset();
    for (Views::Item* item : pending.items)
        selectWithLinked(item, pending.flags);
}

void SelectionHandler::selectGuide(MouseAreaGuide* guide)
{
    clearItems();
    if (guide == m_selectedGuide)
        return;
    releaseGuide();
    if (guide)
        guide->setSelected(true);
    m_selectedGuide = guide;
    emit selectionChanged();
}

void SelectionHandler::clear()
{
    if (!hasSelection())
        return;
    releaseGuide();
    clearItems();
    emit selectionChanged();
}

void SelectionHandler::deselectGuide()
{
    if (!m_selectedGuide)
        return;
    releaseGuide();
    emit selectionChanged();
}

void SelectionHandler::dropGuide()
{
    releaseGuide();
}

void SelectionHandler::clearItemsQuietly()
{
    clearItems();
}

bool SelectionHandler::hasSelection() const
{
    return !m_selectedItems.empty() || m_selectedGuide;
}

} // namespace Scheduling
