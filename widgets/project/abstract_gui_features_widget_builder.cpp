#include "widgets/project/abstract_gui_features_widget_builder.h"

#include "widgets/project/gui_features_widget.h"

#include "model/gui_feature.h"

#include <QGridLayout>
#include <QLabel>

#include <utility>

namespace {

constexpr int featureExplanationCount = 3;

} // namespace

AbstractGuiFeaturesWidgetBuilder::AbstractGuiFeaturesWidgetBuilder(QWidget* widget)
    : m_widget(widget), m_grid(new QGridLayout(widget))
{
}

AbstractGuiFeaturesWidgetBuilder::~AbstractGuiFeaturesWidgetBuilder() = default;

void AbstractGuiFeaturesWidgetBuilder::addGroup(std::uint8_t group)
{
    if (m_groups.count(group) != 0)
        return;
    auto* heading = new QLabel(m_widget);
    heading->setFont(groupFont());
    m_grid->addWidget(heading, m_nextRow++, nameColumn, rowSpan, headingColumnSpan);
    m_groups.emplace(group, heading);
}

void AbstractGuiFeaturesWidgetBuilder::addFeature(int feature)
{
    if (feature < 0 || feature >= GuiFeatureCount || m_features.count(feature) != 0)
        return;
    GuiFeatureRow row;
    row.name = new QLabel(m_widget);
    row.name->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.control = new FeatureControl(GuiFeature(feature), m_widget);
    row.active = new QLabel(m_widget);
    row.active->hide();
    m_grid->addWidget(row.name, m_nextRow, nameColumn);
    m_grid->addWidget(row.control, m_nextRow, switchColumn);
    m_grid->addWidget(row.active, m_nextRow, activeColumn);
    ++m_nextRow;
    m_features.emplace(feature, row);
}

void AbstractGuiFeaturesWidgetBuilder::build()
{
    for (int i = 0; i < featureExplanationCount; ++i) {
        auto* label = new QLabel(m_widget);
        label->setWordWrap(true);
        m_grid->addWidget(label, m_nextRow++, nameColumn, rowSpan, headingColumnSpan);
        m_explanations.push_back(label);
    }
    populate();
    m_grid->setRowStretch(m_nextRow, 1);
    m_grid->setColumnStretch(activeColumn, 1);
}

std::vector<QLabel*> AbstractGuiFeaturesWidgetBuilder::takeExplanations()
{
    return std::exchange(m_explanations, {});
}

std::map<std::uint8_t, QLabel*> AbstractGuiFeaturesWidgetBuilder::takeGroups()
{
    return std::exchange(m_groups, {});
}

std::map<int, GuiFeatureRow> AbstractGuiFeaturesWidgetBuilder::takeFeatures()
{
    return std::exchange(m_features, {});
}
