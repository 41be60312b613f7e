// Gives one level for off and another for on; the lowest double means no change for that state.
// On/Off to Level; stored inside its binding under code 524.
#pragma once

#include "model/integrations/integration_transform_definition.h"

#include <QMetaType>

#include <cstdint>
#include <memory>

class FractionPairTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 524; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    FractionPairTransformDefinition();

    double offLevel() const { return m_offLevel; }
    void setOffLevel(double value) { m_offLevel = value; }
    double onLevel() const { return m_onLevel; }
    void setOnLevel(double value) { m_onLevel = value; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    double m_offLevel = 0.0;
    double m_onLevel = 1.0;
};
