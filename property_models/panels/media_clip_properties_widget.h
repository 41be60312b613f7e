// The context panel's page of the selected media clips: the name, and the clip's format,
// resolution, duration, frame rate and bit rate as the engine's media clip model reads them.
// Built once with the properties panel.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

class QLabel;
class QLineEdit;
class TovikAppEngine;
class TovikProgressiveDisclosureButton;

class MediaClipPropertiesWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT
public:
    explicit MediaClipPropertiesWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~MediaClipPropertiesWidget() override;

    // The texts of the metadata values; empty for a value of the wrong type.
    static QString durationText(const QVariant& value);
    static QString frameRateText(const QVariant& value);
    static QString bitRateText(const QVariant& value);

    QLineEdit* nameEdit() const { return m_nameEdit; }
    QLabel* durationLabel() const { return m_durationLabel; }
    QLabel* frameRateLabel() const { return m_frameRateLabel; }
    QLabel* bitRateLabel() const { return m_bitRateLabel; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

private:
    QLabel* m_mediaHeading;
    QLabel* m_metaDataHeading;
    QLabel* m_nameCaption = nullptr;
    QLabel* m_formatCaption = nullptr;
    QLabel* m_resolutionCaption = nullptr;
    QLabel* m_durationCaption = nullptr;
    QLabel* m_frameRateCaption = nullptr;
    QLabel* m_bitRateCaption = nullptr;
    QLineEdit* m_nameEdit;
    QLabel* m_formatLabel;
    QLabel* m_resolutionLabel;
    QLabel* m_durationLabel;
    QLabel* m_frameRateLabel;
    QLabel* m_bitRateLabel;
    TovikProgressiveDisclosureButton* m_disclosureButton;
};
