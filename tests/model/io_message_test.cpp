#include "model/io_message.h"

#include <gtest/gtest.h>

namespace {

IoPlaceholder ioPlaceholder(std::uint8_t kind, std::uint16_t position, std::int16_t length,
                            std::uint32_t parameter = 0,
                            std::uint16_t variableIndex = IoPlaceholder::noVariable)
{
    IoPlaceholder p;
    p.kind = kind;
    p.position = position;
    p.length = length;
    p.parameter = parameter;
    p.variableIndex = variableIndex;
    return p;
}

IoMessage ioMessage(std::vector<std::uint8_t> bytes, std::vector<IoPlaceholder> placeholders = {})
{
    IoMessage m;
    m.bytes = std::move(bytes);
    m.placeholders = std::move(placeholders);
    return m;
}

struct IoTextCase
{
    IoMessage message;
    int format;
    bool spaced;
    bool escaped;
    const char* text;
};

TEST(IoMessageText, WritesEachFormat)
{
    const IoPlaceholder d = ioPlaceholder(IoPlaceholder::Decimal, 2, 1);
    const std::vector<IoTextCase> cases = {
        {ioMessage({}), 0, false, false, ""},
        {ioMessage({65, 62, 0}, {d}), 0, false, false, "A><d>"},
        {ioMessage({65, 62, 0}, {d}), 0, false, true, "A\\><d>"},
        {ioMessage({60, 92, 10, 9, 13}), 0, false, false, "<\\\\n\\t\\r"},
        {ioMessage({60, 92, 10}), 0, false, true, "\\<\\\\\\n"},
        {ioMessage({65, 66, 0}, {d}), 0, true, false, "A B <d>"},
        {ioMessage({0xE9}), 0, false, false, "\xC3\xA9"},
        {ioMessage({10, 255}), 1, false, false, "0AFF"},
        {ioMessage({10, 255}), 1, true, false, "0A FF"},
        {ioMessage({192, 168, 0, 1}, {d}), 2, false, false, "192.168.<d>.1"},
        {ioMessage({192, 168, 0, 1}, {d}), 2, true, false, "192.168.<d>.1"},
        {ioMessage({1, 0}, {ioPlaceholder(IoPlaceholder::String, 1, -1)}), 1, false, false,
         "01<s>"},
        {ioMessage({0, 0, 0, 0, 7}, {ioPlaceholder(IoPlaceholder::Decimal, 0, 4, 3, 1)}), 1, true,
         false, "<2,4d:3> 07"},
        {ioMessage({0, 0, 0, 0}, {ioPlaceholder(IoPlaceholder::Decimal, 0, 4)}), 0, false, false,
         "<4d>"},
        {ioMessage({0}, {ioPlaceholder(IoPlaceholder::String, 0, -1)}), 0, false, true, "<s>"},
        {ioMessage({0, 'x'}, {ioPlaceholder(IoPlaceholder::String, 0, 1)}), 0, false, false,
         "<1s>x"},
        {ioMessage(std::vector<std::uint8_t>(10, 0), {ioPlaceholder(IoPlaceholder::String, 0, 10)}),
         0, false, false, "<10s>"},
        {ioMessage({0, 0}, {ioPlaceholder(IoPlaceholder::UpperHex, 0, 2)}), 0, false, false,
         "<2X>"},
        {ioMessage({0}, {ioPlaceholder(IoPlaceholder::Char, 0, 1, 0, 0)}), 0, false, false,
         "<1,c>"},
        // Placeholders the byte walk never reaches still show, in order.
        {ioMessage({5}, {ioPlaceholder(IoPlaceholder::Decimal, 1, 0)}), 2, false, false, "5.<0d>"},
        {ioMessage({}, {ioPlaceholder(IoPlaceholder::Decimal, 0, 0),
                        ioPlaceholder(IoPlaceholder::Hex, 0, 0)}),
         1, true, false, "<0d> <0x>"},
    };
    for (const IoTextCase& c : cases)
        EXPECT_EQ(ioMessageText(c.message, c.format, c.spaced, c.escaped),
                  QString::fromUtf8(c.text))
            << c.text;
}

struct IoPlaceholderCase
{
    const char* text;
    bool extended;
    bool valid;
    std::uint8_t kind;
    std::int16_t length;
    std::uint32_t parameter;
    std::uint16_t variableIndex;
};

TEST(IoMessageParse, ReadsPlaceholders)
{
    const std::uint16_t none = IoPlaceholder::noVariable;
    const std::vector<IoPlaceholderCase> cases = {
        {"<s>", false, true, 3, -1, 0, none},
        {"<S>", false, true, 3, -1, 0, none},
        {"<d>", false, true, 1, 1, 0, none},
        {"<4d>", true, true, 1, 4, 0, none},
        {"<2,4d:3>", true, true, 1, 4, 3, 1},
        {"<2,4d:3>", false, true, 1, 4, 3, none},
        {"<0,d>", true, false, 0, 0, 0, 0},
        {"<0,d>", false, true, 1, 1, 0, none},
        {"<20d>", false, true, 1, 10, 0, none},
        {"<9c>", false, true, 0, 4, 0, none},
        {"<9x>", false, true, 2, 8, 0, none},
        {"<X>", true, true, 4, 1, 0, none},
        {"<X>", false, true, 2, 1, 0, none},
        {"<10s>", false, true, 3, 10, 0, none},
        {"<65537d>", false, true, 1, 1, 0, none}, // 16-bit truncation gives 1
        {"<65536s>", false, true, 3, 0, 0, none},
        // Lengths above 32767 are kept as their 16-bit pattern.
        {"<40000s>", false, true, 3, static_cast<std::int16_t>(40000 - 65536), 0, none},
        {"<d:0>", false, false, 0, 0, 0, 0},
        {"<d:4294967295>", false, true, 1, 1, 4294967295u, none},
        {"<q>", false, false, 0, 0, 0, 0},
        {"<d", false, false, 0, 0, 0, 0},
        {"d>", false, false, 0, 0, 0, 0},
        {"<>", false, false, 0, 0, 0, 0},
        {"<", false, false, 0, 0, 0, 0},
        {"< d>", false, false, 0, 0, 0, 0},
        // The whole text is the placeholder: a line break after the ">" is not ignored.
        {"<d>\n", false, false, 0, 0, 0, 0},
        {"<2,4d:3>\n", true, false, 0, 0, 0, 0},
    };
    for (const IoPlaceholderCase& c : cases) {
        IoPlaceholder p;
        ASSERT_EQ(parseIoPlaceholder(QString::fromLatin1(c.text), p, c.extended), c.valid)
            << c.text;
        if (!c.valid)
            continue;
        EXPECT_EQ(p.kind, c.kind) << c.text;
        EXPECT_EQ(p.length, c.length) << c.text;
        EXPECT_EQ(p.parameter, c.parameter) << c.text;
        EXPECT_EQ(p.variableIndex, c.variableIndex) << c.text;
    }
}

struct IoParseCase
{
    const char* text;
    int format;
    bool extended;
    IoMessage expected;
};

TEST(IoMessageParse, ReadsMessages)
{
    const IoPlaceholder s0 = ioPlaceholder(IoPlaceholder::String, 0, -1);
    const std::vector<IoParseCase> cases = {
        {"A\\n\\t\\r\\x\\", 0, false, ioMessage({65, 10, 9, 13, 'x', '\\'})},
        {"ab<d", 0, false, ioMessage({'a', 'b'})},
        {"a<q>b", 0, false, ioMessage({'a', 'b'})},
        {"<s><d>", 0, false, ioMessage({0}, {s0})},
        {"<s><d>", 0, true, ioMessage({0, 0}, {s0, ioPlaceholder(IoPlaceholder::Decimal, 1, 1)})},
        {"<s>,<d>", 0, false,
         ioMessage({0, ',', 0}, {s0, ioPlaceholder(IoPlaceholder::Decimal, 2, 1)})},
        {"0A,FF", 1, false, ioMessage({10, 255})},
        {"0xA", 1, false, ioMessage({0x0A})},
        {"A<d>", 1, false, ioMessage({10, 0}, {ioPlaceholder(IoPlaceholder::Decimal, 1, 1)})},
        {"ABC", 1, false, ioMessage({0xAB, 0x0C})},
        {"G1", 1, false, ioMessage({0x01})},
        {"192.168.<d>.1", 2, false,
         ioMessage({192, 168, 0, 1}, {ioPlaceholder(IoPlaceholder::Decimal, 2, 1)})},
        {"300..x.-1", 2, false, ioMessage({255, 0, 0, 0})},
        {"0A FF\t01", 1, false, ioMessage({10, 255, 1})},
        {"", 2, false, ioMessage({})},
        {"<40000s>1", 1, false,
         [] {
             IoMessage m = ioMessage(std::vector<std::uint8_t>(40000, 0),
                                     {ioPlaceholder(IoPlaceholder::String, 0, -25536)});
             m.bytes.push_back(1);
             return m;
         }()},
        {"99999999999999999999999", 2, false, ioMessage({255})},
        {"1.<d>\n", 2, false, ioMessage({1})},
    };
    for (const IoParseCase& c : cases) {
        IoMessage m = ioMessage({1, 2, 3}, {s0});
        parseIoMessage(QString::fromLatin1(c.text), c.format, m, c.extended);
        EXPECT_EQ(m, c.expected) << c.text << " format " << c.format;
    }
}

TEST(IoMessageParse, RoundTripsEveryFormat)
{
    const std::vector<IoMessage> messages = {
        ioMessage({}),
        ioMessage({65, 62, 60, 92, 10, 9, 13, 0, 255, 0},
                  {ioPlaceholder(IoPlaceholder::Decimal, 9, 1)}),
        ioMessage({0, 0, 0, 0, 7, 0}, {ioPlaceholder(IoPlaceholder::Decimal, 0, 4, 3, 1),
                                       ioPlaceholder(IoPlaceholder::String, 5, -1)}),
        ioMessage({1, 0, 0, 0, 2}, {ioPlaceholder(IoPlaceholder::UpperHex, 1, 3, 7, 4)}),
        ioMessage({3, 0}, {ioPlaceholder(IoPlaceholder::Char, 1, 0),
                           ioPlaceholder(IoPlaceholder::String, 1, -1)}),
        ioMessage({}, {ioPlaceholder(IoPlaceholder::Hex, 0, 0)}),
        ioMessage(
            std::vector<std::uint8_t>(40001, 0),
            {ioPlaceholder(IoPlaceholder::String, 1, static_cast<std::int16_t>(40000 - 65536))}),
    };
    for (int format = 0; format <= 2; ++format) {
        for (bool spaced : {false, true}) {
            for (const IoMessage& m : messages) {
                if (spaced && format == 0)
                    continue; // blanks are literal bytes in the text format
                const QString text = ioMessageText(m, format, spaced, true);
                IoMessage back;
                parseIoMessage(text, format, back, true);
                EXPECT_EQ(back, m) << text.toStdString() << " format " << format;
            }
        }
    }
}

TEST(IoMessageParse, SurvivesHostileText)
{
    const std::vector<QString> texts = {
        QStringLiteral("<"),
        QStringLiteral(">"),
        QStringLiteral("<<<<"),
        QStringLiteral("\\"),
        QString(100000, QLatin1Char('<')),
        QString(100000, QLatin1Char('>')),
        QStringLiteral("<65534s>").repeated(12500),
        QStringLiteral("<99999999999999999999d>"),
        QStringLiteral("<99999999999999999999,d:99999999999999999999>"),
        QString(100000, QChar(0x4E2D))};
    for (const QString& text : texts) {
        for (int format = 0; format <= 2; ++format) {
            IoMessage m;
            parseIoMessage(text, format, m, true);
            EXPECT_LE(m.bytes.size(), 200000u);
            for (const IoPlaceholder& p : m.placeholders)
                EXPECT_LE(p.position, m.bytes.size());
            ioMessageText(m, format, true, true);
        }
    }
}

} // namespace
