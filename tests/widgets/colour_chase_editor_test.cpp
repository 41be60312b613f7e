// The colour chase editor: its steps, the bars it paints (read from a rendering), the places of
// its step buttons and the calls it makes into the subclass that opens the pickers.
#include "widgets/colour_chase_editor.h"
#include "zelkor_widgets/colour_button.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace colour_chase_editor_test {

constexpr RGBData initialColour(0, 0, 2, 0, 128, RGBData::AllChannels);
constexpr RGBData opaqueBlack(0, 0, 0, 255, 128, RGBData::AllChannels);
constexpr RGBData red = RGBData::fromRgb(255, 0, 0);
constexpr RGBData green = RGBData::fromRgb(0, 255, 0);
constexpr RGBData blue = RGBData::fromRgb(0, 0, 255);

// Records what the editor asks of its subclass and counts its paintings.
class RecordingChaseEditor : public ColourChaseEditor
{
public:
    struct PickerUpdate
    {
        bool popoverOpen;
        RGBData colour;
    };

    PopoverWidget::Handle createColourPicker(unsigned step, ColourButton& button) override
    {
        opened.push_back(step);
        openedButtons.push_back(&button);
        optionWhenOpened = pickerOption();
        return PopoverWidget::Handle();
    }
    void updateColourPicker(PopoverWidget::Handle popover, RGBData colour) override
    {
        updates.push_back({PopoverWidget::isOpen(popover), colour});
    }

    std::vector<ColourButton*> buttons() const
    {
        const QList<ColourButton*> children =
            findChildren<ColourButton*>(QString(), Qt::FindDirectChildrenOnly);
        return std::vector<ColourButton*>(children.begin(), children.end());
    }

    std::vector<unsigned> opened;
    std::vector<ColourButton*> openedButtons;
    bool optionWhenOpened = false;
    std::vector<PickerUpdate> updates;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        ColourChaseEditor::paintEvent(event);
    }
};

