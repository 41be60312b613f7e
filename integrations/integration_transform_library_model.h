// The transform library as a list model: one row per kind in registration order, its name
// for display, its id, input type, output type and description under the user roles 1 to 4.
// Never changes after construction. Each binding editor makes one over the engine's library.
#pragma once

#include "integrations/integration_transform_library.h"

#include <QAbstractListModel>

class IntegrationTransformLibraryModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles {
        TransformIdRole = Qt::UserRole + 1,
        InputTypeRole = Qt::UserRole + 2,
        OutputTypeRole = Qt::UserRole + 3,
        DescriptionRole = Qt::UserRole + 4
    };

    explicit IntegrationTransformLibraryModel(const IntegrationTransformLibrary& library,
                                              QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    const std::vector<IntegrationTransformLibrary::Entry>* m_entries;
};
