// The state tool bar on the real mode machine: the top state's buttons, title and tip, the
// empty strip in the plain selection mode, live text changes while the state is on top and none
// after, the elided tip and the title colour after a style change and a theme switch.
#include "panel_engine_test.h"

#include "widgets/state_tool_bar.h"
#include "widgets/tovik_app_theme.h"

#include "appengine/fixture_order_state.h"
#include "appengine/fixture_painter_state.h"
#include "appengine/project_simulation_state.h"
#include "appengine/space_painter_state.h"
#include "appengine/tovik_state_stack.h"
#include "appengine/tovik_state_text.h"
#include "zelkor_core/preferences.h"
#include "zelkor_core/software_version.h"
#include "zelkor_widgets/elided_label.h"

#include "support/settings_sandbox.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace state_tool_bar_test {

class StateToolBarTest : public PanelTest::PanelEngineTest
{
protected:
    void SetUp() override
    {
        PanelTest::PanelEngineTest::SetUp();
        strip = std::make_unique<StateToolBar>(machine().stateStack());
        strip->resize(900, 40);
        strip->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(strip.get()));
        openInMachine();
    }
    void TearDown() override
    {
        strip.reset();
        PanelTest::PanelEngineTest::TearDown();
    }

    QToolBar* toolBar() const { return strip->findChild<QToolBar*>(); }
    QLabel* title() const
    {
        return strip->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    }
    QLabel* tip() const { return strip->findChild<QLabel*>(QStringLiteral("stateTip")); }

    // The object names of the tool bar's buttons, left to right.
    QStringList buttonNames() const
    {
        QStringList names;
        for (QAction* action : toolBar()->actions())
            if (QWidget* button = toolBar()->widgetForAction(action))
                names << button->objectName();
        return names;
    }

    std::unique_ptr<StateToolBar> strip;
};

TEST_F(StateToolBarTest, StateToolBarIsEmptyInThePlainSelectionMode)
{
    EXPECT_TRUE(toolBar()->actions().isEmpty());
    EXPECT_FALSE(title()->isVisible());
    EXPECT_FALSE(tip()->isVisible());
    EXPECT_EQ(strip->focusPolicy(), Qt::ClickFocus);
}

TEST_F(StateToolBarTest, StateToolBarShowsThePainterAndClearsWhenItEnds)
{
    post<ActivateSpacePainterEvent>();
    SpacePainterState* painter = machine().spacePainter();
    ASSERT_EQ(toolBar()->actions().size(), int(painter->actions().size()));
    EXPECT_EQ(toolBar()->actions().front(), painter->actions().front());
    EXPECT_EQ(buttonNames(), QStringList{"finishAction"});
    EXPECT_EQ(title()->text(), "Painting spaces...");
    // Whole, on one line or wrapped onto a second.
    EXPECT_EQ(tip()->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              painter->stateText()->tip());
    EXPECT_FALSE(tip()->text().isEmpty());
    EXPECT_TRUE(title()->isVisible());
    EXPECT_TRUE(tip()->isVisible());

    // The finish button ends the painter through the machine.
    auto* finish = qobject_cast<QToolButton*>(toolBar()->widgetForAction(painter->actions()[0]));
    ASSERT_NE(finish, nullptr);
    QTest::mouseClick(finish, Qt::LeftButton);
    flushQueuedCalls(&machine());
    EXPECT_FALSE(painter->active());
    EXPECT_TRUE(toolBar()->actions().isEmpty());
    EXPECT_FALSE(title()->isVisible());
    EXPECT_FALSE(tip()->isVisible());
    // The actions stay with their state.
    EXPECT_EQ(painter->actions().size(), 1u);
}

TEST_F(StateToolBarTest, StateToolBarButtonsTakeTheNamesOfTheirActions)
{
    FixtureOrderState* editor = machine().editFixtureOrder();
    editor->commitAction()->setObjectName(QStringLiteral("orderCommit"));
    editor->cancelAction()->setObjectName(QStringLiteral("orderCancel"));
    post<ActivateFixtureOrderEditorEvent>();
    EXPECT_EQ(buttonNames(), (QStringList{"orderCommit", "orderCancel"}));
    // Both buttons show their texts, the commit button beside its check mark.
    for (QAction* action : toolBar()->actions()) {
        auto* button = qobject_cast<QToolButton*>(toolBar()->widgetForAction(action));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_FALSE(button->text().isEmpty());
    }
    EXPECT_EQ(editor->commitAction()->text(), QStringLiteral("Commit"));
    EXPECT_EQ(editor->cancelAction()->text(), QStringLiteral("Cancel"));
    post<ExitCurrentModeEvent>();
    EXPECT_TRUE(toolBar()->actions().isEmpty());
}

