// One canvas item per project object of a kind, kept by object id in ascending order. The store
// owns its items; an item deleted from outside leaves its entry with a null item (its callback
// nulls it) until the store erases the entry.
#pragma once

#include "plan/abstract_plan_item_callback.h"
#include "plan/plan_item_mask.h"

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <map>
#include <memory>
#include <vector>

template <class Object, class Item> class PlanItemStore : public QObject
{
public:
    PlanItemStore()
    {
        auto nullEntry = [this](Item* item) {
            const auto entry = m_items.find(item->objectId());
            if (entry != m_items.end() && entry->second == item) {
                entry->second = nullptr;
                m_orderedValid = false;
            }
        };
        m_callback = std::make_unique<PlanItemCallback<Item, decltype(nullEntry)>>(nullEntry);
    }
    ~PlanItemStore() override { clear(); }

    Item* item(Archive::ObjectId id) const
    {
        const auto entry = m_items.find(id);
        return entry == m_items.end() ? nullptr : entry->second;
    }

    // The stored items whose ids are set, in ascending id order.
    std::vector<Item*> items(const bitvector& ids) const
    {
        std::vector<Item*> result;
        // A few ids are looked up one by one; more are met in one walk of the ordered block.
        const std::size_t wanted = ids.count();
        if (wanted * 64 < m_items.size()) {
            result.reserve(wanted);
            for (std::size_t id = ids.find_first(); id != bitvector::npos; id = ids.find_next(id))
                if (Item* found = item(Archive::ObjectId(id)))
                    result.push_back(found);
            return result;
        }
        const std::vector<Item*>& ordered = orderedItems();
        result.reserve(wanted);
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            const Archive::ObjectId id = m_orderedIds[i];
            if (id < ids.size() && ids.test(id))
                result.push_back(ordered[i]);
        }
        return result;
    }

    // Every stored item in ascending id order.
    std::vector<Item*> allItems() const { return orderedItems(); }

    // Every stored item in ascending id order, kept in one block between changes of the store:
    // walks over the whole plan run through it rather than through the tree of entries.
    const std::vector<Item*>& orderedItems() const
    {
        if (!m_orderedValid) {
            m_ordered.clear();
            m_orderedIds.clear();
            m_ordered.reserve(m_items.size());
            m_orderedIds.reserve(m_items.size());
            for (const auto& [id, item] : m_items) {
                if (item) {
                    m_ordered.push_back(item);
                    m_orderedIds.push_back(id);
                }
            }
            m_orderedValid = true;
        }
        return m_ordered;
    }

    void removeItem(Archive::ObjectId id)
    {
        const auto entry = m_items.find(id);
        if (entry == m_items.end())
            return;
        delete entry->second;
        m_items.erase(id);
        m_orderedValid = false;
    }

    // Deletes every item and empties the store.
    void clear()
    {
        while (!m_items.empty())
            removeItem(m_items.begin()->first);
    }

    std::size_t size() const { return m_items.size(); }

    PlanItemMask* mask() const { return m_mask; }
    // Shows or hides every item by the new mask and follows its changes; null leaves the items
    // as they are.
    void setMask(PlanItemMask* mask)
    {
        if (mask == m_mask)
            return;
        if (m_mask)
            QObject::disconnect(m_mask, nullptr, this, nullptr);
        m_mask = mask;
        if (!m_mask)
            return;
        applyMaskToAllItems();
        QObject::connect(m_mask, &PlanItemMask::maskChanged, this,
                         [this] { applyMaskToAllItems(); });
    }

    void applyMaskToAllItems()
    {
        for (const auto& [id, item] : m_items)
            if (item)
                item->setVisible(isVisibleByMask(id));
    }

    bool isVisibleByMask(Archive::ObjectId id) const { return !m_mask || m_mask->isVisible(id); }

    // Repaints every item (the hover highlight follows the mouse).
    void updateAll()
    {
        for (const auto& entry : m_items)
            if (entry.second)
                entry.second->update();
    }

protected:
    AbstractPlanItemCallback<Item>& callback() { return *m_callback; }

    // Stores a new item under its id, replacing the pointer of an existing entry, and shows it
    // by the mask.
    void storeItem(Archive::ObjectId id, Item* item)
    {
        m_items[id] = item;
        m_orderedValid = false;
        item->setVisible(isVisibleByMask(id));
    }

    std::map<Archive::ObjectId, Item*>& entries()
    {
        m_orderedValid = false;
        return m_items;
    }

private:
    std::map<Archive::ObjectId, Item*> m_items;
    std::unique_ptr<AbstractPlanItemCallback<Item>> m_callback;
    PlanItemMask* m_mask = nullptr;
    mutable std::vector<Item*> m_ordered;
    mutable std::vector<Archive::ObjectId> m_orderedIds;
    mutable bool m_orderedValid = false;
};
