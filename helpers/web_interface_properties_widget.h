// The body of the web-interface page: a line explaining the custom certificate and two cards,
// the editor's set action and its clear action.
#pragma once

#include "zelkor_widgets/abstract_property_widget.h"
#include "zelkor_widgets/translatable_widget.h"

class CardButton;
class InformationPopupButton;
class QLabel;
class WebInterfacePropertiesEditor;

class WebInterfacePropertiesWidget : public TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    WebInterfacePropertiesWidget(WebInterfacePropertiesEditor* editor, QWidget* parent = nullptr);

    void retranslate() override;

    CardButton* setCard() const { return m_setCard; }
    CardButton* clearCard() const { return m_clearCard; }
    InformationPopupButton* informationButton() const { return m_information; }

protected:
    // The cards follow the editor's actions; there are no editors to fill.
    void setEditorValue(int, const QVariant&) override {}
    void setEditorFlags(int, AbstractPropertyModel::Flags) override {}

private:
    QLabel* m_label;
    InformationPopupButton* m_information;
    CardButton* m_setCard;
    CardButton* m_clearCard;
};
