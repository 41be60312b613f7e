#include "zelkor_core/models/tree_model_item.h"

#include <algorithm>

TreeModelItem::TreeModelItem(TreeModelItem* parent)
{
    if (parent)
        parent->appendChild(this);
}

TreeModelItem::~TreeModelItem() = default;

Qt::ItemFlags TreeModelItem::flags(const QModelIndex&) const
{
    return Qt::ItemIsEnabled;
}

QVariant TreeModelItem::data(int column, int role) const
{
    auto found = m_values.find({column, role});
    return found == m_values.end() ? QVariant() : found->second;
}

void TreeModelItem::appendChild(TreeModelItem* child)
{
    insertChild(child, childCount());
}

void TreeModelItem::insertChild(TreeModelItem* child, int row)
{
    if (!child || child->m_parent || child == this)
        return;
    row = std::clamp(row, 0, childCount());
    child->m_parent = this;
    m_children.insert(m_children.begin() + row, std::unique_ptr<TreeModelItem>(child));
}

void TreeModelItem::removeChild(TreeModelItem* child)
{
    auto found = std::find_if(m_children.begin(), m_children.end(),
                              [child](const auto& owned) { return owned.get() == child; });
    if (found != m_children.end())
        m_children.erase(found);
}

TreeModelItem* TreeModelItem::child(int row) const
{
    if (row < 0 || row >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(row)].get();
}

int TreeModelItem::row() const
{
    if (!m_parent)
        return 0;
    const auto& siblings = m_parent->m_children;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this)
            return static_cast<int>(i);
    }
    return 0;
}

bool TreeModelItem::setData(int column, const QVariant& value, int role)
{
    m_values[{column, role}] = value;
    return true;
}

TreeModelItem* TreeModelItem::findChild(int column, int role, const QVariant& value) const
{
    for (const auto& owned : m_children) {
        if (owned->data(column, role) == value)
            return owned.get();
    }
    return nullptr;
}
