// TovikStyle's widget polish and its themed standard icons.
#include "theme_folder.h"
#include "widgets/tovik_style.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace tovik_style_polish_test {

// Stand-ins for widget classes of higher layers, which the style knows only by class name.
template <class Base> class NamedWidget : public Base
{
public:
    explicit NamedWidget(const char* className) : m_className(className) {}

    void* qt_metacast(const char* name) override
    {
        if (name && std::strcmp(name, m_className) == 0)
            return this;
        return Base::qt_metacast(name);
    }

private:
    const char* m_className;
};

const QByteArray stylePalette = "Window, #101010\n"
                                "WindowText, #fcfcfc, #58575b\n"
                                "Text, #c9c9c9, #58575b\n"
                                "Base, #141414\n"
                                "AlternateBase, #414141\n"
                                "Button, #0080ff, #141414\n"
                                "ButtonText, #fdfdfd, #58575b\n"
                                "Positive, #36dd42, #141414\n"
                                "PositiveText, #141414, #58575b\n"
                                "Negative, #e83434, #141414\n"
                                "NegativeText, #fdfdfd, #58575b\n";

class TovikStylePolish : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<ThemeFolder>(stylePalette);
        folder->addIcon("information");
        folder->addIcon("folder");
        style = std::make_unique<TovikStyle>();
    }

    void TearDown() override
    {
        style.reset();
        folder.reset();
    }

    std::unique_ptr<ThemeFolder> folder;
    std::unique_ptr<TovikStyle> style;
};

TEST_F(TovikStylePolish, ToolButtonsTakeWindowTextExceptCardButtons)
{
    QToolButton tool;
    style->polish(&tool);
    EXPECT_EQ(tool.palette().color(QPalette::Active, QPalette::ButtonText), QColor("#fcfcfc"));
    EXPECT_EQ(tool.palette().color(QPalette::Inactive, QPalette::ButtonText), QColor("#fcfcfc"));
    EXPECT_EQ(tool.palette().color(QPalette::Disabled, QPalette::ButtonText), QColor("#58575b"));

    NamedWidget<QToolButton> card("CardButton");
    const QColor before = card.palette().color(QPalette::ButtonText);
    style->polish(&card);
    EXPECT_EQ(card.palette().color(QPalette::ButtonText), before);
}

TEST_F(TovikStylePolish, ScrollAreaViewportsTakeWindowExceptTextEdits)
{
    QListWidget list;
    style->polish(&list);
    EXPECT_EQ(list.viewport()->backgroundRole(), QPalette::Window);
    QTextEdit text;
    style->polish(&text);
    EXPECT_EQ(text.viewport()->backgroundRole(), QPalette::Base);
}

TEST_F(TovikStylePolish, MenusAndTabBars)
{
    QMenu menu;
    style->polish(&menu);
    EXPECT_TRUE(menu.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(menu.testAttribute(Qt::WA_TranslucentBackground));

    QTabBar tabs;
    style->polish(&tabs);
    EXPECT_TRUE(tabs.testAttribute(Qt::WA_Hover));
    EXPECT_EQ(tabs.focusPolicy(), Qt::StrongFocus);

    QToolBar bar;
    style->polish(&bar);
    EXPECT_EQ(bar.backgroundRole(), QPalette::Window);
}

TEST_F(TovikStylePolish, ComboBoxTextPopupAndList)
{
    QComboBox combo;
    QPalette palette = combo.palette();
    palette.setColor(QPalette::All, QPalette::Text, QColor("#123456"));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor("#654321"));
    combo.setPalette(palette);
    style->polish(&combo);
    const QPalette polished = combo.palette();
    EXPECT_EQ(polished.color(QPalette::Active, QPalette::ButtonText), QColor("#123456"));
    EXPECT_EQ(polished.color(QPalette::Disabled, QPalette::ButtonText), QColor("#654321"));
    QColor placeholder("#123456");
    placeholder.setAlpha(128);
    EXPECT_EQ(polished.color(QPalette::Active, QPalette::PlaceholderText), placeholder);

    QWidget* popup = combo.view()->window();
    EXPECT_TRUE(popup->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(popup->windowFlags() & Qt::NoDropShadowWindowHint);
    EXPECT_TRUE(popup->testAttribute(Qt::WA_TranslucentBackground));

    auto* container = qobject_cast<QFrame*>(combo.view()->parentWidget());
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->contentsMargins(), QMargins(2, 2, 2, 2));
    EXPECT_EQ(container->palette().color(QPalette::Window),
              container->palette().color(QPalette::Base));

    auto* list = qobject_cast<QListView*>(combo.view());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->spacing(), 2);
    EXPECT_EQ(list->frameShape(), QFrame::Box);
    EXPECT_EQ(list->lineWidth(), 4);
    EXPECT_EQ(list->palette().color(QPalette::AlternateBase),
              list->palette().color(QPalette::Base));
}

TEST_F(TovikStylePolish, DialogButtonBoxColoursAcceptAndDestructiveButtons)
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Discard |
                         QDialogButtonBox::Cancel);
    style->polish(&box);
    const QPalette ok = box.button(QDialogButtonBox::Ok)->palette();
    EXPECT_EQ(ok.color(QPalette::Active, QPalette::Button), QColor("#36dd42"));
    EXPECT_EQ(ok.color(QPalette::Disabled, QPalette::Button), QColor("#141414"));
    EXPECT_EQ(ok.color(QPalette::Active, QPalette::ButtonText), QColor("#141414"));
    const QPalette discard = box.button(QDialogButtonBox::Discard)->palette();
    EXPECT_EQ(discard.color(QPalette::Active, QPalette::Button), QColor("#e83434"));
    EXPECT_EQ(discard.color(QPalette::Active, QPalette::ButtonText), QColor("#fdfdfd"));
    const QPalette cancel = box.button(QDialogButtonBox::Cancel)->palette();
    EXPECT_NE(cancel.color(QPalette::Active, QPalette::Button), QColor("#36dd42"));
    EXPECT_NE(cancel.color(QPalette::Active, QPalette::Button), QColor("#e83434"));
    EXPECT_TRUE(box.centerButtons());
}

TEST_F(TovikStylePolish, ColourAndInformationButtonsByClassName)
{
    NamedWidget<QPushButton> colour("ColourButton");
    style->polish(&colour);
    EXPECT_EQ(colour.palette().color(QPalette::Active, QPalette::Button), QColor("#414141"));
    EXPECT_EQ(colour.palette().color(QPalette::Disabled, QPalette::Button), QColor("#414141"));

    NamedWidget<QWidget> information("InformationPopupButton");
    auto* inner = new QToolButton(&information);
    style->polish(&information);
    EXPECT_FALSE(inner->icon().isNull());

    QPushButton plain;
    style->polish(&plain);
    EXPECT_NE(plain.palette().color(QPalette::Button), QColor("#414141"));
}

TEST_F(TovikStylePolish, StandardIconsFromTheThemeFolder)
{
    EXPECT_FALSE(style->standardIcon(QStyle::SP_DirIcon).isNull());
    // No clear_edit file in this folder: an empty icon, no message.
    EXPECT_TRUE(style->standardIcon(QStyle::SP_LineEditClearButton).isNull());
}

} // namespace tovik_style_polish_test
