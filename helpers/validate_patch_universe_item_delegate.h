// The rows of the patch validation page: a universe with its check mark and the line "%n
// channel(s) used" under its name.
#pragma once

#include "widgets/checked_item_delegate.h"

class ValidatePatchUniverseItemDelegate : public CheckedItemDelegate
{
public:
    // The used channels role of the universe model.
    static constexpr int usedChannelsRole = Qt::UserRole + 10;

    explicit ValidatePatchUniverseItemDelegate(QObject* parent = nullptr);

    static QString channelsText(int channels);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
