#include "models/online_library_tree_model_item.h"

OnlineLibraryTreeModelItem::OnlineLibraryTreeModelItem(const QString& text, ModelClass modelClass,
                                                       const FixtureModelKey& key,
                                                       TreeModelItem* parent)
    : FixtureTreeModelItem(parent)
{
    setKeyAndClass(key, modelClass);
    TreeModelItem::setData(0, text, Qt::DisplayRole);
    TreeModelItem::setData(0, int(Qt::Unchecked), Qt::CheckStateRole);
}

QVariant OnlineLibraryTreeModelItem::data(int column, int role) const
{
    if (role == ModeNameRole)
        return m_modeName;
    if (role == UpdateAvailableRole)
        return m_updateAvailable;
    return FixtureTreeModelItem::data(column, role);
}

bool OnlineLibraryTreeModelItem::setData(int column, const QVariant& value, int role)
{
    if (role == ModeNameRole) {
        m_modeName = value.toString();
        return true;
    }
    if (role == UpdateAvailableRole) {
        m_updateAvailable = value.toBool();
        return true;
    }
    return TreeModelItem::setData(column, value, role);
}
