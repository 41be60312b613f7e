#include "touch/qml_id_set_proxy_model.h"

namespace Touch {
namespace V1 {

namespace {

void registerBitvectorMetaType()
{
    static const int id = qRegisterMetaType<bitvector>("bitvector");
    Q_UNUSED(id)
}

} // namespace

QmlIdSetProxyModel::QmlIdSetProxyModel(const char* markRoleName, QObject* parent)
    : QIdentityProxyModel(parent), m_markRoleName(markRoleName)
{
    registerBitvectorMetaType();
}

QHash<int, QByteArray> QmlIdSetProxyModel::roleNames() const
{
    QHash<int, QByteArray> roles = QIdentityProxyModel::roleNames();
    roles.insert(markRole, m_markRoleName);
    return roles;
}

QVariant QmlIdSetProxyModel::idSet() const
{
    return QVariant::fromValue(m_ids);
}

bool QmlIdSetProxyModel::replaceIdSet(const QVariant& value)
{
    if (value.userType() != qMetaTypeId<bitvector>())
        return false;
    beginResetModel();
    m_ids = value.value<bitvector>();
    endResetModel();
    return true;
}

bool QmlIdSetProxyModel::changeId(int id, bool status)
{
    if (id < 0 || std::size_t(id) >= m_ids.size() || m_ids.test(std::size_t(id)) == status)
        return false;
    beginResetModel();
    m_ids.set(std::size_t(id), status);
    endResetModel();
    return true;
}

bool QmlIdSetProxyModel::contains(uint id) const
{
    return id < m_ids.size() && m_ids.test(id);
}

} // namespace V1
} // namespace Touch
