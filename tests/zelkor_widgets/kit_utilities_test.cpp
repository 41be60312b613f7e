// Screen placement, colour blending, layout alignment, fonts, special-value selection, the cut
// from a destroyed widget's children and the style animations' step arithmetic.
#include "zelkor_widgets/action_shortcut.h"
#include "zelkor_widgets/kit_utilities.h"
#include "zelkor_widgets/progress_style_animation.h"
#include "zelkor_widgets/proxy_widget.h"
#include "zelkor_widgets/screen_placement.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QAction>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace kit_utilities_test {

TEST(ScreenPlacement, RectanglesStayOnOrComeBackToTheScreens)
{
    const QRect primary(0, 0, 1920, 1050);
    const QRect second(1920, 0, 1280, 1000);
    const QVector<QRect> screens{primary, second};
    struct Case
    {
        const char* what;
        QRect rect;
        QRect expected;
    };
    const Case cases[] = {
        {"half off the primary", QRect(-300, 100, 600, 400), QRect(-300, 100, 600, 400)},
        {"on the second screen", QRect(2500, 500, 400, 300), QRect(2500, 500, 400, 300)},
        // Centre of (0, 0, 1920, 1050) is (959, 524); a 600 x 400 rectangle starts 299, 199
        // before it.
        {"off every screen", QRect(5000, 3000, 600, 400), QRect(660, 325, 600, 400)},
        {"above every screen", QRect(100, -900, 600, 400), QRect(660, 325, 600, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ensureRectOnScreen(c.rect, screens, primary), c.expected);
    }
    EXPECT_EQ(ensureRectOnScreen(QRect(5000, 0, 10, 10), {}, primary), QRect(5000, 0, 10, 10));
}

TEST(ScreenPlacement, LargeRectanglesShrinkToTheScreenAndAreCentred)
{
    const QRect available(0, 0, 1920, 1050);
    EXPECT_EQ(centerRectOnScreen(QRect(100, 100, 3000, 2000), available), available);
    EXPECT_EQ(centerRectOnScreen(QRect(0, 0, 800, 2000), QRect(100, 50, 1000, 500)),
              QRect(200, 50, 800, 500));
    // The forms on the running screens keep the rectangle's size when it fits.
    QRect rect(0, 0, 200, 100);
    centerRectOnScreen(rect, nullptr);
    EXPECT_EQ(rect.size(), QSize(200, 100));
}

TEST(InterpolateColour, RuleTable)
{
    struct Case
    {
        const char* what;
        QColor from;
        QColor to;
        double fraction;
        QColor expected;
    };
    const Case cases[] = {
        {"black to white halfway", Qt::black, Qt::white, 0.5, QColor::fromRgbF(0.5, 0.5, 0.5, 1)},
        {"invalid to red at a quarter", QColor(), Qt::red, 0.25, QColor::fromRgbF(1, 0, 0, 0.25)},
        {"red to invalid at a quarter", Qt::red, QColor(), 0.25, QColor::fromRgbF(1, 0, 0, 0.75)},
        {"equal colours", Qt::blue, Qt::blue, 0.5, Qt::blue},
        {"fraction at most 0", Qt::black, Qt::white, -1.0, Qt::black},
        {"fraction at least 1", Qt::black, Qt::white, 1.0, Qt::white},
        {"two invalid colours", QColor(), QColor(), 0.5, QColor()},
        {"alpha blends too", QColor::fromRgbF(0, 0, 0, 0), QColor::fromRgbF(0, 0, 1, 1), 0.5,
         QColor::fromRgbF(0, 0, 0.5, 0.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QColor result = interpolateColour(c.from, c.to, c.fraction);
        ASSERT_EQ(result.isValid(), c.expected.isValid());
        if (!result.isValid())
            continue;
        EXPECT_NEAR(result.redF(), c.expected.redF(), 1e-3);
        EXPECT_NEAR(result.greenF(), c.expected.greenF(), 1e-3);
        EXPECT_NEAR(result.blueF(), c.expected.blueF(), 1e-3);
        EXPECT_NEAR(result.alphaF(), c.expected.alphaF(), 1e-3);
    }
}

TEST(LayoutAlignment, SetsTheWidgetsItemOnly)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* inside = new QLabel(&window);
    layout->addWidget(inside);
    QLabel outside;
    setLayoutAlignment(layout, inside, Qt::AlignRight);
    EXPECT_EQ(layout->itemAt(0)->alignment(), Qt::AlignRight);
    setLayoutAlignment(layout, &outside, Qt::AlignLeft);
    EXPECT_EQ(layout->itemAt(0)->alignment(), Qt::AlignRight);
}

TEST(ActionShortcutTip, WithoutShortcutOnlyAGivenTextIsSet)
{
    QAction action(QStringLiteral("Close"));
    setActionShortcut(&action, QKeySequence(), QString());
    action.setText(QStringLiteral("Close all"));
    // Nothing froze the tool tip: it still follows the text.
    EXPECT_EQ(action.toolTip(), QStringLiteral("Close all"));
    setActionShortcut(&action, QKeySequence(), QStringLiteral("Close the project"));
    EXPECT_EQ(action.toolTip(), QStringLiteral("Close the project"));
}

TEST(Fonts, ApplicationFontsAndPointSizes)
{
    const int before = QFontDatabase().families().size();
    loadApplicationFont(QStringLiteral("/nonexistent/font.ttf"));
    EXPECT_EQ(QFontDatabase().families().size(), before);
    QLabel label;
    setFontPointSize(&label, 23);
    EXPECT_EQ(label.font().pointSize(), 23);
}

TEST(SpecialValueText, ClickSelectsTheSpecialTextOnly)
{
    QSpinBox box;
    box.setRange(0, 10);
    box.setSpecialValueText(QStringLiteral("Off"));
    installSpecialValueTextSelector(&box);
    box.resize(120, 30);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* edit = box.findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    edit->deselect();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Off"));

    box.setValue(7);
    edit->deselect();
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, edit->height() / 2));
    EXPECT_TRUE(edit->selectedText().isEmpty());
}