TEST_F(StateToolBarTest, StateToolBarFollowsTheMostRecentActiveState)
{
    post<ActivateProjectSimulationEvent>();
    EXPECT_EQ(title()->text(), "Simulating project");
    ProjectSimulationState* simulation = machine().projectSimulationActive();
    EXPECT_EQ(toolBar()->actions().front(), simulation->actions().front());

    // The fixture painter runs beside the simulation and shows its tool's texts (none yet).
    post<ActivateFixturePainterEvent>();
    ASSERT_TRUE(simulation->active());
    EXPECT_EQ(toolBar()->actions().front(), machine().fixturePainter()->actions().front());
    EXPECT_EQ(title()->text(), QString());
    TovikStateText toolText;
    toolText.setTitleText(QStringLiteral("Painting fixtures..."));
    machine().fixturePainter()->setToolStateText(&toolText);
    post<DeactivateFixturePainterEvent>();
    post<ActivateFixturePainterEvent>();
    EXPECT_EQ(title()->text(), "Painting fixtures...");

    post<DeactivateFixturePainterEvent>();
    EXPECT_EQ(title()->text(), "Simulating project");
    EXPECT_EQ(toolBar()->actions().size(), 1);
    EXPECT_EQ(toolBar()->actions().front(), simulation->actions().front());
    machine().fixturePainter()->setToolStateText(nullptr);
}

TEST_F(StateToolBarTest, StateToolBarTakesTipChangesOnlyWhileTheStateIsOnTop)
{
    post<ActivateSpacePainterEvent>();
    TovikStateText* text = machine().spacePainter()->stateText();
    text->setTipText(QStringLiteral("Drag to draw."));
    EXPECT_EQ(tip()->text(), "Drag to draw.");
    text->setTitleText(QStringLiteral("Drawing"));
    EXPECT_EQ(title()->text(), "Drawing");

    post<DeactivateSpacePainterEvent>();
    text->setTipText(QStringLiteral("Later tip"));
    text->setTitleText(QStringLiteral("Later title"));
    EXPECT_EQ(tip()->text(), "Drag to draw.");
    EXPECT_EQ(title()->text(), "Drawing");

    // A state below the top one does not reach the strip either.
    post<ActivateSpacePainterEvent>();
    post<ActivateProjectSimulationEvent>();
    text->setTipText(QStringLiteral("Hidden below"));
    EXPECT_EQ(tip()->text().replace(QLatin1Char('\n'), QLatin1Char(' ')),
              machine().projectSimulationActive()->stateText()->tip());
}

TEST_F(StateToolBarTest, StateToolBarElidesALongTipAndShowsItWholeWhenWidened)
{
    post<ActivateSpacePainterEvent>();
    const QString longTip = QStringLiteral("Click to start a freeform space, ") +
                            QString(QStringLiteral("then keep on reading this tip ")).repeated(12);
    machine().spacePainter()->stateText()->setTipText(longTip);
    QTest::qWait(10);
    // Two lines, the second shortened, each within the tip's width.
    const QStringList lines = tip()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(longTip.startsWith(lines.front()));
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
    for (const QString& line : lines)
        EXPECT_LE(tip()->fontMetrics().horizontalAdvance(line), tip()->width() + 1);
    EXPECT_EQ(strip->shownTip(), longTip);
    // The buttons keep their whole width; only the tip gives way.
    QWidget* finish = toolBar()->widgetForAction(toolBar()->actions().front());
    ASSERT_NE(finish, nullptr);
    EXPECT_GE(finish->width(), finish->sizeHint().width());
    EXPECT_GE(toolBar()->width(), toolBar()->sizeHint().width());
    const QPoint at(2, 2);
    QHelpEvent help(QEvent::ToolTip, at, tip()->mapToGlobal(at));
    QCoreApplication::sendEvent(tip(), &help);
    EXPECT_EQ(QToolTip::text(), longTip);
    QToolTip::hideText();

    strip->resize(4000, 40);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return tip()->text() == longTip && tip()->width() >= tip()->sizeHint().width(); }));
    EXPECT_TRUE(tip()->toolTip().isEmpty());
}

// A tip a little longer than the room beside the title goes on in a second line, whole.
TEST_F(StateToolBarTest, StateToolBarWrapsATipThatIsShortOfRoom)
{
    post<ActivateSpacePainterEvent>();
    const QString shortTip = QStringLiteral("Press Escape to cancel the space you are drawing.");
    machine().spacePainter()->stateText()->setTipText(shortTip);
    const int oneLine = tip()->fontMetrics().horizontalAdvance(shortTip);
    strip->resize(toolBar()->sizeHint().width() +
                      title()->fontMetrics().horizontalAdvance(title()->text()) + oneLine * 2 / 3 +
                      40,
                  40);
    QTest::qWait(10);
    const QStringList lines = tip()->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), shortTip);
    EXPECT_TRUE(tip()->toolTip().isEmpty());
}

