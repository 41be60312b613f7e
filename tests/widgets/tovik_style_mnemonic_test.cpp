// Labels with a mnemonic ("&Open") under TovikStyle: the ampersand is never drawn, and the letter
// after it is underlined exactly while SH_UnderlineShortcut says so. Each widget is rendered with
// the mnemonic text and with the plain text and the two images are compared; where the label
// goes through the style's drawItemText, the flags it was drawn with are read there as well.
#include "theme_folder.h"
#include "widgets/tovik_style.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tovik_style_mnemonic_test {

// TovikStyle with the underline hint chosen by the test, recording the texts it draws.
class ChosenUnderlineStyle : public TovikStyle
{
public:
    struct DrawnText
    {
        QString text;
        int flags;
    };

    explicit ChosenUnderlineStyle(bool underline) : m_underline(underline) {}

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override
    {
        if (hint == SH_UnderlineShortcut)
            return m_underline ? 1 : 0;
        return TovikStyle::styleHint(hint, option, widget, returnData);
    }

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole role = QPalette::NoRole) const override
    {
        drawn.push_back({text, flags});
        TovikStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
    }

    mutable std::vector<DrawnText> drawn;

private:
    bool m_underline;
};

// The style, and its own palette (so that accent texts such as a selected tab's are visible),
// on the widget and all its children.
void applyStyle(QWidget& root, QStyle* style)
{
    const QPalette palette = style->standardPalette();
    root.setStyle(style);
    root.setPalette(palette);
    for (QWidget* child : root.findChildren<QWidget*>())
        child->setStyle(style);
}

QImage rendered(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The first and last row in which two images of one size differ; (-1, -1) when none does.
std::pair<int, int> differingRows(const QImage& a, const QImage& b)
{
    std::pair<int, int> rows(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                if (rows.first < 0)
                    rows.first = y;
                rows.second = y;
                break;
            }
        }
    }
    return rows;
}

// With the underline hidden, the mnemonic text draws exactly as the plain text; shown, the two
// differ only in the underline, a band of at most three rows (an ampersand would change the
// whole height of the text).
void expectLabelsMatch(const QImage& mnemonic, const QImage& plain, bool underline,
                       const std::string& what)
{
    ASSERT_EQ(mnemonic.size(), plain.size()) << what;
    const std::pair<int, int> rows = differingRows(mnemonic, plain);
    if (!underline) {
        EXPECT_EQ(rows.first, -1) << what << ": differs from the plain text in rows " << rows.first
                                  << " to " << rows.second;
        return;
    }
    EXPECT_GE(rows.first, 0) << what << ": no underline";
    EXPECT_LE(rows.second - rows.first, 2)
        << what << ": differs from the plain text in rows " << rows.first << " to " << rows.second;
}

// The palette the style reads: distinct button and text colours.
const QByteArray paletteText = "Window, #000000\n"
                               "Button, #0000ff, #0000ff\n"
                               "ButtonText, #ffffff, #808080\n"
                               "Text, #00ff00, #ff0000\n"
                               "WindowText, #ffffff, #808080\n";

// A widget whose label is the given text.
struct LabelledWidget
{
    const char* name;
    std::function<std::unique_ptr<QWidget>(const QString&)> make;
    // Whether its label goes through the style's drawItemText (menus draw their own).
    bool throughDrawItemText;
};

std::unique_ptr<QWidget> pushButton(const QString& text)
{
    return std::make_unique<QPushButton>(text);
}

std::unique_ptr<QWidget> pushButtonWithIcon(const QString& text)
{
    QPixmap square(16, 16);
    square.fill(Qt::red);
    return std::make_unique<QPushButton>(QIcon(square), text);
}

std::unique_ptr<QWidget> toolButton(const QString& text)
{
    auto button = std::make_unique<QToolButton>();
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setText(text);
    return button;
}

std::unique_ptr<QWidget> checkBox(const QString& text)
{
    return std::make_unique<QCheckBox>(text);
}

std::unique_ptr<QWidget> radioButton(const QString& text)
{
    return std::make_unique<QRadioButton>(text);
}

std::unique_ptr<QWidget> groupBox(const QString& text)
{
    return std::make_unique<QGroupBox>(text);
}

std::unique_ptr<QWidget> tabBar(const QString& text)
{
    auto bar = std::make_unique<QTabBar>();
    bar->addTab(QStringLiteral("Plan"));
    bar->addTab(text);
    bar->setCurrentIndex(1);
    return bar;
}

std::unique_ptr<QWidget> menu(const QString& text)
{
    auto menu = std::make_unique<QMenu>();
    menu->addAction(text);
    menu->addAction(QStringLiteral("Close"));
    return menu;
}

class TovikStyleMnemonicTest : public ::testing::TestWithParam<std::tuple<LabelledWidget, bool>>
{
};

