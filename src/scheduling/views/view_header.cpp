#include "scheduling/views/view_header.h"

namespace Scheduling {

ViewHeader::ViewHeader(int orientation, QObject* parent)
    : QObject(parent), m_orientation(orientation)
{
}

bool ViewHeader::isEmpty() const
{
    return m_thickness == 0 || m_sections.empty();
}

void ViewHeader::addSection(const ViewHeaderSection& section)
{
    m_sections.push_back(section);
    emit layoutChanged();
}

void ViewHeader::clearSections()
{
    m_sections.clear();
    emit layoutChanged();
}

void ViewHeader::setThickness(int thickness)
{
    if (thickness == m_thickness)
        return;
    m_thickness = thickness;
    emit layoutChanged();
}

void ViewHeader::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit visibilityChanged(visible);
}

void ViewHeader::setFirstLabelTexts(const QStringList& texts)
{
    bool changed = false;
    for (std::size_t i = 0; i < m_sections.size() && int(i) < texts.size(); ++i) {
        std::vector<ViewLabel>& labels = m_sections[i].labels;
        if (labels.empty() || labels.front().text.text() == texts[int(i)])
            continue;
        labels.front().text.setText(texts[int(i)]);
        changed = true;
    }
    if (changed)
        emit layoutChanged();
}

} // namespace Scheduling
