// Touch interface controls: defaults, button behaviours and slider value modes, stored forms of
// older archives, copies, element numbers, theme values and the render dispatch.
#include "model/model_stream_support.h"

#include "model/interface/interface_button.h"
#include "model/interface/interface_clock.h"
#include "model/interface/interface_colour_picker.h"
#include "model/interface/interface_keypad.h"
#include "model/interface/interface_label.h"
#include "model/interface/interface_slider.h"
#include "model/interface/interface_theme.h"

#include "model/interface/interface_render_recorder.h"

#include "archive/registry.h"

#include <memory>

using namespace ModelTest;

namespace {

template <class T> std::unique_ptr<T> readControl(const QByteArray& bytes, quint16 version)
{
    auto control = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { control->streamIn(in); }));
    return control;
}

template <class T> QByteArray controlBytes(const T& control)
{
    return writeBytes([&](OutStream& out) { control.streamOut(out); });
}

// The base part of a control named "Up" with skin "Round".
Bytes& controlBase(Bytes& bytes)
{
    bytes.u32(0xFFFFFFFFu).value(QRect(1, 2, 30, 40)).text(QStringLiteral("Up")).text(QString());
    return bytes.text(QStringLiteral("Round"));
}

// A button of a behaviour with its parameters, then the word wrap as written at `version`.
QByteArray buttonBytes(quint16 version, quint8 behaviour, quint8 wrapByte = 1)
{
    Bytes bytes;
    controlBase(bytes);
    bytes.u32(9).u8(0).u32(500).u32(200).u8(behaviour);
    if (behaviour == 3)
        bytes.u32(44).u8(1).u32(77);
    else if (behaviour == 1 || behaviour == 2 || behaviour == 7)
        bytes.u8(1).u32(77);
    else if (behaviour == 6)
        bytes.u8(150);
    bytes.u8(12).u32(20);
    if (version > 50)
        bytes.boolean(wrapByte == 1);
    else
        bytes.u8(wrapByte);
    if (version >= 79)
        bytes.i32(1).i32(32);
    return bytes.bytes();
}

// A slider's stored form at `version` with a value mode, range and unit.
QByteArray sliderBytes(quint16 version, quint8 mode, qint32 maximum, const QString& unit)
{
    Bytes bytes;
    controlBase(bytes);
    bytes.boolean(false).u8(mode).text(unit).i32(0).i32(maximum).i32(0);
    if (version >= 53)
        bytes.u8(9);
    bytes.u8(3).u8(4).u32(11).u32(11);
    if (version > 50)
        bytes.boolean(false);
    else
        bytes.u8(0);
    bytes.value(0.2).u32(6);
    if (version >= 79)
        bytes.i32(4).i32(128).i32(4).i32(128);
    return bytes.bytes();
}

} // namespace

