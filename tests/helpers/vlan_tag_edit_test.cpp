// The VLAN tag typed into the output settings page of the running configure-outputs helper:
// three tags typed in a row are one "Set VLAN Tag" step under the Undo action, Ctrl+Z gives back
// the tag from before the first, and typing the tag the controller holds adds no step.
#include "configure_outputs_helper_test.h"

#include "commands/project_controller.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "helpers/configure_output_properties_helper_page.h"
#include "helpers/universe_helper_page.h"
#include "widgets/switch_control.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ConfigureOutputsTest {
namespace {

class VlanTagEditTest : public HelperFixture
{
protected:
    static int tag()
    {
        return Archive::ConstObjectPtr<Controller>::find(ProjectController::id)->vlanTag(0);
    }

    QSpinBox* vlanBox() const
    {
        return helper->outputPropertiesPage()->propertyWidget()->vlanBox();
    }

    // Types the tag over the field's text, as a person does, and tabs on.
    void typeTag(int value)
    {
        QSpinBox* box = vlanBox();
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        // Return would press the page's default button and leave the page.
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
};

TEST_F(VlanTagEditTest, ThreeTagsAreOneStepAndCtrlZGivesTheFirstBack)
{
    openHelper();
    clickCard(4);
    listPage(ConfigureOutputsHelper::ArtNetPageId)->settingsAction()->trigger();
    ASSERT_EQ(currentId(), ConfigureOutputsHelper::OutputPropertiesPageId);
    TovikUndoManager& manager = *engineUndoManager(*engine);
    // The undo action sits in the window, as the main window's tool bar holds it.
    helper->addAction(manager.undoAction());
    helper->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(helper.get()));
    // The tag belongs to the eDMX address settings, shown with the alternate address.
    QTest::mouseClick(helper->outputPropertiesPage()->propertyWidget()->alternateIpSwitch(),
                      Qt::LeftButton);
    ASSERT_TRUE(vlanBox()->isVisible());
    const int first = tag();
    QUndoStack* scope = manager.activeStack();
    ASSERT_NE(scope, nullptr);
    const int steps = scope->count();

    for (const int value : {21, 22, 23})
        typeTag(value);
    EXPECT_EQ(tag(), 23);
    EXPECT_EQ(scope->count(), steps + 1);
    EXPECT_EQ(scope->undoText(), QStringLiteral("Set VLAN Tag"));
    EXPECT_TRUE(manager.undoAction()->isEnabled());
    EXPECT_TRUE(manager.undoAction()->text().contains(QStringLiteral("Set VLAN Tag")));

    // The tag the controller already holds adds nothing.
    typeTag(23);
    EXPECT_EQ(scope->count(), steps + 1);

    // Ctrl+Z away from the field, whose own line edit would take it.
    helper->finishButton()->setFocus();
    QTest::keyClick(helper->finishButton(), Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(tag(), first);
    EXPECT_EQ(vlanBox()->value(), first);
}

} // namespace
} // namespace ConfigureOutputsTest
