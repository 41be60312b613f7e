// The context panel's page of the project's controller: short status sections (assigned and
// online, remote site, firmware, running project, overrides), each with the model's action for
// it, above a table of capacity, firmware version and IP address. Everything is read from the
// engine's controller property model; nothing is edited here.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QPointer>

class QLabel;
class ZelkorToolButton;

class ControllerPropertyWidget
    : public PropertiesView<TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>>
{
    Q_OBJECT
public:
    explicit ControllerPropertyWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~ControllerPropertyWidget() override;

    QLabel* statusLabel() const { return m_statusLabel; }
    QLabel* siteLabel() const { return m_siteLabel; }
    QLabel* firmwareLabel() const { return m_firmwareLabel; }
    QLabel* projectLabel() const { return m_projectLabel; }
    QLabel* overridesLabel() const { return m_overridesLabel; }
    QLabel* capacityLabel() const { return m_capacityLabel; }
    QLabel* firmwareVersionLabel() const { return m_firmwareVersionLabel; }
    QLabel* ipAddressLabel() const { return m_ipAddressLabel; }
    ZelkorToolButton* statusButton() const { return m_statusButton; }
    ZelkorToolButton* siteButton() const { return m_siteButton; }
    ZelkorToolButton* firmwareButton() const { return m_firmwareButton; }
    ZelkorToolButton* projectButton() const { return m_projectButton; }
    ZelkorToolButton* overridesButton() const { return m_overridesButton; }
    ZelkorToolButton* inputsButton() const { return m_inputsButton; }
    QWidget* siteSection() const { return m_siteSection; }
    QWidget* firmwareSection() const { return m_firmwareSection; }
    QWidget* projectSection() const { return m_projectSection; }
    QWidget* overridesSection() const { return m_overridesSection; }
    QWidget* detailsSection() const { return m_detailsSection; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;
    void retranslate() override;

private:
    void createLayout();
    void setDefaultActions();
    void refreshStatus();
    void refreshSite();
    void refreshFirmware();
    void refreshProject();
    void showFirmwareVersion(const QVariant& value);
    void showProjectState();
    void updateDetailsSection();
    QVariant modelValue(int propertyId) const;

    QPointer<AbstractPropertyModel> m_model;
    QLabel* m_statusLabel;
    QLabel* m_siteLabel;
    QLabel* m_firmwareLabel;
    QLabel* m_firmwareNoteLabel;
    QLabel* m_projectLabel;
    QLabel* m_overridesLabel;
    QLabel* m_capacityCaption;
    QLabel* m_firmwareCaption;
    QLabel* m_ipAddressCaption;
    QLabel* m_capacityLabel;
    QLabel* m_firmwareVersionLabel;
    QLabel* m_ipAddressLabel;
    ZelkorToolButton* m_statusButton;
    ZelkorToolButton* m_siteButton;
    ZelkorToolButton* m_firmwareButton;
    ZelkorToolButton* m_projectButton;
    ZelkorToolButton* m_overridesButton;
    ZelkorToolButton* m_inputsButton;
    QWidget* m_projectButtonHolder = nullptr;
    QWidget* m_siteSection = nullptr;
    QWidget* m_firmwareSection = nullptr;
    QWidget* m_projectSection = nullptr;
    QWidget* m_overridesSection = nullptr;
    QWidget* m_detailsSection = nullptr;
};