TEST(InterfaceButtonTest, NewButtonDefaults)
{
    InterfaceButton button;
    EXPECT_EQ(button.behaviour(), 0);
    EXPECT_EQ(button.pressNumber(), 255);
    EXPECT_EQ(button.fontSize(), 16u);
    EXPECT_EQ(button.captionTextHorizontalAlignment(), 4);
    EXPECT_EQ(button.captionTextVerticalAlignment(), 128);
    EXPECT_EQ(button.parameterValue(), 0xFFFFFFFFu);
    EXPECT_EQ(button.parameterMode(), 0);
    EXPECT_EQ(button.parameterLevel(), -1);
    EXPECT_EQ(button.referencedObjectId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(button.storedValueA(), 500u);
    EXPECT_EQ(button.storedValueB(), 200u);
}

TEST(InterfaceButtonTest, BehavioursGiveTheirParameters)
{
    InterfaceButton button;
    button.setBehaviour(1);
    EXPECT_EQ(button.parameterMode(), 2);
    EXPECT_EQ(button.parameterValue(), 200u);
    button.setBehaviour(7);
    EXPECT_EQ(button.parameterMode(), 2) << "the old behaviour had a mode";
    button.setBehaviour(4);
    EXPECT_EQ(button.parameterMode(), 0);
    EXPECT_EQ(button.parameterValue(), 0xFFFFFFFFu);
    button.setParameterValue(5);
    button.setBehaviour(2);
    EXPECT_EQ(button.parameterMode(), 1);
    EXPECT_EQ(button.parameterValue(), 200u);
    button.setParameterId(8);
    EXPECT_EQ(button.parameterId(), Archive::INVALID_OBJECT) << "no id outside behaviour 3";
    button.setBehaviour(3);
    EXPECT_EQ(button.parameterId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(button.parameterMode(), 1);
    button.setParameterId(8);
    button.setBehaviour(3);
    EXPECT_EQ(button.parameterId(), 8u);
    button.setBehaviour(6);
    EXPECT_EQ(button.parameterLevel(), 100);
    EXPECT_EQ(button.parameterId(), Archive::INVALID_OBJECT);
    button.setParameterLevel(40);
    button.setBehaviour(6);
    EXPECT_EQ(button.parameterLevel(), 40);
}

TEST(InterfaceButtonTest, StoredFormsByBehaviour)
{
    const struct
    {
        quint8 behaviour;
        std::uint32_t id;
        std::int32_t mode;
        std::uint32_t value;
        int level;
    } cases[] = {{0, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, -1},  {1, 0xFFFFFFFFu, 1, 77, -1},
                 {2, 0xFFFFFFFFu, 1, 77, -1},           {3, 44, 1, 77, -1},
                 {6, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, 100}, {7, 0xFFFFFFFFu, 1, 77, -1},
                 {9, 0xFFFFFFFFu, 0, 0xFFFFFFFFu, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.behaviour));
        const QByteArray bytes = buttonBytes(currentVersion, c.behaviour);
        const auto button = readControl<InterfaceButton>(bytes, currentVersion);
        EXPECT_EQ(button->behaviour(), c.behaviour);
        EXPECT_EQ(button->parameterId(), c.id);
        EXPECT_EQ(button->parameterMode(), c.mode);
        EXPECT_EQ(button->parameterValue(), c.value);
        EXPECT_EQ(button->parameterLevel(), c.level);
        EXPECT_EQ(button->pressNumber(), 12);
        EXPECT_EQ(button->fontSize(), 20u);
        EXPECT_EQ(button->referencedObjectId(), 9u);
        EXPECT_EQ(button->name(), QStringLiteral("Up"));
        EXPECT_EQ(button->skinName(), QStringLiteral("Round"));
        EXPECT_EQ(button->rect(), QRect(1, 2, 30, 40));
        EXPECT_TRUE(button->wordWrap());
        EXPECT_EQ(button->captionTextVerticalAlignment(), 32);
        if (c.behaviour != 6) // the stored level 150 is written back as 100
            EXPECT_EQ(controlBytes(*button), bytes);
    }
}

TEST(InterfaceControlTest, WordWrapAndAlignmentsOfOlderArchives)
{
    const struct
    {
        quint16 version;
        quint8 wrapByte;
        bool wordWrap;
    } cases[] = {{50, 1, true}, {50, 0, false}, {50, 2, false}, {51, 1, true}, {51, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << int(c.wrapByte));
        const auto button =
            readControl<InterfaceButton>(buttonBytes(c.version, 0, c.wrapByte), c.version);
        EXPECT_EQ(button->wordWrap(), c.wordWrap);
        EXPECT_EQ(button->captionTextHorizontalAlignment(), 4) << "no alignments before 79";
    }
    // A byte of 7 leaves the value the button had.
    InterfaceButton wrapped;
    wrapped.setWordWrap(true);
    EXPECT_TRUE(readBytes(buttonBytes(50, 0, 7), 50, [&](InStream& in) { wrapped.streamIn(in); }));
    EXPECT_TRUE(wrapped.wordWrap());
    EXPECT_FALSE(readControl<InterfaceButton>(buttonBytes(50, 0, 7), 50)->wordWrap());
    const auto v79 = readControl<InterfaceButton>(buttonBytes(79, 0), 79);
    EXPECT_EQ(v79->captionTextHorizontalAlignment(), 1);
    EXPECT_EQ(v79->captionTextVerticalAlignment(), 32);
}

TEST(InterfaceSliderTest, ValueModesAndUnitsByVersion)
{
    const struct
    {
        quint16 version;
        quint8 mode;
        qint32 maximum;
        const char* unit;
        std::int32_t readMode;
        const char* readUnit;
        quint8 storedByte;
    } cases[] = {
        {82, 2, 100, "lux", 2, "%", 9},   {83, 2, 100, "lux", 2, "lux", 9},
        {83, 0, 100, "%", 2, "%", 9},     {83, 0, 255, "", 1, "", 9},
        {83, 0, 255, "lux", 0, "lux", 9}, {52, 0, 50, "lux", 0, "lux", 0},
        {53, 7, 50, "", 7, "", 9},        {40, 2, 100, "x", 2, "%", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " mode " << int(c.mode) << " " << c.unit);
        const auto slider = readControl<InterfaceSlider>(
            sliderBytes(c.version, c.mode, c.maximum, QString::fromLatin1(c.unit)), c.version);
        EXPECT_EQ(slider->valueMode(), c.readMode);
        EXPECT_EQ(slider->unit(), QString::fromLatin1(c.readUnit));
        EXPECT_EQ(slider->storedByte(), c.storedByte);
        EXPECT_EQ(slider->maximum(), c.maximum);
        EXPECT_EQ(slider->incrementNumber(), 3);
        EXPECT_EQ(slider->decrementNumber(), 4);
    }
    const QByteArray current = sliderBytes(currentVersion, 0, 50, QStringLiteral("lux"));
    EXPECT_EQ(controlBytes(*readControl<InterfaceSlider>(current, currentVersion)), current);
}

TEST(InterfaceSliderTest, DefaultsAndSetValueMode)
{
    InterfaceSlider slider;
    EXPECT_EQ(slider.valueMode(), 2);
    EXPECT_EQ(slider.unit(), QStringLiteral("%"));
    EXPECT_EQ(slider.maximum(), 100);
    EXPECT_EQ(slider.storedByte(), 255);
    EXPECT_DOUBLE_EQ(slider.handleSize(), 0.2);
    slider.setValueMode(1);
    EXPECT_EQ(slider.maximum(), 255);
    EXPECT_TRUE(slider.unit().isEmpty());
    slider.setRange(5, 10);
    slider.setValueMode(0);
    EXPECT_EQ(slider.minimum(), 5);
    slider.setValueMode(2);
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 100);
    EXPECT_EQ(slider.unit(), QStringLiteral("%"));
}

