// Every registry code of the project model's objects and fixtures makes its object or record
// through `Archive::Registry::create`, and every code the walk names is one of the table's.
#include "model/const_chan_info.h"
#include "model/content_target.h"
#include "model/content_target_instance.h"
#include "model/dali_device_instances.h"
#include "model/dali_el.h"
#include "model/dali_fixture_properties.h"
#include "model/dali_group.h"
#include "model/dali_instance_info.h"
#include "model/device_slot.h"
#include "model/duplicate_chan_info.h"
#include "model/fix_or_group_key.h"
#include "model/fixture_model_element.h"
#include "model/fixture_model_key.h"
#include "model/fixture_model_spec.h"
#include "model/fixture_override_entry.h"
#include "model/fixture_sampler_geometry.h"
#include "model/hue_table.h"
#include "model/integrations/integration_property_key.h"
#include "model/integrations/integration_transform_definition.h"
#include "model/io_m_configuration.h"
#include "model/io_m_contributor.h"
#include "model/io_m_instance_status_variable.h"
#include "model/io_m_package.h"
#include "model/io_m_property_editor_template.h"
#include "model/io_m_property_template.h"
#include "model/io_m_trigger_condition_action_template.h"
#include "model/io_m_type_key.h"
#include "model/layout_properties.h"
#include "model/legacy_dali_component.h"
#include "model/legacy_dali_patch_entry.h"
#include "model/legacy_streamed_data.h"
#include "model/legacy_theme_entry.h"
#include "model/legacy_web_file.h"
#include "model/node_key.h"
#include "model/open_period.h"
#include "model/orlume_output_target.h"
#include "model/output_mask.h"
#include "model/param_range.h"
#include "model/parameter.h"
#include "model/patch_map_entry.h"
#include "model/patch_point_data.h"
#include "model/patch_record.h"
#include "model/pixmat_fixture_info.h"
#include "model/pixture.h"
#include "model/provenance_record.h"
#include "model/range_mode.h"
#include "model/rd_key.h"
#include "model/rdm_key.h"
#include "model/space_group_data.h"
#include "model/space_location.h"
#include "model/station_model.h"
#include "model/station_model_class.h"
#include "model/timecode_bus_settings.h"
#include "model/touch_station_image.h"
#include "model/universe_address.h"
#include "model/zrm_patch_record.h"

#include "archive/model_registry.h"
#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using EntryKind = Archive::ModelTypeKind;

// A record of type T made by code and freed as a T.
template <class T> bool madeAndFreed(int code)
{
    const std::unique_ptr<T> record(static_cast<T*>(Archive::Registry::create(code)));
    return record != nullptr;
}

struct RecordCase
{
    int code;
    bool (*make)(int);
};

void expectEntry(int code, EntryKind kind)
{
    const Archive::ModelRegistryEntry* entry = Archive::findModelRegistryEntry(code);
    ASSERT_NE(entry, nullptr) << code;
    EXPECT_EQ(entry->kind, kind) << code;
}

} // namespace

TEST(RegistryCompletenessTest, EveryObjectClassIsMadeByCodeAndClonesWhereItHasAClone)
{
    const int codes[] = {100, 101, 104, 105, 106, 107, 111, 120, 122, 123, 125, 126, 128, 131,
                         166, 177, 179, 180, 189, 200, 203, 211, 212, 230, 250, 255, 336, 365,
                         401, 406, 442, 443, 444, 447, 451, 454, 455, 457, 458, 459, 460, 461,
                         462, 463, 500, 501, 503, 505, 506, 507, 508, 512, 515, 517, 519, 522,
                         553, 650, 654, 655, 656, 670, 673, 674, 690, 710};
    for (int code : codes) {
        SCOPED_TRACE(code);
        expectEntry(code, EntryKind::ObjectClass);
        const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->typeCode(), code);
        EXPECT_EQ(object->id, Archive::INVALID_OBJECT);
        // Station (451) is the base of the station kinds and has no clone of its own.
        if (code == 451)
            continue;
        object->id = 3;
        std::unique_ptr<Archive::ObjectBase> copy;
        EXPECT_NO_THROW(copy.reset(object->clone()));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->typeCode(), code);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
}

TEST(RegistryCompletenessTest, EveryTransformDefinitionIsMadeByCode)
{
    for (int code : {524, 525, 526, 527, 528, 529, 530, 551, 552, 570, 572, 585, 622, 691}) {
        SCOPED_TRACE(code);
        expectEntry(code, EntryKind::PolymorphicRecord);
        const std::unique_ptr<IntegrationTransformDefinition> definition(
            static_cast<IntegrationTransformDefinition*>(Archive::Registry::create(code)));
        ASSERT_NE(definition, nullptr);
        EXPECT_EQ(definition->typeCode(), code);
    }
}

