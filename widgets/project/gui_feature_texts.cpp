#include "widgets/project/gui_feature_texts.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "protocols/device_types.h"

#include <QCoreApplication>
#include <QObject>

#include <array>

namespace {

// Device-type codes whose long names fill the placeholders of a text.
struct DeviceTypeList
{
    std::array<std::uint8_t, 3> types{};
    int count = 0;
};

// A name as marked for translation: the source text and its disambiguation.
struct FeatureNameSource
{
    const char* source;
    const char* comment;
};

struct GuiFeatureText
{
    // Null where the name is the long name of nameType.
    FeatureNameSource name;
    // Null for a feature without a description.
    const char* description;
    std::uint8_t nameType;
    DeviceTypeList descriptionTypes;
};

constexpr DeviceTypeList noDeviceTypes{};
constexpr DeviceTypeList oneDeviceType(std::uint8_t a)
{
    return DeviceTypeList{{a, 0, 0}, 1};
}
constexpr DeviceTypeList twoDeviceTypes(std::uint8_t a, std::uint8_t b)
{
    return DeviceTypeList{{a, b, 0}, 2};
}
constexpr DeviceTypeList threeDeviceTypes(std::uint8_t a, std::uint8_t b, std::uint8_t c)
{
    return DeviceTypeList{{a, b, c}, 3};
}

// The button-station model, the two composition controllers and the live-video controller.
constexpr std::uint8_t featureButtonStationType = 104;
constexpr std::uint8_t featureZrmType = 4;
constexpr std::uint8_t featureZrmPlusType = 5;

const char* const featureTextContext = "QObject";
const char* const featureNameDisambiguation = "GuiFeature";

// Indexed by feature number; the numbers are stored in projects.
const std::array<GuiFeatureText, GuiFeatureCount> featureTexts = {{
    {QT_TRANSLATE_NOOP3("QObject", "Dravelink", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Patch fixtures to Dravelink nodes"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Art-Net", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Patch fixtures to Art-Net nodes"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "KiNET", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Patch fixtures to KiNET power supplies"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "sACN", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Patch fixtures to Streaming ACN"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "MUV DMX", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Patch fixtures to a MUV's serial port"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "DALI", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject",
                       "Configure DALI interfaces and ballasts, program and recall scenes, "
                       "receive DALI triggers, and schedule ballast tests"),
     0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Scene", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Create scenes and control their playback from triggers"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Media", "GuiFeature"), nullptr, 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Touch devices", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable interface editor and triggers for touch devices"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Digital/Analog IO", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Receive digital and analog triggers, and send digital actions"),
     0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Serial", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject",
                       "Configure a controller's multi-protocol serial port, and send and "
                       "receive serial messages"),
     0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "MIDI", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Send and receive MIDI messages"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Timecode", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Use timecode to control playback time"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Audio", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Use audio to control playback time"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Ethernet", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Send and receive Ethernet messages"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "DMX in", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Receive DMX triggers"), 0, noDeviceTypes},
    {{nullptr, nullptr},
     QT_TRANSLATE_NOOP("QObject", "Configure %1 button station triggers"),
     featureButtonStationType,
     oneDeviceType(featureButtonStationType)},
    {QT_TRANSLATE_NOOP3("QObject", "MUV", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Configure remote device triggers"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Trigger variables", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Use values captured by triggers in actions"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Lua script", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Create custom scripts for complex behaviours"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Custom presets", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Create custom presets"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "eDMX pass-through", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Receive eDMX and send it out of the DMX port"), 0,
     noDeviceTypes},
    // The models' names are read letter by letter ("a QDR", "an RWFA"), so the text names them
    // without an article that could not fit every brand's name.
    {QT_TRANSLATE_NOOP3("QObject", "DMX proxy", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject",
                       "Use the second DMX port of %1 controllers to send DMX for %2 controllers"),
     0, twoDeviceTypes(1, 3)},
    {QT_TRANSLATE_NOOP3("QObject", "Selvane Corant", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Communicate with Selvane Corant systems"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "DVI/DisplayPort", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Patch a pixel matrix or layout to DVI/DisplayPort"), 0,
     noDeviceTypes},
    {{nullptr, nullptr},
     QT_TRANSLATE_NOOP("QObject", "Enable Composition editor and triggers for %1 controllers"),
     featureZrmType,
     oneDeviceType(featureZrmType)},
    {{nullptr, nullptr},
     QT_TRANSLATE_NOOP("QObject", "Enable Composition editor and triggers for %1 controllers"),
     featureZrmPlusType,
     oneDeviceType(featureZrmPlusType)},
    {QT_TRANSLATE_NOOP3("QObject", "IO modules", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject",
                       "Use IO Modules in Trigger for plugin integration with third-party "
                       "devices and Internet services"),
     0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "IO module creator", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Create custom IO modules"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Live video", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject",
                       "Use the video input on the %1, %2 or %3 controllers to playback live "
                       "video on lighting fixtures"),
     0, threeDeviceTypes(4, 5, 2)},
    {QT_TRANSLATE_NOOP3("QObject", "Install replications", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Create multiple identical installations of the same project"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Trigger controller edit", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject",
                       "Modify which controller a trigger, condition or action will use"),
     0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Timeline audio", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable audio playback on timelines"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Layouts", "GuiFeature"), nullptr, 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Tridonic custom DALI commands", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enabled light and motion sensor commands"), 0, noDeviceTypes},
    //: GuiFeature - argument is ZRM+ product name
    {QT_TRANSLATE_NOOP3("QObject", "Additional %1 targets", "GuiFeature"),
     //: Argument is ZRM+ product name
     QT_TRANSLATE_NOOP("QObject",
                       "Program up to 8 clips simultaneously on a single timeline on %1"),
     featureZrmPlusType, oneDeviceType(featureZrmPlusType)},
    {QT_TRANSLATE_NOOP3("QObject", "FQW", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable configuration and patching of FQW"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Remote Site integration", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable communicating with a Remote Site Portal"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Unknown", "GuiFeature"), nullptr, 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Unknown", "GuiFeature"), nullptr, 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "60Hz Refresh (beta)", "GuiFeature"), nullptr, 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Stations", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable configuration of stations"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Tags", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable programming of scene changes via tags"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Scheduling", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable scheduling of active tags"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Dynamic scene", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Create dynamic scenes for displaying effects"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Timeline scene", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject",
                       "Create scenes which can display a range of effects according to a "
                       "timeline"),
     0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Interactions", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Bind inputs to outputs"), 0, noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "DMX recordings", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Import DMX recordings and play them back on a timeline"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "Multi-controller project", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable triggers for projects with multiple controllers"), 0,
     noDeviceTypes},
    {QT_TRANSLATE_NOOP3("QObject", "MUV D4", "GuiFeature"),
     QT_TRANSLATE_NOOP("QObject", "Enable configuration of MUV D4"), 0, noDeviceTypes},
}};

