#include "card_sheet.h"

#include "widgets/card_button.h"
#include "widgets/card_label.h"
#include "widgets/card_style.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>
#include <vector>

namespace {

QIcon sheetIcon(const char* name)
{
    return createThemeIcon(QString::fromLatin1(name),
                           {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
}

std::vector<CardAction> sheetActions(QStyle::State hovered = QStyle::State_None)
{
    std::vector<CardAction> actions;
    quint32 id = 0;
    for (const char* name : {"add", "edit", "delete"}) {
        CardAction action;
        action.id = id++;
        action.icon = sheetIcon(name);
        action.state = QStyle::State_Enabled;
        actions.push_back(action);
    }
    actions.front().state |= hovered;
    return actions;
}

CardButton* cardButton(const QString& title, const std::function<void(CardStyle&)>& setUp)
{
    auto* button = new CardButton;
    button->setText(title);
    button->setIcon(sheetIcon("folder"));
    setUp(button->cardStyle());
    return button;
}

// Cards painted straight from drawing data, in the states a list view gives them.
class CardStateRow : public QWidget
{
public:
    CardStateRow()
    {
        const QStyle::State enabled = QStyle::State_Enabled;
        m_states = {{"Normal", enabled},
                    {"Hovered", enabled | QStyle::State_MouseOver},
                    {"Selected", enabled | QStyle::State_Selected},
                    {"Editing", enabled | QStyle::State_Editing},
                    {"Focused", enabled | QStyle::State_HasFocus},
                    {"Disabled", QStyle::State_None},
                    {"Action hovered", enabled | QStyle::State_MouseOver}};
        setMinimumSize(int(m_states.size() + 1) / 2 * cardWidth, 2 * cardHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int columns = int(m_states.size() + 1) / 2;
        for (size_t i = 0; i < m_states.size(); ++i) {
            CardStyle card;
            card.rect = QRectF(int(i) % columns * cardWidth, int(i) / columns * cardHeight,
                               cardWidth, cardHeight);
            card.style = qobject_cast<TovikStyle*>(style());
            card.palette = palette();
            card.state = m_states[i].second;
            card.options = CardStyle::ShowDecoration | CardStyle::ShowDetailedText |
                           CardStyle::SingleLineDetailedText;
            card.icon = sheetIcon("folder");
            card.iconSize = QSize(24, 24);
            card.title = m_states[i].first;
            card.detail = "Detail text";
            if (i + 1 == m_states.size())
                card.actions = sheetActions(QStyle::State_MouseOver);
            CardStyle::paint(&painter, card);
        }
    }

private:
    static constexpr int cardWidth = 260;
    static constexpr int cardHeight = 70;
    std::vector<std::pair<QString, QStyle::State>> m_states;
};

} // namespace

QWidget* createCardSheet()
{
    auto* sheet = new QWidget;
    auto* layout = new QGridLayout(sheet);
    const std::vector<CardButton*> cards = {
        cardButton("Chip", [](CardStyle& c) { c.size = CardStyle::Chip; }),
        cardButton("Compact with detail beside",
                   [](CardStyle& c) {
                       c.size = CardStyle::Compact;
                       c.options = CardStyle::ShowDetailedText;
                       c.orientation = Qt::Horizontal;
                       c.detail = "Beside";
                   }),
        cardButton("Normal with icon",
                   [](CardStyle& c) {
                       c.options = CardStyle::ShowDecoration | CardStyle::ShowDetailedText;
                       c.detail = "First detail line\nSecond detail line";
                   }),
        cardButton("Single-line detail",
                   [](CardStyle& c) {
                       c.options = CardStyle::ShowDetailedText | CardStyle::SingleLineDetailedText;
                       c.detail = "First detail line\nSecond detail line";
                   }),
        cardButton("Arrow and hotspot",
                   [](CardStyle& c) { c.options = CardStyle::ShowArrow | CardStyle::ShowHotspot; }),
        cardButton("Colour tags",
                   [](CardStyle& c) {
                       c.options = CardStyle::ShowLeftColourTag | CardStyle::ShowRightColourTag;
                       c.leftTagBrush = QBrush(QColor(0xe8, 0x34, 0x34));
                       c.rightTagBrush = QBrush(QColor(0x36, 0xdd, 0x42));
                   }),
        cardButton("Actions",
                   [](CardStyle& c) {
                       c.options = CardStyle::ShowDecoration;
                       c.actions = sheetActions();
                   }),
        cardButton("Large",
                   [](CardStyle& c) {
                       c.size = CardStyle::Large;
                       c.options = CardStyle::ShowDecoration | CardStyle::ShowDetailedText;
                       c.detail = "Content in the bottom 70 pixels";
                   }),
        cardButton("Vertical tile",
                   [](CardStyle& c) {
                       c.size = CardStyle::Vertical;
                       c.options = CardStyle::ShowDecoration | CardStyle::ShowDetailedText |
                                   CardStyle::ShowHotspot;
                       c.detail = "A detail on at most two centred lines";
                   }),
        cardButton("Disabled", [](CardStyle& c) { c.options = CardStyle::ShowDecoration; }),
    };
    cards.back()->setEnabled(false);
    cards[8]->setIconSize(QSize(48, 48));
    int index = 0;
    for (CardButton* card : cards) {
        layout->addWidget(card, index / 2, index % 2);
        ++index;
    }
    auto* label = new CardLabel;
    label->setText("Card label");
    layout->addWidget(label, index / 2, index % 2);
    ++index;
    layout->addWidget(new CardStateRow, index / 2 + 1, 0, 1, 2);
    return sheet;
}