// A tip that two lines beside the title cannot hold goes whole under the buttons and the title,
// each line within the strip, and back beside them on one line when the strip is widened.
TEST_F(StateToolBarTest, StateToolBarPutsATipTooLongBesideTheTitleWholeUnderIt)
{
    post<ActivateSpacePainterEvent>();
    const QString longer = QStringLiteral("Click on the canvas to create a scene. Ctrl+click to "
                                          "create multiple scenes. Press Escape to cancel.");
    machine().spacePainter()->stateText()->setTipText(longer);
    const int oneLine = tip()->fontMetrics().horizontalAdvance(longer);
    const int beside =
        toolBar()->sizeHint().width() + title()->fontMetrics().horizontalAdvance(title()->text());
    strip->resize(std::max(beside + oneLine / 4, oneLine / 2 + 40), 40);
    QTest::qWait(10);
    const QStringList lines = tip()->text().split(QLatin1Char('\n'));
    EXPECT_GE(lines.size(), 2);
    EXPECT_LE(lines.size(), 3);
    EXPECT_EQ(lines.join(QLatin1Char(' ')), longer);
    for (const QString& line : lines)
        EXPECT_LE(tip()->fontMetrics().horizontalAdvance(line), tip()->contentsRect().width() + 1)
            << line.toStdString();
    EXPECT_GE(tip()->y(), toolBar()->geometry().bottom()) << "under the buttons";
    EXPECT_TRUE(tip()->toolTip().isEmpty());

    strip->resize(4000, 40);
    // Beside the title again, once the strip is laid out anew.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return tip()->text() == longer && tip()->y() < toolBar()->geometry().bottom();
    })) << tip()->y();
}

// However long the title, the strip asks for no more width than its buttons and a little: a
// narrow strip shortens the title within the room it has and shows it whole in its tool tip.
TEST_F(StateToolBarTest, StateToolBarTitleNeverWidensTheStrip)
{
    post<ActivateSpacePainterEvent>();
    const QString longTitle = QString(QStringLiteral("Painting a long named space ")).repeated(4);
    machine().spacePainter()->stateText()->setTitleText(longTitle);
    QTest::qWait(10);
    const int buttons = toolBar()->sizeHint().width();
    EXPECT_LE(strip->minimumSizeHint().width(), buttons + 40);
    strip->resize(buttons + 100, 40);
    QTest::qWait(10);
    EXPECT_LE(title()->fontMetrics().horizontalAdvance(title()->text()),
              title()->contentsRect().width() + 1);
    EXPECT_TRUE(title()->text().endsWith(QChar(0x2026)));
    EXPECT_EQ(title()->toolTip(), longTitle);
}

// A button whose text grows (its action renamed, as a language change does) takes its room from
// the title and the tip: both are fitted again, every line within its label and the strip.
TEST_F(StateToolBarTest, StateToolBarFitsTheTitleAndTipAgainWhenAButtonsTextGrows)
{
    post<ActivateSpacePainterEvent>();
    TovikStateText& texts = *machine().spacePainter()->stateText();
    texts.setTitleText(QStringLiteral("Adding spaces"));
    const QString shortTip = QStringLiteral("Press Escape to cancel the space you are drawing.");
    texts.setTipText(shortTip);
    const int oneLine = tip()->fontMetrics().horizontalAdvance(shortTip);
    strip->resize(toolBar()->sizeHint().width() +
                      title()->fontMetrics().horizontalAdvance(title()->text()) + oneLine + 60,
                  40);
    QTest::qWait(10);
    ASSERT_EQ(tip()->text(), shortTip);

    QAction* action = toolBar()->actions().front();
    QWidget* button = toolBar()->widgetForAction(action);
    ASSERT_NE(button, nullptr);
    const int before = button->sizeHint().width();
    action->setText(action->text() + QStringLiteral(" in a language with longer words"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->width() > before; }));
    QTest::qWait(10);

    EXPECT_GE(button->width(), button->sizeHint().width());
    for (const QLabel* label : {title(), tip()}) {
        const QStringList lines = label->text().split(QLatin1Char('\n'));
        for (const QString& line : lines)
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line),
                      label->contentsRect().width() + 1)
                << line.toStdString();
        EXPECT_LE(label->geometry().right(), strip->width()) << label->text().toStdString();
    }
    EXPECT_LE(toolBar()->geometry().right(), title()->geometry().left());
    // The tip beside the title or under the row.
    EXPECT_TRUE(title()->geometry().right() <= tip()->geometry().left() ||
                tip()->y() >= toolBar()->geometry().bottom())
        << tip()->geometry().left() << ", " << tip()->y();
}

