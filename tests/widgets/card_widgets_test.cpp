// The card widgets: a tool button and a label drawn as cards, measured and painted from fresh
// drawing data, with and without the application style.
#include "card_test_support.h"

#include "widgets/card_button.h"
#include "widgets/card_label.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

namespace card_widgets_test {

using namespace card_test_support;

// Exposes the drawing data a button fills for its state.
class ProbedCardButton : public CardButton
{
public:
    CardStyle filled() const
    {
        CardStyle card = cardStyle();
        initCardStyle(card);
        return card;
    }
};

class ProbedCardLabel : public CardLabel
{
public:
    CardStyle filled() const
    {
        CardStyle card = cardStyle();
        initCardStyle(card);
        return card;
    }
};

class CardWidgetsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        style = makeCardTestStyle();
        ASSERT_TRUE(style);
    }

    std::unique_ptr<TovikStyle> style;
};

TEST_F(CardWidgetsTest, ButtonMeasuresFromItsCurrentDrawingData)
{
    ProbedCardButton button;
    button.setStyle(style.get());
    button.setText("Scenes");
    const int advance = QFontMetrics(button.cardStyle().titleFont).horizontalAdvance("Scenes");
    EXPECT_EQ(button.sizeHint(), QSize(advance + 48, 70));
    EXPECT_EQ(button.minimumSizeHint(), button.sizeHint());
    EXPECT_EQ(button.sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    EXPECT_EQ(button.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    const int side = button.style()->pixelMetric(QStyle::PM_ToolBarIconSize);
    EXPECT_EQ(button.iconSize(), QSize(side, side));

    // Changed without update(): the next size query already includes it.
    button.cardStyle().detail = "one\ntwo";
    EXPECT_EQ(button.sizeHint().height(), 70 + QFontMetrics(detailFont()).lineSpacing());
    EXPECT_EQ(button.filled().style, style.get());
    EXPECT_EQ(button.filled().title, "Scenes");
    button.setStyle(nullptr);
}

TEST_F(CardWidgetsTest, ButtonIconShowsOnlyWithDecoration)
{
    const int side = style->pixelMetric(QStyle::PM_ToolBarIconSize);
    QPixmap square(side, side);
    square.fill(Qt::red);
    ProbedCardButton withIcon;
    ProbedCardButton without;
    for (ProbedCardButton* button : {&withIcon, &without}) {
        button->setStyle(style.get());
        button->setText("Card");
        button->resize(200, 70);
    }
    withIcon.setIcon(QIcon(square));
    EXPECT_TRUE(withIcon.filled().icon.isNull());
    EXPECT_EQ(withIcon.sizeHint(), without.sizeHint());
    EXPECT_EQ(withIcon.grab().toImage(), without.grab().toImage());

    withIcon.cardStyle().options = CardStyle::ShowDecoration;
    EXPECT_FALSE(withIcon.filled().icon.isNull());
    EXPECT_EQ(withIcon.sizeHint().width(), without.sizeHint().width() + side + 29 - 20);
    EXPECT_TRUE(
        hasColour(withIcon.grab().toImage(), QRect(20, (70 - side) / 2, side, side), Qt::red));
    withIcon.setStyle(nullptr);
    without.setStyle(nullptr);
}

TEST_F(CardWidgetsTest, LabelNeverShowsTheHoverLook)
{
    ProbedCardLabel label;
    label.setStyle(style.get());
    label.setText("Static");
    label.resize(200, 70);
    const QImage idle = label.grab().toImage();
    label.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_EQ(label.grab().toImage(), idle);
    EXPECT_FALSE(label.filled().state & QStyle::State_MouseOver);
    EXPECT_EQ(label.filled().backgroundColour, label.palette().color(QPalette::Window));
    EXPECT_EQ(label.filled().title, "Static");

    // A button under the mouse does show it, so the probe above is meaningful.
    CardButton button;
    button.setStyle(style.get());
    button.setText("Static");
    button.resize(200, 70);
    const QImage buttonIdle = button.grab().toImage();
    button.setAttribute(Qt::WA_UnderMouse, true);
    EXPECT_NE(button.grab().toImage(), buttonIdle);
    label.setStyle(nullptr);
    button.setStyle(nullptr);
}

TEST_F(CardWidgetsTest, UnderAnotherStyleTheCardHasNoStyleAndStillPaints)
{
    std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    ProbedCardButton button;
    button.setStyle(fusion.get());
    button.setText("Card");
    CardAction action;
    action.id = 1;
    action.state = QStyle::State_Enabled;
    button.cardStyle().actions = {action};
    button.cardStyle().options = CardStyle::ShowHotspot | CardStyle::ShowArrow;
    button.resize(button.sizeHint());
    EXPECT_EQ(button.filled().style, nullptr);
    EXPECT_FALSE(button.grab().isNull());
    button.setStyle(nullptr);
}

TEST_F(CardWidgetsTest, ApplicationStyleLeavesTheCardButtonPaletteAlone)
{
    CardButton card;
    QToolButton plain;
    const QColor original = card.palette().color(QPalette::ButtonText);
    ASSERT_NE(original, QColor(Qt::white));
    for (QWidget* button : std::initializer_list<QWidget*>{&card, &plain}) {
        button->setStyle(style.get());
        button->ensurePolished();
    }
    EXPECT_EQ(card.palette().color(QPalette::ButtonText), original);
    // The crafted palette's WindowText is white; other tool buttons take it.
    EXPECT_EQ(plain.palette().color(QPalette::ButtonText), QColor(Qt::white));
    card.setStyle(nullptr);
    plain.setStyle(nullptr);
}

TEST_F(CardWidgetsTest, ClickingTheCardButtonClicksTheToolButton)
{
    CardButton button;
    button.setStyle(style.get());
    button.setText("Go");
    button.resize(200, 70);
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    int clicks = 0;
    QObject::connect(&button, &QToolButton::clicked, [&clicks] { ++clicks; });
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(100, 35));
    EXPECT_EQ(clicks, 1);
    button.setStyle(nullptr);
}

} // namespace card_widgets_test
