// The objects that offer endpoints of the chosen kind for the chosen end of an interaction:
// each provider's name for display, the provider under Qt::UserRole. The list is that of the
// endpoint library version found at construction, at the moment of the last change of choice.
#pragma once

#include "model/integrations/integration_property_library.h"

#include "archive/const_object_ptr.h"

#include <QAbstractListModel>
#include <QUuid>

#include <vector>

class IntegrationPropertyProviderModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit IntegrationPropertyProviderModel(QObject* parent = nullptr);

    void setAccessor(IntegrationPropertyAccessor accessor);
    void setPropertyId(const QUuid& propertyId);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    void recompute();

    Archive::ConstObjectPtr<IntegrationPropertyLibrary> m_library;
    IntegrationPropertyAccessor m_accessor = IntegrationSourceList;
    QUuid m_propertyId;
    std::vector<IntegrationPropertyProvider> m_providers;
};
