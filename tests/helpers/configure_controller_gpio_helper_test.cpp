// "Configure inputs..." on an activated engine with a real project: the texts, kinds and
// spin-box limits, the thresholds that keep low at most high, contact closure hiding but keeping
// the thresholds, tenths of a volt, Commit enabled only once a byte differs and pushing one undo
// step, the runner, and a project without its controller.
#include "appengine/engine_project_test.h"

#include "helpers/configure_controller_gpio_helper.h"
#include "helpers/configure_gpio_inputs_page.h"
#include "helpers/device_helper_runners.h"

#include "property_models/model_helper_runners.h"

#include "commands/project_controller.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "widgets/tovik_title_label.h"

#include "model/controller.h"

#include "archive/const_object_ptr.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "support/event_wait.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace ConfigureGpioTests {
namespace {

class ConfigureGpioTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override { registerUndoEngineServices(); }

    void SetUp() override
    {
        EngineTest::EngineProjectTest::SetUp();
        activate();
    }
    void TearDown() override
    {
        if (helper && helper->isVisible())
            helper->reject();
        helper.reset();
        EngineTest::EngineProjectTest::TearDown();
    }
    void addController(const GpioInput& first, const GpioInput& second)
    {
        Archive::EditTransaction transaction(project->databaseId());
        if (!Archive::findCurrentObject<Controller>(ProjectController::id)) {
            Archive::ObjectId id = ProjectController::id;
            auto controller = Archive::ObjectPtr<Controller>::create();
            controller->setKind(7);
            Archive::addObject(getArrayIdForType<Controller>(), id, controller);
        }
        auto controller = Archive::ObjectPtr<Controller>::edit(ProjectController::id);
        for (const auto& [index, input] : {std::pair<int, GpioInput>{0, first}, {1, second}}) {
            controller->setGpioInputType(std::size_t(index), input.type);
            controller->setGpioInputLow(std::size_t(index), input.low);
            controller->setGpioInputHigh(std::size_t(index), input.high);
        }
        transaction.commit();
    }
    static GpioInput stored(int index)
    {
        return Archive::ConstObjectPtr<Controller>::find(ProjectController::id)
            ->gpioInput(std::size_t(index));
    }
    void openHelper()
    {
        helper = std::make_unique<ConfigureControllerGpioHelper>(*engine, nullptr);
        helper->resize(900, 700);
        helper->open();
        QApplication::processEvents();
        page = helper->inputsPage();
    }
    ConfigureGpioInputWidget* input(int index) const { return page->inputWidget(index); }
    // Types the text into the spin box as a user would, then Tab (Return would press Commit).
    static void type(QDoubleSpinBox* box, const QString& text)
    {
        QLineEdit* edit = box->findChild<QLineEdit*>();
        box->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    std::unique_ptr<ConfigureControllerGpioHelper> helper;
    ConfigureGpioInputsPage* page = nullptr;
};

TEST_F(ConfigureGpioTest, TextsKindsAndLimits)
{
    addController({GpioInput::Analog, 10, 200}, {GpioInput::Digital, 25, 125});
    openHelper();
    EXPECT_EQ(helper->title(), QStringLiteral("Configure Tessaro Control inputs"));
    EXPECT_EQ(page->findChild<TovikTitleLabel*>()->text(),
              QStringLiteral("Configure the inputs of the Tessaro Control"));
    EXPECT_EQ(helper->finishButton()->text(), QStringLiteral("Commit"));
    for (int index = 0; index < 2; ++index) {
        QComboBox* kinds = input(index)->kindBox();
        ASSERT_EQ(kinds->count(), 3);
        EXPECT_EQ(kinds->itemText(0), QStringLiteral("Analog"));
        EXPECT_EQ(kinds->itemText(1), QStringLiteral("Digital"));
        EXPECT_EQ(kinds->itemText(2), QStringLiteral("Contact Closure"));
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(kinds->itemData(kind).toInt(), kind);
        for (QDoubleSpinBox* box : {input(index)->lowBox(), input(index)->highBox()}) {
            EXPECT_DOUBLE_EQ(box->minimum(), 0.0);
            EXPECT_DOUBLE_EQ(box->maximum(), 24.0);
            EXPECT_DOUBLE_EQ(box->singleStep(), 0.1);
            EXPECT_EQ(box->decimals(), 1);
            EXPECT_EQ(box->suffix(), QStringLiteral("V"));
        }
        EXPECT_FALSE(input(index)->nameLabel()->text().isEmpty());
    }
    // The stored values on entry, and Commit disabled while they are unchanged.
    EXPECT_EQ(input(0)->kind(), GpioInput::Analog);
    EXPECT_EQ(input(0)->lowThreshold(), 10);
    EXPECT_EQ(input(0)->highThreshold(), 200);
    EXPECT_EQ(input(1)->kind(), GpioInput::Digital);
    EXPECT_DOUBLE_EQ(input(1)->highBox()->value(), 12.5);
    EXPECT_FALSE(page->isValid());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
}

TEST_F(ConfigureGpioTest, LowNeverExceedsHighAndTypedValuesStopAtTheLimits)
{
    addController({GpioInput::Analog, 10, 50}, {GpioInput::Analog, 10, 50});
    openHelper();
    struct Case
    {
        const char* what;
        bool low;
        const char* typed;
        std::uint8_t expectLow;
        std::uint8_t expectHigh;
    };
    const Case cases[] = {
        {"low above high raises high", true, "8.3", 83, 83},
        {"high below low lowers low", false, "2.5", 25, 25},
        {"12.5 V", true, "12.5", 125, 125},
        {"high 24.0 V", false, "24", 125, 240},
    };
    for (const Case& c : cases) {
        type(c.low ? input(0)->lowBox() : input(0)->highBox(), QString::fromLatin1(c.typed));
        EXPECT_EQ(input(0)->lowThreshold(), c.expectLow) << c.what;
        EXPECT_EQ(input(0)->highThreshold(), c.expectHigh) << c.what;
        EXPECT_LE(input(0)->lowThreshold(), input(0)->highThreshold()) << c.what;
    }
    // Typed past the limit, the value stays within 24.0 V.
    type(input(0)->highBox(), QStringLiteral("99"));
    EXPECT_LE(input(0)->highThreshold(), 240);
    type(input(0)->lowBox(), QStringLiteral("-5"));
    EXPECT_LE(input(0)->lowThreshold(), input(0)->highThreshold());
}

TEST_F(ConfigureGpioTest, CommitPushesOneStepWithContactClosureKeepingTheThresholds)
{
    addController({GpioInput::Analog, 10, 50}, {GpioInput::Digital, 20, 60});
    openHelper();
    QUndoStack& stack = engineUndoManager(*engine)->projectStack();
    const int steps = stack.count();
    type(input(0)->highBox(), QStringLiteral("12.5"));
    EXPECT_TRUE(eventsUntil([&] { return helper->finishButton()->isEnabled(); }));
    // Back to the stored value: nothing differs.
    type(input(0)->highBox(), QStringLiteral("5.0"));
    EXPECT_TRUE(eventsUntil([&] { return !helper->finishButton()->isEnabled(); }));
    type(input(0)->highBox(), QStringLiteral("12.5"));
    input(1)->kindBox()->setCurrentIndex(2);
    EXPECT_FALSE(input(1)->lowBox()->isVisible());
    EXPECT_FALSE(input(1)->highBox()->isVisible());
    EXPECT_EQ(input(1)->lowThreshold(), 20);
    EXPECT_TRUE(input(0)->highBox()->isVisible());
    ASSERT_TRUE(eventsUntil([&] { return helper->finishButton()->isEnabled(); }));
    QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
    ASSERT_TRUE(eventsUntil([&] { return !helper->isVisible(); }));
    EXPECT_EQ(stack.count(), steps + 1);
    EXPECT_EQ(stored(0), (GpioInput{GpioInput::Analog, 10, 125}));
    EXPECT_EQ(stored(1), (GpioInput{GpioInput::ContactClosure, 20, 60}));
    stack.undo();
    EXPECT_EQ(stored(0), (GpioInput{GpioInput::Analog, 10, 50}));
    EXPECT_EQ(stored(1), (GpioInput{GpioInput::Digital, 20, 60}));
    stack.redo();
    EXPECT_EQ(stored(0).high, 125);

    // Reopened, the page shows what is stored; contact closure hides the thresholds.
    openHelper();
    EXPECT_EQ(input(1)->kind(), GpioInput::ContactClosure);
    EXPECT_FALSE(input(1)->lowBox()->isVisible());
    EXPECT_EQ(input(1)->highThreshold(), 60);
}

TEST_F(ConfigureGpioTest, WithoutTheControllerNothingCanBeCommitted)
{
    ASSERT_FALSE(Archive::ConstObjectPtr<Controller>::find(ProjectController::id));
    openHelper();
    for (int index = 0; index < 2; ++index) {
        EXPECT_EQ(input(index)->kind(), 0);
        EXPECT_EQ(input(index)->lowThreshold(), 0);
        EXPECT_EQ(input(index)->highThreshold(), 0);
    }
    type(input(0)->highBox(), QStringLiteral("3"));
    QApplication::processEvents();
    EXPECT_FALSE(page->isValid());
    EXPECT_FALSE(helper->finishButton()->isEnabled());
    EXPECT_FALSE(page->commit());
}

TEST_F(ConfigureGpioTest, TheRunnerOpensTheHelper)
{
    addController({GpioInput::Analog, 10, 50}, {GpioInput::Digital, 20, 60});
    registerDeviceHelperRunners();
    ASSERT_TRUE(ModelHelperRunners::isAvailable(ModelHelperKind::ConfigureControllerGpio));
    ASSERT_TRUE(ModelHelperRunners::isAvailable(ModelHelperKind::DownloadAndApplyOverrides));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* opened = qobject_cast<ConfigureControllerGpioHelper*>(top);
                opened && opened->isVisible()) {
                seen = true;
                opened->reject();
            }
    });
    ModelHelperTarget target;
    target.serial = QStringLiteral("6601");
    EXPECT_TRUE(ModelHelperRunners::run(ModelHelperKind::ConfigureControllerGpio, *engine, target));
    removeDeviceHelperRunners();
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace ConfigureGpioTests
