// A fixture row of the online fixture library tree: a single type, a group of the modes of one
// model or one mode; besides the fixture row's values it keeps the mode name (role 269) and
// whether a newer version than the local one is online (role 268).
#pragma once

#include "models/fixture_tree_model_item.h"

class OnlineLibraryTreeModelItem : public FixtureTreeModelItem
{
public:
    static constexpr int ModeNameRole = FavouriteRole;
    static constexpr int UpdateAvailableRole = ItemKindRole;

    OnlineLibraryTreeModelItem(const QString& text, ModelClass modelClass,
                               const FixtureModelKey& key, TreeModelItem* parent);

    const QString& modeName() const { return m_modeName; }
    bool updateAvailable() const { return m_updateAvailable; }
    QVariant data(int column, int role) const override;
    bool setData(int column, const QVariant& value, int role = Qt::DisplayRole);

private:
    QString m_modeName;
    bool m_updateAvailable = false;
};
