// Turns on while the level lies above (or, with above false, below) a threshold.
// Level to On/Off; stored inside its binding under code 525.
#pragma once

#include "model/integrations/integration_transform_definition.h"

#include <QMetaType>

#include <cstdint>
#include <memory>

class FractionThresholdTransformDefinition : public IntegrationTransformDefinition
{
public:
    static int staticTypeCode() { return 525; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    FractionThresholdTransformDefinition();

    double threshold() const { return m_threshold; }
    void setThreshold(double value) { m_threshold = value; }
    bool above() const { return m_above; }
    void setAbove(bool value) { m_above = value; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    double m_threshold = 0.5;
    bool m_above = true;
};
