#include "model/interface/interface_skin_properties.h"

#include "model/interface/bool_skin_property.h"
#include "model/interface/colour_skin_property.h"
#include "model/interface/double_skin_property.h"
#include "model/interface/image_skin_property.h"
#include "model/interface/int_skin_property.h"
#include "model/interface/string_skin_property.h"

#include "zelkor_core/assertions.h"

#include <QObject>

#include <iterator>

namespace {

enum class SkinDefinitionKind { Int, Double, Bool, String, Colour, Image };

// One built-in definition: the label and unit are the untranslated texts; a text default of
// null is no value (images) or false (bools); numbers take the number default. Every range
// starts at 0; doubles step by 0.1.
struct SkinDefinition
{
    SkinDefinitionKind kind;
    const char* key;
    const char* label;
    const char* text;
    double number;
    const char* unit;
    double maximum;
};

// Item type 1, button.
const SkinDefinition buttonSkinDefinitions[] = {
    {SkinDefinitionKind::Colour, "gradientTopColour",
     QT_TRANSLATE_NOOP("QObject", "Gradient top colour"), "lightsteelblue", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "gradientTopPosition",
     QT_TRANSLATE_NOOP("QObject", "Gradient top position"), nullptr, 0, nullptr, 1},
    {SkinDefinitionKind::Colour, "gradientBottomColour",
     QT_TRANSLATE_NOOP("QObject", "Gradient bottom colour"), "steelblue", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "gradientBottomPosition",
     QT_TRANSLATE_NOOP("QObject", "Gradient bottom position"), nullptr, 1, nullptr, 1},
    {SkinDefinitionKind::Colour, "borderColour", QT_TRANSLATE_NOOP("QObject", "Border colour"),
     "steelblue", 0, nullptr, 0},
    {SkinDefinitionKind::Int, "borderWidth", QT_TRANSLATE_NOOP("QObject", "Border width"), nullptr,
     1, QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Int, "radius", QT_TRANSLATE_NOOP("QObject", "Corner radius"), nullptr, 5,
     QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Bool, "fontBold", QT_TRANSLATE_NOOP("QObject", "Bold text"), nullptr, 0,
     nullptr, 0},
    {SkinDefinitionKind::Bool, "fontItalic", QT_TRANSLATE_NOOP("QObject", "Italic text"), nullptr,
     0, nullptr, 0},
    {SkinDefinitionKind::String, "fontFamily", QT_TRANSLATE_NOOP("QObject", "Font family"),
     "DejaVu Sans", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "textColour", QT_TRANSLATE_NOOP("QObject", "Text colour"), "white",
     0, nullptr, 0},
    {SkinDefinitionKind::Image, "backgroundImage", QT_TRANSLATE_NOOP("QObject", "Background image"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::Double, "opacity", QT_TRANSLATE_NOOP("QObject", "Opacity"), nullptr, 1,
     nullptr, 1},
    {SkinDefinitionKind::Double, "opacityStart",
     QT_TRANSLATE_NOOP("QObject", "Opacity start value"), nullptr, 1, nullptr, 1},
    {SkinDefinitionKind::Double, "opacityStop", QT_TRANSLATE_NOOP("QObject", "Opacity stop value"),
     nullptr, 0.5, nullptr, 1},
    {SkinDefinitionKind::Bool, "opacityAnimated", QT_TRANSLATE_NOOP("QObject", "Opacity animated"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::Int, "opacityAnimationPeriod",
     QT_TRANSLATE_NOOP("QObject", "Opacity animation period"), nullptr, 1000,
     QT_TRANSLATE_NOOP("QObject", "msecs"), 2147483647},
    {SkinDefinitionKind::Colour, "gradientTopColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Gradient top colour (pressed)"), "steelblue", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "gradientBottomColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Gradient bottom colour (pressed)"), "lightsteelblue", 0, nullptr,
     0},
    {SkinDefinitionKind::Colour, "borderColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Border colour (pressed)"), "white", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "textColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Text colour (pressed)"), "black", 0, nullptr, 0},
    {SkinDefinitionKind::Image, "backgroundImage_pressed",
     QT_TRANSLATE_NOOP("QObject", "Background image (pressed)"), nullptr, 0, nullptr, 0},
};

