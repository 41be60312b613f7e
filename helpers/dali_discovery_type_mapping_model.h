// The ballasts of the DALI discovery wizard's type-assignment list: the rows of the bus's ballast
// model, each shown as its short address (1-based) with the type assigned to it, "Clash" for a
// clash (not enabled), and the ballast or clash icon.
#pragma once

#include <QIcon>
#include <QIdentityProxyModel>

class DaliDiscoveryHelperEngine;

class DaliBallastTypeMappingModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    DaliBallastTypeMappingModel(DaliDiscoveryHelperEngine* engine, QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The icons again from the theme.
    void updateIcons();

private:
    void onAssignedTypesChanged();

    DaliDiscoveryHelperEngine* m_engine;
    QIcon m_ballastIcon;
    QIcon m_clashIcon;
};
