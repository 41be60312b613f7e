// Keys a person presses while typing in the program as main builds it, on a real X server, where
// a text field binds Ctrl+U to deleting its line: Ctrl+U in the space's name field opens
// "Upload project..." as it does anywhere else in the window, and the typed name stays.
#include "program_road.h"

#include "helpers/upload_project_helper.h"

#include "property_models/panels/space_properties_widget.h"

#include "widgets/tovik_gui.h"

#include <QByteArray>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace EndToEnd;

namespace {

class TextFieldKeysX11 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The application object is made by the test itself: the platform it will get.
        if (qgetenv("QT_QPA_PLATFORM") != "xcb")
            GTEST_SKIP() << "needs a real X server (run under Xvfb by ctest)";
    }
};

// The properties panel's page of the selected space, once it shows.
SpacePropertiesWidget* shownSpaceProperties(TovikGui& window)
{
    SpacePropertiesWidget* found = nullptr;
    AppRun::waitUntil(
        [&] {
            for (auto* page : window.findChildren<SpacePropertiesWidget*>())
                if (page->isVisible())
                    found = page;
            return found != nullptr;
        },
        10000);
    return found;
}

} // namespace

TEST_F(TextFieldKeysX11, CtrlUInTheSpaceNameOpensTheUploadAndKeepsTheTypedName)
{
    AppRun run({}, AppRun::EditsMarkModified);
    // The platform's text fields take Ctrl+U for themselves here: the case this road is about.
    ASSERT_TRUE(QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine)
                    .contains(QKeySequence(Qt::CTRL | Qt::Key_U)));
    ASSERT_TRUE(openNewProject(run));
    TovikGui& window = *run.app->mainWindow();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    SpacePropertiesWidget* properties = shownSpaceProperties(window);
    ASSERT_NE(properties, nullptr) << "the new project's space shows in the properties";
    QLineEdit* name = properties->nameEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("North"));
    ASSERT_EQ(name->text().toStdString(), "North");

    // The upload helper runs modally from the key; it is closed once it shows.
    bool uploadShown = false;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (UploadProjectHelper* helper = shownWidget<UploadProjectHelper>()) {
            uploadShown = true;
            helper->reject();
        }
    });
    closer.start();
    GiveUpAfter<UploadProjectHelper> giveUp(30000);
    QTest::keyClick(name, Qt::Key_U, Qt::ControlModifier);
    AppRun::waitUntil([&] { return uploadShown && !shownWidget<UploadProjectHelper>(); }, 10000);
    closer.stop();

    EXPECT_TRUE(uploadShown) << "Ctrl+U in the name field opens \"Upload project...\"";
    EXPECT_EQ(name->text().toStdString(), "North") << "the typed name stays";
}
