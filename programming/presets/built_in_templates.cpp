#include "programming/presets/built_in_templates.h"

#include <QCoreApplication>

#include <cstring>

namespace {

const std::array<PresetTemplates::BuiltInTemplate, PresetTemplates::builtInTemplateTableSize>
    builtInTemplateTable = {{
        {"AcidSymmetryPresetTemplate",
         QT_TRANSLATE_NOOP("AcidSymmetryPresetTemplate", "Acid Symmetry"), Chase2DPresetType,
         "{15458E19-3BDC-4973-86D9-C1AD488CAC65}"},
        {"AmorphousPresetTemplate", QT_TRANSLATE_NOOP("AmorphousPresetTemplate", "Amorphous"),
         PerlinNoisePresetType, "{24DCA1FD-5F4B-4FD3-BABC-585B546752BD}"},
        {"AuroraPresetTemplate", QT_TRANSLATE_NOOP("AuroraPresetTemplate", "Aurora"),
         GradientMeshPresetType, "{E0EF1E77-80AA-4BBC-BCC8-9F5203B540B8}"},
        {"BarcodePresetTemplate", QT_TRANSLATE_NOOP("BarcodePresetTemplate", "Barcode"),
         GradientMeshPresetType, "{8A8BDF62-5AD0-42A5-8494-3E839BB442DF}"},
        {"BrimstonePresetTemplate", QT_TRANSLATE_NOOP("BrimstonePresetTemplate", "Brimstone"),
         FlickerPresetType, "{2D4FFCAB-E1DE-46F2-BB8D-5EA1B188D088}"},
        {"ChasePresetTemplate", QT_TRANSLATE_NOOP("ChasePresetTemplate", "Chase"), WavePresetType,
         "{43904DD5-7170-47A6-8DAF-DF0E7C506A5A}"},
        {"ColdWaterPresetTemplate", QT_TRANSLATE_NOOP("ColdWaterPresetTemplate", "Cold Water"),
         PerlinNoisePresetType, "{1D84CC2D-9025-4F49-ACE6-AFFDBCD1727E}"},
        {"ColourBlurPresetTemplate", QT_TRANSLATE_NOOP("ColourBlurPresetTemplate", "Colour Blur"),
         Gradient2DPresetType, "{8047642C-2F05-4463-81F9-FD6957926784}"},
        {"ColourSamplePresetTemplate",
         QT_TRANSLATE_NOOP("ColourSamplePresetTemplate", "Colour Sample"), RandomPresetType,
         "{989649F6-565B-4D2F-8E0A-C6821AF36A79}"},
        {"ColourSequenceChasePresetTemplate",
         QT_TRANSLATE_NOOP("ColourSequenceChasePresetTemplate", "Colour Sequence Chase"),
         ChasePresetType, "{067FB6E4-4C65-486B-A680-11F61E1670C1}"},
        {"ColourSequenceHaloPresetTemplate",
         QT_TRANSLATE_NOOP("ColourSequenceHaloPresetTemplate", "Colour Sequence Halo"),
         Chase2DPresetType, "{93F0C0C3-82A7-4CC7-BD4D-B1F65EDBFCAA}"},
        {"ColourSequencePresetTemplate",
         QT_TRANSLATE_NOOP("ColourSequencePresetTemplate", "Colour Sequence"), ChasePresetType,
         "{57B7E3DD-C696-4EAD-971C-F01BBFFADA26}"},
        {"ColourSequenceWipePresetTemplate",
         QT_TRANSLATE_NOOP("ColourSequenceWipePresetTemplate", "Colour Sequence Wipe"),
         Chase2DPresetType, "{ED5EBD15-5250-4612-BAC4-F475AFF286CD}"},
        {"ColourStormPresetTemplate",
         QT_TRANSLATE_NOOP("ColourStormPresetTemplate", "Colour Storm"), PerlinNoisePresetType,
         "{B24FB586-0DFA-4A67-9315-BAB63AF58F5E}"},
        {"CurtainsInTheBreezePresetTemplate",
         QT_TRANSLATE_NOOP("CurtainsInTheBreezePresetTemplate", "Curtains In The Breeze"),
         GradientMeshPresetType, "{53E082E4-4066-4627-99BF-2F436BBB14B9}"},
        {"DreamingCityPresetTemplate",
         QT_TRANSLATE_NOOP("DreamingCityPresetTemplate", "Dreaming City"), Chase2DPresetType,
         "{EA7D0A02-BDD8-4CE5-AD1B-1BD32EF72848}"},
        {"EscapeVelocityPresetTemplate",
         QT_TRANSLATE_NOOP("EscapeVelocityPresetTemplate", "Escape Velocity"), StarfieldPresetType,
         "{95892934-BDA0-4712-86BA-DEFEB19B7232}"},
        {"FlickerPresetTemplate", QT_TRANSLATE_NOOP("FlickerPresetTemplate", "Flicker"),
         FlickerPresetType, "{FF80A0AE-95CF-4920-BA40-D9EA7A645948}"},
        {"FluctuationPresetTemplate", QT_TRANSLATE_NOOP("FluctuationPresetTemplate", "Fluctuation"),
         GradientMeshPresetType, "{407BBB7C-5670-46B5-8D55-63E2BFE30AA3}"},
        {"FollowPresetTemplate", QT_TRANSLATE_NOOP("FollowPresetTemplate", "Follow"),
         WavePresetType, "{96BF13BD-CDAE-482D-93B2-3C1682134BB1}"},
        {"GradientPresetTemplate", QT_TRANSLATE_NOOP("GradientPresetTemplate", "Gradient"),
         Gradient2DPresetType, "{C4C9B8DC-1B4F-4726-AED7-257D023AA268}"},
        {"HaloPresetTemplate", QT_TRANSLATE_NOOP("HaloPresetTemplate", "Halo"), Wave2DPresetType,
         "{7CA088C7-CAC6-452B-A45F-022357373392}"},
        {"LumidotPresetTemplate", QT_TRANSLATE_NOOP("LumidotPresetTemplate", "Lumidot"),
         TilesPresetType, "{582EE5CB-07DE-4D58-9C58-7028B9C1F7B9}"},
        {"MagmaFlowPresetTemplate", QT_TRANSLATE_NOOP("MagmaFlowPresetTemplate", "Magma Flow"),
         PerlinNoisePresetType, "{DF214CC0-B3C1-427C-9D63-4FC53901F346}"},
        {"NebulaPresetTemplate", QT_TRANSLATE_NOOP("NebulaPresetTemplate", "Nebula"),
         FlickerPresetType, "{6D5F2211-C02F-4D17-AE87-92627046F10E}"},
        {"NeoPresetTemplate", QT_TRANSLATE_NOOP("NeoPresetTemplate", "Neo"), PerlinNoisePresetType,
         "{1CCC954E-986B-4BA5-BB16-DC42FB63EBAC}"},
        {"OscillatePresetTemplate", QT_TRANSLATE_NOOP("OscillatePresetTemplate", "Oscillate"),
         WavePresetType, "{746C7D05-A216-4811-805D-B1895E4930DA}"},
        {"OutbreakPresetTemplate", QT_TRANSLATE_NOOP("OutbreakPresetTemplate", "Outbreak"),
         FirefliesPresetType, "{AC7FAD51-130E-41D8-9656-671885BB4AF3}"},
        {"PlasmaWebPresetTemplate", QT_TRANSLATE_NOOP("PlasmaWebPresetTemplate", "Plasma Web"),
         PerlinNoisePresetType, "{D151AE10-BF09-4E8B-B0D7-88AA9DD5D6A6}"},
        {"RadarPresetTemplate", QT_TRANSLATE_NOOP("RadarPresetTemplate", "Radar"), Wave2DPresetType,
         "{803A0192-B801-4DFF-A794-46DD855F7498}"},
        {"RadioactiveDecayPresetTemplate",
         QT_TRANSLATE_NOOP("RadioactiveDecayPresetTemplate", "Radioactive Decay"), Wave2DPresetType,
         "{151BC41E-B889-4048-A93B-57C54B3487A6}"},
        {"RainbowChasePresetTemplate",
         QT_TRANSLATE_NOOP("RainbowChasePresetTemplate", "Rainbow Chase"), RainbowPresetType,
         "{CE4A927F-172A-41AF-90A6-7FFA9E69B422}"},
        {"RainbowHaloPresetTemplate",
         QT_TRANSLATE_NOOP("RainbowHaloPresetTemplate", "Rainbow Halo"), Rainbow2DPresetType,
         "{2A556493-0F2C-4BD7-85B2-C989339615C3}"},
        {"RainbowPresetTemplate", QT_TRANSLATE_NOOP("RainbowPresetTemplate", "Rainbow"),
         RainbowPresetType, "{CD5E471E-C1CA-433C-9210-35E7A716057C}"},
        {"RainbowWipePresetTemplate",
         QT_TRANSLATE_NOOP("RainbowWipePresetTemplate", "Rainbow Wipe"), Rainbow2DPresetType,
         "{6397E1E0-7897-41A1-B8DD-2DB7EE5ED6B6}"},
        {"RaindropsPresetTemplate", QT_TRANSLATE_NOOP("RaindropsPresetTemplate", "Raindrops"),
         RipplePresetType, "{A9AF42BF-5B3F-4798-871C-A857162AB896}"},
        {"RevolutionPresetTemplate", QT_TRANSLATE_NOOP("RevolutionPresetTemplate", "Revolution"),
         Chase2DPresetType, "{FFB543D3-975B-483B-AE7C-18AE07BF20D9}"},
        {"ShimmerPresetTemplate", QT_TRANSLATE_NOOP("ShimmerPresetTemplate", "Shimmer"),
         SparklePresetType, "{85513E28-D873-4C74-993D-A33D19CA23E9}"},
        {"ShowTheWayPresetTemplate", QT_TRANSLATE_NOOP("ShowTheWayPresetTemplate", "Show The Way"),
         Chase2DPresetType, "{096805BD-393A-48E0-97EF-B26907FC0AC5}"},
        {"SingleChasePresetTemplate",
         QT_TRANSLATE_NOOP("SingleChasePresetTemplate", "Single Chase"), BurstPresetType,
         "{FCA139B7-307B-45C6-874B-B4C56E3F0F5F}"},
        {"SingleColourPresetTemplate",
         QT_TRANSLATE_NOOP("SingleColourPresetTemplate", "Single Colour"), ColourPresetType,
         "{136F71D0-A483-4705-AF41-3803608DECF8}"},
        {"SingleHaloPresetTemplate", QT_TRANSLATE_NOOP("SingleHaloPresetTemplate", "Single Halo"),
         Burst2DPresetType, "{7A4E6C12-FE00-4853-9626-0E77EDE72F26}"},
        {"SingleWipePresetTemplate", QT_TRANSLATE_NOOP("SingleWipePresetTemplate", "Single Wipe"),
         Burst2DPresetType, "{84AA7D3B-4D20-4B7F-8754-56684EC96801}"},
        {"SteamCloudPresetTemplate", QT_TRANSLATE_NOOP("SteamCloudPresetTemplate", "Steam Cloud"),
         RipplePresetType, "{A9FF3C17-B6DB-408D-BB54-A3ABF0DDE8FA}"},
        {"StripesPresetTemplate", QT_TRANSLATE_NOOP("StripesPresetTemplate", "Stripes"),
         Wave2DPresetType, "{92B3D4E6-9CC9-477D-83B7-3AE564BE047E}"},
        {"StrobePresetTemplate", QT_TRANSLATE_NOOP("StrobePresetTemplate", "Strobe"),
         StrobePresetType, "{428C3902-A7E7-428D-8B04-35985E62A588}"},
        {"SunshotPresetTemplate", QT_TRANSLATE_NOOP("SunshotPresetTemplate", "Sunshot"),
         RipplePresetType, "{E97582A6-5F82-4ABF-8B00-AB491A029C5C}"},
        {"VignettePresetTemplate", QT_TRANSLATE_NOOP("VignettePresetTemplate", "Vignette"),
         Gradient2DPresetType, "{DC43AA24-2833-4FE7-B095-45ECA209A8D9}"},
        {"WhitePresetTemplate", QT_TRANSLATE_NOOP("WhitePresetTemplate", "White"), WhitePresetType,
         "{14DEE066-6E25-4282-B443-58FE721A7D03}"},
        {"WipePresetTemplate", QT_TRANSLATE_NOOP("WipePresetTemplate", "Wipe"), Wave2DPresetType,
         "{B7CBB6F1-CC8D-494D-98D6-09AF957B38BB}"},
        {"YinYangPresetTemplate", QT_TRANSLATE_NOOP("YinYangPresetTemplate", "Yin Yang"),
         Wave2DPresetType, "{70D2C628-9921-4369-8790-CDCC3AF6D8C1}"},
    }};

} // namespace

