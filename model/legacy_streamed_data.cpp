#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"

namespace {

const Archive::ModelFactoryRegistrar
    legacyStreamedDataRegistrar(LegacyStreamedData::staticTypeCode(),
                                &Archive::newInstance<LegacyStreamedData>);
// The records that old controller records carried in a map (block 258) are collector records
// of their own.
const Archive::ModelFactoryRegistrar
    controllerLegacyRecordRegistrar(258, &Archive::newInstance<LegacyStreamedData>);

int registerMetaType()
{
    static const int type = qRegisterMetaType<std::shared_ptr<LegacyStreamedData>>(
        "std::shared_ptr<LegacyStreamedData>");
    return type;
}

} // namespace

std::shared_ptr<LegacyStreamedData> LegacyStreamedData::fromStream(const InStream& in)
{
    registerMetaType();
    const QVariant value = in.storedValue(legacyDataSlot);
    if (value.userType() != qMetaTypeId<std::shared_ptr<LegacyStreamedData>>())
        return nullptr;
    return value.value<std::shared_ptr<LegacyStreamedData>>();
}

std::uint32_t LegacyStreamedData::objectIdOf(const InStream& in)
{
    return in.storedValue(objectIdSlot).toUInt();
}

QVariant LegacyStreamedData::toVariant(const std::shared_ptr<LegacyStreamedData>& data)
{
    registerMetaType();
    return QVariant::fromValue(data);
}

void LegacyStreamedData::attachTo(InStream& in, const std::shared_ptr<LegacyStreamedData>& data)
{
    in.storeValue(legacyDataSlot, toVariant(data));
}

std::uint32_t LegacyStreamedData::arrayIdOf(const InStream& in)
{
    return in.storedValue(arrayIdSlot).toUInt();
}

bool LegacyStreamedData::isEmpty() const
{
    return daliFixtures.empty() && embeddedModelSpecs.empty() && fixtureTexts.empty() &&
           embeddedElementDefinitions.empty() && elementDefinitionValues.empty() &&
           controllerKindRecords.empty() && passThroughBuses.empty() &&
           layoutBackgroundImages.empty() && layoutBackgroundElements.empty() &&
           kinetPowerSupplyTypes.empty() && legacyPixtures.empty() &&
           adjustmentMaskRebuilds.empty() && legacyMediaIds.empty() && !legacyWebInterfaceFiles &&
           daliPatchLists.empty() && staticSceneDaliValues.empty() &&
           actionInterfacePages.empty() && actionCompositions.empty() &&
           actionTriggerNumbers.empty() && elementPatchEntries.empty() &&
           legacyAdjustments.empty() && themeImages.empty() && unreadMap3.empty() &&
           unreadMap8.empty() && unreadWord == 0 && unreadEndMap1.empty() &&
           unreadEndMap2.empty() && unreadEndMap3.empty();
}
