// The programming objects of this model (frame arrays, recordings, fonts, text slots, curves,
// scenes, static scenes and custom presets) and the text, font and custom-preset value records
// are made by registry code alone.
#include "model/programming/bitmap_font.h"
#include "model/programming/custom_preset_parameters.h"
#include "model/programming/dynamic_text.h"
#include "model/programming/text_properties.h"

#include "archive/object_base.h"
#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ProgrammingModelRegistrations, ObjectClassesAreMadeByCode)
{
    // FrameArray, DmxRecording, FontData, TextSlotValues, CrossfadePath, FxTable, DimmerCurve,
    // Scene, StaticScene, CustomPreset.
    for (int code : {167, 621, 202, 207, 208, 209, 210, 446, 191, 182}) {
        std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_TRUE(object) << code;
        EXPECT_EQ(object->typeCode(), code);
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        ASSERT_TRUE(copy) << code;
        EXPECT_EQ(copy->typeCode(), code);
    }
}

TEST(ProgrammingModelRegistrations, ValueRecordsAreMadeByCodeWithTheirDefaults)
{
    std::unique_ptr<TextProperties> properties(
        static_cast<TextProperties*>(Archive::Registry::create(195)));
    ASSERT_TRUE(properties);
    EXPECT_EQ(*properties, TextProperties());
    std::unique_ptr<DynamicText> text(static_cast<DynamicText*>(Archive::Registry::create(197)));
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->parts().empty());
    std::unique_ptr<DynamicTextPart> part(
        static_cast<DynamicTextPart*>(Archive::Registry::create(198)));
    ASSERT_TRUE(part);
    std::unique_ptr<BitmapFont> font(static_cast<BitmapFont*>(Archive::Registry::create(204)));
    ASSERT_TRUE(font);
    EXPECT_EQ(font->fallbackCode, 0xFFFD);
    std::unique_ptr<BitmapFont::Glyph> glyph(
        static_cast<BitmapFont::Glyph*>(Archive::Registry::create(335)));
    ASSERT_TRUE(glyph);
    std::unique_ptr<CustomPresetParameters> map(
        static_cast<CustomPresetParameters*>(Archive::Registry::create(183)));
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->values.empty());
    std::unique_ptr<CustomPresetValue> value(
        static_cast<CustomPresetValue*>(Archive::Registry::create(184)));
    ASSERT_TRUE(value);
    EXPECT_EQ(value->kind, CustomPresetValue::None);
}
