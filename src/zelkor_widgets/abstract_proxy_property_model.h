// A property model that forwards every question to a source model and re-announces the
// source's changes with its own answers, so a subclass that overrides value or flags is heard.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

class AbstractProxyPropertyModel : public AbstractPropertyModel
{
public:
    using AbstractPropertyModel::AbstractPropertyModel;

    AbstractPropertyModel* sourceModel() const { return m_sourceModel; }
    void setSourceModel(AbstractPropertyModel* source);

    // Forwarded to the source; without one: empty, invalid, false, false, no flags, no action.
    QString text() const override;
    QVariant value(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    bool offsetValue(int propertyId, const QVariant& delta) override;
    Flags flags(int propertyId) const override;
    QAction* action(int actionId) const override;
    void retranslate() override;

private:
    AbstractPropertyModel* m_sourceModel = nullptr;
};
