// The DALI ballast types of the fixture library as the DALI discovery wizard's type tree: each
// type carries a check box that shows whether the selected ballasts have it (checked, partly,
// not) and that gives it to every selected present ballast when toggled.
#pragma once

#include <QIdentityProxyModel>

class DaliDiscoveryHelperEngine;

class AssignedDaliBallastTypeModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    // Role 258 of the library tree: the item's FixtureModelKey.
    static constexpr int fixtureModelKeyRole = 258;

    AssignedDaliBallastTypeModel(DaliDiscoveryHelperEngine* engine, QAbstractItemModel* source,
                                 QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void onSelectionChanged();

    DaliDiscoveryHelperEngine* m_engine;
};