TEST(InterfaceColourPickerTest, ColourStoredAfterVersion52)
{
    const auto pickerBytes = [](quint16 version) {
        Bytes bytes;
        controlBase(bytes);
        bytes.text(QStringLiteral("s"));
        if (version > 52)
            bytes.text(QStringLiteral("#102030"));
        bytes.u32(13).boolean(true).u32(7);
        if (version >= 79)
            bytes.i32(2).i32(64);
        return bytes.bytes();
    };
    const auto v52 = readControl<InterfaceColourPicker>(pickerBytes(52), 52);
    EXPECT_EQ(v52->colour(), QStringLiteral("#ffffff"));
    EXPECT_EQ(v52->captionFontSize(), 13u);
    EXPECT_EQ(v52->captionTextHorizontalAlignment(), 4);
    const auto v53 = readControl<InterfaceColourPicker>(pickerBytes(53), 53);
    EXPECT_EQ(v53->colour(), QStringLiteral("#102030"));
    EXPECT_TRUE(v53->wordWrap());
    const QByteArray current = pickerBytes(currentVersion);
    EXPECT_EQ(controlBytes(*readControl<InterfaceColourPicker>(current, currentVersion)), current);
}

TEST(InterfaceControlTest, KeypadLabelAndClockStoredForms)
{
    Bytes keypadBytes, labelBytes, oldLabelBytes, clockBytes;
    const QByteArray keypad =
        controlBase(keypadBytes).i32(4).boolean(true).u8(2).u8(3).i32(1).i32(128).bytes();
    const auto readKeypad = readControl<InterfaceKeypad>(keypad, currentVersion);
    EXPECT_EQ(readKeypad->displayTextStyle(), 2);
    EXPECT_EQ(readKeypad->buttonTextStyle(), 3);
    EXPECT_EQ(controlBytes(*readKeypad), keypad);
    EXPECT_EQ(controlBytes(InterfaceKeypad()), Bytes()
                                                   .u32(0xFFFFFFFFu)
                                                   .value(QRect())
                                                   .text(QString())
                                                   .text(QString())
                                                   .text(QString())
                                                   .i32(4)
                                                   .boolean(true)
                                                   .u8(0)
                                                   .u8(0)
                                                   .i32(4)
                                                   .i32(128)
                                                   .bytes());

    const QByteArray label = controlBase(labelBytes).u32(18).boolean(true).i32(2).i32(64).bytes();
    const auto readLabel = readControl<InterfaceLabel>(label, currentVersion);
    EXPECT_EQ(readLabel->fontSize(), 18u);
    EXPECT_EQ(controlBytes(*readLabel), label);
    const auto oldLabel =
        readControl<InterfaceLabel>(controlBase(oldLabelBytes).u32(18).boolean(true).bytes(), 78);
    EXPECT_EQ(oldLabel->captionTextVerticalAlignment(), 128);

    const QByteArray clock = controlBase(clockBytes).u32(5).u32(14).u32(3).i32(1).i32(32).bytes();
    const auto readClock = readControl<InterfaceClock>(clock, currentVersion);
    EXPECT_EQ(readClock->storedMode(), 5);
    EXPECT_EQ(readClock->spacing(), 3u);
    EXPECT_EQ(controlBytes(*readClock), clock);
}

