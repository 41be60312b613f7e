#include "widgets/scene/extended_function_editor_widget.h"

#include "widgets/scene/function_editor_widget.h"
#include "widgets/theme_icons.h"

#include "appengine/style_hooks.h"

#include "editor/extended_function_editor.h"

#include "model/function.h"

#include "archive/const_object_ptr.h"

#include "zelkor_widgets/zelkor_tool_button.h"

#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QStyle>

#include <algorithm>
#include <utility>

namespace {

// The index of the lowest set bit of the function's category; -1 without category or function.
int lowestCategoryBit(std::int32_t functionId)
{
    const auto function =
        Archive::ConstObjectPtr<Function>::findCurrent(Archive::ObjectId(functionId));
    const std::uint8_t category = function ? function->category() : 0;
    for (int bit = 0; bit < 8; ++bit)
        if (category & (1u << bit))
            return bit;
    return -1;
}

} // namespace

ExtendedFunctionEditorWidget::ExtendedFunctionEditorWidget(ExtendedFunctionEditor* adapter,
                                                           QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_adapter(adapter),
      m_toggleAction(new QAction(this)), m_toggleButton(new ZelkorToolButton(this)),
      m_cardsWidget(new QWidget(this)), m_cardsLayout(new QHBoxLayout(m_cardsWidget))
{
    m_toggleAction->setCheckable(true);
    m_toggleAction->setVisible(false);
    const int iconSize = style()->pixelMetric(QStyle::PM_ToolBarIconSize, nullptr, this);
    m_toggleButton->setIconSize(QSize(iconSize, iconSize));
    m_toggleButton->setDefaultAction(m_toggleAction);
    m_cardsWidget->hide();
    m_cardsLayout->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toggleButton, 0, Qt::AlignTop);
    layout->addWidget(m_cardsWidget, 0);

    connect(m_adapter, &ExtendedFunctionEditor::editableFunctionsChanged, this,
            &ExtendedFunctionEditorWidget::rebuildCards);
    connect(m_toggleAction, &QAction::toggled, this, &ExtendedFunctionEditorWidget::onToggled);
    loadIcon();
}

std::vector<std::int32_t>
ExtendedFunctionEditorWidget::orderedFunctionIds(const bitvector& functions)
{
    std::vector<std::pair<int, std::int32_t>> keyed;
    for (std::size_t id = functions.find_first(); id != bitvector::npos;
         id = functions.find_next(id))
        keyed.emplace_back(lowestCategoryBit(std::int32_t(id)), std::int32_t(id));
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::int32_t> ids;
    ids.reserve(keyed.size());
    for (const auto& [bit, id] : keyed)
        ids.push_back(id);
    return ids;
}

void ExtendedFunctionEditorWidget::rebuildCards()
{
    const std::vector<std::int32_t> ids = orderedFunctionIds(m_adapter->editableFunctions());
    m_toggleAction->setVisible(!ids.empty());
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (k == m_cards.size()) {
            auto* card = new FunctionEditorWidget(m_adapter);
            m_cards.push_back(card);
            m_cardsLayout->addWidget(card);
        }
        m_cards[k]->setFunction(ids[k]);
    }
    while (m_cards.size() > ids.size()) {
        delete m_cards.back();
        m_cards.pop_back();
    }
}

void ExtendedFunctionEditorWidget::retranslate()
{
    if (m_toggleAction->isChecked())
        StyleHooks::setActionText(m_toggleAction, tr("Show less"),
                                  tr("Hide extended controls for the selected fixtures"));
    else
        StyleHooks::setActionText(m_toggleAction, tr("Show more"),
                                  tr("Show extended controls for the selected fixtures"));
}

void ExtendedFunctionEditorWidget::onToggled(bool checked)
{
    m_cardsWidget->setVisible(checked);
    retranslate();
}

void ExtendedFunctionEditorWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        loadIcon();
    TranslatableWidget<QWidget, Ui::NoForm>::changeEvent(event);
}

void ExtendedFunctionEditorWidget::loadIcon()
{
    m_toggleAction->setIcon(
        createThemeIcon(u"show_more", {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
}
