#include "project/kinet_fixups.h"

#include "project/fixup_context.h"
#include "project/fixup_services.h"
#include "project/fixup_steps.h"

#include "model/kinet_power_supply.h"
#include "model/legacy_streamed_data.h"

#include "archive/edit_iterator.h"
#include "archive/object_iterator.h"

const std::array<LegacyKinetType, 20>& legacyKinetTypes()
{
    static const std::array<LegacyKinetType, 20> types = {{
        {"pds150e", 1, 1, false},
        {"pds500e", 1, 1, false},
        {"pds6024vethernet", 1, 1, false},
        {"pds6024vdmx/ethernet", 1, 2, false},
        {"pds60ca12vdmxethernet", 2, 2, true},
        {"pds60ca75vethernet", 2, 2, true},
        {"pds60ca75vdmx/ethernet", 2, 2, true},
        {"pds70mr24vethernet", 1, 1, false},
        {"spds60ca24vdmxethernet", 2, 2, true},
        {"spds480ca75v", 16, 2, true},
        {"spds480ca12v", 8, 2, true},
        {"spds480ca24v", 8, 2, true},
        {"dataenablerethernet", 1, 1, false},
        {"icoloraccentdataenablereo", 1, 2, false},
        {"pds60ca24vethernet", 2, 2, true},
        {"dataenablerpro", 1, 2, false},
        {"colorblazetrx", 1, 2, false},
        {"multiprotocolconverter", 1, 2, false},
        {"vayatubecontroller", 2, 2, true},
        {"intellipowerinterface", 1, 2, true},
    }};
    return types;
}

namespace {

// The type of an old index: the list's values, the name from the KiNET type list when it knows
// the type; an index outside the list keeps the name and gets no ports.
KinetPowerSupplyType convertedKinetType(std::int32_t storedIndex, const KinetPowerSupplyType& type,
                                        const FixupServices& services)
{
    KinetPowerSupplyType converted = type;
    const std::uint32_t index = std::uint32_t(storedIndex);
    const auto& types = legacyKinetTypes();
    if (index >= types.size()) {
        converted.portCount = 0;
        converted.protocolVersion = 2;
        converted.chromasic = false;
        return converted;
    }
    const LegacyKinetType& row = types[index];
    if (const auto name = services.kinetPowerSupplyModel(QString::fromLatin1(row.key)))
        converted.name = *name;
    converted.portCount = row.portCount;
    converted.protocolVersion = row.protocolVersion;
    converted.chromasic = row.chromasic;
    return converted;
}

} // namespace

void markKinetPowerSupplyNumbers(FixupContext& context)
{
    Archive::ObjectIterator<KinetPowerSupply> supplies =
        Archive::ObjectIterator<KinetPowerSupply>::withPendingEdits(context.dbId);
    while (supplies.next())
        if (supplies.get()->number() != 0)
            context.kinetNumbers.markUsed(supplies.get()->number(), true);
}

void fixupKinetPowerSupplies(FixupContext& context)
{
    Archive::EditIterator<KinetPowerSupply> supplies(context.dbId);
    while (supplies.next()) {
        if (context.archiveVersion <= 33 && supplies.get()->number() == 0)
            supplies.edit()->setNumber(context.kinetNumbers.takeFree());
        if (context.archiveVersion > 100)
            continue;
        const auto& storedTypes = context.legacy.kinetPowerSupplyTypes;
        const auto stored = storedTypes.find(supplies.id());
        if (stored == storedTypes.end())
            continue;
        auto supply = supplies.edit();
        supply->setType(convertedKinetType(stored->second, supply->type(), context.services));
    }
}
