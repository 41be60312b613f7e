#include "io_modules/type_lookup.h"

#include "qt_text_printers.h"

#include <gtest/gtest.h>

using IoModules::JsonStreaming::detail::TypeLookup;
using PropertyTypes = TypeLookup<IoMPropertyTemplate::Type>;
using EditorKinds = TypeLookup<IoMPropertyEditorTemplate::Type>;
using TemplateKinds = TypeLookup<IoMTriggerConditionActionTemplate::Type>;

TEST(TypeLookupTest, NamesMatchExactly)
{
    struct Case
    {
        const char* name;
        int property;
        int editor;
        int templateKind;
    };
    const Case cases[] = {
        {"int", 0, 255, 255},
        {"Int", 255, 255, 255},
        {" int", 255, 255, 255},
        {"", 255, 255, 255},
        {"ipAddress", 4, 3, 255},
        {"universeKey", 104, 255, 255},
        {"multidropdown", 255, 11, 255},
        {"trigger", 255, 255, 255},
        {"triggers", 255, 255, 0},
        {"actions", 255, 255, 2},
        {"Spinbox", 255, 255, 255},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(int(PropertyTypes::typeFromString(name)), c.property) << c.name;
        EXPECT_EQ(int(EditorKinds::typeFromString(name)), c.editor) << c.name;
        EXPECT_EQ(int(TemplateKinds::typeFromString(name)), c.templateKind) << c.name;
    }
}

TEST(TypeLookupTest, ValuesWithoutNameGiveOneSharedNullString)
{
    EXPECT_TRUE(PropertyTypes::toString(IoMPropertyTemplate::Type(255)).isNull());
    EXPECT_TRUE(PropertyTypes::toString(IoMPropertyTemplate::Type(5)).isNull());
    EXPECT_TRUE(EditorKinds::toString(IoMPropertyEditorTemplate::Type(8)).isNull());
    EXPECT_EQ(&EditorKinds::toString(IoMPropertyEditorTemplate::Type(8)),
              &EditorKinds::toString(IoMPropertyEditorTemplate::Type(255)));
    EXPECT_EQ(PropertyTypes::toString(IoMPropertyTemplate::UniverseKey), "universeKey");
    EXPECT_EQ(TemplateKinds::toString(IoMTriggerConditionActionTemplate::Condition), "conditions");
}

TEST(TypeLookupTest, AllStringsFollowTheValues)
{
    EXPECT_EQ(PropertyTypes::allStrings(),
              QStringList({"int", "string", "double", "bool", "ipAddress", "serial", "digitalIn",
                           "digitalOut", "analogIn", "universeKey"}));
    EXPECT_EQ(EditorKinds::allStrings(),
              QStringList({"dropdown", "spinbox", "doubleSpinbox", "ipAddress", "toggle",
                           "lineEdit", "multidropdown"}));
    EXPECT_EQ(TemplateKinds::allStrings(), QStringList({"triggers", "conditions", "actions"}));
    EXPECT_EQ(&PropertyTypes::get(), &PropertyTypes::get());
}
