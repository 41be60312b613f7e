#include "project/fixture_library_access.h"

#include "model/function_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A library seam that answers nothing; only its installation is under test.
class EmptyLibraryAccess : public FixtureLibraryAccess
{
public:
    const FixtureModel* findFixtureModel(const FixtureModelKey&) const override { return nullptr; }
    const FunctionList& functions() const override { return m_functions; }
    QString manufacturerName(std::uint16_t) const override { return {}; }
    int installedSource(const FixtureModelKey&) const override { return -1; }
    QString fixtureFilePath(const FixtureModelKey&) const override { return {}; }

private:
    FunctionList m_functions;
};

} // namespace

TEST(FixtureLibraryAccess, ADestroyedLibraryIsNoLongerInstalled)
{
    auto installed = std::make_unique<EmptyLibraryAccess>();
    EmptyLibraryAccess other;
    FixtureLibraryAccess::setInstance(installed.get());
    EXPECT_EQ(FixtureLibraryAccess::instance(), installed.get());
    // Another library going away leaves the installed one in place.
    {
        EmptyLibraryAccess passing;
    }
    EXPECT_EQ(FixtureLibraryAccess::instance(), installed.get());
    installed.reset();
    EXPECT_EQ(FixtureLibraryAccess::instance(), nullptr);
    FixtureLibraryAccess::setInstance(&other);
    EXPECT_EQ(FixtureLibraryAccess::instance(), &other);
    FixtureLibraryAccess::setInstance(nullptr);
}
