// The sort key of a row of the fixture library trees: its text and a group number that puts the
// special manufacturers first (fixtures have group 0).
#pragma once

#include <QMetaType>
#include <QString>

struct SortItem
{
    QString text;
    int group = 0;
};

Q_DECLARE_METATYPE(SortItem)