// Item type 2, slider.
const SkinDefinition sliderSkinDefinitions[] = {
    {SkinDefinitionKind::Colour, "trackGradientTopColour",
     QT_TRANSLATE_NOOP("QObject", "Track gradient top colour"), "#343434", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "trackGradientBottomColour",
     QT_TRANSLATE_NOOP("QObject", "Track gradient bottom colour"), "black", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "trackOpacity", QT_TRANSLATE_NOOP("QObject", "Track opacity"),
     nullptr, 0.5, nullptr, 1},
    {SkinDefinitionKind::Colour, "trackBorderColour",
     QT_TRANSLATE_NOOP("QObject", "Track border colour"), "transparent", 0, nullptr, 0},
    {SkinDefinitionKind::Int, "trackBorderWidth",
     QT_TRANSLATE_NOOP("QObject", "Track border width"), nullptr, 2,
     QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Colour, "handleGradientTopColour",
     QT_TRANSLATE_NOOP("QObject", "Handle gradient top colour"), "lightgray", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "handleGradientTopPosition",
     QT_TRANSLATE_NOOP("QObject", "Handle gradient top position"), nullptr, 0, nullptr, 1},
    {SkinDefinitionKind::Colour, "handleGradientBottomColour",
     QT_TRANSLATE_NOOP("QObject", "Handle gradient bottom colour"), "gray", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "handleGradientBottomPosition",
     QT_TRANSLATE_NOOP("QObject", "Handle gradient bottom position"), nullptr, 1, nullptr, 1},
    {SkinDefinitionKind::Double, "handleOpacity", QT_TRANSLATE_NOOP("QObject", "Handle opacity"),
     nullptr, 0.75, nullptr, 1},
    {SkinDefinitionKind::Colour, "handleBorderColour",
     QT_TRANSLATE_NOOP("QObject", "Handle border colour"), "black", 0, nullptr, 0},
    {SkinDefinitionKind::Int, "handleBorderWidth",
     QT_TRANSLATE_NOOP("QObject", "Handle border width"), nullptr, 0,
     QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Int, "radius", QT_TRANSLATE_NOOP("QObject", "Track radius"), nullptr, 12,
     QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Int, "handleRadius", QT_TRANSLATE_NOOP("QObject", "Handle radius"),
     nullptr, 12, QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Bool, "captionFontBold", QT_TRANSLATE_NOOP("QObject", "Caption bold text"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "captionFontItalic",
     QT_TRANSLATE_NOOP("QObject", "Caption italic text"), nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::String, "captionFontFamily",
     QT_TRANSLATE_NOOP("QObject", "Caption font family"), "DejaVu Sans", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "captionTextColour",
     QT_TRANSLATE_NOOP("QObject", "Caption text colour"), "white", 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "valueFontBold", QT_TRANSLATE_NOOP("QObject", "Value bold text"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "valueFontItalic", QT_TRANSLATE_NOOP("QObject", "Value italic text"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::String, "valueFontFamily",
     QT_TRANSLATE_NOOP("QObject", "Value font family"), "DejaVu Sans", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "valueTextColour",
     QT_TRANSLATE_NOOP("QObject", "Value text colour"), "white", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "textBackgroundColour",
     QT_TRANSLATE_NOOP("QObject", "Text background colour"), "black", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "textBackgroundOpacity",
     QT_TRANSLATE_NOOP("QObject", "Text background opacity"), nullptr, 0, nullptr, 1},
    {SkinDefinitionKind::Int, "textBackgroundRadius",
     QT_TRANSLATE_NOOP("QObject", "Text background radius"), nullptr, 3,
     QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Bool, "textShadow", QT_TRANSLATE_NOOP("QObject", "Text shadow"), nullptr,
     0, nullptr, 0},
    {SkinDefinitionKind::Colour, "textShadowColour",
     QT_TRANSLATE_NOOP("QObject", "Text shadow colour"), "black", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "handleGradientTopColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Handle gradient top colour (pressed)"), "gray", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "handleGradientBottomColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Handle gradient bottom colour (pressed)"), "lightgray", 0,
     nullptr, 0},
    {SkinDefinitionKind::Colour, "handleBorderColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Handle border colour (pressed)"), "white", 0, nullptr, 0},
};

