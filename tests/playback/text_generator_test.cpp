// Text rendering: templates with slots laid out with a bitmap font of the project and sampled
// per target pixel, as the text play elements see them.
#include "components/lx_engine/playback/text_generator.h"

#include "model/programming/font_data.h"
#include "model/programming/text_slot_values.h"
#include "model/project_properties.h"

#include "support/array_table_database.h"

#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

const Archive::ArrayDefinition* textArrays()
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23},
        {11, 0xBFFFFFFFu, QStringLiteral("dynamic_text_font"), 100},
        {-1, 0, QString(), 0}};
    return definitions;
}

constexpr std::int32_t textLineHeight = 2;
constexpr std::uint16_t textElement = 7;
constexpr std::int32_t textTimeline = 3;

// A glyph of width columns whose every cell has the coverage.
BitmapFont::Glyph solidTextGlyph(std::int32_t width, std::uint8_t coverage, std::int32_t advance,
                                 std::int32_t xOffset = 0)
{
    BitmapFont::Glyph glyph;
    glyph.width = width;
    glyph.metrics[0] = xOffset;
    glyph.metrics[2] = advance;
    glyph.mask.resize(std::size_t(width * textLineHeight));
    glyph.mask.set();
    glyph.values.assign(glyph.mask.size(), coverage);
    return glyph;
}

// "A" full, "B" two columns, "l" (coverage 1) one column, a blank fallback of advance 1. The
// vertical adjustment equals the line height, so a one-line text on a target of that height
// sits at row 0.
FontData textTestFont()
{
    FontData font;
    BitmapFont& glyphs = font.glyphs();
    glyphs.height = textLineHeight;
    glyphs.secondMetric = textLineHeight;
    glyphs.glyphs['A'] = solidTextGlyph(1, 255, 1);
    glyphs.glyphs['B'] = solidTextGlyph(2, 255, 2);
    glyphs.glyphs['l'] = solidTextGlyph(1, 1, 1);
    glyphs.glyphs[glyphs.fallbackCode] = solidTextGlyph(0, 0, 1);
    return font;
}

TextTemplate textOf(const QString& source)
{
    TextTemplate made;
    made.setText(source);
    return made;
}

TextBufferSettings textSettingsOf(std::int32_t fontId, std::int32_t scrollKind)
{
    TextBufferSettings settings;
    settings.font = fontId;
    settings.choice2 = scrollKind;
    return settings;
}

class TextGeneratorTest : public ArrayTableDatabaseTest
{
protected:
    TextGeneratorTest() : ArrayTableDatabaseTest(textArrays(), QStringLiteral("text")) {}

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        fontId = addFont(textTestFont());
    }

    Archive::ObjectId addFont(const FontData& font)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(11, id, Archive::ObjectPtr<FontData>::create(font), dbId);
        transaction.commit();
        return id;
    }

    void addProperties(const QString& timeFormat)
    {
        ProjectProperties properties;
        properties.setTimeFormatSpec(timeFormat);
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = ProjectProperties::singletonId;
        Archive::addObject(0, id, Archive::ObjectPtr<ProjectProperties>::create(properties), dbId);
        transaction.commit();
    }

    void configure(const QString& source, const TextBufferSettings& settings,
                   std::uint16_t width = 20, std::uint16_t height = textLineHeight)
    {
        generator.configureBuffer(textTimeline, textElement, textOf(source), settings, width,
                                  height);
    }

    const TextBuffer& buffer() const { return *generator.buffer(textTimeline, textElement); }

    std::uint32_t sample(std::int32_t phase, std::uint8_t passes, std::uint16_t x,
                         std::uint16_t y = 0) const
    {
        return generator.sample(textTimeline, textElement, phase, passes, x, y);
    }

    TextGenerator generator;
    Archive::ObjectId fontId = Archive::INVALID_OBJECT;
};

