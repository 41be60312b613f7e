// The hold-last-look panel of a MUV G4 on the remote device model: one check box with an
// information button, under a "Properties" disclosure button. The remote device panel embeds
// it and shows it for device type 114.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class InformationPopupButton;
class QCheckBox;
class QLabel;
class TovikProgressiveDisclosureButton;

class FqwPropertyWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
public:
    explicit FqwPropertyWidget(AbstractPropertyModel* model, QWidget* parent = nullptr);
    ~FqwPropertyWidget() override;

    QCheckBox* holdCheckBox() const { return m_holdCheckBox; }
    void retranslate() override;

protected:
    void setEditorValue(int propertyId, const QVariant& value) override;
    void setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags) override;

private:
    QLabel* m_caption;
    QCheckBox* m_holdCheckBox;
    InformationPopupButton* m_infoButton;
    TovikProgressiveDisclosureButton* m_disclosure;
};
