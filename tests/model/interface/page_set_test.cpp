#include "page_set_test_support.h"

#include "model/interface/page_set.h"

#include "support/address_space_limit.h"
#include "support/hostile_variants.h"

#include "archive/registry.h"

#include <stdexcept>

using namespace ModelTest;
using Touch::FixturePageKey;
using Touch::PageTemplateType;
using Touch::WelcomePageZoneMode;

namespace {

PageSet readPageSet(const QByteArray& bytes, quint16 version)
{
    PageSet pages;
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { pages.read(in); }));
    return pages;
}

// A page set in the layout of an archive version: space 5's fixture pages (owner kind 1 where
// the layout has kinds) with Intensity Master and option 2; the Tags project page; the dropped
// values; the default page Intensity Master of owner 5; welcome zone A empty, zone B an image.
QByteArray pageSetBytesAt(quint16 version)
{
    Bytes b;
    b.block(8, 1);
    if (version > 697)
        b.u8(1);
    b.u32(5).block(6, 1).u8(1);
    if (version >= 371)
        b.u32(2);
    b.block(6, 1).u8(200);
    if (version >= 371)
        b.u32(0);
    if (version <= 432)
        b.block(6, 2).u32(9).u32(10);
    if (version >= 431) {
        b.tag(550).u8(1);
        if (version > 700)
            b.tag(37).boolean(true).u8(1).u32(5);
        else
            b.u32(5);
    }
    if (version >= 443)
        b.tag(554)
            .tag(555)
            .u8(0)
            .variant(QVariant())
            .tag(555)
            .u8(3)
            .variant(QVariant(QStringLiteral("b.png")));
    return b.bytes();
}

// A page set unlike the default in every member.
PageSet samplePageSet()
{
    PageSet pages;
    pages.fixturePages[FixturePageKey(1, 4)] = {
        PageTemplateEntry(PageTemplateType::ColourOverride, Touch::FirstOption)};
    pages.projectPages = {PageTemplateEntry(PageTemplateType::Schedule, {})};
    pages.defaultPage = PageIdentifier(PageTemplateType::Schedule, false);
    pages.welcomePageSettings.zoneA =
        Touch::WelcomePageZoneSettings(WelcomePageZoneMode::Text, QStringLiteral("Hello"));
    return pages;
}

} // namespace

TEST(PageSetTest, EveryVersionBoundaryOfTheStoredLayout)
{
    for (quint16 version :
         {370, 371, 430, 431, 432, 433, 441, 442, 443, 463, 464, 697, 698, 700, 701, 738}) {
        SCOPED_TRACE(version);
        // Reading into a set that holds other values: nothing of them survives.
        PageSet pages = samplePageSet();
        ASSERT_TRUE(
            readBytes(pageSetBytesAt(version), version, [&](InStream& in) { pages.read(in); }));

        PageSet::FixturePages fixturePages;
        if (version > 370)
            fixturePages[FixturePageKey(version > 697 ? 1 : 0, 5)] = {PageTemplateEntry(
                PageTemplateType::IntensityMaster,
                Touch::PageTemplateOptionFlags(version >= 371 ? Touch::SecondOption : 0))};
        EXPECT_EQ(pages.fixturePages, fixturePages);

        PageSet::Entries projectPages{PageTemplateEntry(PageTemplateType::Tags, {})};
        if (version <= 441)
            projectPages.emplace_back(PageTemplateType::Welcome, Touch::PageTemplateOptionFlags());
        EXPECT_EQ(pages.projectPages, projectPages);

        PageIdentifier defaultPage;
        if (version >= 431)
            defaultPage = PageIdentifier(PageTemplateType::IntensityMaster, true,
                                         FixturePageKey(version > 700 ? 1 : 0, 5));
        EXPECT_EQ(pages.defaultPage, defaultPage);

        Touch::WelcomePageSettings welcome = PageSet().welcomePageSettings;
        if (version >= 443) {
            if (version > 463)
                welcome.zoneA = Touch::WelcomePageZoneSettings();
            welcome.zoneB =
                Touch::WelcomePageZoneSettings(WelcomePageZoneMode::Image, QStringLiteral("b.png"));
        }
        EXPECT_EQ(pages.welcomePageSettings, welcome);
    }
}

