#include "library_test_support.h"

#include "support/application_layout.h"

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
    EXPECT_EQ(library.entries().size(), 12u);
}

} // namespace