TEST_F(TextGeneratorTest, LineBreaksCountCarriageReturnLineFeedOnce)
{
    struct Case
    {
        const char* text;
        std::int32_t lines;
    };
    for (const Case& c :
         {Case{"A\r\nA", 2}, Case{"A\n\rA", 3}, Case{"A\rA\nA", 3}, Case{"AA", 1}}) {
        SCOPED_TRACE(c.text);
        configure(QString::fromLatin1(c.text), textSettingsOf(fontId, TextBuffer::Static));
        EXPECT_EQ(buffer().lineCount, c.lines);
        EXPECT_EQ(buffer().height, c.lines * textLineHeight);
        generator.clear();
    }
}

TEST_F(TextGeneratorTest, RightToLeftScrollAppendsOneSpace)
{
    configure(QStringLiteral("AAAAA"), textSettingsOf(fontId, TextBuffer::RightToLeft));
    EXPECT_EQ(buffer().renderedText, QStringLiteral("AAAAA "));
    EXPECT_EQ(buffer().width, 6);
    configure(QStringLiteral("AAAAA"), textSettingsOf(fontId, TextBuffer::LeftToRight));
    EXPECT_EQ(buffer().renderedText, QStringLiteral("AAAAA "));
    generator.clear();
    configure(QStringLiteral("AAAAA"), textSettingsOf(fontId, TextBuffer::LeftToRight));
    EXPECT_EQ(buffer().renderedText, QStringLiteral("AAAAA"));
}

TEST_F(TextGeneratorTest, CoverageScalesToSixteenBitFractions)
{
    configure(QStringLiteral("Al"), textSettingsOf(fontId, TextBuffer::Static));
    ASSERT_EQ(buffer().width, 2);
    ASSERT_EQ(buffer().yOffset, 0);
    EXPECT_EQ(sample(0, 0, 0), 65536u);
    EXPECT_EQ(sample(0, 0, 1), 257u);
    EXPECT_EQ(sample(0, 0, 2), 0u);
    EXPECT_EQ(sample(0, 0, 0, 1), 65536u);
    EXPECT_EQ(sample(0, 0, 0, 2), 0u);
}

TEST_F(TextGeneratorTest, OverlappingGlyphsSaturate)
{
    FontData font = textTestFont();
    font.glyphs().glyphs['A'] = solidTextGlyph(2, 200, 1);
    const Archive::ObjectId overlapping = addFont(font);
    configure(QStringLiteral("AA"), textSettingsOf(overlapping, TextBuffer::Static));
    ASSERT_NE(buffer().pixelData(), nullptr);
    EXPECT_EQ(buffer().pixelData()[1], 255);
}

TEST_F(TextGeneratorTest, EdgeFadeScalesTheEndsOfAHorizontalScroll)
{
    // 43 letters and the appended space: 44 columns, so at phase 20/64 the bitmap column under
    // target pixel x is x.
    configure(QString(43, QLatin1Char('A')), textSettingsOf(fontId, TextBuffer::RightToLeft));
    ASSERT_EQ(buffer().width, 44);
    const std::int32_t phase = 20 * 1024;
    EXPECT_EQ(sample(phase, 0, 10), 65536u);
    EXPECT_EQ(sample(phase, 0, 0), 65536u * 1 / 5);
    EXPECT_EQ(sample(phase, 0, 3), 65536u * 4 / 5);
    EXPECT_EQ(sample(phase, 0, 4), 65536u);
    EXPECT_EQ(sample(phase, 0, 19), 65536u * 1 / 5);
    EXPECT_EQ(sample(phase, 0, 16), 65536u * 4 / 5);
}

TEST_F(TextGeneratorTest, SampleCacheIgnoresThePassCount)
{
    TextBufferSettings settings = textSettingsOf(fontId, TextBuffer::RightToLeft);
    settings.switch3 = 1; // loop
    settings.value10 = 0;
    configure(QStringLiteral("AAAA"), settings, 4);
    // Width 5 (the space is blank at column 4); phase 0 puts column x + 1 of the pass under x.
    const std::int32_t phase = 0x10000 * 5 / 9;
    const std::uint32_t first = sample(phase, 0, 0);
    EXPECT_EQ(sample(phase, 1, 0), first);
    sample(phase, 0, 1);
    EXPECT_NE(sample(phase, 1, 0), first);
}