TEST(PageSetTest, ACutStreamFailsAndKeepsThePageSet)
{
    const QByteArray bytes = pageSetBytesAt(738);
    for (int size = 0; size < bytes.size(); ++size) {
        SCOPED_TRACE(size);
        PageSet pages = samplePageSet();
        EXPECT_EQ(errorOf([&] {
                      readBytes(bytes.left(size), 738, [&](InStream& in) { pages.read(in); });
                  }),
                  "Error reading from file");
        EXPECT_EQ(pages, samplePageSet());
    }
}

TEST(PageSetTest, HostileCountsAndZoneValuesAreRefused)
{
    const quint32 huge = 0xFFFFFFFF;
    struct Case
    {
        const char* name;
        quint16 version;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"fixture page keys", 738, Bytes().block(8, huge).u8(0).u32(1).block(6, 0).bytes()},
        {"entries of a key", 738, Bytes().block(8, 1).u8(0).u32(1).block(6, huge).u8(1).bytes()},
        {"project pages", 738, Bytes().block(8, 0).block(6, huge).u8(203).u32(0).bytes()},
        {"dropped values", 432, Bytes().block(8, 0).block(6, 0).block(6, huge).u32(1).bytes()},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Zone values that no stored page set holds.
    for (const TestSupport::HostileVariant& hostile : TestSupport::hostileVariants())
        all.push_back({hostile.name, 738,
                       Bytes().block(8, 0)
                               .block(6, 0)
                               .tag(550)
                               .u8(255)
                               .tag(37)
                               .boolean(false)
                               .tag(554)
                               .tag(555)
                               .u8(3)
                               .bytes() +
                           hostile.bytes});
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const TestSupport::AddressSpaceLimit limit(rlim_t(64) << 20);
        PageSet pages;
        std::string error = "no exception";
        try {
            readBytes(c.bytes, c.version, [&](InStream& in) { pages.read(in); });
        } catch (const std::exception& e) {
            error = e.what();
        }
        EXPECT_EQ(error, "Error reading from file");
        EXPECT_EQ(pages, PageSet());
    }
}

TEST(PageSetTest, DefaultPageSetByteForByte)
{
    const PageSet pages;
    EXPECT_TRUE(pages.fixturePages.empty());
    ASSERT_EQ(pages.projectPages.size(), 1u);
    EXPECT_EQ(pages.projectPages[0].type, PageTemplateType::Welcome);
    EXPECT_TRUE(pages.defaultPage.namesNoPage());
    EXPECT_EQ(pages.defaultPage.key.id, Archive::INVALID_OBJECT);
    EXPECT_EQ(pages.welcomePageSettings.zoneA.mode, WelcomePageZoneMode::TextAndTime);
    EXPECT_EQ(pages.welcomePageSettings.zoneA.value.toString(), QStringLiteral("Welcome"));
    EXPECT_EQ(pages.welcomePageSettings.zoneB.mode, WelcomePageZoneMode::Nothing);
    EXPECT_FALSE(pages.welcomePageSettings.zoneB.value.isValid());
    const QByteArray expected = PageSetTest::defaultPageSetBytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { pages.write(out); }), expected);
    EXPECT_EQ(binaryRoundTrip(pages), pages);
}

TEST(PageSetTest, FullPageSetRoundTrips)
{
    PageSet pages;
    pages.fixturePages[FixturePageKey(1, 4)] = {PageTemplateEntry(
        PageTemplateType::IntensityMaster, Touch::IntensityMasterAlwaysShowMaster)};
    pages.fixturePages[FixturePageKey(0, 2)] = {
        PageTemplateEntry(PageTemplateType::SceneRecall,
                          Touch::SceneRecallShowOffScene | Touch::SceneRecallShowIntensityMaster)};
    pages.projectPages.emplace_back(PageTemplateType::Tags, Touch::PageTemplateOptionFlags());
    pages.defaultPage =
        PageIdentifier(PageTemplateType::IntensityMaster, true, FixturePageKey(1, 4));
    pages.welcomePageSettings.zoneB =
        Touch::WelcomePageZoneSettings(WelcomePageZoneMode::Image, QStringLiteral("front.png"));
    const QByteArray bytes = writeBytes([&](OutStream& out) { pages.write(out); });
    // Keys in order, each as kind and id; the default page with its optional key.
    const QByteArray head = Bytes().block(8, 2).u8(0).u32(2).bytes();
    EXPECT_EQ(bytes.left(head.size()), head);
    EXPECT_TRUE(bytes.contains(Bytes().tag(550).u8(1).tag(37).boolean(true).u8(1).u32(4).bytes()));
    EXPECT_EQ(binaryRoundTrip(pages), pages);
}

