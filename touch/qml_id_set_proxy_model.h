// What the selection and visibility proxies share: a set of object ids that QML passes around
// as an opaque "bitvector" value, and role 356 that marks a row whose id is in the set. The set
// never grows by itself: an id at or beyond its size is not in it.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <QIdentityProxyModel>

namespace Touch {
namespace V1 {

class QmlIdSetProxyModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    static constexpr int markRole = Qt::UserRole + 100;

    QHash<int, QByteArray> roleNames() const override;

protected:
    QmlIdSetProxyModel(const char* markRoleName, QObject* parent);

    QVariant idSet() const;
    // A value that converts to a bitvector replaces the set inside a reset (also when equal);
    // false, and nothing changed, for any other value.
    bool replaceIdSet(const QVariant& value);
    // false when the id is negative, beyond the set, or already in that state.
    bool changeId(int id, bool status);
    bool contains(uint id) const;

private:
    QByteArray m_markRoleName;
    bitvector m_ids;
};

} // namespace V1
} // namespace Touch
