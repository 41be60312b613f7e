// The services the project fix-ups call, over the application's own: the KiNET power-supply
// type list, the installed schedule builder, the engine's sun calculator, the mask builder of
// image adjustments, the station catalogue's model codes, the operating system's random device
// and the user-interface warning of the base.
#pragma once

#include "project/fixup_services.h"

class AstronomicalEventCalculator;
class KinetPowerSupplyLibrary;

class TovikFixupServices : public FixupServices
{
public:
    TovikFixupServices(const KinetPowerSupplyLibrary& powerSupplies,
                       AstronomicalEventCalculator& sunCalculator, AppUserInterface* userInterface);
    ~TovikFixupServices() override;

    std::optional<QString> kinetPowerSupplyModel(const QString& modelKey) const override;
    // Through the installed schedule builder; nothing while none is installed.
    void buildTagSet(std::uint32_t tagSetId, int dbId) override;
    void setLocationFromProject(int dbId) override;
    QDateTime resolveAstroTime(const Scheduling::AstroTime& time, const QDate& date,
                               const QTime& notBefore) override;
    void buildAdjustmentMask(OutputMask& mask, const QSize& size, std::int32_t valueA,
                             std::int32_t valueB) override;
    std::uint8_t stationModelCodeFromId(const QUuid& modelId) const override;
    std::uint32_t randomWord() override;

private:
    const KinetPowerSupplyLibrary& m_powerSupplies;
    AstronomicalEventCalculator& m_sunCalculator;
};