TEST(PageSetTest, KeysSortByKindThenUnsignedId)
{
    std::map<FixturePageKey, int> keys{{FixturePageKey(1, 0), 3},
                                       {FixturePageKey(0, Archive::INVALID_OBJECT), 2},
                                       {FixturePageKey(0, 5), 1}};
    std::vector<int> order;
    for (const auto& key : keys)
        order.push_back(key.second);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(FixturePageKey(), FixturePageKey(0, Archive::INVALID_OBJECT));
}

TEST(PageSetTest, Version370DropsOptionsFixturePagesAndAddsWelcome)
{
    const QByteArray bytes = Bytes()
                                 .block(8, 1)
                                 .u32(5)
                                 .block(6, 1)
                                 .u8(1)
                                 .block(6, 1)
                                 .u8(200)
                                 .block(6, 2)
                                 .u32(9)
                                 .u32(10)
                                 .bytes();
    const PageSet pages = readPageSet(bytes, 370);
    EXPECT_TRUE(pages.fixturePages.empty());
    ASSERT_EQ(pages.projectPages.size(), 2u);
    EXPECT_EQ(pages.projectPages[0], PageTemplateEntry(PageTemplateType::Tags, {}));
    EXPECT_EQ(pages.projectPages[1], PageTemplateEntry(PageTemplateType::Welcome, {}));
    EXPECT_TRUE(pages.defaultPage.namesNoPage());
    EXPECT_EQ(pages.welcomePageSettings, PageSet().welcomePageSettings);
}

TEST(PageSetTest, BareKeysUpTo697KeepTheFirstEntriesOfARepeatedId)
{
    const QByteArray bytes = Bytes()
                                 .block(8, 2)
                                 .u32(5)
                                 .block(6, 1)
                                 .u8(1)
                                 .u32(2)
                                 .u32(5)
                                 .block(6, 1)
                                 .u8(4)
                                 .u32(0)
                                 .block(6, 0)
                                 .tag(550)
                                 .u8(255)
                                 .u32(0xFFFFFFFF)
                                 .bytes() +
                             PageSetTest::defaultWelcomeBytes();
    const PageSet pages = readPageSet(bytes, 697);
    ASSERT_EQ(pages.fixturePages.size(), 1u);
    const auto& page = *pages.fixturePages.begin();
    EXPECT_EQ(page.first, FixturePageKey(0, 5));
    EXPECT_EQ(page.second, (PageSet::Entries{PageTemplateEntry(PageTemplateType::IntensityMaster,
                                                               Touch::SecondOption)}));
    // No Welcome page is added after 441.
    EXPECT_TRUE(pages.projectPages.empty());
}

TEST(PageSetTest, DefaultPageUpTo700IsABareId)
{
    struct Case
    {
        quint8 type;
        quint32 id;
        bool fixturePage;
    };
    for (const Case& c : {Case{2, 7, true}, Case{200, 7, false}, Case{2, 0xFFFFFFFF, false}}) {
        const QByteArray bytes =
            Bytes().block(8, 0).block(6, 1).u8(203).u32(0).tag(550).u8(c.type).u32(c.id).bytes() +
            PageSetTest::defaultWelcomeBytes();
        const PageSet pages = readPageSet(bytes, 700);
        EXPECT_EQ(quint8(pages.defaultPage.type), c.type);
        EXPECT_EQ(pages.defaultPage.isFixturePage, c.fixturePage);
        if (c.fixturePage) {
            EXPECT_EQ(pages.defaultPage.key, FixturePageKey(0, 7));
            EXPECT_TRUE(pages.defaultPage.isSpaceFixturePage());
        }
    }
}

