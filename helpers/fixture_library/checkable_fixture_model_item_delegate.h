// The check rows of the fixture library helper's lists (generic, search and online): compact
// cards with a check mark.
#pragma once

#include "widgets/checked_item_delegate.h"

class CheckableFixtureModelItemDelegate : public CheckedItemDelegate
{
public:
    explicit CheckableFixtureModelItemDelegate(QObject* parent = nullptr);
};
