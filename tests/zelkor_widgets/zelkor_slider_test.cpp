// The slider with a default value: snapping while dragged, Alt, double-click reset, the hidden
// handle of a mixed value and the status tip.
#include "zelkor_widgets/input/zelkor_slider.h"

#include "zelkor_core/painting_helpers.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTranslator>
#include <gtest/gtest.h>

namespace zelkor_slider_test {

// Exposes the style geometry the tests aim at.
class ProbedSlider : public ZelkorSlider
{
public:
    ProbedSlider() : ZelkorSlider(Qt::Horizontal) {}
    QRect subControl(QStyle::SubControl control) const
    {
        QStyleOptionSlider option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_Slider, &option, control, this);
    }
    // Leading-edge pixel of the handle at value v, from the style's own arithmetic.
    int pixelOf(int v) const
    {
        const QRect groove = subControl(QStyle::SC_SliderGroove);
        const QRect handle = subControl(QStyle::SC_SliderHandle);
        return groove.left() + QStyle::sliderPositionFromValue(minimum(), maximum(), v,
                                                               groove.width() - handle.width());
    }
    int plainValueAt(int pixel) const
    {
        const QRect groove = subControl(QStyle::SC_SliderGroove);
        const QRect handle = subControl(QStyle::SC_SliderHandle);
        return QStyle::sliderValueFromPosition(minimum(), maximum(), pixel - groove.left(),
                                               groove.width() - handle.width());
    }
};

class ZelkorSliderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        slider.setRange(0, 100);
        slider.setValue(10);
        slider.setDefaultValue(50);
        slider.resize(400, 30);
        slider.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&slider));
    }
    void send(QEvent::Type type, QPoint at, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, slider.mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(&slider, &event);
    }
    // Presses the handle at its centre and drags it so its leading edge lands on `pixel`.
    int dragHandleTo(int pixel, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        const QRect handle = slider.subControl(QStyle::SC_SliderHandle);
        const QPoint grip = handle.center();
        send(QEvent::MouseButtonPress, grip, Qt::LeftButton, modifiers);
        const QPoint target(pixel + (grip.x() - handle.left()), grip.y());
        send(QEvent::MouseMove, target, Qt::LeftButton, modifiers);
        send(QEvent::MouseButtonRelease, target, Qt::NoButton, modifiers);
        return slider.value();
    }
    ProbedSlider slider;
};

TEST_F(ZelkorSliderTest, HandleSnapsNearTheDefaultUnlessAltIsHeld)
{
    const int mark = slider.pixelOf(50);
    const int tolerance = int(scaledPixels(5.0));
    for (int offset : {-(tolerance - 2), -1, 0, 2, tolerance - 2}) {
        SCOPED_TRACE(offset);
        slider.setValue(10);
        EXPECT_EQ(dragHandleTo(mark + offset), 50);
    }
    const int near = mark + tolerance - 2;
    slider.setValue(10);
    EXPECT_EQ(dragHandleTo(near, Qt::AltModifier), slider.plainValueAt(near));
    EXPECT_NE(slider.plainValueAt(near), 50);
    const int away = mark + tolerance + 3;
    slider.setValue(10);
    EXPECT_EQ(dragHandleTo(away), slider.plainValueAt(away));
}

TEST_F(ZelkorSliderTest, DefaultOutsideTheRangeNeverSnaps)
{
    slider.setDefaultValue(150);
    const int pixel = slider.pixelOf(100) - 1;
    EXPECT_EQ(slider.valueFromPixel(pixel, true), slider.plainValueAt(pixel));
    slider.setDefaultValue(ZelkorSlider::noDefault);
    EXPECT_TRUE(slider.statusTip().isEmpty());
}

TEST_F(ZelkorSliderTest, DoubleClickOnTheHandleResets)
{
    slider.setValue(80);
    const QPoint onHandle = slider.subControl(QStyle::SC_SliderHandle).center();
    QTest::mouseDClick(&slider, Qt::LeftButton, Qt::NoModifier, onHandle);
    EXPECT_EQ(slider.value(), 50);

    // Away from the handle a double-click is a second press, not a reset.
    slider.setValue(80);
    const QPoint onGroove(slider.pixelOf(0) + 2, onHandle.y());
    QTest::mouseDClick(&slider, Qt::LeftButton, Qt::NoModifier, onGroove);
    EXPECT_NE(slider.value(), 50);
    EXPECT_LT(slider.value(), 80);
}

TEST_F(ZelkorSliderTest, ClearHidesTheHandleUntilAValueArrives)
{
    slider.setValue(30);
    slider.clear();
    EXPECT_TRUE(slider.isIndeterminate());
    EXPECT_EQ(slider.value(), 30);
    EXPECT_FALSE(slider.hasTracking());
    slider.setValue(30);
    EXPECT_FALSE(slider.isIndeterminate());
    EXPECT_TRUE(slider.hasTracking());

    // A press on the groove that pages to another value shows the handle again.
    slider.clear();
    const QRect handle = slider.subControl(QStyle::SC_SliderHandle);
    send(QEvent::MouseButtonPress, QPoint(slider.pixelOf(0) + 1, handle.center().y()),
         Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPoint(slider.pixelOf(0) + 1, handle.center().y()),
         Qt::NoButton);
    EXPECT_FALSE(slider.isIndeterminate());
    EXPECT_EQ(slider.value(), 30 - slider.pageStep());

    slider.setValue(100);
    slider.clear();
    EXPECT_EQ(slider.sliderPosition(), 0);
    EXPECT_EQ(slider.value(), 100);
    slider.setIndeterminate(false);
    EXPECT_TRUE(slider.hasTracking());
}

TEST_F(ZelkorSliderTest, StatusTipIsSetAndTranslated)
{
    const QString english = QStringLiteral("Double-click handle for default value. Hold Alt to "
                                           "disable snapping to default value.");
    EXPECT_EQ(slider.statusTip(), english);
    EXPECT_TRUE(slider.toolTip().isEmpty());
    QTranslator translator;
    ASSERT_TRUE(translator.load(QCoreApplication::applicationDirPath() +
                                QStringLiteral("/kit_test_de.qm")));
    QCoreApplication::installTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_TRUE(slider.statusTip().startsWith(QStringLiteral("Doppelklick")));
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(slider.statusTip(), english);
}

TEST_F(ZelkorSliderTest, PaintsWithAndWithoutHandle)
{
    slider.setValue(20);
    QPixmap drawn(slider.size());
    slider.render(&drawn);
    slider.clear();
    QPixmap empty(slider.size());
    slider.render(&empty);
    EXPECT_NE(drawn.toImage(), empty.toImage());
}

} // namespace zelkor_slider_test