TEST_F(TextGeneratorTest, ANewLayoutIsNotAnsweredFromTheSampleCache)
{
    configure(QStringLiteral("<s>"), textSettingsOf(fontId, TextBuffer::Static));
    generator.setSlotValue(QStringLiteral("s"), QStringLiteral("A"));
    EXPECT_EQ(sample(0, 0, 0), 65536u);
    generator.setSlotValue(QStringLiteral("s"), QStringLiteral("l"));
    EXPECT_EQ(sample(0, 0, 0), 257u);
    generator.clear();
    EXPECT_EQ(sample(0, 0, 0), 0u);
}

TEST_F(TextGeneratorTest, TimeAndDateAreReservedCaseSensitively)
{
    addProperties(QStringLiteral("T%%"));
    configure(QStringLiteral("<time>|<Time>"), textSettingsOf(fontId, TextBuffer::Static));
    EXPECT_FALSE(generator.hasSlot(QStringLiteral("time")));
    EXPECT_TRUE(generator.hasSlot(QStringLiteral("Time")));
    EXPECT_EQ(buffer().renderedText, QStringLiteral("T%|"));
    generator.setSlotValue(QStringLiteral("Time"), QStringLiteral("x"));
    generator.setSlotValue(QStringLiteral("time"), QStringLiteral("y"));
    EXPECT_EQ(buffer().renderedText, QStringLiteral("T%|x"));
    EXPECT_FALSE(generator.hasSlot(QStringLiteral("time")));
}

TEST_F(TextGeneratorTest, ClockTextThatDoesNotFitAddsNothing)
{
    // strftime answers 0 when the result exceeds its 256 bytes.
    QString format;
    for (int i = 0; i < 100; ++i)
        format += QStringLiteral("%Y");
    addProperties(format);
    configure(QStringLiteral("<time>A"), textSettingsOf(fontId, TextBuffer::Static));
    EXPECT_EQ(buffer().renderedText, QStringLiteral("A"));
}

TEST_F(TextGeneratorTest, WithoutProjectPropertiesTheClockIsEmpty)
{
    configure(QStringLiteral("A<time><date>"), textSettingsOf(fontId, TextBuffer::Static));
    EXPECT_EQ(buffer().renderedText, QStringLiteral("A"));
}

TEST_F(TextGeneratorTest, HugeBitmapsAreRefusedBeforeAllocation)
{
    FontData tall = textTestFont();
    tall.glyphs().height = 0x40000000;
    tall.glyphs().glyphs.clear();
    tall.glyphs().glyphs['A'] = solidTextGlyph(0, 0, 1 << 30);
    const Archive::ObjectId tallId = addFont(tall);
    int layouts = 0;
    configure(QStringLiteral("A"), textSettingsOf(fontId, TextBuffer::Static));
    generator.addRenderListener(textTimeline, textElement, [&] { ++layouts; });
    configure(QStringLiteral("A\nA\nA\nA"), textSettingsOf(tallId, TextBuffer::Static));
    EXPECT_EQ(buffer().pixelData(), nullptr);
    EXPECT_EQ(buffer().size, 0u);
    EXPECT_EQ(layouts, 0);
    EXPECT_EQ(sample(0, 0, 0), 0u);

    // A slot value far wider than the bitmap limit.
    configure(QStringLiteral("<long>"), textSettingsOf(fontId, TextBuffer::Static));
    generator.setSlotValue(QStringLiteral("long"), QString(1100000, QLatin1Char('A')));
    EXPECT_EQ(buffer().pixelData(), nullptr);
    generator.setSlotValue(QStringLiteral("long"), QString(1000, QLatin1Char('A')));
    EXPECT_NE(buffer().pixelData(), nullptr);
    EXPECT_EQ(buffer().width, 1000);
    EXPECT_EQ(sample(0, 0, 999), 65536u);
}

