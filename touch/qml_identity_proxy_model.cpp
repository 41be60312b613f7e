#include "touch/qml_identity_proxy_model.h"

#include <QMetaMethod>

#include <vector>

namespace Touch {
namespace V1 {

namespace {

struct IdentityConnection
{
    QMetaMethod signal;
    QMetaMethod slot;
};

// QIdentityProxyModel's source slots and the source signals they take; empty when a slot is
// missing or does not take its signal's arguments.
std::vector<IdentityConnection> findIdentityConnections()
{
    const QMetaObject& proxy = QIdentityProxyModel::staticMetaObject;
    const auto slot = [&proxy](const char* signature) {
        const int index = proxy.indexOfSlot(signature);
        return index < 0 ? QMetaMethod() : proxy.method(index);
    };
    using M = QAbstractItemModel;
    std::vector<IdentityConnection> connections = {
        {QMetaMethod::fromSignal(&M::rowsAboutToBeInserted),
         slot("_q_sourceRowsAboutToBeInserted(QModelIndex,int,int)")},
        {QMetaMethod::fromSignal(&M::rowsInserted),
         slot("_q_sourceRowsInserted(QModelIndex,int,int)")},
        {QMetaMethod::fromSignal(&M::rowsAboutToBeRemoved),
         slot("_q_sourceRowsAboutToBeRemoved(QModelIndex,int,int)")},
        {QMetaMethod::fromSignal(&M::rowsRemoved),
         slot("_q_sourceRowsRemoved(QModelIndex,int,int)")},
        {QMetaMethod::fromSignal(&M::rowsAboutToBeMoved),
         slot("_q_sourceRowsAboutToBeMoved(QModelIndex,int,int,QModelIndex,int)")},
        {QMetaMethod::fromSignal(&M::rowsMoved),
         slot("_q_sourceRowsMoved(QModelIndex,int,int,QModelIndex,int)")},
        {QMetaMethod::fromSignal(&M::columnsAboutToBeInserted),
         slot("_q_sourceColumnsAboutToBeInserted(QModelIndex,int,int)")},
        {QMetaMethod::fromSignal(&M::columnsInserted),
         slot("_q_sourceColumnsInserted(QModelIndex,int,int)")},
        {QMetaMethod::fromSignal(&M::columnsAboutToBeRemoved),
         slot("_q_sourceColumnsAboutToBeRemoved(QModelIndex,int,int)")},
        {QMetaMethod::fromSignal(&M::columnsRemoved),
         slot("_q_sourceColumnsRemoved(QModelIndex,int,int)")},
        {QMetaMethod::fromSignal(&M::columnsAboutToBeMoved),
         slot("_q_sourceColumnsAboutToBeMoved(QModelIndex,int,int,QModelIndex,int)")},
        {QMetaMethod::fromSignal(&M::columnsMoved),
         slot("_q_sourceColumnsMoved(QModelIndex,int,int,QModelIndex,int)")},
        {QMetaMethod::fromSignal(&M::modelAboutToBeReset), slot("_q_sourceModelAboutToBeReset()")},
        {QMetaMethod::fromSignal(&M::modelReset), slot("_q_sourceModelReset()")},
        {QMetaMethod::fromSignal(&M::dataChanged),
         slot("_q_sourceDataChanged(QModelIndex,QModelIndex,QVector<int>)")},
        {QMetaMethod::fromSignal(&M::headerDataChanged),
         slot("_q_sourceHeaderDataChanged(Qt::Orientation,int,int)")},
        {QMetaMethod::fromSignal(&M::layoutAboutToBeChanged),
         slot("_q_sourceLayoutAboutToBeChanged(QList<QPersistentModelIndex>,"
              "QAbstractItemModel::LayoutChangeHint)")},
        {QMetaMethod::fromSignal(&M::layoutChanged),
         slot("_q_sourceLayoutChanged(QList<QPersistentModelIndex>,"
              "QAbstractItemModel::LayoutChangeHint)")}};
    for (const IdentityConnection& connection : connections)
        if (!connection.slot.isValid() ||
            !QMetaObject::checkConnectArgs(connection.signal, connection.slot))
            return {};
    return connections;
}

const std::vector<IdentityConnection>& identityConnections()
{
    static const std::vector<IdentityConnection> connections = findIdentityConnections();
    return connections;
}

} // namespace

void QmlIdentityProxyModel::setIdentitySource(QAbstractItemModel* source)
{
    const std::vector<IdentityConnection>& connections = identityConnections();
    if (sourceModel() || connections.empty()) {
        QIdentityProxyModel::setSourceModel(source);
        return;
    }
    beginResetModel();
    QAbstractProxyModel::setSourceModel(source);
    // Checked once, in findIdentityConnections, so made by index without QObject::connect's
    // signature comparison. The source is not told of them (connectNotify): no item model of
    // Qt's or of ours watches its connections.
    if (sourceModel())
        for (const IdentityConnection& connection : connections)
            QMetaObject::connect(source, connection.signal.methodIndex(), this,
                                 connection.slot.methodIndex());
    endResetModel();
}

} // namespace V1
} // namespace Touch
