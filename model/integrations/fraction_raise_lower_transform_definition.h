// Raises the current level by a step (a negative step lowers) when the input turns on.
// On/Off to Level; stored inside its binding under code 530.
#pragma once

#include "model/integrations/integration_transform_definition.h"

#include <QMetaType>

#include <cstdint>
#include <memory>

class FractionRaiseLowerTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 530; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    FractionRaiseLowerTransformDefinition();

    double step() const { return m_step; }
    void setStep(double value) { m_step = value; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    double m_step = 0.0;
};
