// The data of one header strip of a schedule view: thickness, visibility and sections.
// Orientation 1 is the horizontal strip along the top, 2 the vertical strip along the left.
// Builders fill and update it; the renderer paints it.
#pragma once

#include "scheduling/views/view_header_section.h"

#include <QObject>
#include <QStringList>

#include <vector>

namespace Scheduling {

class ViewHeader : public QObject
{
    Q_OBJECT

public:
    explicit ViewHeader(int orientation, QObject* parent = nullptr);

    bool isVisible() const { return m_visible; }
    int thickness() const { return m_thickness; }
    int orientation() const { return m_orientation; }
    const std::vector<ViewHeaderSection>& sections() const { return m_sections; }
    // Thickness 0 or no sections.
    bool isEmpty() const;

    void addSection(const ViewHeaderSection& section);
    // Emits layoutChanged() also when there were no sections.
    void clearSections();
    void setThickness(int thickness);
    void setVisible(bool visible);
    // Replaces the first label's text of section i by texts[i]; one layoutChanged() when any
    // text changed.
    void setFirstLabelTexts(const QStringList& texts);

signals:
    void layoutChanged();
    void visibilityChanged(bool isVisible);

private:
    bool m_visible = true;
    int m_thickness = 0;
    const int m_orientation;
    std::vector<ViewHeaderSection> m_sections;
};

} // namespace Scheduling
