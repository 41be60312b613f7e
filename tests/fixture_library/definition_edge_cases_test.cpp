// The definition reader's rules as the library applies them: each text goes through
// `FixtureLibrary::loadFixtureModel` with the library's own functions and manufacturers.
#include "library_test_support.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

struct ErrorCase
{
    const char* text;
    const char* error;
};

class DefinitionEdgeCaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folders.write(QStringLiteral("system/fixtures/manufacturers.txt"),
                      "Generic = 0\nAcme = 1;ESTAId=1a2b\nPlain = 2\nCustom = 100\n");
        library = folders.load();
    }

    // The model, or the one reported error.
    std::pair<std::optional<FixtureModel>, QString> load(const QByteArray& text)
    {
        QByteArray copy = text;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        MultipleAnnotatedMessageHandler errors;
        std::optional<FixtureModel> model = library->loadFixtureModel(
            &device, FixtureLibraryTypes::Installed, nullptr, true, &errors);
        EXPECT_LE(errors.messages().size(), 1u);
        return {model, errors.messages().empty() ? QString() : errors.messages()[0].message};
    }

    LibraryFolders folders;
    std::unique_ptr<FixtureLibrary> library;
};

const QByteArray header = "fixture = Test\nmanuid = 1\nmodelid = 2\nmodeid = 3\nclass = led\n"
                          "dimensions = 20x20\n";
const QByteArray intensity = "parameter = Intensity\ntype = ltp8bit\nrange = 0, 255, %\n";

TEST_F(DefinitionEdgeCaseTest, FirstErrorIsReportedWithItsLine)
{
    const ErrorCase cases[] = {
        {"fixture = A\nfixture = B\n", "Line 2: Duplicate fixture keyword found"},
        {"manuid = 1\nfixture = A\n", "Line 1: manuid keyword found before fixture keyword"},
        {"fixture = A\nmodelid = 1024\n",
         "Line 2: Model id is greater than allowed maximum (1023)"},
        {"fixture = A\nmodeid = 64\n", "Line 2: Mode id is greater than allowed maximum (63)"},
        {"fixture = A\nmanuid = 2\nrdmmodelid = 10\n", "Line 3: Unexpected rdmmodelid"},
        {"fixture = A\nrdmmodeid = 1\n", "Line 2: Unexpected rdmmodeid"},
        {"fixture = A\nrdmkey = 1a2b,10\n", "Line 2: Badly formed rdmkey"},
        {"fixture = A\naliasid = nonsense\n", "Line 2: Invalid Alias ID"},
        {"fixture = A\naliasid = fmk:9/9/9\n",
         "Line 2: Alias is based on a fixture that is not present"},
        {"fixture = A\nclass = lamp\n", "Line 2: Invalid model class"},
        {"fixture = A\ndimensions = 3.9x10\n",
         "Line 2: X dimension should be between 40 and 10240"},
        {"fixture = A\ndimensions = 10x1024.1\n",
         "Line 2: Y dimension should be between 40 and 10240"},
        {"fixture = A\ndimmercurve = steep\n", "Line 2: Invalid dimmer curve"},
        {"fixture = A\nshape = oval\n", "Line 2: Invalid element shape"},
        {"version = 5\n", "Line 1: Unsupported syntax version: 5"},
        {"version = four\n", "Line 1: Unsupported syntax version: four"},
        {"fixture = A\nstandard = 1\n", "Unrecognised keyword at line 2"},
        {"fixture = A\npatchdirection = 1\n", "Unrecognised keyword at line 2"},
        {"fixture = A\nno equals sign\n", "Unrecognised keyword at line 2"},
        {"fixture = A\nMANUID = 1\n", "Unrecognised keyword at line 2"},
        {"// one\n\n   \nfixture = A\nfixture = B\n", "Line 5: Duplicate fixture keyword found"},
        {"fixture = A\nparameter = Intensity\n",
         "Line 2: parameter keyword found before patchgroup keyword"},
        {"fixture = A\nhidden = 1\n", "Line 2: hidden keyword found before element keyword"},
    };
    for (const ErrorCase& c : cases) {
        const auto result = load(c.text);
        EXPECT_FALSE(result.first.has_value()) << c.text;
        EXPECT_EQ(result.second, QString::fromUtf8(c.error)) << c.text;
    }
}

