// The last page of the configure-outputs helper: the controller's advanced output settings for
// the protocol chosen on the helper's menu, as a form of the output settings model. Edits reach
// the project at once through the model's undo commands and are recorded in the page's own undo
// scope, so that "Commit" keeps them as one undo step and Cancel reverts them after a question.
// Commit is refused while the alternate IP settings are not valid.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "model/output_driver_type.h"

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class ConfigureOutputPropertiesHelperPage;
class InformationPopupButton;
class IpConfigurationWidget;
class QLabel;
class PasswordWidget;
class QLineEdit;
class QSpinBox;
class SemiScrollArea;
class SwitchControl;
class TovikAppEngine;
class TovikSegmentedControl;
class TovikTitleLabel;

class ConfigureOutputsPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    ConfigureOutputsPropertyWidget(TovikAppEngine& engine,
                                   ConfigureOutputPropertiesHelperPage* page,
                                   QWidget* parent = nullptr);

    void retranslate() override;

    // Gives the focus to the field at fault: the address for exactly one of the problems 0x01,
    // 0x02, 0x08 and 0x10, the subnet mask for exactly 0x04; other values leave it.
    void focusAddressProblem(uint problems);

    QWidget* alternateIpEditors() const { return m_alternateIpEditors; }
    QWidget* vlanRow() const { return m_vlanRow; }
    QLabel* titleLabel() const;
    InformationPopupButton* mirrorInformation() const { return m_mirrorInfo; }
    InformationPopupButton* broadcastInformation() const { return m_broadcastInfo; }

    TovikSegmentedControl* refreshRateControl() const { return m_refreshRate; }
    SwitchControl* alternateIpSwitch() const { return m_alternateIpSwitch; }
    IpConfigurationWidget* ipEditor() const { return m_ipEditor; }
    QSpinBox* vlanBox() const { return m_vlan; }
    SwitchControl* mirrorSwitch() const { return m_mirrorSwitch; }
    SwitchControl* broadcastSwitch() const { return m_broadcastSwitch; }
    SwitchControl* artSyncSwitch() const { return m_artSyncSwitch; }
    SwitchControl* kinetSyncSwitch() const { return m_kinetSyncSwitch; }
    QLineEdit* passwordEdit() const;
    PasswordWidget* passwordWidget() const { return m_password; }
    QWidget* dmxSection() const { return m_dmxSection; }
    QWidget* artNetSection() const { return m_artNetSection; }
    QWidget* kinetSection() const { return m_kinetSection; }
    QWidget* sacnSection() const { return m_sacnSection; }
    QWidget* alternateIpSection() const { return m_alternateIpSection; }

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;

private:
    void onMirrorToggled(bool on);
    void showSectionsOf(OutputDriverType protocol);
    void updateTitle();

    TovikAppEngine& m_engine;
    ConfigureOutputPropertiesHelperPage* m_page;
    TovikTitleLabel* m_title;
    QLabel* m_description;
    TovikSegmentedControl* m_refreshRate;
    QWidget* m_alternateIpSection;
    QLabel* m_alternateIpQuestion;
    SwitchControl* m_alternateIpSwitch;
    QWidget* m_alternateIpEditors;
    IpConfigurationWidget* m_ipEditor;
    QWidget* m_vlanRow;
    QLabel* m_vlanLabel;
    QSpinBox* m_vlan;
    QWidget* m_dmxSection;
    QLabel* m_mirrorQuestion;
    InformationPopupButton* m_mirrorInfo;
    SwitchControl* m_mirrorSwitch;
    QWidget* m_artNetSection;
    QLabel* m_broadcastQuestion;
    InformationPopupButton* m_broadcastInfo;
    SwitchControl* m_broadcastSwitch;
    QLabel* m_artSyncQuestion;
    InformationPopupButton* m_artSyncInfo;
    SwitchControl* m_artSyncSwitch;
    QWidget* m_kinetSection;
    QLabel* m_kinetSyncQuestion;
    InformationPopupButton* m_kinetSyncInfo;
    SwitchControl* m_kinetSyncSwitch;
    QWidget* m_sacnSection;
    QLabel* m_passwordLabel;
    PasswordWidget* m_password;
    OutputDriverType m_protocol = OutputDriverType(0);
};

class ConfigureOutputPropertiesHelperPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureOutputPropertiesHelperPage(QWidget* helper, TovikAppEngine& engine, QObject* model);

    // Shows the settings of the protocol, scrolled to the top.
    void setProtocol(OutputDriverType protocol);

    ConfigureOutputsPropertyWidget* propertyWidget() const { return m_widget; }
    SemiScrollArea* scrollArea() const { return m_scrollArea; }

    void retranslate() override;
    bool leave(HelperLeaveReason reason) override;

private:
    bool validate();

    AbstractPropertyModel* m_model;
    ConfigureOutputsPropertyWidget* m_widget;
    SemiScrollArea* m_scrollArea;
};
