// Escape in a name field of the properties panel, in the program as main builds it: the typing
// is dropped and the name shows as it was; leaving the field then renames nothing.
#include "program_road.h"

#include "support/new_project_fixture_types.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/programming/scene.h"

#include "zelkor_core/app/selection_manager.h"

#include "property_models/panels/fixture_property_widget.h"
#include "property_models/panels/scene_properties_widget.h"
#include "property_models/panels/space_properties_widget.h"

#include "widgets/tovik_gui.h"

#include <QLineEdit>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace EndToEnd;

// The name field of the shown panel of the given type, once it shows.
template <class Panel> QLineEdit* shownNameEdit(TovikGui& window)
{
    QLineEdit* found = nullptr;
    AppRun::waitUntil(
        [&] {
            for (auto* panel : window.findChildren<Panel*>())
                if (panel->isVisible() && panel->nameEdit()->isVisible())
                    found = panel->nameEdit();
            return found != nullptr;
        },
        10000);
    return found;
}

enum class Kind { Space, Fixture, Scene };

struct EscapeCase
{
    const char* name;
    Kind kind;
};

class NameFieldEscapeRoad : public ::testing::TestWithParam<EscapeCase>
{
protected:
    void SetUp() override { presetNewProjectFixtureTypes({rgbType()}); }
};

TEST_P(NameFieldEscapeRoad, EscapeGivesBackTheNameAndLeavingRenamesNothing)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ProgramRoad road(run);
    std::uint32_t space = Archive::INVALID_OBJECT;
    const std::vector<std::uint32_t> fixtures = road.openSpaceWithFixtures(rgbType(), 1, space);
    ASSERT_EQ(fixtures.size(), 1u);
    const std::uint32_t scene = road.createScene(Scene::Static, space);
    ASSERT_NE(scene, Archive::INVALID_OBJECT);
    ASSERT_TRUE(road.commitEdit());
    TovikGui& window = *run.app->mainWindow();
    TovikSelectionManager& selection = *engineSelectionManager(road.engine());
    QLineEdit* name = nullptr;
    switch (GetParam().kind) {
    case Kind::Space:
        selection.selectSpace(space, SelectionManager::ClearAndSelect);
        name = shownNameEdit<SpacePropertiesWidget>(window);
        break;
    case Kind::Fixture:
        selection.selectFixture(fixtures.front(), SelectionManager::ClearAndSelect);
        name = shownNameEdit<FixturePropertyWidget>(window);
        break;
    case Kind::Scene:
        selection.selectScene(scene, SelectionManager::ClearAndSelect);
        name = shownNameEdit<ScenePropertiesWidget>(window);
        break;
    }
    ASSERT_NE(name, nullptr);
    settle();
    const QString shown = name->text();
    const int steps = road.undo().projectStack().count();

    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Typed"));
    ASSERT_EQ(name->text(), QStringLiteral("Typed"));
    QTest::keyClick(name, Qt::Key_Escape);
    EXPECT_EQ(name->text(), shown);
    EXPECT_TRUE(name->hasFocus()) << "the first Escape stays with the field";

    QTest::keyClick(name, Qt::Key_Return);
    name->clearFocus();
    settle();
    EXPECT_EQ(road.undo().projectStack().count(), steps);
    EXPECT_EQ(name->text(), shown);
}

INSTANTIATE_TEST_SUITE_P(Fields, NameFieldEscapeRoad,
                         ::testing::Values(EscapeCase{"Space", Kind::Space},
                                           EscapeCase{"Fixture", Kind::Fixture},
                                           EscapeCase{"Scene", Kind::Scene}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) {
                             return info.param.name;
                         });

} // namespace
