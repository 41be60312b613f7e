// Flips its on/off output each time the input turns on, turns off, or takes any new value.
// On/Off to On/Off; stored inside its binding under code 691.
#pragma once

#include "model/integrations/integration_transform_definition.h"

#include <QMetaType>

#include <cstdint>
#include <memory>

class FlipBoolTransformDefinition : public IntegrationTransformDefinition
{
public:
    enum class Trigger : std::uint8_t { On = 0, Off = 1, Any = 2 };

    static int staticTypeCode() { return 691; }
    static const MetaData metaData;
    static QString getName();
    static QString getDescription();
    static QString getEditPrompt();

    FlipBoolTransformDefinition();

    Trigger trigger() const { return Trigger(m_trigger); }
    std::uint8_t storedTrigger() const { return m_trigger; }
    void setTrigger(Trigger value) { m_trigger = static_cast<std::uint8_t>(value); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    std::shared_ptr<IntegrationTransformDefinition> clone() const override;

private:
    std::uint8_t m_trigger = static_cast<std::uint8_t>(Trigger::On);
};

Q_DECLARE_METATYPE(FlipBoolTransformDefinition::Trigger)
