// The visible item of that name below item, found through the visual item tree, which is where
// Repeater, Loader and view contents live (not the QObject children).
#pragma once

#include <QQuickItem>
#include <QString>

inline QQuickItem* findVisibleItem(QQuickItem* item, const QString& name)
{
    if (!item || !item->isVisible())
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = findVisibleItem(child, name))
            return found;
    return nullptr;
}
