// The scene list as a drag source: each row drags its scene's id as scene-ids data.
#pragma once

#include <QIdentityProxyModel>

class DragEnabledSceneModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    DragEnabledSceneModel(QAbstractItemModel* sourceModel, QObject* parent);

    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
};