// Item type 3, colour picker.
const SkinDefinition colourPickerSkinDefinitions[] = {
    {SkinDefinitionKind::Bool, "captionFontBold", QT_TRANSLATE_NOOP("QObject", "Caption bold text"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "captionFontItalic",
     QT_TRANSLATE_NOOP("QObject", "Caption italic text"), nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::String, "captionFontFamily",
     QT_TRANSLATE_NOOP("QObject", "Caption font family"), "DejaVu Sans", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "captionTextColour",
     QT_TRANSLATE_NOOP("QObject", "Caption text colour"), "white", 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "textShadow", QT_TRANSLATE_NOOP("QObject", "Text shadow"), nullptr,
     0, nullptr, 0},
    {SkinDefinitionKind::Colour, "textShadowColour",
     QT_TRANSLATE_NOOP("QObject", "Text shadow colour"), "black", 0, nullptr, 0},
};

// Item type 4, keypad.
const SkinDefinition keypadSkinDefinitions[] = {
    {SkinDefinitionKind::Int, "backgroundRadius", QT_TRANSLATE_NOOP("QObject", "Background radius"),
     nullptr, 12, QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Colour, "backgroundColour",
     QT_TRANSLATE_NOOP("QObject", "Background colour"), "#000000", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "backgroundOpacity",
     QT_TRANSLATE_NOOP("QObject", "Background opacity"), nullptr, 0, nullptr, 1},
    {SkinDefinitionKind::Int, "displayRadius", QT_TRANSLATE_NOOP("QObject", "Display radius"),
     nullptr, 8, QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Int, "displayBorderWidth",
     QT_TRANSLATE_NOOP("QObject", "Display border width"), nullptr, 1,
     QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Colour, "displayBorderColour",
     QT_TRANSLATE_NOOP("QObject", "Display border colour"), "#000000", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "displayGradientTopColour",
     QT_TRANSLATE_NOOP("QObject", "Display gradient top colour"), "#808080", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "displayGradientTopPosition",
     QT_TRANSLATE_NOOP("QObject", "Display gradient top position"), nullptr, 0, nullptr, 1},
    {SkinDefinitionKind::Colour, "displayGradientBottomColour",
     QT_TRANSLATE_NOOP("QObject", "Display gradient bottom colour"), "#FFFFFF", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "displayGradientBottomPosition",
     QT_TRANSLATE_NOOP("QObject", "Display gradient bottom position"), nullptr, 1, nullptr, 1},
    {SkinDefinitionKind::Double, "displayOpacity", QT_TRANSLATE_NOOP("QObject", "Display opacity"),
     nullptr, 0.75, nullptr, 1},
    {SkinDefinitionKind::Colour, "displayTextColour",
     QT_TRANSLATE_NOOP("QObject", "Display text colour"), "#000000", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "displayTextStyleColour",
     QT_TRANSLATE_NOOP("QObject", "Display text style colour"), "#404040", 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "displayFontBold", QT_TRANSLATE_NOOP("QObject", "Display bold text"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "displayFontItalic",
     QT_TRANSLATE_NOOP("QObject", "Display italic text"), nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::String, "displayFontFamily",
     QT_TRANSLATE_NOOP("QObject", "Display font family"), "DejaVu Sans", 0, nullptr, 0},
    {SkinDefinitionKind::Int, "buttonRadius", QT_TRANSLATE_NOOP("QObject", "Button radius"),
     nullptr, 8, QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Int, "buttonBorderWidth",
     QT_TRANSLATE_NOOP("QObject", "Button border width"), nullptr, 1,
     QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Colour, "buttonBorderColour",
     QT_TRANSLATE_NOOP("QObject", "Button border colour"), "#000000", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "buttonGradientTopColour",
     QT_TRANSLATE_NOOP("QObject", "Button gradient top colour"), "#FFFFFF", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "buttonGradientTopPosition",
     QT_TRANSLATE_NOOP("QObject", "Button gradient top position"), nullptr, 0, nullptr, 1},
    {SkinDefinitionKind::Colour, "buttonGradientBottomColour",
     QT_TRANSLATE_NOOP("QObject", "Button gradient bottom colour"), "#808080", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "buttonGradientBottomPosition",
     QT_TRANSLATE_NOOP("QObject", "Button gradient bottom position"), nullptr, 1, nullptr, 1},
    {SkinDefinitionKind::Double, "buttonOpacity", QT_TRANSLATE_NOOP("QObject", "Button opacity"),
     nullptr, 0.75, nullptr, 1},
    {SkinDefinitionKind::Colour, "buttonTextColour",
     QT_TRANSLATE_NOOP("QObject", "Button text colour"), "#000000", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "buttonTextStyleColour",
     QT_TRANSLATE_NOOP("QObject", "Button text style colour"), "#404040", 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "buttonFontBold", QT_TRANSLATE_NOOP("QObject", "Button bold text"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "buttonFontItalic",
     QT_TRANSLATE_NOOP("QObject", "Button italic text"), nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::String, "buttonFontFamily",
     QT_TRANSLATE_NOOP("QObject", "Button font family"), "DejaVu Sans", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "buttonGradientTopColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Button gradient top colour (pressed)"), "#808080", 0, nullptr,
     0},
    {SkinDefinitionKind::Colour, "buttonGradientBottomColour_pressed",
     QT_TRANSLATE_NOOP("QObject", "Button gradient bottom colour (pressed)"), "#FFFFFF", 0, nullptr,
     0},
};

// Item type 6, label.
const SkinDefinition labelSkinDefinitions[] = {
    {SkinDefinitionKind::Colour, "gradientTopColour",
     QT_TRANSLATE_NOOP("QObject", "Gradient top colour"), "#000000", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "gradientTopPosition",
     QT_TRANSLATE_NOOP("QObject", "Gradient top position"), nullptr, 0, nullptr, 1},
    {SkinDefinitionKind::Colour, "gradientBottomColour",
     QT_TRANSLATE_NOOP("QObject", "Gradient bottom colour"), "#000000", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "gradientBottomPosition",
     QT_TRANSLATE_NOOP("QObject", "Gradient bottom position"), nullptr, 1, nullptr, 1},
    {SkinDefinitionKind::Colour, "borderColour", QT_TRANSLATE_NOOP("QObject", "Border colour"),
     "#000000", 0, nullptr, 0},
    {SkinDefinitionKind::Int, "borderWidth", QT_TRANSLATE_NOOP("QObject", "Border width"), nullptr,
     0, QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Int, "radius", QT_TRANSLATE_NOOP("QObject", "Corner radius"), nullptr, 5,
     QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Bool, "fontBold", QT_TRANSLATE_NOOP("QObject", "Bold text"), nullptr, 0,
     nullptr, 0},
    {SkinDefinitionKind::Bool, "fontItalic", QT_TRANSLATE_NOOP("QObject", "Italic text"), nullptr,
     0, nullptr, 0},
    {SkinDefinitionKind::String, "fontFamily", QT_TRANSLATE_NOOP("QObject", "Font family"),
     "DejaVu Sans", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "textColour", QT_TRANSLATE_NOOP("QObject", "Text colour"), "white",
     0, nullptr, 0},
    {SkinDefinitionKind::Bool, "textShadow", QT_TRANSLATE_NOOP("QObject", "Text shadow"), nullptr,
     0, nullptr, 0},
    {SkinDefinitionKind::Colour, "textShadowColour",
     QT_TRANSLATE_NOOP("QObject", "Text shadow colour"), "black", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "backgroundOpacity",
     QT_TRANSLATE_NOOP("QObject", "Background Opacity"), nullptr, 0, nullptr, 1},
};

// Item type 7, clock.
const SkinDefinition clockSkinDefinitions[] = {
    {SkinDefinitionKind::Colour, "gradientTopColour",
     QT_TRANSLATE_NOOP("QObject", "Gradient top colour"), "white", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "gradientTopPosition",
     QT_TRANSLATE_NOOP("QObject", "Gradient top position"), nullptr, 0, nullptr, 1},
    {SkinDefinitionKind::Colour, "gradientBottomColour",
     QT_TRANSLATE_NOOP("QObject", "Gradient bottom colour"), "white", 0, nullptr, 0},
    {SkinDefinitionKind::Double, "gradientBottomPosition",
     QT_TRANSLATE_NOOP("QObject", "Gradient bottom position"), nullptr, 1, nullptr, 1},
    {SkinDefinitionKind::Colour, "borderColour", QT_TRANSLATE_NOOP("QObject", "Border colour"),
     "black", 0, nullptr, 0},
    {SkinDefinitionKind::Int, "borderWidth", QT_TRANSLATE_NOOP("QObject", "Border width"), nullptr,
     1, QT_TRANSLATE_NOOP("QObject", "px"), 99},
    {SkinDefinitionKind::Bool, "captionFontBold", QT_TRANSLATE_NOOP("QObject", "Caption bold text"),
     nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "captionFontItalic",
     QT_TRANSLATE_NOOP("QObject", "Caption italic text"), nullptr, 0, nullptr, 0},
    {SkinDefinitionKind::String, "captionFontFamily",
     QT_TRANSLATE_NOOP("QObject", "Caption font family"), "DejaVu Sans", 0, nullptr, 0},
    {SkinDefinitionKind::Colour, "captionTextColour",
     QT_TRANSLATE_NOOP("QObject", "Caption text colour"), "white", 0, nullptr, 0},
    {SkinDefinitionKind::Bool, "textShadow", QT_TRANSLATE_NOOP("QObject", "Text shadow"), nullptr,
     0, nullptr, 0},
    {SkinDefinitionKind::Colour, "textShadowColour",
     QT_TRANSLATE_NOOP("QObject", "Text shadow colour"), "black", 0, nullptr, 0},
    {SkinDefinitionKind::Image, "faceImage", QT_TRANSLATE_NOOP("QObject", "Face image"),
     "qrc:/default_clock_face.svg", 0, nullptr, 0},
    {SkinDefinitionKind::Image, "hourHandImage", QT_TRANSLATE_NOOP("QObject", "Hour hand image"),
     "qrc:/default_clock_hour_hand.svg", 0, nullptr, 0},
    {SkinDefinitionKind::Image, "minuteHandImage",
     QT_TRANSLATE_NOOP("QObject", "Minute hand image"), "qrc:/default_clock_minute_hand.svg", 0,
     nullptr, 0},
};
QString translatedSkinUnit(const char* unit)
{
    return unit ? QObject::tr(unit) : QString();
}

std::unique_ptr<SkinProperty> makeSkinDefinition(const SkinDefinition& d)
{
    const QString key = QString::fromLatin1(d.key);
    const QString label = QObject::tr(d.label);
    const QVariant text = d.text ? QVariant(QString::fromLatin1(d.text)) : QVariant();
    switch (d.kind) {
    case SkinDefinitionKind::Int:
        return std::make_unique<IntSkinProperty>(key, label, QVariant(int(d.number)),
                                                 translatedSkinUnit(d.unit), 0,
                                                 std::int32_t(d.maximum), QString(), 1);
    case SkinDefinitionKind::Double:
        return std::make_unique<DoubleSkinProperty>(
            key, label, QVariant(d.number), translatedSkinUnit(d.unit), 1, 0.0, d.maximum, 0.1);
    case SkinDefinitionKind::Bool:
        return std::make_unique<BoolSkinProperty>(key, label, QVariant(false), 1);
    case SkinDefinitionKind::String:
        // The font families: the only definitions with flag 0.
        return std::make_unique<StringSkinProperty>(key, label, text, 0);
    case SkinDefinitionKind::Colour:
        return std::make_unique<ColourSkinProperty>(key, label, text, 1);
    case SkinDefinitionKind::Image:
        return std::make_unique<ImageSkinProperty>(key, label, text, 1);
    }
    return nullptr;
}

SkinProperties::Registry& registeredSkinPropertySets()
{
    static SkinProperties::Registry lookup;
    return lookup;
}

template <std::size_t N>
void fillSkinPropertySet(SkinProperties::PropertySet& set, std::int32_t itemType,
                         const SkinDefinition (&definitions)[N])
{
    SkinProperties::begin(set, itemType);
    for (const SkinDefinition& definition : definitions)
        SkinProperties::add(set, makeSkinDefinition(definition));
}

void buildSkinCatalogue()
{
    static SkinProperties::PropertySet buttons;
    static SkinProperties::PropertySet sliders;
    static SkinProperties::PropertySet colourPickers;
    static SkinProperties::PropertySet keypads;
    static SkinProperties::PropertySet labels;
    static SkinProperties::PropertySet clocks;
    fillSkinPropertySet(buttons, 1, buttonSkinDefinitions);
    fillSkinPropertySet(sliders, 2, sliderSkinDefinitions);
    fillSkinPropertySet(colourPickers, 3, colourPickerSkinDefinitions);
    fillSkinPropertySet(keypads, 4, keypadSkinDefinitions);
    fillSkinPropertySet(labels, 6, labelSkinDefinitions);
    fillSkinPropertySet(clocks, 7, clockSkinDefinitions);
}

} // namespace

const SkinProperties::Registry& SkinProperties::getPropertiesByItemType()
{
    static const bool built = (buildSkinCatalogue(), true);
    (void)built;
    return registeredSkinPropertySets();
}

void SkinProperties::begin(PropertySet& set, std::int32_t itemType)
{
    set.properties.clear();
    Registry& lookup = registeredSkinPropertySets();
    const auto iElements = lookup.find(itemType);
    ZELKOR_ASSERT(iElements == lookup.end());
    lookup.emplace(itemType, &set);
    set.itemType = itemType;
}

void SkinProperties::add(PropertySet& set, std::unique_ptr<SkinProperty> property)
{
    if (!property)
        return;
    const QString key = property->key();
    set.properties.emplace(key, std::move(property));
}
