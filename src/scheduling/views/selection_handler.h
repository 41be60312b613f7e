// What is selected in one schedule view: a set of items (pieces of occurrences, with the ids of
// their events) or a single guide, never both after a press. The view and its mouse handler
// share it; items carry their own selected flag for the renderer, which the handler keeps in
// step with its lists.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <optional>
#include <vector>

namespace Scheduling {

class MouseAreaGuide;

namespace Views {
class Item;
}

enum SelectionFlag : int { Select = 1, Deselect = 2, Clear = 4 };
using SelectionFlags = int;

class SelectionHandler : public QObject
{
    Q_OBJECT

public:
    SelectionHandler();

    static bool isSelectFlag(SelectionFlags flags) { return flags & Select; }
    static bool isClearFlag(SelectionFlags flags) { return flags & Clear; }

    void selectItems(const std::vector<Views::Item*>& items, SelectionFlags flags);
    void selectItem(Views::Item* item, SelectionFlags flags);
    // The item and all its linked items.
    void selectWithLinked(Views::Item* item, SelectionFlags flags);
    // A press on item (null: on nothing) with the press's modifiers; a press on a selected item
    // waits for the release, so that a drag moves the whole selection.
    void press(Views::Item* item, Qt::KeyboardModifiers modifiers);
    void release();
    void selectGuide(MouseAreaGuide* guide);
    void clear();
    void deselectGuide();
    // The guide released without a signal.
    void dropGuide();
    // The items cleared without a signal.
    void clearItemsQuietly();
    bool hasSelection() const;

    void setMultiSelection(bool on) { m_multiSelection = on; }
    bool multiSelection() const { return m_multiSelection; }
    const bitvector& selectedEvents() const { return m_selectedEvents; }
    const std::vector<Views::Item*>& selectedItems() const { return m_selectedItems; }
    MouseAreaGuide* selectedGuide() const { return m_selectedGuide; }

signals:
    void selectionChanged();

private:
    struct Pending
    {
        std::vector<Views::Item*> items;
        SelectionFlags flags = Select;
    };

    void releaseGuide();
    void clearItems();
    // Clears everything with this handler's signals blocked.
    void clearSilently();
    void markEvent(int eventId, bool selected);
    void unlist(const Views::Item* item);

    bitvector m_selectedEvents;
    std::vector<Views::Item*> m_selectedItems;
    MouseAreaGuide* m_selectedGuide = nullptr;
    std::optional<Pending> m_pending;
    bool m_multiSelection = false;
};

} // namespace Scheduling
