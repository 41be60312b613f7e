// Touch interface pages and page switchers: display names, theme values of the switcher, the
// layout grid, render dispatch and truncated stored forms.
#include "model/model_stream_support.h"

#include "model/interface/interface_button.h"
#include "model/interface/interface_database_fixture.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"
#include "model/interface/interface_render_recorder.h"
#include "model/interface/interface_theme.h"

using namespace ModelTest;

namespace {

class InterfacePageNameTest : public InterfaceDatabaseTest
{
};

RGBData argb(quint8 r, quint8 g, quint8 b)
{
    return RGBData(r, g, b, 0, 0x80, RGBData::AllChannels);
}

Gradient twoStops(quint8 grey)
{
    Gradient gradient;
    gradient.setStops({{0.0, argb(grey, grey, grey)}, {1.0, argb(0, 0, 0)}});
    return gradient;
}

// Every themed property of a switcher with a value unlike the new switcher's.
InterfaceTheme fullSwitcherTheme()
{
    InterfaceTheme theme;
    const auto set = [&](const char* key, const QVariant& value) {
        theme.setThemeValue(5, QLatin1String(key), value);
    };
    set("backgroundGradient", QVariant::fromValue(twoStops(90)));
    set("buttonTextColour", QStringLiteral("#010203"));
    set("buttonHighlight", QStringLiteral("#040506"));
    set("backgroundOpacity", 0.25);
    set("buttonFontSize", 15);
    set("buttonHighlightOpacity", 0.75);
    set("showPageNames", false);
    set("showTime", true);
    set("showDate", true);
    set("timeFormat", QStringLiteral("h:mm"));
    set("dateFormat", QStringLiteral("yyyy-MM-dd"));
    set("dateTimeAtEnd", false);
    set("dateTimeFontSize", 17);
    set("fontFamily", QStringLiteral("Serif"));
    return theme;
}

} // namespace