// The editor alone, without its buttons or a background, on a transparent image.
QImage renderBars(QWidget& editor)
{
    QImage image(editor.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    editor.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// Shown off screen, so that resizes reach the editor as they do on screen.
void showOffScreen(QWidget& editor, int width)
{
    editor.setAttribute(Qt::WA_DontShowOnScreen);
    editor.resize(width, 50);
    editor.show();
}

QRgb checkerAt(int x, int y)
{
    return ((x / 4 + y / 4) % 2 == 0) ? qRgb(192, 192, 192) : qRgb(128, 128, 128);
}

class ColourChaseEditorTest : public ::testing::Test
{
protected:
    void SetUp() override { registerRgbDataMetaTypes(); }

    RecordingChaseEditor editor;
};

TEST_F(ColourChaseEditorTest, ColourChaseStartsWithTwoSetTransparentSteps)
{
    EXPECT_EQ(editor.colours(2), std::vector<RGBData>(2, initialColour));
    EXPECT_EQ(editor.stepColour(2), RGBData());
    const std::vector<ColourButton*> buttons = editor.buttons();
    ASSERT_EQ(buttons.size(), 2u);
    for (ColourButton* button : buttons)
        EXPECT_EQ(button->colour(), initialColour);
    EXPECT_EQ(editor.minimumSizeHint(), QSize(100, 50));
}

TEST_F(ColourChaseEditorTest, ColourChaseBarsOfThreeStepsInOneHundredPixels)
{
    editor.resize(100, 50);
    editor.setStepCount(3);
    editor.setStepColour(0, red);
    editor.setStepColour(1, RGBData()); // unset: the checkerboard
    editor.setStepColour(2, blue);
    const QImage image = renderBars(editor);

    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 100; ++x) {
            QRgb expected = 0;
            if (y >= 27 && y < 45 && x < 99)
                expected = x < 33 ? qRgb(255, 0, 0) : x < 66 ? checkerAt(x, y) : qRgb(0, 0, 255);
            ASSERT_EQ(image.pixel(x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST_F(ColourChaseEditorTest, ColourChaseBarsShowTranslucentColoursWithTheirAlpha)
{
    editor.resize(100, 50);
    editor.setStepColour(0, RGBData(255, 0, 0, 128, 128, RGBData::AllChannels));
    const QImage image = renderBars(editor);
    EXPECT_EQ(qAlpha(image.pixel(10, 30)), 128);
    EXPECT_EQ(qRed(image.pixel(10, 30)), 255);
    // The new editor's steps are set and fully transparent: nothing shows.
    EXPECT_EQ(image.pixel(60, 30), 0u);
}

TEST_F(ColourChaseEditorTest, ColourChaseButtonsAreCentredOverTheirSteps)
{
    struct Case
    {
        int width;
        unsigned steps;
        std::vector<QRect> geometries;
    };
    const std::vector<Case> cases = {
        {100, 3, {QRect(6, 2, 21, 21), QRect(40, 2, 21, 21), QRect(73, 2, 21, 21)}},
        {100, 1, {QRect(40, 2, 21, 21)}},
        {30, 2, {QRect(0, 2, 15, 21), QRect(15, 2, 15, 21)}},
        {50, 4, {QRect(0, 2, 12, 21), QRect(12, 2, 12, 21), QRect(25, 2, 12, 21),
                 QRect(37, 2, 12, 21)}},
    };
    for (const Case& c : cases) {
        RecordingChaseEditor sized;
        showOffScreen(sized, c.width);
        sized.setStepCount(c.steps);
        const std::vector<ColourButton*> buttons = sized.buttons();
        ASSERT_EQ(buttons.size(), c.geometries.size()) << c.width << " / " << c.steps;
        for (size_t i = 0; i < buttons.size(); ++i)
            EXPECT_EQ(buttons[i]->geometry(), c.geometries[i])
                << c.width << " / " << c.steps << ", button " << i;
    }
}

TEST_F(ColourChaseEditorTest, ColourChaseLaysOutAgainOnResize)
{
    showOffScreen(editor, 100);
    editor.resize(200, 50);
    const std::vector<ColourButton*> buttons = editor.buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->geometry(), QRect(40, 2, 21, 21));
    EXPECT_EQ(buttons[1]->geometry(), QRect(140, 2, 21, 21));
}

TEST_F(ColourChaseEditorTest, ColourChaseGrowsWithTheLastSetColourOrOpaqueBlack)
{
    struct Case
    {
        RGBData last;
        RGBData added;
    };
    const std::vector<Case> cases = {
        {RGBData(), opaqueBlack},
        {RGBData(10, 20, 30, 255, 128, RGBData::RedBit | RGBData::GreenBit), opaqueBlack},
        {green, green},
        {initialColour, initialColour},
    };
    for (const Case& c : cases) {
        RecordingChaseEditor grown;
        grown.setStepColour(1, c.last);
        QSignalSpy changed(&grown, &ColourChaseEditor::colourChanged);
        grown.setStepCount(4);
        EXPECT_EQ(changed.count(), 0);
        EXPECT_EQ(grown.stepColour(2), c.added);
        EXPECT_EQ(grown.stepColour(3), c.added);
        const std::vector<ColourButton*> buttons = grown.buttons();
        ASSERT_EQ(buttons.size(), 4u);
        EXPECT_EQ(buttons[3]->colour(), c.added);
        EXPECT_FALSE(buttons[3]->isHidden());
    }
    EXPECT_EQ(opaqueBlack.mask << 8 | opaqueBlack.temperature, 0x1F80);
}

TEST_F(ColourChaseEditorTest, ColourChaseGrowingFromNoStepsAddsOpaqueBlack)
{
    editor.setStepCount(0);
    editor.setStepCount(2);
    EXPECT_EQ(editor.colours(2), std::vector<RGBData>(2, opaqueBlack));
}

TEST_F(ColourChaseEditorTest, ColourChaseShrinkingDeletesTheButtonsOfTheRemovedSteps)
{
    editor.setStepCount(5);
    editor.setStepColour(1, red);
    QSignalSpy changed(&editor, &ColourChaseEditor::colourChanged);
    editor.setStepCount(2);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(editor.buttons().size(), 2u);
    EXPECT_EQ(editor.stepColour(1), red);
    EXPECT_EQ(editor.stepColour(2), RGBData());
}

TEST_F(ColourChaseEditorTest, ColourChaseSameCountNeitherRepaintsNorEmits)
{
    QWidget window;
    window.resize(200, 100);
    editor.setParent(&window);
    editor.setGeometry(0, 0, 200, 50);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    const std::vector<ColourButton*> before = editor.buttons();
    QSignalSpy changed(&editor, &ColourChaseEditor::colourChanged);
    editor.paints = 0;

    editor.setStepCount(2);
    QApplication::processEvents();
    EXPECT_EQ(editor.paints, 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(editor.buttons(), before);

    editor.setStepCount(3);
    QApplication::processEvents();
    EXPECT_GT(editor.paints, 0);
    EXPECT_EQ(changed.count(), 0);
    editor.setParent(nullptr);
}

TEST_F(ColourChaseEditorTest, ColourChaseColoursRepeatTheLastStep)
{
    editor.setStepColour(0, red);
    editor.setStepColour(1, green);
    struct Case
    {
        unsigned count;
        std::vector<RGBData> colours;
    };
    const std::vector<Case> cases = {
        {0, {}},
        {1, {red}},
        {2, {red, green}},
        {4, {red, green, green, green}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(editor.colours(c.count), c.colours) << c.count;

    editor.setStepCount(0);
    EXPECT_EQ(editor.colours(3), std::vector<RGBData>(3, RGBData()));
}

TEST_F(ColourChaseEditorTest, ColourChaseSetStepColourPastTheEndIsIgnored)
{
    QSignalSpy changed(&editor, &ColourChaseEditor::colourChanged);
    const int paintsBefore = editor.paints;
    for (unsigned step : {2u, 3u, 1000u, UINT_MAX})
        editor.setStepColour(step, red);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(editor.updates.empty());
    EXPECT_EQ(editor.colours(3), std::vector<RGBData>(3, initialColour));
    EXPECT_EQ(editor.paints, paintsBefore);
}

TEST_F(ColourChaseEditorTest, ColourChaseSetStepColourStoresShowsAndReports)
{
    QSignalSpy changed(&editor, &ColourChaseEditor::colourChanged);
    editor.setStepColour(1, blue);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toUInt(), 1u);
    EXPECT_EQ(changed.at(0).at(1).value<RGBData>(), blue);
    EXPECT_EQ(editor.stepColour(1), blue);
    EXPECT_EQ(editor.buttons()[1]->colour(), blue);
}

TEST_F(ColourChaseEditorTest, ColourChaseButtonOpensThePickerOfItsStep)
{
    editor.setStepCount(3);
    const std::vector<ColourButton*> buttons = editor.buttons();
    ASSERT_EQ(buttons.size(), 3u);

    // Before any popover opened, step 0 counts as the one opened last.
    editor.setStepColour(0, red);
    ASSERT_EQ(editor.updates.size(), 1u);
    EXPECT_FALSE(editor.updates[0].popoverOpen);
    EXPECT_EQ(editor.updates[0].colour, red);

    buttons[2]->click();
    ASSERT_EQ(editor.opened, std::vector<unsigned>{2});
    EXPECT_EQ(editor.openedButtons, std::vector<ColourButton*>{buttons[2]});
    EXPECT_TRUE(editor.optionWhenOpened);

    editor.setStepColour(0, green);
    EXPECT_EQ(editor.updates.size(), 1u);
    editor.setStepColour(2, blue);
    ASSERT_EQ(editor.updates.size(), 2u);
    EXPECT_EQ(editor.updates[1].colour, blue);

    buttons[1]->click();
    EXPECT_EQ(editor.opened, (std::vector<unsigned>{2, 1}));
}

TEST_F(ColourChaseEditorTest, ColourChaseCountsOfZeroAndPastTheLimitAreSafe)
{
    editor.resize(100, 50);
    editor.setStepCount(0);
    EXPECT_TRUE(editor.buttons().empty());
    EXPECT_EQ(editor.stepColour(0), RGBData());
    QImage image = renderBars(editor);
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    EXPECT_EQ(image, blank);

    for (unsigned count : {ColourChaseEditor::maximumStepCount + 1, 100000u, UINT_MAX}) {
        editor.setStepCount(count);
        EXPECT_EQ(editor.buttons().size(), size_t(ColourChaseEditor::maximumStepCount));
        EXPECT_EQ(editor.stepColour(ColourChaseEditor::maximumStepCount - 1), opaqueBlack);
        EXPECT_EQ(editor.stepColour(ColourChaseEditor::maximumStepCount), RGBData());
    }
    // Steps narrower than a pixel: nothing lands outside the bar row or past the width.
    editor.setStepColour(0, red);
    image = renderBars(editor);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (y < 27 || y >= 45)
                ASSERT_EQ(image.pixel(x, y), 0u) << x << ", " << y;
    for (ColourButton* button : editor.buttons())
        ASSERT_LE(button->geometry().right(), 99);
}

TEST_F(ColourChaseEditorTest, ColourChaseBarsOfALongChaseStayUnderTheirButtons)
{
    editor.resize(1000, 50);
    editor.setStepCount(64);
    for (unsigned i = 0; i < 64; ++i)
        editor.setStepColour(i, i % 2 ? red : blue);
    const QImage image = renderBars(editor);
    const std::vector<ColourButton*> buttons = editor.buttons();
    ASSERT_EQ(buttons.size(), 64u);
    // Steps of 15.625 pixels: bar i covers [int(i * w), int((i + 1) * w)), the last one 15 wide.
    for (unsigned i = 0; i < 64; ++i) {
        const int start = int(i * 15.625);
        const int next = i < 63 ? int((i + 1) * 15.625) : start + 15;
        const QRgb colour = i % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        EXPECT_EQ(image.pixel(start, 30), colour) << i;
        EXPECT_EQ(image.pixel(next - 1, 30), colour) << i;
        // The step's button sits over its own bar.
        const int centre = buttons[i]->geometry().center().x();
        EXPECT_GE(centre, start) << i;
        EXPECT_LT(centre, next) << i;
    }
    EXPECT_EQ(image.pixel(999, 30), 0u);
}

} // namespace colour_chase_editor_test
