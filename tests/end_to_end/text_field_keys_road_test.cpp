// Keys a person presses while typing in the program as main builds it, on a real X server, where
// a text field binds Ctrl+U to deleting its line: Ctrl+U in the space's name field opens
// "Upload project..." as it does anywhere else in the window, and the typed name stays. Ctrl+Y
// there redoes the field's typing as Ctrl+Shift+Z does, where the platform binds redo to
// Ctrl+Shift+Z alone, and leaves the project's undone step undone. In a question laid over the
// window or in a helper over it, Ctrl+U stays with the field and starts no upload over them.
#include "program_road.h"

#include "helpers/new_project_helper.h"
#include "helpers/upload_project_helper.h"

#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/tovik_app_engine.h"

#include "property_models/panels/space_properties_widget.h"

#include "widgets/tovik_gui.h"
#include "widgets/validated_input_dialog.h"

#include <QByteArray>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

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

// A new project in the active main window, its space shown in the properties panel.
TovikGui* openProjectWindow(AppRun& run)
{
    if (!openNewProject(run))
        return nullptr;
    TovikGui& window = *run.app->mainWindow();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return nullptr;
    return &window;
}

// Presses Ctrl+U in the field and tells whether "Upload project..." showed; a shown upload helper
// (it runs modally from the key) is closed at once. With waitForUpload the road waits until the
// upload has shown and closed.
bool ctrlUShowsUpload(QWidget* field, bool waitForUpload)
{
    bool uploadShown = false;
    QTimer closer;
    closer.setInterval(50);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (UploadProjectHelper* upload = shownWidget<UploadProjectHelper>()) {
            uploadShown = true;
            upload->reject();
        }
    });
    closer.start();
    GiveUpAfter<UploadProjectHelper> giveUp(30000);
    QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
    if (waitForUpload)
        AppRun::waitUntil([&] { return uploadShown && !shownWidget<UploadProjectHelper>(); },
                          10000);
    closer.stop();
    return uploadShown;
}

} // namespace

TEST_F(TextFieldKeysX11, CtrlUInTheSpaceNameOpensTheUploadAndKeepsTheTypedName)
{
    AppRun run({}, AppRun::EditsMarkModified);
    // The platform's text fields take Ctrl+U for themselves here: the case this road is about.
    ASSERT_TRUE(QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine)
                    .contains(QKeySequence(Qt::CTRL | Qt::Key_U)));
    TovikGui* window = openProjectWindow(run);
    ASSERT_NE(window, nullptr);

    SpacePropertiesWidget* properties = shownSpaceProperties(*window);
    ASSERT_NE(properties, nullptr) << "the new project's space shows in the properties";
    QLineEdit* name = properties->nameEdit();
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QStringLiteral("North"));
    ASSERT_EQ(name->text().toStdString(), "North");

    EXPECT_TRUE(ctrlUShowsUpload(name, true)) << "Ctrl+U in the name field opens \"Upload project...\"";
    EXPECT_EQ(name->text().toStdString(), "North") << "the typed name stays";
}

// In a process of its own (a ctest entry of its own): run after the Ctrl+U road in one process,
// the second run's window did not show the new project's space in the properties panel.
using TextFieldRedoKeyX11 = TextFieldKeysX11;

TEST_F(TextFieldRedoKeyX11, CtrlYInTheSpaceNameRedoesTheTypingNotTheProjectStep)
{
    AppRun run({}, AppRun::EditsMarkModified);
    // The platform's text fields know Ctrl+Shift+Z as redo and not Ctrl+Y: the case of this road.
    ASSERT_FALSE(QKeySequence::keyBindings(QKeySequence::Redo)
                     .contains(QKeySequence(Qt::CTRL | Qt::Key_Y)));
    TovikGui* window = openProjectWindow(run);
    ASSERT_NE(window, nullptr);
    TovikUndoManager& undo = *engineUndoManager(*run.app->engine());

    SpacePropertiesWidget* properties = shownSpaceProperties(*window);
    ASSERT_NE(properties, nullptr) << "the new project's space shows in the properties";
    QLineEdit* name = properties->nameEdit();
    const QString first = name->text();

    // A rename, committed and undone: the project has a step to redo.
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(name->hasFocus());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("East"));
    QTest::keyClick(name, Qt::Key_Return);
    const int renamed = undo.projectStack().index();
    ASSERT_GT(renamed, 0) << "the rename is a project step";
    undo.undoAction()->trigger();
    AppRun::waitUntil([&] { return name->text() == first; }, 10000);
    const int undone = undo.projectStack().index();
    ASSERT_EQ(undone, renamed - 1);
    ASSERT_TRUE(undo.redoAction()->isEnabled());

    // Typing, a Backspace, and the field's undo of the Backspace.
    QTest::mouseClick(name, Qt::LeftButton);
    ASSERT_TRUE(name->hasFocus());
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("North"));
    QTest::keyClick(name, Qt::Key_Backspace);
    ASSERT_EQ(name->text().toStdString(), "Nort");
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(name->text().toStdString(), "North") << "Ctrl+Z undoes the field's Backspace";

    QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(name->text().toStdString(), "Nort") << "Ctrl+Y redoes the field's Backspace";
    EXPECT_EQ(undo.projectStack().index(), undone) << "the project's rename stays undone";
    EXPECT_TRUE(undo.redoAction()->isEnabled());
}

// In a process of its own, as the Ctrl+Y road.
using TextFieldOverlayKeysX11 = TextFieldKeysX11;

TEST_F(TextFieldOverlayKeysX11, CtrlUInAQuestionOverTheWindowStaysWithTheField)
{
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(QKeySequence::keyBindings(QKeySequence::DeleteCompleteLine)
                    .contains(QKeySequence(Qt::CTRL | Qt::Key_U)));
    TovikGui* window = openProjectWindow(run);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(shownSpaceProperties(*window), nullptr) << "the new project shows";

    // A question with a text field laid over the window, as the program asks for a name.
    ValidatedInputDialog question(window);
    question.show();
    QLineEdit* field = question.findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    AppRun::waitUntil([&] { return field->hasFocus(); }, 10000);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("North"));
    ASSERT_EQ(field->text().toStdString(), "North");

    EXPECT_FALSE(ctrlUShowsUpload(field, false)) << "no upload starts over the open question";
    EXPECT_EQ(field->text().toStdString(), "") << "Ctrl+U deletes the field's line";
}

// In a process of its own too.
using TextFieldHelperKeysX11 = TextFieldKeysX11;

TEST_F(TextFieldHelperKeysX11, CtrlUInAHelperOverTheWindowStaysWithTheField)
{
    AppRun run({}, AppRun::EditsMarkModified);
    TovikGui* window = openProjectWindow(run);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(shownSpaceProperties(*window), nullptr) << "the new project shows";

    NewProjectHelper helper(*run.app->engine(), nullptr);
    helper.show();
    QLineEdit* field = nullptr;
    AppRun::waitUntil(
        [&] {
            for (QLineEdit* edit : helper.findChildren<QLineEdit*>())
                if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly())
                    field = edit;
            return field != nullptr;
        },
        10000);
    ASSERT_NE(field, nullptr) << "the helper's first page has a text field";
    ASSERT_EQ(field->window(), window) << "the helper lies over the window";
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("North"));
    ASSERT_EQ(field->text().toStdString(), "North");

    EXPECT_FALSE(ctrlUShowsUpload(field, false)) << "no upload starts over the helper";
    EXPECT_EQ(field->text().toStdString(), "") << "Ctrl+U deletes the field's line";
    helper.reject();
}
