// The transform kinds that fit an interaction, in name order: those whose output type is the
// wanted output type and whose input type is the wanted input type (or Any). With either type
// Unknown (an empty endpoint) nothing is listed.
#pragma once

#include "model/integrations/integration_value_type.h"

#include <QSortFilterProxyModel>

class IntegrationTransformLibrarySortFilterModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit IntegrationTransformLibrarySortFilterModel(QObject* parent = nullptr);

    // Re-filters only when either type differs from the stored pair.
    void setFilter(IntegrationValueType inputType, IntegrationValueType outputType);
    IntegrationValueType inputType() const { return m_inputType; }
    IntegrationValueType outputType() const { return m_outputType; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    IntegrationValueType m_inputType = IntegrationValueType::Unknown;
    IntegrationValueType m_outputType = IntegrationValueType::Unknown;
};