TEST(PageSetTest, EmptyWelcomeZoneAUpTo463ShowsWelcome)
{
    const QByteArray head = Bytes()
                                .block(8, 0)
                                .block(6, 1)
                                .u8(203)
                                .u32(0)
                                .tag(550)
                                .u8(255)
                                .u32(0xFFFFFFFF)
                                .tag(554)
                                .tag(555)
                                .u8(0)
                                .variant(QVariant())
                                .tag(555)
                                .u8(3)
                                .variant(QVariant(QStringLiteral("b.png")))
                                .bytes();
    const PageSet old = readPageSet(head, 450);
    EXPECT_EQ(old.welcomePageSettings.zoneA, PageSet().welcomePageSettings.zoneA);
    EXPECT_EQ(old.welcomePageSettings.zoneB.value.toString(), QStringLiteral("b.png"));
    const PageSet newer = readPageSet(head, 464);
    EXPECT_EQ(newer.welcomePageSettings.zoneA.mode, WelcomePageZoneMode::Nothing);
}

TEST(PageSetTest, WelcomeImagesOfImageZonesOnly)
{
    using Images = std::map<std::uint8_t, QString>;
    using Zone = Touch::WelcomePageZoneSettings;
    const Zone text(WelcomePageZoneMode::Text, QStringLiteral("a.png"));
    const Zone lobby(WelcomePageZoneMode::Image, QStringLiteral("lobby.jpg"));
    // A name is text only: kept as stored, never looked up.
    const Zone outside(WelcomePageZoneMode::Image, QStringLiteral("../../outside.png"));
    struct Case
    {
        Zone zoneA;
        Zone zoneB;
        Images images;
    };
    const Case cases[] = {
        {PageSet().welcomePageSettings.zoneA, lobby, Images{{1, QStringLiteral("lobby.jpg")}}},
        {text, Zone(WelcomePageZoneMode::ScenesPanel, QStringLiteral("b.png")), Images{}},
        {outside, lobby,
         Images{{0, QStringLiteral("../../outside.png")}, {1, QStringLiteral("lobby.jpg")}}},
        {Zone(WelcomePageZoneMode::Image, QVariant()), Zone(), Images{{0, QString()}}},
    };
    for (const Case& c : cases) {
        PageSet pages;
        pages.welcomePageSettings.zoneA = c.zoneA;
        pages.welcomePageSettings.zoneB = c.zoneB;
        // The touch models read a copy.
        const PageSet copy = pages;
        EXPECT_EQ(copy.welcomeImages(), c.images);
    }
}

TEST(PageSetTest, DefaultPageValidityAndNormalising)
{
    PageSet pages;
    const PageIdentifier tags(PageTemplateType::Tags, false);
    EXPECT_FALSE(pages.isValidPage(tags));
    pages.projectPages.emplace_back(PageTemplateType::Tags, Touch::PageTemplateOptionFlags());
    EXPECT_TRUE(pages.isValidPage(tags));
    EXPECT_TRUE(pages.isValidPage(PageIdentifier()));

    const PageIdentifier groupPage(PageTemplateType::ColourOverride, true, FixturePageKey(1, 9));
    EXPECT_TRUE(groupPage.isGroupFixturePage());
    EXPECT_FALSE(pages.isValidPage(groupPage));
    pages.fixturePages[FixturePageKey(1, 9)] = {
        PageTemplateEntry(PageTemplateType::ColourOverride, {})};
    EXPECT_TRUE(pages.isValidPage(groupPage));

    pages.defaultPage = PageIdentifier(PageTemplateType::Schedule, false, FixturePageKey(1, 12));
    pages.normaliseSelection();
    EXPECT_TRUE(pages.defaultPage.namesNoPage());
    EXPECT_EQ(pages.defaultPage.key, FixturePageKey(0, 12));
    pages.defaultPage = groupPage;
    pages.normaliseSelection();
    EXPECT_EQ(pages.defaultPage, groupPage);
}

TEST(PageSetTest, RegisteredValueRecords)
{
    for (int code : {453, 550, 554, 555})
        EXPECT_TRUE(Archive::Registry::isRegistered(code)) << code;
    std::unique_ptr<PageSet> made(static_cast<PageSet*>(Archive::Registry::create(453)));
    ASSERT_TRUE(made);
    EXPECT_EQ(*made, PageSet());
}