const GuiFeatureText* featureTextOf(int feature)
{
    if (feature < 0 || feature >= GuiFeatureCount)
        return nullptr;
    return &featureTexts[std::size_t(feature)];
}

QString featureLongTypeName(std::uint8_t type, std::uint8_t brandColumn)
{
    return deviceTypeName(type, brandColumn, false);
}

// Each placeholder in turn gets the long name of its device type.
QString withFeatureTypeNames(const QString& text, const DeviceTypeList& list,
                             std::uint8_t brandColumn)
{
    switch (list.count) {
    case 1:
        return text.arg(featureLongTypeName(list.types[0], brandColumn));
    case 2:
        return text.arg(featureLongTypeName(list.types[0], brandColumn),
                        featureLongTypeName(list.types[1], brandColumn));
    case 3:
        return text.arg(featureLongTypeName(list.types[0], brandColumn),
                        featureLongTypeName(list.types[1], brandColumn),
                        featureLongTypeName(list.types[2], brandColumn));
    default:
        return text;
    }
}

QString unknownFeatureName()
{
    return QCoreApplication::translate(featureTextContext, "Unknown", featureNameDisambiguation);
}

} // namespace

QString guiFeatureName(int feature, std::uint8_t brandColumn)
{
    const GuiFeatureText* text = featureTextOf(feature);
    if (!text)
        return unknownFeatureName();
    // Models keep their own names in every language.
    if (!text->name.source)
        return featureLongTypeName(text->nameType, brandColumn);
    const QString name =
        QCoreApplication::translate(featureTextContext, text->name.source, text->name.comment);
    if (text->nameType == 0)
        return name;
    return name.arg(featureLongTypeName(text->nameType, brandColumn));
}

QString guiFeatureDescription(int feature, std::uint8_t brandColumn)
{
    const GuiFeatureText* text = featureTextOf(feature);
    if (!text || !text->description)
        return QString();
    return withFeatureTypeNames(QCoreApplication::translate(featureTextContext, text->description),
                                text->descriptionTypes, brandColumn);
}

QString guiFeatureGroupTitle(int group)
{
    switch (group) {
    case 0:
        return QObject::tr("Protocols");
    case 1:
        return QObject::tr("Trigger");
    case 2:
        return QObject::tr("Devices");
    case 3:
        return QObject::tr("Editors");
    case 4:
        return QObject::tr("Tags");
    default:
        return QString();
    }
}

bool guiFeatureHasAuto(int feature)
{
    return !GuiFeatures::hasNoAutoMode(feature);
}
