// The project's optional features, one three-way switch each (Disabled / Auto / Enabled) under
// group headings, below three lines of explanation; beside each switch an "Active" label
// tells whether the feature is available in the project now. A configuration chooses the rows.
// The widget only reports the user's choice (featureStateChanged): storing it is the owner's
// business. It follows the project's feature states live through the GUI feature manager.
//
// FeatureControl is the switch of one feature; a feature without Auto has two segments, so the
// segment index and the state differ: the segments carry the states as their data.
#pragma once

#include "widgets/project/abstract_gui_features_widget_builder.h"

#include "appengine/gui_feature_listener.h"
#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "zelkor_widgets/input/segmented_control.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QMetaType>
#include <QWidget>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class AbstractGuiFeaturesWidgetConfig;
class GuiFeaturesManager;
class QLabel;

Q_DECLARE_METATYPE(GuiFeature)
Q_DECLARE_METATYPE(GuiFeatures::State)

class FeatureControl : public TranslatableWidget<SegmentedControl, Ui::NoForm>
{
    Q_OBJECT

public:
    FeatureControl(GuiFeature feature, QWidget* parent = nullptr);
    ~FeatureControl() override;

    GuiFeature feature() const { return m_feature; }
    bool hasAuto() const { return m_hasAuto; }

    // Shows the state without emitting anything. Auto on a control without Auto is a logic
    // error: it is logged and shows as Disabled.
    void setState(GuiFeatures::State state);
    void setDisableAllowed(bool allowed);

    void retranslate() override;

signals:
    void stateChanged(GuiFeature feature, GuiFeatures::State state);

private:
    void onCurrentIndexChanged(int index);

    GuiFeature m_feature;
    bool m_hasAuto;
};

class GuiFeaturesWidget : public TranslatableWidget<QWidget, Ui::NoForm>, public GuiFeatureListener
{
    Q_OBJECT

public:
    GuiFeaturesWidget(GuiFeaturesManager& manager,
                      std::unique_ptr<AbstractGuiFeaturesWidgetConfig> config,
                      QWidget* parent = nullptr);
    ~GuiFeaturesWidget() override;

    // Brings every row up to date with the project's switches (null: every feature reads as
    // Disabled); the switches emit nothing meanwhile.
    void refresh(const GuiFeatures* features);
    // The configuration's built hook again, then a refresh from the open project.
    void reconfigure();
    // Shows or hides a feature's row; a feature without a row is ignored.
    void setFeatureVisible(int feature, bool visible);
    // The feature is available and the configuration lets its "Active" label show.
    bool isActiveShown(int feature) const;

    void retranslate() override;

    AbstractGuiFeaturesWidgetConfig* config() const { return m_config.get(); }
    QGridLayout* grid() const { return m_grid; }
    const std::vector<QLabel*>& explanationLabels() const { return m_explanations; }
    const std::map<std::uint8_t, QLabel*>& groupLabels() const { return m_groups; }
    const std::map<int, GuiFeatureRow>& featureRows() const { return m_features; }
    // The switch of a listed feature; null for one without a row.
    FeatureControl* featureControl(int feature) const;

signals:
    void featureStateChanged(GuiFeature feature, GuiFeatures::State state);

protected:
    // Re-reads the open project's switches; which features changed does not matter.
    void featuresChanged() override;
    bool event(QEvent* event) override;

private:
    void updateActiveLabel(int feature, const GuiFeatureRow& row);
    void fitSwitchColumn();

    GuiFeaturesManager& m_manager;
    std::unique_ptr<AbstractGuiFeaturesWidgetConfig> m_config;
    QGridLayout* m_grid = nullptr;
    std::vector<QLabel*> m_explanations;
    std::map<std::uint8_t, QLabel*> m_groups;
    std::map<int, GuiFeatureRow> m_features;
};
