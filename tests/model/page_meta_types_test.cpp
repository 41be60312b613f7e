#include "model/interface/page_meta_types.h"
#include "model/interface/page_set.h"

#include <QMetaEnum>
#include <QPointF>

#include <gtest/gtest.h>

#include <set>

using Touch::FixturePageKey;
using Touch::PageTemplateType;

TEST(FixturePageKeyOrder, KindThenUnsignedId)
{
    const std::set<FixturePageKey> keys{{1, 0}, {0, 0xFFFFFFFFu}, {0, 5}};
    EXPECT_EQ(Touch::FixturePageKeys(keys.begin(), keys.end()),
              Touch::FixturePageKeys({{0, 5}, {0, 0xFFFFFFFFu}, {1, 0}}));
}

TEST(StationPageSet, DefaultHoldsOnlyTheWelcomePage)
{
    const PageSet pages;
    ASSERT_EQ(pages.projectPages.size(), 1u);
    EXPECT_EQ(pages.projectPages[0], PageTemplateEntry(PageTemplateType::Welcome, {}));
    EXPECT_TRUE(pages.fixturePages.empty());
    EXPECT_EQ(pages.welcomePageSettings.zoneA.mode, Touch::WelcomePageZoneMode::TextAndTime);
    EXPECT_EQ(pages.welcomePageSettings.zoneA.value.toString(), "Welcome");
    EXPECT_EQ(pages.welcomePageSettings.zoneB.mode, Touch::WelcomePageZoneMode::Nothing);
    EXPECT_FALSE(pages.welcomePageSettings.zoneB.value.isValid());
    EXPECT_TRUE(pages.defaultPage.namesNoPage());
}

TEST(StationPageSet, ATagsPageIsValidOnlyWhereTagsIsAProjectPage)
{
    PageIdentifier tags(PageTemplateType::Tags, false, FixturePageKey(0, 42));
    PageSet pages;
    EXPECT_FALSE(pages.isValidPage(tags));
    pages.projectPages.emplace_back(PageTemplateType::Tags, Touch::PageTemplateOptionFlags());
    EXPECT_TRUE(pages.isValidPage(tags));
    tags.clear();
    EXPECT_TRUE(tags.namesNoPage());
    EXPECT_EQ(tags.key.id, 42u);
}

TEST(PageMetaTypes, RegisteredByNameWithTheNamespaceMetaObject)
{
    Touch::registerPageMetaTypes();
    EXPECT_EQ(QMetaType::type("Touch::PageTemplateType"), qMetaTypeId<PageTemplateType>());
    EXPECT_EQ(QMetaType::type("Touch::FixturePageKey"), qMetaTypeId<FixturePageKey>());
    EXPECT_EQ(QMetaType::type("std::set<Touch::PageTemplateType>"),
              qMetaTypeId<Touch::PageTemplateTypes>());
    EXPECT_TRUE(QMetaType::typeFlags(qMetaTypeId<PageTemplateType>()) & QMetaType::IsEnumeration);
    const QMetaEnum names = QMetaEnum::fromType<PageTemplateType>();
    EXPECT_STREQ(names.valueToKey(203), "Welcome");
    EXPECT_EQ(QMetaType::metaObjectForType(qMetaTypeId<PageTemplateType>()),
              &Touch::staticMetaObject);
}

TEST(PageMetaTypes, VariantsThatDoNotConvertGiveTheDefaults)
{
    const FixturePageKey key(1, 9);
    EXPECT_EQ(Touch::fixturePageKeyFromVariant(QVariant::fromValue(key)), key);
    const Touch::PageTemplateTypes types{PageTemplateType::Tags, PageTemplateType::Schedule};
    EXPECT_EQ(Touch::pageTemplateTypesFromVariant(QVariant::fromValue(types)), types);
    for (const QVariant& wrong : {QVariant(), QVariant(17), QVariant(QString("key"))}) {
        EXPECT_EQ(Touch::fixturePageKeyFromVariant(wrong), FixturePageKey());
        EXPECT_EQ(FixturePageKey().id, 0xFFFFFFFFu);
        EXPECT_TRUE(Touch::pageTemplateTypesFromVariant(wrong).empty());
    }
}

TEST(PageMetaTypes, PageTypesReadFromStoredOrNumberVariantsElseTypeZero)
{
    EXPECT_EQ(Touch::pageTemplateTypeFromVariant(QVariant::fromValue(PageTemplateType::Welcome)),
              PageTemplateType::Welcome);
    EXPECT_EQ(Touch::pageTemplateTypeFromVariant(QVariant(200)), PageTemplateType::Tags);
    for (const QVariant& wrong :
         {QVariant(), QVariant(QString("no page")), QVariant(QPointF(1, 2))})
        EXPECT_EQ(Touch::pageTemplateTypeFromVariant(wrong), PageTemplateType::SceneRecall);
}
