#include "widgets/style_engine_services.h"
#include "widgets/tovik_app_theme.h"
#include "widgets/tovik_length_strategy.h"
#include "widgets/tovik_style.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "support/settings_sandbox.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

class StyleEngineServices : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        registerStyleEngineServices();
    }
    void TearDown() override { EngineServiceFactories::clearAll(); }
};

TEST_F(StyleEngineServices, TheEngineStartsWithTheApplicationThemeAndLengthStrategy)
{
    TovikAppEngine engine(nullptr, nullptr);
    TovikAppTheme* theme = engineAppTheme(engine);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(engine.service(2)->object(), theme);
    // The theme is applied while the engine is built.
    EXPECT_NE(qobject_cast<TovikStyle*>(QApplication::style()), nullptr);

    TovikLengthStrategy* lengths = engineLengthStrategy(engine);
    ASSERT_NE(lengths, nullptr);
    EXPECT_EQ(lengths->storedUnit(), Zelkor::LengthUnit(0));
    EXPECT_EQ(lengths->unit(), Zelkor::LengthUnit::Centimeters);
}

TEST_F(StyleEngineServices, WithoutRegistrationTheSlotsStayEmpty)
{
    EngineServiceFactories::clearAll();
    TovikAppEngine engine(nullptr, nullptr);
    EXPECT_EQ(engineAppTheme(engine), nullptr);
    EXPECT_EQ(engineLengthStrategy(engine), nullptr);
}

} // namespace
