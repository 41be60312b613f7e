// The project's tag sets with a check box each for the Tags page of several touch stations:
// checked when every station shows the set, unchecked when every station hides it, partly
// checked otherwise. Reads and writes one bit set of hidden tag sets per station; the page
// model coordinator fills them and writes them back.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QIdentityProxyModel>

#include <cstdint>
#include <map>

class CheckableTagSetProxyModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using ExcludedTagSets = std::map<std::uint32_t, bitvector>;

    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Station id -> the tag sets its Tags page hides (a set bit hides).
    ExcludedTagSets excludedTagSets;

private:
    std::uint32_t tagSetIdOfRow(const QModelIndex& index) const;
};
