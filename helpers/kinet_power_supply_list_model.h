// A KiNET power-supply table shown as a one-column list: row for row the source's first column,
// with the roles from 512 reading further source columns through its KinetRoleToColumnMapper. A
// row is selectable only where the source row is. The KiNET output pages list the discovered
// supplies through it.
#pragma once

#include "helpers/kinet_role_to_column_mapper.h"

#include <QAbstractProxyModel>

#include <memory>
#include <vector>

class KinetPowerSupplyListModel : public QAbstractProxyModel
{
    Q_OBJECT

public:
    explicit KinetPowerSupplyListModel(std::unique_ptr<KinetRoleToColumnMapper> mapper,
                                       QObject* parent = nullptr);
    ~KinetPowerSupplyListModel() override;

    const KinetRoleToColumnMapper& mapper() const { return *m_mapper; }

    void setSourceModel(QAbstractItemModel* source) override;

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    std::unique_ptr<KinetRoleToColumnMapper> m_mapper;
    std::vector<QMetaObject::Connection> m_connections;
};
