#include "widgets/colour_chase_editor.h"

#include "zelkor_widgets/colour_button.h"
#include "zelkor_widgets/colour_value.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// A set, fully transparent colour: what a new editor's steps start with.
constexpr RGBData initialStepColour(0, 0, 2, 0, 128, RGBData::AllChannels);
// What steps added after an unset last step get: opaque black, marked set.
constexpr RGBData addedStepColour(0, 0, 0, 255, 128, RGBData::AllChannels);

constexpr int stepButtonTop = 2;
constexpr int stepButtonHeight = 21;
constexpr int stepBarTop = 27;
constexpr int stepBarHeight = 18;

} // namespace

ColourChaseEditor::ColourChaseEditor(QWidget* parent) : QWidget(parent)
{
    registerRgbDataMetaTypes();
    for (int i = 0; i < 2; ++i)
        m_steps.push_back({initialStepColour, makeStepButton(initialStepColour)});
    layOutButtons();
}

ColourButton* ColourChaseEditor::makeStepButton(const RGBData& colour)
{
    auto* button = new ColourButton(this);
    button->setColour(colour);
    connect(button, &QAbstractButton::clicked, this, &ColourChaseEditor::onStepButtonClicked);
    return button;
}

RGBData ColourChaseEditor::stepColour(unsigned step) const
{
    return step < m_steps.size() ? m_steps[step].colour : RGBData();
}

std::vector<RGBData> ColourChaseEditor::colours(unsigned count) const
{
    std::vector<RGBData> result;
    result.reserve(count);
    for (unsigned i = 0; i < count; ++i)
        result.push_back(m_steps.empty() ? RGBData()
                                         : m_steps[std::min<size_t>(i, m_steps.size() - 1)].colour);
    return result;
}

QSize ColourChaseEditor::minimumSizeHint() const
{
    return QSize(100, 50);
}

void ColourChaseEditor::setStepCount(unsigned count)
{
    count = std::min(count, maximumStepCount);
    const size_t old = m_steps.size();
    if (count == old)
        return;
    if (count < old) {
        for (size_t i = count; i < old; ++i)
            delete m_steps[i].button;
        m_steps.resize(count);
    } else {
        const RGBData colour = !m_steps.empty() && m_steps.back().colour.isComplete()
                                   ? m_steps.back().colour
                                   : addedStepColour;
        m_steps.reserve(count);
        while (m_steps.size() < count) {
            ColourButton* button = makeStepButton(colour);
            button->show();
            m_steps.push_back({colour, button});
        }
    }
    layOutButtons();
    update();
}

void ColourChaseEditor::setStepColour(unsigned step, RGBData colour)
{
    if (step >= m_steps.size())
        return;
    m_steps[step].colour = colour;
    m_steps[step].button->setColour(colour);
    if (step == m_pickerStep)
        updateColourPicker(m_popover, colour);
    emit colourChanged(step, colour);
    update();
}

void ColourChaseEditor::onStepButtonClicked()
{
    const auto found = std::find_if(m_steps.begin(), m_steps.end(),
                                    [this](const Step& s) { return s.button == sender(); });
    if (found == m_steps.end())
        return;
    const unsigned step = unsigned(found - m_steps.begin());
    m_popover = createColourPicker(step, *found->button);
    m_pickerStep = step;
}

void ColourChaseEditor::layOutButtons()
{
    if (m_steps.empty()) {
        update();
        return;
    }
    const double w = double(width()) / double(m_steps.size());
    const int s = int(std::min(w, double(stepButtonHeight)));
    for (size_t i = 0; i < m_steps.size(); ++i) {
        const int x = int(double(i) * w + w / 2 - double(s / 2));
        m_steps[i].button->setGeometry(x, stepButtonTop, s, stepButtonHeight);
    }
}

void ColourChaseEditor::paintEvent(QPaintEvent*)
{
    if (m_steps.empty())
        return;
    QPainter painter(this);
    const std::size_t count = m_steps.size();
    const double w = double(width()) / double(count);
    // Each bar starts under its button (at i * w, cut to a whole pixel) and ends where the next
    // begins; the last is one cut step width long. Adding the cut width step after step instead
    // would leave the bars of a long chase far left of their buttons.
    for (std::size_t i = 0; i < count; ++i) {
        const Step& step = m_steps[i];
        const int start = int(double(i) * w);
        const int next = i + 1 < count ? int(double(i + 1) * w) : start + int(w);
        const QRect bar(start, stepBarTop, next - start, stepBarHeight);
        if (step.colour.isComplete())
            painter.fillRect(bar, qColourOf(step.colour));
        else
            painter.fillRect(bar, m_checker);
    }
}

void ColourChaseEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutButtons();
}
