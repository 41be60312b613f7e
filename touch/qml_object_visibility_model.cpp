#include "touch/qml_object_visibility_model.h"

namespace Touch {
namespace V1 {

QmlObjectVisibilityModel::QmlObjectVisibilityModel(QObject* parent)
    : QmlIdSetProxyModel("isVisible", parent)
{
}

QVariant QmlObjectVisibilityModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role != markRole)
        return QIdentityProxyModel::data(index, role);
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    return contains(source->index(index.row(), 0).data(int(m_objectIdRole)).toUInt());
}

} // namespace V1
} // namespace Touch
