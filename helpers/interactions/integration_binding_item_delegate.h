// Draws a row of the interactions list as a card; an interaction with problems shows them on
// its detail line, with the border and the detail text in the error colour.
#pragma once

#include "widgets/tovik_item_delegate.h"

class IntegrationBindingItemDelegate : public TovikItemDelegate
{
public:
    explicit IntegrationBindingItemDelegate(QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
