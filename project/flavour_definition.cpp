#include "project/flavour_definition.h"

#include "zelkor_core/assertions.h"

FlavourDefinition::FlavourDefinition(std::unique_ptr<RotaryDialProperties> rotaryDialProperties,
                                     std::unique_ptr<GpioProperties> gpioProperties, Links links)
    : m_rotaryDialProperties(std::move(rotaryDialProperties)),
      m_gpioProperties(std::move(gpioProperties)), m_links(std::move(links))
{
    ZELKOR_ASSERT(m_rotaryDialProperties != nullptr);
}

FlavourDefinition::~FlavourDefinition() = default;

QString FlavourDefinition::productName() const
{
    return productNameForCode(unsigned(flavourCode()));
}

QString productNameForCode(unsigned code)
{
    switch (code) {
    case 1:
        return QStringLiteral("Veloran Tessaro");
    case 2:
        return QStringLiteral("Quarne Tolla");
    case 3:
        return QStringLiteral("Brisol DMX Schemora");
    case 4:
        return QStringLiteral("Solvanter Create");
    default:
        return QStringLiteral("unknown");
    }
}
