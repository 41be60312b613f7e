#include "helpers/interactions/lookup/scene_lookup_item_delegate.h"

SceneLookupItemDelegate::SceneLookupItemDelegate(QObject* parent)
    : TransformLookupItemDelegate(parent)
{
}

QString SceneLookupItemDelegate::clearActionDescription() const
{
    return tr("Remove %1 scene assignment from mapping").arg(QCoreApplication::applicationName());
}
