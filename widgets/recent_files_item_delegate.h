// Draws a row of the recent projects list as a card with a disclosure arrow: the file name as
// title, and below it the full path and the file's last modification time, read from the file
// whenever the row is drawn (empty date and time for a file that is gone).
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include <QCoreApplication>

class RecentFilesItemDelegate : public AbstractTovikItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(RecentFilesItemDelegate)
public:
    explicit RecentFilesItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