TEST_P(TovikStyleMnemonicTest, TheAmpersandIsNeverDrawn)
{
    const LabelledWidget& kind = std::get<0>(GetParam());
    const bool underline = std::get<1>(GetParam());
    const ThemeFolder folder(paletteText);
    ChosenUnderlineStyle style(underline);
    const QString mnemonicText = QStringLiteral("&Open");

    std::unique_ptr<QWidget> mnemonic = kind.make(mnemonicText);
    std::unique_ptr<QWidget> plain = kind.make(QStringLiteral("Open"));
    applyStyle(*mnemonic, &style);
    applyStyle(*plain, &style);
    // Both take the room of the plain text (a label's size never counts the ampersand).
    const QSize size = plain->sizeHint().expandedTo(QSize(120, 30));
    EXPECT_EQ(mnemonic->sizeHint(), plain->sizeHint());
    mnemonic->resize(size);
    plain->resize(size);

    style.drawn.clear();
    const QImage withMnemonic = rendered(*mnemonic);
    const std::vector<ChosenUnderlineStyle::DrawnText> drawn = style.drawn;
    expectLabelsMatch(withMnemonic, rendered(*plain), underline, kind.name);

    if (!kind.throughDrawItemText)
        return;
    bool found = false;
    for (const ChosenUnderlineStyle::DrawnText& text : drawn) {
        if (text.text != mnemonicText)
            continue;
        found = true;
        EXPECT_TRUE(text.flags & Qt::TextShowMnemonic) << kind.name;
        EXPECT_EQ(bool(text.flags & Qt::TextHideMnemonic), !underline) << kind.name;
    }
    EXPECT_TRUE(found) << kind.name << ": the label was not drawn through the style";
}

INSTANTIATE_TEST_SUITE_P(
    Labels, TovikStyleMnemonicTest,
    ::testing::Combine(::testing::Values(LabelledWidget{"PushButton", &pushButton, true},
                                         LabelledWidget{"PushButtonWithIcon", &pushButtonWithIcon,
                                                        true},
                                         LabelledWidget{"ToolButton", &toolButton, true},
                                         LabelledWidget{"CheckBox", &checkBox, true},
                                         LabelledWidget{"RadioButton", &radioButton, true},
                                         LabelledWidget{"GroupBox", &groupBox, true},
                                         LabelledWidget{"TabBar", &tabBar, true},
                                         LabelledWidget{"MenuItem", &menu, false}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<LabelledWidget, bool>>& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "Underlined" : "Hidden");
    });

// The flags of a label with a mnemonic as SH_UnderlineShortcut asks for them.
int mnemonicFlags(bool underline)
{
    return Qt::TextShowMnemonic | (underline ? 0 : Qt::TextHideMnemonic);
}

// The button as it must look: its panel (drawn with no text) and its text drawn into the label
// rectangle with the mnemonic flags, in the pen and font the label takes.
QImage expectedButton(QPushButton& button, const QStyle& style, bool underline)
{
    const QString text = button.text();
    button.setText(QString());
    QImage image = rendered(button);
    button.setText(text);
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = text;
    QPainter painter(&image);
    painter.setFont(button.font());
    painter.setPen(option.palette.color(QPalette::ButtonText));
    painter.drawText(style.subElementRect(QStyle::SE_PushButtonContents, &option, &button),
                     Qt::AlignCenter | mnemonicFlags(underline), text);
    return image;
}

// Qt's own dialogs, as the program shows them: every visible push button with a mnemonic looks
// exactly like its text drawn with the mnemonic flags (so no "&Open" or "&Yes" appears), and the
// style hands the text to drawItemText with those flags.
class TovikStyleDialogButtonsTest : public ::testing::TestWithParam<bool>
{
protected:
    // Checks each shown push button of the dialog that has a mnemonic; how many there were. A
    // button is drawn as a copy outside the dialog (same text, state, font and palette), where no
    // layout resizes it between the two drawings.
    int checkButtons(QWidget& dialog, ChosenUnderlineStyle& style)
    {
        int checked = 0;
        for (const QPushButton* shown : dialog.findChildren<QPushButton*>()) {
            const QString text = shown->text();
            if (shown->isHidden() || !text.contains(QLatin1Char('&')))
                continue;
            EXPECT_TRUE(shown->icon().isNull()) << text.toStdString();
            QPushButton copy(text);
            copy.setStyle(&style);
            copy.setPalette(shown->palette());
            copy.setFont(shown->font());
            copy.setEnabled(shown->isEnabled());
            copy.setAutoDefault(shown->autoDefault());
            copy.setDefault(shown->isDefault());
            copy.resize(shown->sizeHint());
            QPushButton* button = &copy;
            style.drawn.clear();
            const QImage image = rendered(*button);
            EXPECT_TRUE(image == expectedButton(*button, style, GetParam())) << text.toStdString();
            EXPECT_FALSE(style.drawn.empty()) << text.toStdString();
            if (style.drawn.empty())
                continue;
            EXPECT_EQ(style.drawn.front().text, text);
            EXPECT_EQ(style.drawn.front().flags & (Qt::TextShowMnemonic | Qt::TextHideMnemonic),
                      mnemonicFlags(GetParam()))
                << text.toStdString();
            ++checked;
        }
        return checked;
    }
};

TEST_P(TovikStyleDialogButtonsTest, TheFileDialogsButtons)
{
    const ThemeFolder folder(paletteText);
    ChosenUnderlineStyle style(GetParam());
    QFileDialog dialog(nullptr, QStringLiteral("Choose a project to open"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    applyStyle(dialog, &style);
    EXPECT_GE(checkButtons(dialog, style), 1) << "the dialog shows no button with a mnemonic";
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    EXPECT_GE(checkButtons(dialog, style), 1) << "the save dialog shows no button with a mnemonic";
}

TEST_P(TovikStyleDialogButtonsTest, TheMessageBoxsButtons)
{
    const ThemeFolder folder(paletteText);
    ChosenUnderlineStyle style(GetParam());
    QMessageBox box(QMessageBox::Question, QStringLiteral("Project is modified"),
                    QStringLiteral("The project is modified. Do you want to save changes?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    applyStyle(box, &style);
    EXPECT_GE(checkButtons(box, style), 2) << "the box shows no button with a mnemonic";
}

INSTANTIATE_TEST_SUITE_P(Underline, TovikStyleDialogButtonsTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Underlined" : "Hidden");
                         });

} // namespace tovik_style_mnemonic_test
