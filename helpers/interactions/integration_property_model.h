// The kinds of endpoint the project offers for one end of an interaction (inputs or outputs),
// read from the endpoint library version found at construction: the kind's name for display,
// its GUID under Qt::UserRole + 1.
#pragma once

#include "model/integrations/integration_property_library.h"

#include "archive/const_object_ptr.h"

#include <QAbstractListModel>

class IntegrationPropertyModel : public QAbstractListModel
{
    Q_OBJECT

public:
    static constexpr int KindRole = Qt::UserRole + 1;

    explicit IntegrationPropertyModel(QObject* parent = nullptr);

    void setAccessor(IntegrationPropertyAccessor accessor);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    Archive::ConstObjectPtr<IntegrationPropertyLibrary> m_library;
    IntegrationPropertyAccessor m_accessor = IntegrationSourceList;
};
