#include "widgets/scene/function_range_buttons.h"

#include "widgets/scene/function_range_button.h"

#include <QBoxLayout>

FunctionRangeButtons::FunctionRangeButtons(QWidget* parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
}

void FunctionRangeButtons::setRanges(const std::vector<FunctionRange>& ranges)
{
    std::size_t k = 0;
    for (std::size_t index = 0; index < ranges.size(); ++index) {
        const FunctionRange& range = ranges[index];
        if (range.name.isEmpty() && !(range.flags & 0x01))
            continue;
        if (k == m_buttons.size()) {
            auto* button = new FunctionRangeButton(this);
            connect(button, &FunctionRangeButton::pressed, this, [this, k] {
                if (k < m_rangeIndices.size())
                    emit rangeClicked(m_rangeIndices[k]);
            });
            m_layout->insertWidget(int(k), button);
            m_buttons.push_back(button);
            m_rangeIndices.push_back(index);
        }
        m_rangeIndices[k] = index;
        m_buttons[k]->setText(range.name.isEmpty() ? QStringLiteral("%") : range.name);
        ++k;
    }
    while (m_buttons.size() > k) {
        delete m_buttons.back();
        m_buttons.pop_back();
        m_rangeIndices.pop_back();
    }
}

void FunctionRangeButtons::clearRanges()
{
    setRanges({});
}

void FunctionRangeButtons::setUsedRanges(const bitvector& ranges)
{
    const std::size_t used = ranges.count();
    for (std::size_t k = 0; k < m_buttons.size(); ++k) {
        const std::uint64_t index = m_rangeIndices[k];
        std::int32_t state = FunctionRangeButton::None;
        if (index < ranges.size() && ranges.test(index))
            state = used == 1 ? FunctionRangeButton::Full : FunctionRangeButton::Partial;
        m_buttons[k]->setState(state);
    }
}

FunctionRangeButton* FunctionRangeButtons::button(std::uint64_t number) const
{
    return number < m_buttons.size() ? m_buttons[number] : nullptr;
}

FunctionRangeButton* FunctionRangeButtons::buttonForRange(std::uint64_t rangeIndex) const
{
    for (std::size_t k = 0; k < m_buttons.size(); ++k)
        if (m_rangeIndices[k] == rangeIndex)
            return m_buttons[k];
    return nullptr;
}

std::int64_t FunctionRangeButtons::rangeOfButton(std::uint64_t number) const
{
    return number < m_rangeIndices.size() ? std::int64_t(m_rangeIndices[number]) : -1;
}