TEST_F(TextGeneratorTest, UpdateModeDecidesWhenASlotChangeIsDrawn)
{
    struct Case
    {
        std::int32_t mode;
        std::int32_t kind;
        bool loop;
        bool redrawn;
        bool dirty;
    };
    const Case cases[] = {
        {TextProperties::Immediately, TextBuffer::RightToLeft, false, true, false},
        {TextProperties::OnLoop, TextBuffer::RightToLeft, false, false, true},
        {TextProperties::OnLoop, TextBuffer::RightToLeft, true, true, false},
        {TextProperties::OnLoop, TextBuffer::Static, false, true, false},
        {TextProperties::OnRelease, TextBuffer::Static, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.kind);
        TextBufferSettings settings = textSettingsOf(fontId, c.kind);
        settings.switch3 = c.loop ? 1 : 0;
        configure(QStringLiteral("A<s>"), settings);
        settings.changeBehaviour = c.mode;
        configure(QStringLiteral("A<s>"), settings);
        const QString before = buffer().renderedText;
        generator.setSlotValue(QStringLiteral("s"), QStringLiteral("B"));
        EXPECT_EQ(buffer().renderedText != before, c.redrawn);
        EXPECT_EQ(buffer().dirty, c.dirty);
        generator.clear();
    }
}

TEST_F(TextGeneratorTest, ASlotChangeRendersOnlyItsUsersAndSkipsAnUnchangedText)
{
    configure(QStringLiteral("<s>"), textSettingsOf(fontId, TextBuffer::Static));
    generator.configureBuffer(textTimeline, 8, textOf(QStringLiteral("<t>")),
                              textSettingsOf(fontId, TextBuffer::Static), 20, textLineHeight);
    int first = 0;
    int second = 0;
    generator.addRenderListener(textTimeline, textElement, [&] { ++first; });
    generator.addRenderListener(textTimeline, 8, [&] { ++second; });
    generator.setSlotValue(QStringLiteral("s"), QStringLiteral("A"));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    generator.setSlotValue(QStringLiteral("s"), QStringLiteral("A"));
    EXPECT_EQ(first, 1);
    generator.touchSlot(QStringLiteral("t"));
    EXPECT_EQ(second, 1); // the empty text is laid out (no pixels to compare with)
    generator.setSlotValue(QStringLiteral("unknown"), QStringLiteral("A"));
    EXPECT_FALSE(generator.hasSlot(QStringLiteral("unknown")));
}

TEST_F(TextGeneratorTest, RightAlignmentShiftsTheShorterLine)
{
    TextBufferSettings settings = textSettingsOf(fontId, TextBuffer::Static);
    settings.choice4 = TextBuffer::AlignRight;
    configure(QStringLiteral("BB\nA"), settings, 4, 2 * textLineHeight);
    ASSERT_EQ(buffer().width, 4);
    const std::uint8_t* pixels = buffer().pixelData();
    // Row 2 is the first row of the second line: the one column of "A" sits at column 3.
    EXPECT_EQ(pixels[2 * 4 + 0], 0);
    EXPECT_EQ(pixels[2 * 4 + 3], 255);
    configure(QStringLiteral("A"), settings, 4, textLineHeight);
    EXPECT_EQ(buffer().pixelData()[0], 255);
}

TEST_F(TextGeneratorTest, RenderListenerIdsAreTakenLowestFirst)
{
    EXPECT_EQ(generator.addRenderListener(textTimeline, textElement, [] {}),
              TextBuffer::noListener);
    configure(QStringLiteral("A"), textSettingsOf(fontId, TextBuffer::Static));
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < 40; ++i)
        ids.push_back(generator.addRenderListener(textTimeline, textElement, [] {}));
    EXPECT_EQ(ids.front(), 0);
    EXPECT_EQ(ids.back(), 39);
    generator.removeRenderListener(textTimeline, textElement, 5);
    EXPECT_EQ(generator.addRenderListener(textTimeline, textElement, [] {}), 5);
}