namespace PresetTemplates {

const std::array<BuiltInTemplate, builtInTemplateTableSize>& builtInTemplates()
{
    return builtInTemplateTable;
}

int builtInTemplateRow(const char* className)
{
    for (std::size_t row = 0; row < builtInTemplateTable.size(); ++row) {
        if (std::strcmp(builtInTemplateTable[row].className, className) == 0)
            return int(row);
    }
    return -1;
}

const QUuid& builtInTemplateUuid(int row)
{
    static const auto uuids = [] {
        std::array<QUuid, builtInTemplateTableSize> parsed;
        for (std::size_t i = 0; i < parsed.size(); ++i)
            parsed[i] = QUuid(QLatin1String(builtInTemplateTable[i].uuid));
        return parsed;
    }();
    static const QUuid none;
    if (row < 0 || std::size_t(row) >= uuids.size())
        return none;
    return uuids[std::size_t(row)];
}

bool isBuiltInTemplateUuid(const QUuid& uuid)
{
    for (int row = 0; row < int(builtInTemplateTableSize); ++row) {
        if (builtInTemplateUuid(row) == uuid)
            return true;
    }
    return false;
}

QString builtInTemplateName(int row)
{
    if (row < 0 || std::size_t(row) >= builtInTemplateTable.size())
        return QString();
    const BuiltInTemplate& entry = builtInTemplateTable[std::size_t(row)];
    return QCoreApplication::translate(entry.className, entry.displayName);
}

} // namespace PresetTemplates