// With the tip gone under the row, the title has the row beside the buttons to itself: where it
// fits there it is shown whole, without a tool tip, at any width of the strip.
TEST_F(StateToolBarTest, StateToolBarShowsTheTitleWholeBesideTheButtonsWhenTheTipIsUnder)
{
    post<ActivateSpacePainterEvent>();
    TovikStateText& texts = *machine().spacePainter()->stateText();
    const QString longTitle = QStringLiteral("Adding dynamic scenes");
    texts.setTitleText(longTitle);
    texts.setTipText(QStringLiteral("Click on the canvas to create a scene. Ctrl+click to create "
                                    "multiple scenes. Press Escape to cancel."));
    const int buttons = toolBar()->sizeHint().width();
    const int whole = title()->fontMetrics().horizontalAdvance(longTitle);
    int under = 0;
    int shortenedBefore = 0;
    for (int width = buttons + whole + 40; width <= buttons + 3 * whole; width += 10) {
        strip->resize(width, 40);
        QTest::qWait(1);
        if (tip()->y() < toolBar()->geometry().bottom())
            continue;
        ++under;
        // The title's earlier cap: two fifths of the strip, or what a quarter for the tip leaves.
        if (whole > std::max(width * 2 / 5, width - buttons - width / 4))
            ++shortenedBefore;
        EXPECT_EQ(title()->text().toStdString(), longTitle.toStdString()) << "at " << width;
        EXPECT_TRUE(title()->toolTip().isEmpty()) << "at " << width;
        EXPECT_LE(title()->geometry().right(), width) << "at " << width;
    }
    EXPECT_GT(under, 0) << "no width put the tip under the row";
    EXPECT_GT(shortenedBefore, 0) << "no width tried the room kept for a tip beside the title";
}

TEST_F(StateToolBarTest, StateToolBarTitleTakesTheButtonColourAfterAStyleChange)
{
    std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const QColor& button : {QColor(200, 40, 40), QColor(40, 40, 200)}) {
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Button, button);
        palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(10, 150, 10));
        strip->setPalette(palette);
        // Each theme switch sets a new style.
        strip->setStyle(nullptr);
        strip->setStyle(style.get());
        EXPECT_EQ(title()->palette().color(QPalette::Active, QPalette::WindowText), button);
        EXPECT_EQ(title()->palette().color(QPalette::Inactive, QPalette::WindowText), button);
        EXPECT_EQ(title()->palette().color(QPalette::Disabled, QPalette::WindowText),
                  QColor(10, 150, 10));
    }
    strip->setStyle(nullptr);
}

// The application theme is process-wide, so the switch between the themes runs in a child
// process.
class StateToolBarThemeTest : public SettingsSandboxTest
{
protected:
    StateToolBarThemeTest() : SettingsSandboxTest(QStringLiteral("Zelkor Strip Theme Tests")) {}
};

TEST_F(StateToolBarThemeTest, StateToolBarTitleTakesTheButtonColourOfEachTheme)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Preferences preferences(organisationName, application, SoftwareVersion(2, 0, 3, 0));
            preferences.registerPreference(0, QStringLiteral("Preference/System/Theme"),
                                           QStringLiteral("dark"));
            const TovikAppTheme theme(&preferences);
            TovikStateStack stack;
            StateToolBar strip(stack);
            strip.show();
            const auto* title = strip.findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
            // The title's colour is the application palette's button colour of the theme.
            const auto titleIsButton = [title] {
                const QPalette app = QApplication::palette();
                const QPalette own = title->palette();
                return own.color(QPalette::Active, QPalette::WindowText) ==
                           app.color(QPalette::Active, QPalette::Button) &&
                       own.color(QPalette::Disabled, QPalette::WindowText) ==
                           app.color(QPalette::Disabled, QPalette::WindowText);
            };
            // Both themes' buttons take the accent; their disabled texts differ.
            const auto disabledText = [] {
                return QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
            };
            const QColor dark = disabledText();
            const bool darkRight = titleIsButton();
            preferences.setValue(0, QStringLiteral("light"));
            const QColor light = disabledText();
            const bool lightRight = titleIsButton();
            preferences.setValue(0, QStringLiteral("dark"));
            const bool darkAgain = titleIsButton();
            std::fprintf(stderr, "dark %d light %d again %d differ %d\n", darkRight, lightRight,
                         darkAgain, dark != light);
            std::exit(darkRight && lightRight && darkAgain && dark != light ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace state_tool_bar_test
