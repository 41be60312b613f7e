// The forwarding model for the older property-model interface: every question but the
// property count goes to the source, whose changes are re-announced with the proxy's answers.
#pragma once

#include "zelkor_core/deprecated_abstract_property_model.h"

namespace Deprecated {

class AbstractProxyPropertyModel : public AbstractPropertyModel
{
    Q_OBJECT
public:
    using AbstractPropertyModel::AbstractPropertyModel;

    AbstractPropertyModel* sourceModel() const { return m_sourceModel; }
    void setSourceModel(AbstractPropertyModel* source);

    QString title() const override;
    QVariant value(int id) const override;
    bool setValue(int id, const QVariant& value) override;
    int editorKind(int id) const override;
    Flags flags(int id) const override;
    int propertyGroup(int id) const override;
    void refresh() override;

public slots:
    // Emit the signals with the proxy's own answers.
    void emitValueChanged(int propertyId) override;
    void emitFlagsChanged(int propertyId);

private:
    AbstractPropertyModel* m_sourceModel = nullptr;
};

} // namespace Deprecated