TEST_F(DefinitionEdgeCaseTest, ElementAndHueErrors)
{
    const QByteArray group = header + "patchgroup = intensity\n";
    const struct
    {
        QByteArray text;
        const char* error;
    } cases[] = {
        {group + "parameter = Intensity\nrange = 0, 255, %\nparameter = Intensity\n"
                 "type = ltp8bit\nrange = 0, 255, %\n",
         "Duplicate parameter 'Intensity'"},
        {group + "parameter = Intensity\ntype = ltp8bit\n", "No paramranges specified"},
        {group + intensity + "patchgroup = intensity\n", "Line 11: Invalid patch group"},
        {group + "parameter = Zoom\ntype = ltp8bit\nrange = 0, 255, %\n",
         "Line 8: Zoom is not a recognised function name"},
        {group + "parameter = Cyan\ntype = ltp8bit\nrange = 0, 255, %\nparameter = Magenta\n"
                 "type = ltp8bit\nrange = 0, 255, %\n",
         nullptr},
        {group + "hueparams = 0\n", "Line 8: invalid number of hueparams"},
        {group + "hueparams = ,,\n", "Line 8: invalid hueparams argument"},
        {group + "hueparams = a,b,c,d,e,f,g,h,i,j,k\n", "Line 8: too many hueparams found"},
        {group + intensity + "huetable = 1\n",
         "Line 11: huetable keyword without hueparams keyword"},
        {group + intensity + "geometry = 1, 2\n", "Line 11: Badly formed geometry"},
        {group + intensity + "patchmap = 1\n", "Line 11: Badly formed patchmap"},
    };
    for (const auto& c : cases) {
        const auto result = load(c.text);
        EXPECT_FALSE(result.first.has_value()) << c.text.constData();
        if (c.error)
            EXPECT_EQ(result.second, QString::fromUtf8(c.error)) << c.text.constData();
        else
            EXPECT_FALSE(result.second.isEmpty()) << c.text.constData();
    }
}

TEST_F(DefinitionEdgeCaseTest, AcceptedTextsAndTheirValues)
{
    // No fixture line: nothing loads and nothing is reported (an unfinished model is no type).
    for (const char* text : {"", "// only a comment\n", "version = 4\n"}) {
        const auto result = load(text);
        EXPECT_FALSE(result.first.has_value()) << text;
        EXPECT_TRUE(result.second.isEmpty()) << text;
    }
    const auto rdm = load(header +
                          "estaid = 1a2b\nrdmmodelid = 10\nrdmkey = 1a2b,10,1ff\n"
                          "patchgroup = intensity\n" +
                          intensity);
    ASSERT_TRUE(rdm.first.has_value()) << rdm.second.toStdString();
    EXPECT_EQ(rdm.first->spec().rdmKeys,
              (std::set<RdmKey>{RdmKey(0x1A2B, 0x10, 0), RdmKey(0x1A2B, 0x10, 0xFF)}));
    EXPECT_EQ(rdm.first->spec().key, FixtureModelKey(1, 2, 3));
    EXPECT_EQ(rdm.first->manufacturerName(), QStringLiteral("Acme"));

    // A manufacturer with an ESTA id lets model and mode pairs follow without "estaid".
    const auto pairs = load("fixture = P\nmanuid = 1\nmodelid = 7\nrdmmodelid = 20\n"
                            "rdmmodeid = 2\nrdmmodelid = 21\nrdmmodeid = 3\nclass = led\n"
                            "dimensions = 20x20\npatchgroup = intensity\n" +
                            intensity);
    ASSERT_TRUE(pairs.first.has_value()) << pairs.second.toStdString();
    EXPECT_EQ(pairs.first->spec().rdmKeys,
              (std::set<RdmKey>{RdmKey(0x1A2B, 0x20, 2), RdmKey(0x1A2B, 0x21, 3)}));
    EXPECT_EQ(pairs.first->spec().key, FixtureModelKey(1, 7, 0));

    const auto spot = load("fixture = S\nmanuid = 2\nmodelid = 5\nmodeid = 63\nclass = spot\n"
                           "patchgroup = intensity\n" +
                           intensity);
    ASSERT_TRUE(spot.first.has_value()) << spot.second.toStdString();
    EXPECT_EQ(spot.first->spec().elementWidth, 600);
    EXPECT_EQ(spot.first->spec().elementHeight, 600);

    const auto sized = load("fixture = D\nmanuid = 2\nmodelid = 3\nclass = led\n"
                            "dimensions = 4x1024\npatchgroup = intensity\n" +
                            intensity);
    ASSERT_TRUE(sized.first.has_value()) << sized.second.toStdString();
    EXPECT_EQ(sized.first->spec().elementWidth, 40);
    EXPECT_EQ(sized.first->spec().elementHeight, 10240);

    const auto cells = load(header + "patchgroup = intensity\nelement = Cell\n" + intensity +
                            "elementcount = 3\n");
    ASSERT_TRUE(cells.first.has_value()) << cells.second.toStdString();
    ASSERT_EQ(cells.first->elements().size(), 3u);
    EXPECT_EQ(cells.first->elements()[2].name, QStringLiteral("Cell 3"));

    const auto hue = load(header + "patchgroup = intensity\nhueparams = 3\n");
    if (hue.first) {
        ASSERT_EQ(hue.first->hueTables().size(), 3u);
        EXPECT_EQ(hue.first->hueTables()[2].functionNumber,
                  std::uint32_t(library->functionIndex(QStringLiteral("Hue Table 2"))));
    } else {
        EXPECT_FALSE(hue.second.contains(QStringLiteral("not a recognised")))
            << hue.second.toStdString();
    }
}

} // namespace
