#include "page_set_test_support.h"

#include "model/interface/page_set.h"

#include "archive/registry.h"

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

} // namespace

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
    PageSet pages;
    pages.welcomePageSettings.zoneB =
        Touch::WelcomePageZoneSettings(WelcomePageZoneMode::Image, QStringLiteral("lobby.jpg"));
    const auto images = pages.welcomeImages();
    EXPECT_EQ(images, (std::map<std::uint8_t, QString>{{1, QStringLiteral("lobby.jpg")}}));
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