// Counts, in a slot of its own, its inner line edit's last signal: the one it sends as it goes,
// after the widget's own destructors ran (as a scene reports its cleared selection).
class TranslatableChildWatcher : public TranslatableWidget<QWidget>
{
public:
    explicit TranslatableChildWatcher(int& heard) : m_heard(heard), m_edit(new QLineEdit(this))
    {
        connect(m_edit, &QObject::destroyed, this, &TranslatableChildWatcher::hear);
    }
    QLineEdit* edit() const { return m_edit; }

private:
    void hear() { ++m_heard; }
    int& m_heard;
    QLineEdit* m_edit;
};

class ProxyChildWatcher : public ProxyWidget<QLineEdit>
{
public:
    explicit ProxyChildWatcher(int& heard) : m_heard(heard)
    {
        connect(widget(), &QObject::destroyed, this, &ProxyChildWatcher::hear);
    }
    QLineEdit* edit() const { return widget(); }

private:
    void hear() { ++m_heard; }
    int& m_heard;
};

// The slot hears the child while the watcher lives, and nothing once the watcher goes.
template <class Watcher> void expectNothingHeardWhileDestroyed()
{
    int heard = 0;
    {
        Watcher kept(heard);
        delete kept.edit();
        EXPECT_EQ(heard, 1);
    }
    heard = 0;
    delete new Watcher(heard);
    EXPECT_EQ(heard, 0);
}

TEST(DisconnectDescendants, ATranslatableWidgetHearsNothingFromItsChildrenOnceDestroyed)
{
    expectNothingHeardWhileDestroyed<TranslatableChildWatcher>();
}

TEST(DisconnectDescendants, AProxyWidgetHearsNothingFromItsInnerWidgetOnceDestroyed)
{
    expectNothingHeardWhileDestroyed<ProxyChildWatcher>();
}

TEST(ShortcutConstants, TheThreeSequences)
{
    EXPECT_EQ(ctrlShiftSKeySequence(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    EXPECT_EQ(altShiftTabKeySequence(), QKeySequence(QStringLiteral("Alt+Shift+Tab")));
    EXPECT_EQ(altTabKeySequence(), QKeySequence(QStringLiteral("Alt+Tab")));
}

TEST(ProgressAnimation, StepRisesToTheWidthAndFallsBack)
{
    QObject target;
    ProgressStyleAnimation animation(60, &target);
    // At 60 steps a second one step lasts 16.67 ms; the position moves width / 60 per step.
    struct Point
    {
        int time;
        int step;
        int position;
    };
    const Point points[] = {{0, 0, 0},       {500, 30, 50},  {999, 59, 98},
                            {1000, 60, 100}, {1500, 90, 50}, {2000, 120, 0}};
    for (const Point& p : points) {
        SCOPED_TRACE(p.time);
        animation.setCurrentTime(p.time);
        EXPECT_EQ(animation.animationStep(), p.step);
        EXPECT_EQ(animation.progressStep(100), p.position);
    }
}

// Counts the repaint requests that reach it.
class UpdateCounter : public QObject
{
public:
    int updates = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::StyleAnimationUpdate)
            ++updates;
        return QObject::event(event);
    }
};

TEST(ProgressAnimation, UpdateNeededOncePerStepAndAfterTheDelay)
{
    UpdateCounter target;
    ProgressStyleAnimation animation(60, &target);
    animation.setDelay(5);
    // Step 0 until 16.67 ms, step 1 from 17 ms.
    const std::pair<int, int> timeAndUpdates[] = {{5, 0},  {10, 1}, {15, 1},
                                                  {17, 2}, {30, 2}, {34, 3}};
    for (const auto& t : timeAndUpdates) {
        animation.setCurrentTime(t.first);
        EXPECT_EQ(target.updates, t.second) << t.first;
    }
    EXPECT_FALSE(animation.isUpdateNeeded());
    EXPECT_EQ(animation.duration(), -1);
    EXPECT_EQ(animation.target(), &target);
}

// A widget that counts the repaint requests that reach it.
class AnimatedTarget : public QWidget
{
public:
    int updates = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::StyleAnimationUpdate)
            ++updates;
        return QWidget::event(event);
    }
};

TEST(StyleAnimationRun, HiddenTargetStopsTheAnimation)
{
    AnimatedTarget target;
    target.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&target));
    auto* animation = new ProgressStyleAnimation(60, &target);
    animation->start();
    animation->setCurrentTime(100);
    EXPECT_EQ(target.updates, 1);
    target.hide();
    animation->setCurrentTime(200);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped);
    EXPECT_EQ(target.updates, 1);
}

} // namespace kit_utilities_test
