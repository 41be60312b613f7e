#include "archive/directory_base.h"
#include "archive/object_base.h"
#include "archive/object_tag.h"
#include "archive/registry.h"

#include "stream_test_objects.h"
#include "stream_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using Archive::Registry;
using StreamTest::errorText;

TEST(RegistryTest, BasicValueCodesAndNames)
{
    const char* names[] = {
        "int32",      "int16",     "int8",     "uint32",    "uint16",   "uint8",       "vector",
        "list",       "map",       "set",      "float",     "double",   "bool",        "string",
        "QUuid",      nullptr,     "pair",     nullptr,     "NULL",     "bitset",      "QHash",
        "QByteArray", "QDateTime", "QDate",    "bitvector", "QTime",    "QRect",       "QSize",
        "uint64",     "QPointF",   "QSizeF",   "QList",     "QVariant", "QStringList", "array",
        "DateTime",   "int64",     "optional", "QRectF",    "variant"};
    for (int code = 0; code < 40; ++code) {
        if (names[code] == nullptr) {
            EXPECT_FALSE(Registry::isRegistered(code)) << code;
            continue;
        }
        EXPECT_EQ(Registry::nameOf(code), QString::fromLatin1(names[code])) << code;
        EXPECT_EQ(Registry::codeOf(QString::fromLatin1(names[code])), code);
        EXPECT_EQ(Registry::rootOf(code), Archive::RegistryRoot::None) << code;
    }
    EXPECT_FALSE(Registry::isRegistered(40));
}

TEST(RegistryTest, DatabaseCodes)
{
    const struct
    {
        int code;
        const char* name;
        Archive::RegistryRoot root;
    } cases[] = {{50, "OldFormatArchiveDatabase", Archive::RegistryRoot::None},
                 {51, "ArchiveArray", Archive::RegistryRoot::None},
                 {52, "ObjectBase", Archive::RegistryRoot::ObjectBase},
                 {53, "DirectoryBase", Archive::RegistryRoot::None},
                 {54, "ArchiveFileObjectPtr", Archive::RegistryRoot::None},
                 {55, "ObjectTag", Archive::RegistryRoot::None},
                 {56, "ArchiveDatabase", Archive::RegistryRoot::None}};
    for (const auto& c : cases) {
        EXPECT_EQ(Registry::nameOf(c.code), QString::fromLatin1(c.name));
        EXPECT_EQ(Registry::codeOf(QString::fromLatin1(c.name)), c.code);
        EXPECT_EQ(Registry::rootOf(c.code), c.root);
    }
}

TEST(RegistryTest, FactoriesOfTheDatabaseCodes)
{
    std::unique_ptr<Archive::ObjectBase> object(
        static_cast<Archive::ObjectBase*>(Registry::create(52)));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->id, 0xFFFFFFFFu);
    EXPECT_EQ(object->typeCode(), 52);

    std::unique_ptr<Archive::ObjectTag> tag(static_cast<Archive::ObjectTag*>(Registry::create(55)));
    EXPECT_EQ(*tag, Archive::ObjectTag(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu));

    std::unique_ptr<Archive::DirectoryBase> directory(
        static_cast<Archive::DirectoryBase*>(Registry::create(53)));
    ASSERT_NE(directory, nullptr);
    EXPECT_TRUE(directory->isEmpty());

    for (int code : {50, 51, 54, 56})
        EXPECT_EQ(errorText<std::runtime_error>([code] { Registry::create(code); }),
                  "Trying to make an abstract object, id " + std::to_string(code));
}

TEST(RegistryTest, DuplicateCodeIsRefusedAndChangesNothing)
{
    EXPECT_EQ(errorText<std::logic_error>(
                  [] { Registry::registerCode(52, QStringLiteral("Other"), nullptr); }),
              "Duplicate registration for code 52");
    EXPECT_EQ(errorText<std::logic_error>([] {
                  Registry::declareCode(13, QStringLiteral("Other"), Archive::RegistryRoot::None);
              }),
              "Duplicate registration for code 13");
    EXPECT_EQ(Registry::nameOf(52), "ObjectBase");
    EXPECT_EQ(Registry::codeOf(QStringLiteral("ObjectBase")), 52);
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::codeOf(QStringLiteral("Other")); }),
              "Bad registry lookup, string Other");
}

TEST(RegistryTest, DuplicateNameKeepsItsFirstCode)
{
    EXPECT_EQ(Registry::codeOf(QStringLiteral("int32")), 0);
    EXPECT_EQ(Registry::nameOf(9005), "int32");
}

TEST(RegistryTest, BadLookupsFailWithTheirTexts)
{
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::nameOf(17); }),
              "Bad registry lookup, number 17");
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::create(13); }),
              "Trying to make an abstract object, id 13");
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::create(99); }),
              "Bad registry lookup, id 99");
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::codeOf(QStringLiteral("Int32")); }),
              "Bad registry lookup, string Int32");
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::createByName(QStringLiteral("Nope")); }),
              "Bad registry lookup, tag Nope");
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::rootOf(99); }),
              "Bad registry lookup, number 99");
}

TEST(RegistryTest, CreateByName)
{
    std::unique_ptr<Archive::ObjectBase> object(
        static_cast<Archive::ObjectBase*>(Registry::createByName(QStringLiteral("StreamSample"))));
    EXPECT_EQ(object->typeCode(), StreamTest::Sample::staticTypeCode());
    EXPECT_EQ(
        errorText<std::runtime_error>([] { Registry::createByName(QStringLiteral("string")); }),
        "Trying to make an abstract object, id 13");
}

TEST(RegistryTest, DeclaredCodesTakeTheirFactoryLater)
{
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::create(StreamTest::declaredCode); }),
              "Class not available, id 9003");
    EXPECT_EQ(
        errorText<std::runtime_error>([] { Registry::createObject(StreamTest::declaredCode); }),
        "Class not available, id 9003");

    StreamTest::attachLate();
    EXPECT_EQ(Registry::createObject(StreamTest::lateCode)->typeCode(),
              StreamTest::Sample::staticTypeCode());
    EXPECT_EQ(errorText<std::logic_error>([] {
                  Registry::attachFactory(StreamTest::lateCode,
                                          &Archive::newInstance<Archive::ObjectBase>);
              }),
              "Duplicate registration for code 9004");
    EXPECT_EQ(errorText<std::logic_error>(
                  [] { Registry::attachFactory(13, &Archive::newInstance<Archive::ObjectBase>); }),
              "Duplicate registration for code 13");
    EXPECT_EQ(errorText<std::logic_error>(
                  [] { Registry::attachFactory(99, &Archive::newInstance<Archive::ObjectBase>); }),
              "No registration for code 99");
}

TEST(RegistryTest, CreateObjectRefusesOtherRoots)
{
    EXPECT_EQ(Registry::createObject(52)->id, Archive::INVALID_OBJECT);
    for (int code : {18, 55, StreamTest::Record::staticTypeCode()})
        EXPECT_EQ(errorText<std::runtime_error>([code] { Registry::createObject(code); }),
                  "Registry code " + std::to_string(code) + " is not an object class");
    EXPECT_EQ(errorText<std::runtime_error>([] { Registry::createObject(99); }),
              "Bad registry lookup, id 99");
}