TEST(InterfaceControlTest, TruncatedControlFailsPartlyRead)
{
    const QByteArray bytes = buttonBytes(currentVersion, 1);
    for (int cut : {3, 20, int(bytes.size()) - 2}) {
        SCOPED_TRACE(cut);
        InterfaceButton button;
        std::string error;
        try {
            readBytes(bytes.left(cut), currentVersion, [&](InStream& in) { button.streamIn(in); });
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_NE(error.find("Error reading from file"), std::string::npos) << error;
    }
    InterfaceButton partly;
    try {
        readBytes(bytes.left(int(bytes.size()) - 2), currentVersion,
                  [&](InStream& in) { partly.streamIn(in); });
    } catch (const std::exception&) {
    }
    EXPECT_EQ(partly.name(), QStringLiteral("Up"));
    EXPECT_EQ(partly.pressNumber(), 12);
}

TEST(InterfaceControlTest, CopiesElementNumbersAndNames)
{
    InterfaceSlider slider;
    slider.id = 12;
    slider.setName(QStringLiteral("Level"));
    slider.setUnit(QStringLiteral("lux"));
    slider.setElementNumber(2, 3);
    slider.setElementNumber(3, 4);
    slider.setElementNumber(1, 9);
    EXPECT_EQ(slider.elementNumber(1), 255);
    EXPECT_EQ(slider.defaultName(), QStringLiteral("control12"));

    const std::unique_ptr<InterfaceSlider> clone(slider.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(clone->elementNumber(2), 3);
    EXPECT_EQ(clone->elementNumber(3), 4);
    const std::unique_ptr<InterfaceControl> duplicate = slider.duplicate();
    EXPECT_EQ(duplicate->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(duplicate->elementNumber(2), 255);
    EXPECT_EQ(duplicate->elementNumber(3), 255);
    auto& copied = static_cast<InterfaceSlider&>(*duplicate);
    copied.setElementNumber(2, 3);
    copied.setElementNumber(3, 4);
    EXPECT_EQ(controlBytes(copied), controlBytes(slider)) << "every other field is kept";

    InterfaceButton button;
    button.setElementNumber(1, 7);
    button.setElementNumber(2, 8);
    EXPECT_EQ(button.elementNumber(1), 7);
    EXPECT_EQ(button.elementNumber(2), 255);
    EXPECT_EQ(button.duplicate()->elementNumber(1), 255);
    InterfaceLabel label;
    label.setElementNumber(1, 7);
    EXPECT_EQ(label.elementNumber(1), 255);
}

TEST(InterfaceControlTest, RegistryKindsAndItemTypes)
{
    const struct
    {
        int code;
        int kind;
        int itemType;
    } cases[] = {{138, 1, 1}, {139, 2, 2}, {140, 3, 3}, {141, 4, 4}, {142, 5, 6}, {143, 6, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(c.code);
        const auto* control = dynamic_cast<const InterfaceControl*>(object.get());
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->typeCode(), c.code);
        EXPECT_EQ(control->controlKind(), c.kind);
        EXPECT_EQ(control->itemType(), c.itemType);
        EXPECT_EQ(control->duplicate()->typeCode(), c.code);
    }
    EXPECT_EQ(InterfaceControl::itemTypeOfKind(9), 0);
    EXPECT_EQ(errorOf([] { Archive::Registry::createObject(137); }),
              "Trying to make an abstract object, id 137");
    EXPECT_DOUBLE_EQ(InterfaceControl::screenClassValue('u'), 4.7);
    EXPECT_DOUBLE_EQ(InterfaceControl::screenClassValue('v'), 4.0);
    EXPECT_DOUBLE_EQ(InterfaceControl::screenClassValue('t'), 2.5);
    EXPECT_DOUBLE_EQ(InterfaceControl::screenClassValue(0), 2.5);
}

TEST(InterfaceControlTest, ApplyThemeKeepsWhatTheUserChanged)
{
    InterfaceTheme before;
    before.setThemeValue(1, QStringLiteral("fontSize"), 14);
    InterfaceTheme after;
    after.setThemeValue(1, QStringLiteral("fontSize"), 24);
    after.setThemeValue(1, QStringLiteral("wordWrap"), true);

    InterfaceButton changed;
    changed.setFontSize(20);
    changed.applyTheme(after, &before);
    EXPECT_EQ(changed.fontSize(), 20u);
    EXPECT_FALSE(changed.wordWrap()) << "the old theme had no value";

    InterfaceButton themed;
    themed.setFontSize(14);
    themed.applyTheme(after, &before);
    EXPECT_EQ(themed.fontSize(), 24u);

    InterfaceButton fresh;
    fresh.setFontSize(20);
    fresh.applyTheme(after, nullptr);
    EXPECT_EQ(fresh.fontSize(), 24u);
    EXPECT_TRUE(fresh.wordWrap());
    EXPECT_EQ(fresh.captionTextHorizontalAlignment(), 4) << "a key the theme lacks";

    // Each kind reads its own item type and converts to the field's type.
    InterfaceTheme kinds;
    kinds.setThemeValue(2, QStringLiteral("handleSize"), 0.35);
    kinds.setThemeValue(2, QStringLiteral("valueTextVerticalAlignment"), 64);
    kinds.setThemeValue(3, QStringLiteral("spacing"), 9);
    kinds.setThemeValue(4, QStringLiteral("buttonTextStyle"), 2);
    kinds.setThemeValue(6, QStringLiteral("fontSize"), 30);
    kinds.setThemeValue(7, QStringLiteral("captionFontSize"), 19.0);
    kinds.setThemeValue(1, QStringLiteral("spacing"), 99);
    InterfaceSlider slider;
    slider.applyTheme(kinds, nullptr);
    EXPECT_DOUBLE_EQ(slider.handleSize(), 0.35);
    EXPECT_EQ(slider.valueTextVerticalAlignment(), 64);
    InterfaceColourPicker picker;
    picker.applyTheme(kinds, nullptr);
    EXPECT_EQ(picker.spacing(), 9u);
    InterfaceKeypad keypad;
    keypad.applyTheme(kinds, nullptr);
    EXPECT_EQ(keypad.buttonTextStyle(), 2);
    InterfaceLabel label;
    label.applyTheme(kinds, nullptr);
    EXPECT_EQ(label.fontSize(), 30u);
    InterfaceClock clock;
    clock.applyTheme(kinds, nullptr);
    EXPECT_EQ(clock.captionFontSize(), 19u);
    EXPECT_EQ(clock.spacing(), 6u) << "item type 1's spacing is not the clock's";
}

TEST(InterfaceControlTest, AcceptReachesItsOwnVisit)
{
    const InterfaceButton button;
    const InterfaceSlider slider;
    const InterfaceColourPicker picker;
    const InterfaceKeypad keypad;
    const InterfaceLabel label;
    const InterfaceClock clock;
    const struct
    {
        const InterfaceControl* control;
        const char* visit;
    } cases[] = {{&button, "button"}, {&slider, "slider"}, {&picker, "colourPicker"},
                 {&keypad, "keypad"}, {&label, "label"},   {&clock, "clock"}};
    for (const auto& c : cases) {
        InterfaceRenderRecorder recorder;
        const RenderableInterfaceObject& renderable = *c.control;
        renderable.accept(recorder);
        EXPECT_EQ(recorder.visits, (std::vector<InterfaceRenderRecorder::Visit>{
                                       {c.visit, static_cast<const void*>(c.control)}}));
    }
}
