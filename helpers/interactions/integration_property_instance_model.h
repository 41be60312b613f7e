// The endpoints of the chosen provider for the chosen kind and end of an interaction: each
// endpoint's text for display, its key under Qt::UserRole + 1. The list is that of the
// endpoint library version found at construction, at the moment of the last change of choice.
#pragma once

#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_property_library.h"

#include "archive/const_object_ptr.h"

#include <QAbstractListModel>
#include <QUuid>

#include <vector>

class FlavourDefinition;

class IntegrationPropertyInstanceModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int KeyRole = Qt::UserRole + 1;

    explicit IntegrationPropertyInstanceModel(const FlavourDefinition* flavour,
                                              QObject* parent = nullptr);

    void setAccessor(IntegrationPropertyAccessor accessor);
    void setPropertyId(const QUuid& propertyId);
    void setProvider(const IntegrationPropertyProvider& provider);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void recompute();

    Archive::ConstObjectPtr<IntegrationPropertyLibrary> m_library;
    const FlavourDefinition* m_flavour;
    IntegrationPropertyAccessor m_accessor = IntegrationSourceList;
    QUuid m_propertyId;
    IntegrationPropertyProvider m_provider;
    std::vector<IntegrationPropertyKey> m_keys;
};