TEST_F(TextGeneratorTest, ProjectSlotValuesMergeIntoTheRegistry)
{
    configure(QStringLiteral("<a><b><c>"), textSettingsOf(fontId, TextBuffer::Static));
    TextSlotValues before;
    before.setSlotValue(QStringLiteral("a"), QStringLiteral("A"));
    before.setSlotValue(QStringLiteral("b"), QStringLiteral("B"));
    TextSlotValues after;
    after.setSlotValue(QStringLiteral("b"), QStringLiteral("BB"));
    after.setSlotValue(QStringLiteral("c"), QStringLiteral("A"));
    after.setSlotValue(QStringLiteral("d"), QStringLiteral("D"));
    generator.setSlotValue(QStringLiteral("a"), QStringLiteral("A"));
    generator.onTextSlotValuesChange(&before, &after);
    const TextGenerator::SlotValues expected = {{QStringLiteral("a"), QString()},
                                                {QStringLiteral("b"), QStringLiteral("BB")},
                                                {QStringLiteral("c"), QStringLiteral("A")}};
    EXPECT_EQ(generator.slotValues(), expected);
    EXPECT_EQ(buffer().renderedText, QStringLiteral("BBA"));
}

TEST_F(TextGeneratorTest, LoadSlotsReadsTheProjectValues)
{
    TextSlotValues values;
    values.setSlotValue(QStringLiteral("greeting"), QStringLiteral("AB"));
    values.setSlotValue(QStringLiteral("date"), QStringLiteral("never stored"));
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId id = TextSlotValues::fixedId;
        Archive::addObject(0, id, Archive::ObjectPtr<TextSlotValues>::create(values), dbId);
        transaction.commit();
    }
    configure(QStringLiteral("<greeting>"), textSettingsOf(fontId, TextBuffer::Static));
    generator.loadSlots();
    QString value;
    EXPECT_TRUE(generator.getSlotValue(QStringLiteral("greeting"), value));
    EXPECT_EQ(value, QStringLiteral("AB"));
    EXPECT_FALSE(generator.hasSlot(QStringLiteral("date")));
    EXPECT_EQ(buffer().renderedText, QStringLiteral("AB"));
}

TEST_F(TextGeneratorTest, WithoutAFontNothingIsDrawn)
{
    configure(QStringLiteral("A"), textSettingsOf(-1, TextBuffer::Static));
    EXPECT_EQ(buffer().pixelData(), nullptr);
    configure(QStringLiteral("A"), textSettingsOf(99, TextBuffer::Static));
    EXPECT_EQ(buffer().pixelData(), nullptr);
    EXPECT_EQ(sample(0, 0, 0), 0u);
    EXPECT_EQ(generator.sample(textTimeline, 99, 0, 0, 0, 0), 0u);
}

TEST_F(TextGeneratorTest, AQuarterTurnScrollsAlongTheVerticalAxis)
{
    TextBufferSettings settings = textSettingsOf(fontId, TextBuffer::Static);
    settings.choice5 = 1;
    // Target 2 wide and 3 high: target pixel (x, y) reads bitmap column 3 - y, row x.
    configure(QStringLiteral("AAAl"), settings, textLineHeight, 3);
    ASSERT_EQ(buffer().yOffset, 0);
    EXPECT_EQ(sample(0, 0, 0, 0), 257u);
    EXPECT_EQ(sample(0, 0, 1, 1), 65536u);
}

TEST(TextBufferKeyTest, KeysCombineTimelineAndElement)
{
    EXPECT_EQ(TextGenerator::bufferKey(3, 7), 0x00030007u);
    EXPECT_EQ(TextGenerator::bufferKey(-1, 7), 0xFFFF0007u);
}

} // namespace
