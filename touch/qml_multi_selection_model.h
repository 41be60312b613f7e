// Marks rows of another model as selected by object id (role 256 of the row): role 356
// "isSelected".
#pragma once

#include "touch/qml_id_set_proxy_model.h"

namespace Touch {
namespace V1 {

class QmlMultiSelectionModel : public QmlIdSetProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant selectionStatus READ selectionStatus WRITE setSelectionStatus NOTIFY
                   selectionStatusChanged)

public:
    explicit QmlMultiSelectionModel(QObject* parent = nullptr);

    QVariant selectionStatus() const { return idSet(); }
    void setSelectionStatus(const QVariant& value);
    // Ignored for an id outside the set; nothing when the bit already has that state.
    Q_INVOKABLE void setSelected(int id, bool status);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void selectionStatusChanged();
};

} // namespace V1
} // namespace Touch
