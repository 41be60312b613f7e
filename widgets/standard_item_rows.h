// Appending a row of one item under a standard item, the form the item models of the
// application's lists and trees build their rows with.
#pragma once

#include <QStandardItem>

inline void appendStandardItemRow(QStandardItem* parent, QStandardItem* item)
{
    parent->insertRow(parent->rowCount(), QList<QStandardItem*>{item});
}
