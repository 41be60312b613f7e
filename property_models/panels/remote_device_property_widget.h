// The context-panel page of the selected remote devices on the engine's remote device model:
// name and number; a status sentence (online, addressed correctly, how many matching devices)
// in the Negative colour unless the device is online and addressed; for an online device other
// than the touch app the firmware warning, version and IP address; for touch-station devices
// the station panel, for a MUV G4 the hold-last-look panel. Change device... and Reload
// firmware... sit beside the status and firmware texts.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

class FqwPropertyWidget;
class QLabel;
class QLineEdit;
class QToolButton;
class RemoteDeviceNumberSpinBox;
class TovikAppEngine;

class RemoteDevicePropertyWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
public:
    explicit RemoteDevicePropertyWidget(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~RemoteDevicePropertyWidget() override;

    QLineEdit* nameEdit() const { return m_nameEdit; }
    RemoteDeviceNumberSpinBox* numberSpinBox() const { return m_numberSpinBox; }
    QLabel* statusLabel() const { return m_statusLabel; }
    QLabel* firmwareLabel() const { return m_firmwareLabel; }
    QWidget* detailsSection() const { return m_detailsSection; }
    QWidget* stationWidget() const { return m_stationWidget; }
    FqwPropertyWidget* fqwWidget() const { return m_fqwWidget; }

    void retranslate() override;

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;

private:
    QVariant modelValue(int id) const;
    std::uint8_t deviceType() const;
    void updateStatusText();
    void updateStatusColour();
    void updateDetailsVisibility();
    void updateFirmwareText();
    void updateNumberSpinBox();

    TovikAppEngine& m_engine;
    QLineEdit* m_nameEdit;
    RemoteDeviceNumberSpinBox* m_numberSpinBox;
    QLabel* m_statusLabel;
    QToolButton* m_statusButton;
    QLabel* m_firmwareLabel;
    QToolButton* m_firmwareButton;
    QLabel* m_firmwareVersionLabel;
    QLabel* m_ipAddressLabel;
    QLabel* m_nameCaption;
    QLabel* m_numberCaption;
    QLabel* m_firmwareCaption;
    QLabel* m_ipCaption;
    QWidget* m_deviceSection;
    QWidget* m_statusSection;
    QWidget* m_detailsSection;
    QWidget* m_firmwareSection;
    QWidget* m_stationWidget;
    FqwPropertyWidget* m_fqwWidget;
};
