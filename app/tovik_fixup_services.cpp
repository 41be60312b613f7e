#include "app/tovik_fixup_services.h"

#include "appengine/station_library.h"

#include "fixture_library/kinet_power_supply_library.h"

#include "operations/schedule_builder_access.h"

#include "model/adjustment_image.h"
#include "model/kinet_power_supply_type.h"
#include "model/output_mask.h"

#include "scheduling/astronomical_event_calculator.h"
#include "scheduling/event/astro_time.h"

#include <QDateTime>

#include <random>

TovikFixupServices::TovikFixupServices(const KinetPowerSupplyLibrary& powerSupplies,
                                       AstronomicalEventCalculator& sunCalculator,
                                       AppUserInterface* userInterface)
    : FixupServices(userInterface), m_powerSupplies(powerSupplies), m_sunCalculator(sunCalculator)
{
}

TovikFixupServices::~TovikFixupServices() = default;

std::optional<QString> TovikFixupServices::kinetPowerSupplyModel(const QString& modelKey) const
{
    const QModelIndex index = m_powerSupplies.indexForName(modelKey);
    if (!index.isValid())
        return std::nullopt;
    const KinetPowerSupplyType* type = m_powerSupplies.typeAt(index.row());
    if (!type)
        return std::nullopt;
    return type->name;
}

void TovikFixupServices::buildTagSet(std::uint32_t tagSetId, int dbId)
{
    ScheduleBuilderAccess::buildInstalled(tagSetId, dbId);
}

void TovikFixupServices::setLocationFromProject(int dbId)
{
    m_sunCalculator.setLocationFromProject(dbId);
}

QDateTime TovikFixupServices::resolveAstroTime(const Scheduling::AstroTime& time, const QDate& date,
                                               const QTime& notBefore)
{
    return Scheduling::resolveAstroTime(m_sunCalculator, time, date, notBefore);
}

void TovikFixupServices::buildAdjustmentMask(OutputMask& mask, const QSize& size,
                                             std::int32_t valueA, std::int32_t valueB)
{
    AdjustmentImage::resetFilled(mask, size, std::uint8_t(valueA), std::uint8_t(valueB));
}

std::uint8_t TovikFixupServices::stationModelCodeFromId(const QUuid& modelId) const
{
    return ::stationModelCodeFromId(modelId);
}

std::uint32_t TovikFixupServices::randomWord()
{
    std::random_device device;
    return std::uint32_t(device());
}
