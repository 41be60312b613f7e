#include "widgets/project/gui_features_widget.h"

#include "widgets/project/abstract_gui_features_widget_config.h"
#include "widgets/project/gui_feature_texts.h"
#include "widgets/tovik_segmented_control.h"

#include "appengine/gui_features_manager.h"
#include "zelkor_core/assertions.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int featureControlMinimumWidth = 150;
constexpr int featureDisabledSegment = 0;

void registerGuiFeatureMetaTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<GuiFeature>("GuiFeature");
        qRegisterMetaType<GuiFeatures::State>("GuiFeatures::State");
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

FeatureControl::FeatureControl(GuiFeature feature, QWidget* parent)
    : TranslatableWidget<SegmentedControl, Ui::NoForm>(TovikSegmentedControl::sharedDelegate(),
                                                       parent),
      m_feature(feature), m_hasAuto(guiFeatureHasAuto(feature))
{
    registerGuiFeatureMetaTypes();
    addItem(QString(), int(GuiFeatures::Disabled));
    if (m_hasAuto)
        addItem(QString(), int(GuiFeatures::Auto));
    addItem(QString(), int(GuiFeatures::Enabled));
    setMinimumWidth(featureControlMinimumWidth);
    retranslate();
    connect(this, &SegmentedControl::currentIndexChanged, this,
            &FeatureControl::onCurrentIndexChanged);
}

FeatureControl::~FeatureControl() = default;

void FeatureControl::retranslate()
{
    int index = 0;
    setItemText(index++, tr("Disabled"));
    if (m_hasAuto)
        setItemText(index++, tr("Auto"));
    setItemText(index, tr("Enabled"));
}

void FeatureControl::setState(GuiFeatures::State state)
{
    if (!m_hasAuto && state == GuiFeatures::Auto)
        reportError("Logic error: '!hasAuto && (state == GuiFeatures::Auto)' is TRUE", __LINE__,
                    ZelkorDetail::sourcePath(__FILE__));
    int index = int(state);
    if (index > 0 && !m_hasAuto)
        --index;
    const QSignalBlocker blocker(this);
    // A state no segment shows (a damaged project's) selects nothing.
    setCurrentIndex(isValidIndex(index) ? index : -1);
}

void FeatureControl::setDisableAllowed(bool allowed)
{
    setItemEnabled(featureDisabledSegment, allowed);
}

void FeatureControl::onCurrentIndexChanged(int index)
{
    if (!isValidIndex(index))
        return;
    emit stateChanged(m_feature, GuiFeatures::State(itemData(index).toInt()));
}

GuiFeaturesWidget::GuiFeaturesWidget(GuiFeaturesManager& manager,
                                     std::unique_ptr<AbstractGuiFeaturesWidgetConfig> config,
                                     QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), GuiFeatureListener(manager),
      m_manager(manager), m_config(std::move(config))
{
    registerGuiFeatureMetaTypes();
    if (m_config)
        m_config->setWidget(this);
    std::unique_ptr<AbstractGuiFeaturesWidgetBuilder> builder =
        m_config ? m_config->createBuilder() : nullptr;
    if (builder) {
        builder->build();
        m_grid = builder->grid();
        m_explanations = builder->takeExplanations();
        m_groups = builder->takeGroups();
        m_features = builder->takeFeatures();
    }
    for (const auto& [feature, row] : m_features) {
        connect(row.control, &FeatureControl::stateChanged, this,
                &GuiFeaturesWidget::featureStateChanged);
    }
    retranslate();
    fitSwitchColumn();
    if (m_config)
        m_config->built();
    builder.reset();
    setAllFeaturesWatched(true);
}

GuiFeaturesWidget::~GuiFeaturesWidget() = default;

void GuiFeaturesWidget::refresh(const GuiFeatures* features)
{
    for (const auto& [feature, row] : m_features) {
        const std::int32_t stored = features ? features->state(feature) : GuiFeatures::Disabled;
        row.control->setState(GuiFeatures::State(stored));
        if (isFeatureInUse(feature))
            row.control->setDisableAllowed(false);
        else
            row.control->setDisableAllowed(m_config && m_config->canDisable(feature));
        updateActiveLabel(feature, row);
    }
}

void GuiFeaturesWidget::reconfigure()
{
    if (m_config)
        m_config->built();
    featuresChanged();
}

void GuiFeaturesWidget::setFeatureVisible(int feature, bool visible)
{
    const auto found = m_features.find(feature);
    if (found == m_features.end())
        return;
    found->second.name->setVisible(visible);
    found->second.control->setVisible(visible);
    updateActiveLabel(feature, found->second);
}

bool GuiFeaturesWidget::isActiveShown(int feature) const
{
    return m_config && m_manager.isFeatureEnabled(feature) && m_config->showActive(feature);
}

void GuiFeaturesWidget::retranslate()
{
    if (m_explanations.size() >= 3) {
        m_explanations[0]->setText(tr("Enable the project features that you need."));
        m_explanations[1]->setText(
            tr("Enabled features are always available.\nDisabled features are never "
               "available.\nFeatures set to Auto will be made available as they are needed."));
        m_explanations[2]->setText(
            tr("Hover over the feature name for a description of the feature."));
    }
    for (const auto& [group, heading] : m_groups)
        heading->setText(guiFeatureGroupTitle(group));
    const std::uint8_t brand = m_config ? m_config->brandColumn() : 0;
    for (const auto& [feature, row] : m_features) {
        row.name->setText(guiFeatureName(feature, brand));
        row.name->setToolTip(guiFeatureDescription(feature, brand));
        row.active->setText(tr("Active"));
    }
}

FeatureControl* GuiFeaturesWidget::featureControl(int feature) const
{
    const auto found = m_features.find(feature);
    return found == m_features.end() ? nullptr : found->second.control;
}

void GuiFeaturesWidget::featuresChanged()
{
    const Archive::ConstObjectPtr<GuiFeatures> features = findGuiFeatures();
    refresh(features.get());
}

bool GuiFeaturesWidget::event(QEvent* event)
{
    // A switch whose texts or style changed asks its parent for a new layout.
    if (event->type() == QEvent::LayoutRequest)
        fitSwitchColumn();
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}

void GuiFeaturesWidget::fitSwitchColumn()
{
    // Each switch may be as narrow as 150 pixels, but a narrow window must not squeeze one below
    // what its segments need: the column keeps the width of the widest switch, so the last
    // segment ("Enabled" after "Auto") is never cut or painted under the "Active" label.
    if (!m_grid)
        return;
    int widest = 0;
    for (const auto& [feature, row] : m_features)
        widest = std::max(widest, row.control->minimumSizeHint().width());
    const int column = AbstractGuiFeaturesWidgetBuilder::switchColumn;
    if (m_grid->columnMinimumWidth(column) != widest)
        m_grid->setColumnMinimumWidth(column, widest);
}

void GuiFeaturesWidget::updateActiveLabel(int feature, const GuiFeatureRow& row)
{
    // The name label is hidden only while setFeatureVisible hides the row.
    row.active->setVisible(!row.name->isHidden() && isActiveShown(feature));
}
