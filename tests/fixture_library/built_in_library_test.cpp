#include "library_test_support.h"

#include "support/application_layout.h"

#include "model/fixture_model.h"
#include "model/fixture_model_element.h"
#include "model/model_class.h"
#include "model/patch_point_data.h"

#include <QCoreApplication>
#include <QDir>

#include <gtest/gtest.h>

using namespace LibraryTest;

namespace {

// The system library folder the build writes into the data folder beside the program.
QString builtSystemFolder()
{
    return builtProgramFolder() + QStringLiteral("/../share/tessaro/system_library");
}

TEST(BuiltInLibraryTest, PackedDefaultsLoadWithoutErrors)
{
    QTemporaryDir user;
    QTemporaryDir downloads;
    FixtureLibrary library(builtSystemFolder(), user.path(), downloads.path());
    MultipleAnnotatedMessageHandler errors;
    library.load(&errors);
    for (const AnnotatedMessage& error : errors.messages())
        ADD_FAILURE() << error.message.toStdString() << " at "
                      << locationOf(error).location.toStdString();

    EXPECT_EQ(library.manufacturerName(0), QStringLiteral("Generic"));
    EXPECT_EQ(library.manufacturerName(100), QStringLiteral("Custom"));
    EXPECT_EQ(library.manufacturerName(800), QStringLiteral("Template"));
    ASSERT_EQ(library.functions().count(), 28 + 10);
    for (int n = 0; n < 28; ++n)
        EXPECT_EQ(library.functions().functionName(n), Function::wellKnownName(n)) << n;

    const int generic[] = {5, 13, 26, 92, 139, 141};
    for (const int model : generic) {
        const FixtureModelKey key(0, std::uint16_t(model), 0);
        ASSERT_TRUE(library.hasFixtureModel(key)) << model;
        EXPECT_EQ(library.librarySource(key), FixtureLibraryTypes::BuiltIn);
        EXPECT_FALSE(library.findFixtureModel(key)->spec().legacy) << model;
        EXPECT_FALSE(library.hasFixtureModel(FixtureModelKey(0, std::uint16_t(model), 64)));
    }
    const int legacy[] = {11, 12, 17};
    for (const int model : legacy) {
        const FixtureModel* original =
            library.findFixtureModel(FixtureModelKey(0, std::uint16_t(model), 0));
        ASSERT_NE(original, nullptr) << model;
        EXPECT_TRUE(original->spec().legacy) << model;
        const FixtureModel* twin =
            library.findFixtureModel(FixtureModelKey(0, std::uint16_t(model), 64));
        ASSERT_NE(twin, nullptr) << model;
        EXPECT_FALSE(twin->hueTables().empty()) << model;
        EXPECT_EQ(twin->spec().uuid.data1, original->spec().uuid.data1 + 1);
    }
    // Nine generic types, three of them with a hue-table twin, and five DALI ballast types.
    EXPECT_EQ(library.entries().size(), 17u);
}

// The DALI ballast types: one address each (a DALI element takes one channel whatever its
// parameters) in the fixture's patch group, under the "Generic DALI" maker, with the colour kind
// the DALI output drives.
TEST(BuiltInLibraryTest, DaliBallastTypesTakeOneAddressEach)
{
    QTemporaryDir user;
    QTemporaryDir downloads;
    FixtureLibrary library(builtSystemFolder(), user.path(), downloads.path());
    MultipleAnnotatedMessageHandler errors;
    library.load(&errors);
    ASSERT_TRUE(errors.messages().empty());
    EXPECT_EQ(library.manufacturerName(1024), QStringLiteral("Generic DALI"));
    struct Case
    {
        int model;
        const char* name;
        std::uint8_t colourKind;
        std::size_t parameters;
    };
    const Case cases[] = {
        {1, "Dimmable Ballast", 0, 1},      {2, "Switched Ballast", 0, 1},
        {3, "Tunable White Ballast", 2, 2}, {4, "RGB Colour Ballast", 1, 4},
        {5, "RGBW Colour Ballast", 3, 5},
    };
    for (const Case& c : cases) {
        const FixtureModelKey key(1024, std::uint16_t(c.model), 0);
        const FixtureModel* model = library.findFixtureModel(key);
        ASSERT_NE(model, nullptr) << c.name;
        EXPECT_EQ(library.librarySource(key), FixtureLibraryTypes::BuiltIn) << c.name;
        EXPECT_EQ(model->spec().name, QString::fromLatin1(c.name));
        EXPECT_EQ(model->spec().modelClass, ModelClassDali) << c.name;
        EXPECT_EQ(model->footprint(-1, true), 1) << c.name;
        EXPECT_EQ(model->daliColourKind(), c.colourKind) << c.name;
        ASSERT_EQ(model->elements().size(), 1u) << c.name;
        // The DALI wizard patches a ballast by the fixture's patch group (1).
        EXPECT_EQ(model->elements().front().patchPoints,
                  (std::vector<PatchPointData>{PatchPointData(1, 1)}))
            << c.name;
        std::size_t real = 0;
        for (const auto& entry : model->elements().front().parameters)
            real += !entry.second.isVirtual;
        EXPECT_EQ(real, c.parameters) << c.name;
        // No hue-table twin beside a DALI type.
        EXPECT_FALSE(library.hasFixtureModel(FixtureModelKey(1024, std::uint16_t(c.model), 64)))
            << c.name;
    }
}

} // namespace