TEST_F(InterfacePageNameTest, NameOrNumberedDefault)
{
    InterfacePage named;
    named.setUserObjectId(UserObjectId(3, QStringLiteral("Lobby")));
    InterfacePage unnamed;
    unnamed.setUserObjectId(UserObjectId(4, QString()));
    const auto namedId = add(named);
    const auto unnamedId = add(unnamed);
    const auto buttonId = add(InterfaceButton(), 24);

    bool defaulted = true;
    EXPECT_EQ(InterfacePage::displayName(namedId, &defaulted), QStringLiteral("Lobby"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(InterfacePage::displayName(unnamedId, &defaulted), QStringLiteral("Page 4"));
    EXPECT_TRUE(defaulted);
    defaulted = false;
    EXPECT_TRUE(InterfacePage::displayName(Archive::INVALID_OBJECT, &defaulted).isEmpty());
    EXPECT_FALSE(defaulted) << "the flag stays untouched";
    EXPECT_TRUE(InterfacePage::displayName(buttonId, &defaulted).isEmpty());
    EXPECT_TRUE(InterfacePage::displayName(99).isEmpty());
}

TEST(InterfacePageSwitcherThemeTest, NoOldThemeTakesEveryValuePresent)
{
    InterfacePageSwitcher switcher;
    switcher.applyTheme(fullSwitcherTheme(), nullptr);
    EXPECT_EQ(switcher.backgroundGradient(), twoStops(90));
    EXPECT_EQ(switcher.buttonTextColour(), QStringLiteral("#010203"));
    EXPECT_EQ(switcher.buttonHighlight(), QStringLiteral("#040506"));
    EXPECT_DOUBLE_EQ(switcher.backgroundOpacity(), 0.25);
    EXPECT_EQ(switcher.buttonFontSize(), 15);
    EXPECT_DOUBLE_EQ(switcher.buttonHighlightOpacity(), 0.75);
    EXPECT_FALSE(switcher.showPageNames());
    EXPECT_TRUE(switcher.showTime());
    EXPECT_TRUE(switcher.showDate());
    EXPECT_EQ(switcher.timeFormat(), QStringLiteral("h:mm"));
    EXPECT_EQ(switcher.dateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_FALSE(switcher.dateTimeAtEnd());
    EXPECT_EQ(switcher.dateTimeFontSize(), 17);
    EXPECT_EQ(switcher.fontFamily(), QStringLiteral("DejaVu Sans")) << "never themed";

    InterfacePageSwitcher fresh;
    InterfaceTheme withoutDate;
    withoutDate.setThemeValue(5, QStringLiteral("timeFormat"), QStringLiteral("h:mm"));
    fresh.applyTheme(withoutDate, nullptr);
    EXPECT_EQ(fresh.dateFormat(), QStringLiteral("d/M/yyyy"));
    EXPECT_EQ(fresh.timeFormat(), QStringLiteral("h:mm"));
}

TEST(InterfacePageSwitcherThemeTest, ValuesTheUserChangedStay)
{
    InterfaceTheme before;
    before.setThemeValue(5, QStringLiteral("showTime"), false);
    before.setThemeValue(5, QStringLiteral("showDate"), false);
    before.setThemeValue(5, QStringLiteral("buttonTextColour"), QStringLiteral("#b2b2b2"));
    before.setThemeValue(5, QStringLiteral("backgroundGradient"),
                         QVariant::fromValue(twoStops(10)));
    const InterfaceTheme after = fullSwitcherTheme();

    InterfacePageSwitcher switcher;
    switcher.setShowTime(true);
    switcher.setBackgroundGradient(twoStops(10));
    switcher.applyTheme(after, &before);
    EXPECT_TRUE(switcher.showTime()) << "changed away from the old theme";
    EXPECT_TRUE(switcher.showDate()) << "equal to the old theme's value";
    EXPECT_EQ(switcher.buttonTextColour(), QStringLiteral("#010203"));
    EXPECT_EQ(switcher.backgroundGradient(), twoStops(90)) << "gradients compare as gradients";
    EXPECT_DOUBLE_EQ(switcher.backgroundOpacity(), 0.5) << "the old theme had no value";

    InterfacePageSwitcher userColour;
    userColour.setButtonTextColour(QStringLiteral("#ff0000"));
    userColour.applyTheme(after, &before);
    EXPECT_EQ(userColour.buttonTextColour(), QStringLiteral("#ff0000"));
    EXPECT_EQ(userColour.backgroundGradient().stops().size(), 3u);
}

TEST(InterfacePageSwitcherGridTest, MetricsAndExtents)
{
    const struct
    {
        QSize size;
        InterfaceGridMetrics metrics;
    } grids[] = {{{800, 480}, {8, 6, 90, 78}},
                 {{480, 800}, {8, 6, 90, 78}},
                 {{1024, 768}, {13, 11, 77, 67}},
                 {{480, 272}, {10, 6, 48, 42}},
                 {{640, 480}, {10, 6, 48, 42}}};
    for (const auto& g : grids)
        EXPECT_EQ(InterfacePageSwitcher::gridMetrics(g.size), g.metrics) << g.size.width();

    const struct
    {
        int placement;
        int style;
        QSize size;
        int cells;
    } extents[] = {{1, 1, {1024, 768}, 13}, {2, 1, {800, 480}, 6}, {4, 2, {480, 272}, 10},
                   {3, 2, {1024, 768}, 11}, {1, 0, {800, 480}, 0}, {5, 1, {800, 480}, 0},
                   {0, 3, {800, 480}, 0}};
    for (const auto& e : extents)
        EXPECT_EQ(InterfacePageSwitcher::extentInCells(e.placement, e.style, e.size), e.cells)
            << e.placement << " " << e.style;
}

TEST(InterfacePageSwitcherGridTest, PagesAndSwitchersAcceptTheirVisits)
{
    const InterfacePage page;
    const InterfacePageSwitcher switcher;
    InterfaceRenderRecorder recorder;
    static_cast<const ThemedInterfaceObject&>(page).accept(recorder);
    static_cast<const RenderableInterfaceObject&>(switcher).accept(recorder);
    using Visit = InterfaceRenderRecorder::Visit;
    EXPECT_EQ(recorder.visits, (std::vector<Visit>{{"page", &page}, {"pageSwitcher", &switcher}}));

    // A page keeps its look whatever the theme.
    InterfacePage themed;
    themed.applyTheme(fullSwitcherTheme(), nullptr);
    const QByteArray before = writeBytes([&](OutStream& out) { page.streamOut(out); });
    EXPECT_EQ(writeBytes([&](OutStream& out) { themed.streamOut(out); }), before);
}

TEST(InterfacePageSwitcherGridTest, TruncatedPagesAndSwitchersFail)
{
    InterfacePage page;
    page.addControl(3);
    page.addControl(4);
    InterfacePageSwitcher switcher;
    switcher.insertPage(2, -1);
    const QByteArray pageBytes = writeBytes([&](OutStream& out) { page.streamOut(out); });
    const QByteArray switcherBytes = writeBytes([&](OutStream& out) { switcher.streamOut(out); });
    for (int cut : {2, 30, int(pageBytes.size()) - 1}) {
        InterfacePage read;
        EXPECT_EQ(errorOf([&] {
                      readBytes(pageBytes.left(cut), currentVersion,
                                [&](InStream& in) { read.streamIn(in); });
                  }),
                  "Error reading from file")
            << cut;
    }
    for (int cut : {2, 30, int(switcherBytes.size()) - 1}) {
        InterfacePageSwitcher read;
        EXPECT_EQ(errorOf([&] {
                      readBytes(switcherBytes.left(cut), currentVersion,
                                [&](InStream& in) { read.streamIn(in); });
                  }),
                  "Error reading from file")
            << cut;
    }
    // A count of four thousand million controls is read element by element: it fails at the
    // end of the bytes rather than by reserving room first.
    Bytes huge;
    huge.tag(441).u32(1).text(QString()).u32(0xFFFFFFFFu).text(QString()).text(QString()).u32(0);
    huge.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).u8(3).block(6, 4000000000u).u32(1).u32(2);
    InterfacePage read;
    EXPECT_EQ(errorOf([&] {
                  readBytes(huge.bytes(), currentVersion, [&](InStream& in) { read.streamIn(in); });
              }),
              "Error reading from file");
}
