#include "widgets/util/helper/helper_menu_page.h"

#include "widgets/card_button.h"
#include "widgets/tovik_header_label.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include <QFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace {

void setCardDescription(CardButton* card, const QString& description)
{
    card->cardStyle().detail = description;
    if (description.isEmpty())
        card->cardStyle().options &= ~CardStyle::Options(CardStyle::ShowDetailedText);
    else
        card->cardStyle().options |= CardStyle::ShowDetailedText;
    card->updateGeometry();
    card->update();
}

} // namespace

HelperMenuPage::HelperMenuPage(QWidget* helper) : HelperPage(helper)
{
    build();
}

HelperMenuPage::HelperMenuPage(QWidget* helper, std::unique_ptr<HelperUndoManager> undoManager)
    : HelperPage(helper, std::move(undoManager))
{
    build();
}

HelperMenuPage::~HelperMenuPage() = default;

void HelperMenuPage::build()
{
    m_header = new TovikHeaderLabel(this);
    m_scrollArea = new SemiScrollArea(Qt::Vertical, this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setFillViewport(true);
    auto* inner = new QWidget;
    m_column = new QVBoxLayout(inner);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addStretch(1);
    m_scrollArea->setWidget(inner);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_scrollArea, 1);
}

void HelperMenuPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperMenuPage::setDescription(const QString& description)
{
    m_header->setDescription(description);
}

void HelperMenuPage::setOptions(const QList<Entry>& entries)
{
    clearOptions();
    for (const Entry& entry : entries)
        appendOption(entry);
}

void HelperMenuPage::clearOptions()
{
    while (QLayoutItem* item = m_column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_options.clear();
    m_column->addStretch(1);
    updateFocusProxy();
}

void HelperMenuPage::insertOption(int position, const Entry& entry)
{
    auto* card = new CardButton;
    card->setText(entry.text);
    setCardDescription(card, entry.description);
    // A highlighted card keeps its outline visible in the highlight colour.
    if (entry.style == 1) {
        card->cardStyle().outlineColour = card->palette().color(QPalette::Highlight);
        card->setProperty("highlighted", true);
    }
    const QVariant value = entry.value;
    connect(card, &CardButton::clicked, this, [this, value] { emit activated(value); });
    // The trailing stretch stays last.
    const int count = static_cast<int>(m_options.size());
    const int at = std::clamp(position, 0, count);
    m_column->insertWidget(at, card);
    m_options.insert(m_options.begin() + at, {card, value});
    updateFocusProxy();
}

void HelperMenuPage::appendOption(const Entry& entry)
{
    insertOption(static_cast<int>(m_options.size()), entry);
}

CardButton* HelperMenuPage::optionButton(const QVariant& value) const
{
    const auto found =
        std::find_if(m_options.cbegin(), m_options.cend(),
                     [&value](const auto& option) { return option.second == value; });
    return found == m_options.cend() ? nullptr : found->first;
}

void HelperMenuPage::setOptionText(const QVariant& value, const QString& text)
{
    if (CardButton* card = optionButton(value))
        card->setText(text);
}

void HelperMenuPage::setOptionDescription(const QVariant& value, const QString& description)
{
    if (CardButton* card = optionButton(value))
        setCardDescription(card, description);
}

void HelperMenuPage::setOption(const QVariant& value, const QString& text,
                               const QString& description)
{
    if (CardButton* card = optionButton(value)) {
        card->setText(text);
        setCardDescription(card, description);
    }
}

void HelperMenuPage::setOptionEnabled(const QVariant& value, bool enabled)
{
    if (CardButton* card = optionButton(value))
        card->setEnabled(enabled);
}

void HelperMenuPage::updateFocusProxy()
{
    setFocusProxy(m_options.empty() ? nullptr : m_options.front().first);
}
