#include "helpers/web_interface_properties_widget.h"

#include "helpers/web_interface_properties_editor.h"
#include "widgets/card_button.h"
#include "widgets/information_popup_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WebInterfacePropertiesWidget::WebInterfacePropertiesWidget(WebInterfacePropertiesEditor* editor,
                                                           QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent), m_label(new QLabel(this)),
      m_information(new InformationPopupButton(this)), m_setCard(new CardButton(this)),
      m_clearCard(new CardButton(this))
{
    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_label);
    row->addWidget(m_information);
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_setCard);
    layout->addWidget(m_clearCard);
    layout->addStretch();

    m_setCard->cardStyle().size = CardStyle::Compact;
    m_setCard->cardStyle().options |= CardStyle::ShowArrow;
    m_clearCard->cardStyle().size = CardStyle::Compact;
    m_setCard->setDefaultAction(editor->action(WebInterfacePropertiesEditor::SetCertificateAction));
    m_clearCard->setDefaultAction(
        editor->action(WebInterfacePropertiesEditor::ClearCertificateAction));
    setTabOrder(m_setCard, m_clearCard);
    setFocusProxy(m_setCard);
    setModel(editor);
}

void WebInterfacePropertiesWidget::retranslate()
{
    m_label->setText(tr("Set a custom certificate"));
    m_information->setInformation(
        tr("A custom SSL certificate may be installed onto the controller's web server, which may "
           "be used to eliminate the security warning presented by web browsers when accessing "
           "the controller's web pages over HTTPS."));
}