TEST(RegistryCompletenessTest, EveryValueRecordIsMadeByCode)
{
    const RecordCase cases[] = {
        {112, &madeAndFreed<RangeMode>},
        {113, &madeAndFreed<ParamRange>},
        {114, &madeAndFreed<Parameter>},
        {115, &madeAndFreed<ConstChanInfo>},
        {116, &madeAndFreed<PatchPointData>},
        {117, &madeAndFreed<TimecodeBusSettings>},
        {121, &madeAndFreed<FixtureModelSpec>},
        {124, &madeAndFreed<PatchMapEntry>},
        {127, &madeAndFreed<FixOrGroupKey>},
        {129, &madeAndFreed<LegacyStreamedData>},
        {130, &madeAndFreed<FixtureModelElement>},
        {132, &madeAndFreed<DaliGroup>},
        {162, &madeAndFreed<RDKey>},
        {169, &madeAndFreed<LayoutProperties>},
        {178, &madeAndFreed<PixmatFixtureInfo>},
        {190, &madeAndFreed<UniverseAddress>},
        {199, &madeAndFreed<DaliFixtureProperties>},
        {252, &madeAndFreed<ZrmPatchRecord>},
        {253, &madeAndFreed<ContentTarget>},
        {256, &madeAndFreed<Pixture>},
        {257, &madeAndFreed<ContentTargetInstance>},
        {258, &madeAndFreed<LegacyStreamedData>},
        {270, &madeAndFreed<HueTable>},
        {275, &madeAndFreed<DaliEl>},
        {277, &madeAndFreed<IoMPropertyEditorTemplate>},
        {278, &madeAndFreed<IoMPropertyTemplate>},
        {279, &madeAndFreed<IoMTriggerConditionActionTemplate>},
        {280, &madeAndFreed<IoMConfiguration>},
        {282, &madeAndFreed<IoMContributor>},
        {283, &madeAndFreed<IoMPackage>},
        {297, &madeAndFreed<RdmKey>},
        {299, &madeAndFreed<DuplicateChanInfo>},
        {366, &madeAndFreed<ProvenanceRecord>},
        {331, &madeAndFreed<IoMTypeKey>},
        {380, &madeAndFreed<NodeKey>},
        {400, &madeAndFreed<LegacyDaliPatchEntry>},
        {402, &madeAndFreed<OutputMask>},
        {407, &madeAndFreed<DeviceSlot>},
        {408, &madeAndFreed<LegacyDaliComponent>},
        {420, &madeAndFreed<IoMInstanceStatusVariable>},
        {421, &madeAndFreed<FixtureModelKey>},
        {445, &madeAndFreed<SpaceLocation>},
        {448, &madeAndFreed<FixtureSamplerGeometry>},
        {449, &madeAndFreed<StationModelClass>},
        {450, &madeAndFreed<StationModel>},
        {456, &madeAndFreed<LegacyWebFile>},
        {504, &madeAndFreed<LegacyThemeEntry>},
        {510, &madeAndFreed<PatchRecord>},
        {513, &madeAndFreed<OpenPeriod>},
        {521, &madeAndFreed<IntegrationPropertyKey>},
        {571, &madeAndFreed<TouchStationImage>},
        {651, &madeAndFreed<OrlumeOutputTarget>},
        {671, &madeAndFreed<DaliDeviceInstances>},
        {672, &madeAndFreed<DaliInstanceInfo>},
        {692, &madeAndFreed<FixtureOverrideEntry>},
        {712, &madeAndFreed<SpaceGroupData>},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.code);
        expectEntry(c.code, EntryKind::ValueRecord);
        EXPECT_TRUE(c.make(c.code));
    }
}

TEST(RegistryCompletenessTest, NewRecordsStartFromTheirDefaults)
{
    const std::unique_ptr<LegacyDaliPatchEntry> entry(
        static_cast<LegacyDaliPatchEntry*>(Archive::Registry::create(400)));
    EXPECT_EQ(*entry, LegacyDaliPatchEntry(0xFFFFFFFFu, 256));
    const std::unique_ptr<FixtureOverrideEntry> overrideEntry(
        static_cast<FixtureOverrideEntry*>(Archive::Registry::create(692)));
    EXPECT_EQ(overrideEntry->check, 0xFFFFFFFFu);
    EXPECT_TRUE(overrideEntry->uids.empty());
    const std::unique_ptr<OrlumeOutputTarget> target(
        static_cast<OrlumeOutputTarget*>(Archive::Registry::create(651)));
    EXPECT_EQ(*target, OrlumeOutputTarget(0, 0xFFFFFFFFu));
    const std::unique_ptr<IntegrationPropertyKey> key(
        static_cast<IntegrationPropertyKey*>(Archive::Registry::create(521)));
    EXPECT_TRUE(key->isEmpty());
    EXPECT_EQ(key->index, 0u);
    EXPECT_EQ(Archive::Registry::nameOf(692), QStringLiteral("FixtureOverrides"));
    EXPECT_EQ(Archive::Registry::nameOf(400), QStringLiteral("LegacyStreamedData"));
    EXPECT_EQ(Archive::Registry::nameOf(651), QStringLiteral("OrlumeOutputs"));
}
