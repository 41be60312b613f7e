// The project's tags, sorted, each with the skin a touch station uses while the tag is active
// (role 512 the skin id, 513 its text): a linked skin, else the coordinator's default skin. The
// skin steps of the touch station configuration show it.
#pragma once

#include "model/interface/touch_types.h"

#include <QIdentityProxyModel>

#include <map>

class TagSortFilterModel;
class ThemeModelCoordinator;
class TovikAppEngine;
namespace Touch {
class ThemeLibrary;
}

class TaggedSkinsModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    enum Role { SkinRole = 512, SkinTextRole = 513 };

    TaggedSkinsModel(TovikAppEngine& engine, ThemeModelCoordinator* coordinator,
                     QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const std::map<std::uint32_t, Touch::SkinId>& tagSkins() const { return m_tagSkins; }
    void setTagSkin(std::uint32_t tagId, Touch::SkinId skin);
    void clearTagSkins();

    QModelIndex indexOfTag(std::uint32_t tagId) const;
    QModelIndex indexOfTagSet(std::uint32_t tagSetId) const;
    // The skin's name in the coordinator's theme; empty when the library lacks either.
    QString skinName(Touch::SkinId skin) const;

private:
    void emitTagChanged(std::uint32_t tagId);

    std::map<std::uint32_t, Touch::SkinId> m_tagSkins;
    TagSortFilterModel* m_tagSortModel = nullptr;
    ThemeModelCoordinator* m_coordinator;
    const Touch::ThemeLibrary* m_themeLibrary;
};
