// Marks rows of another model as visible by object id, read from a role the theme names: role
// 356 "isVisible".
#pragma once

#include "touch/qml_id_set_proxy_model.h"

namespace Touch {
namespace V1 {

class QmlObjectVisibilityModel : public QmlIdSetProxyModel
{
    Q_OBJECT
    Q_PROPERTY(QVariant visibleObjects READ visibleObjects WRITE setVisibleObjects)
    Q_PROPERTY(uint objectIdRole READ objectIdRole WRITE setObjectIdRole)

public:
    explicit QmlObjectVisibilityModel(QObject* parent = nullptr);

    QVariant visibleObjects() const { return idSet(); }
    void setVisibleObjects(const QVariant& value) { replaceIdSet(value); }
    uint objectIdRole() const { return m_objectIdRole; }
    // Rows already shown are not refreshed.
    void setObjectIdRole(uint role) { m_objectIdRole = role; }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    uint m_objectIdRole = Qt::DisplayRole;
};

} // namespace V1
} // namespace Touch
