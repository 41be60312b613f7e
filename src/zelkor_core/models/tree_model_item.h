// A node of TreeModel: owns its children and holds values per (column, role); subclasses compute
// flags and values by overriding flags() and data().
#pragma once

#include <QModelIndex>
#include <QVariant>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TreeModelItem
{
public:
    // With a parent, the item is appended to the parent's children and owned by it.
    explicit TreeModelItem(TreeModelItem* parent = nullptr);
    virtual ~TreeModelItem();
    TreeModelItem(const TreeModelItem&) = delete;
    TreeModelItem& operator=(const TreeModelItem&) = delete;

    virtual Qt::ItemFlags flags(const QModelIndex& index) const;
    virtual QVariant data(int column, int role) const;

    // Adopt a parentless item; an item that has a parent already is left alone.
    void appendChild(TreeModelItem* child);
    void insertChild(TreeModelItem* child, int row);
    // Destroys a child; an item that is not a child is ignored.
    void removeChild(TreeModelItem* child);

    TreeModelItem* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    // The child at row, or null outside the children.
    TreeModelItem* child(int row) const;
    // Position among the parent's children; 0 without a parent.
    int row() const;

    bool setData(int column, const QVariant& value, int role = Qt::DisplayRole);
    // The first child whose data(column, role) equals value, or null.
    TreeModelItem* findChild(int column, int role, const QVariant& value) const;

private:
    TreeModelItem* m_parent = nullptr;
    std::vector<std::unique_ptr<TreeModelItem>> m_children;
    std::map<std::pair<int, int>, QVariant> m_values;
};
