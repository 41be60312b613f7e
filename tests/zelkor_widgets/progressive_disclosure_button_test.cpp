// The disclosure button: the widgets it shows and hides, their release and destruction, its size
// and the label colours it takes.
#include "zelkor_widgets/progressive_disclosure_button.h"

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace progressive_disclosure_button_test {

// A widget that reports how many connections watch its destruction.
class WatchedWidget : public QWidget
{
public:
    using QWidget::QWidget;
    int destroyedWatchers() const { return receivers(SIGNAL(destroyed(QObject*))); }
};

class ProgressiveDisclosureButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        button = new ProgressiveDisclosureButton(&window);
        button->setText(QStringLiteral("Details"));
        button->setGeometry(0, 0, 120, 20);
        section = new WatchedWidget(&window);
        section->setGeometry(0, 30, 120, 40);
        window.resize(200, 100);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    ProgressiveDisclosureButton* button = nullptr;
    WatchedWidget* section = nullptr;
};

TEST_F(ProgressiveDisclosureButtonTest, ShowsItsWidgetsOnlyWhileChecked)
{
    EXPECT_TRUE(button->isCheckable());
    button->addWidget(section);
    EXPECT_FALSE(section->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isChecked());
    EXPECT_TRUE(section->isVisible());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(section->isVisible());
}

TEST_F(ProgressiveDisclosureButtonTest, CheckingFromCodeShowsAndHidesTheWidgetsToo)
{
    button->addWidget(section);
    button->setChecked(true);
    EXPECT_TRUE(section->isVisible());
    button->toggle();
    EXPECT_FALSE(button->isChecked());
    EXPECT_FALSE(section->isVisible());
}

TEST_F(ProgressiveDisclosureButtonTest, RemovedWidgetIsShownAndNoLongerControlled)
{
    const int unwatched = section->destroyedWatchers();
    button->addWidget(section);
    button->removeWidget(section);
    EXPECT_TRUE(section->isVisible());
    EXPECT_EQ(section->destroyedWatchers(), unwatched);

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(section->isVisible());

    // Removing a widget that is not controlled touches nothing.
    section->hide();
    button->removeWidget(section);
    EXPECT_FALSE(section->isVisible());
}

TEST_F(ProgressiveDisclosureButtonTest, AddingTwiceWatchesOnce)
{
    const int unwatched = section->destroyedWatchers();
    button->addWidget(section);
    button->addWidget(section);
    EXPECT_EQ(section->destroyedWatchers(), unwatched + 1);
}

TEST_F(ProgressiveDisclosureButtonTest, DestroyedWidgetIsForgotten)
{
    button->addWidget(section);
    delete section;
    section = nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->isChecked());
}

TEST_F(ProgressiveDisclosureButtonTest, SizeIsArrowSquareSpacingAndText)
{
    const QFontMetrics metrics = button->fontMetrics();
    const QSize expected(metrics.height() + 2 + metrics.horizontalAdvance("Details"),
                         metrics.height());
    EXPECT_EQ(button->minimumSizeHint(), expected);
    EXPECT_EQ(button->sizeHint(), expected);
    EXPECT_EQ(button->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
}

TEST_F(ProgressiveDisclosureButtonTest, ButtonTextTakesTheLabelColours)
{
    const QPalette standard = button->style()->standardPalette();
    const QPalette palette = button->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        EXPECT_EQ(palette.color(group, QPalette::ButtonText),
                  standard.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::ButtonText),
              standard.color(QPalette::Disabled, QPalette::WindowText));
}

} // namespace progressive_disclosure_button_test
