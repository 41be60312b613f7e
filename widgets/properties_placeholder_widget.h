// A page of the properties panel whose property widget is not part of the application yet: it
// keeps the page's place in the panel and says, centred, what is not there. It lists no actions
// and has no header.
#pragma once

#include "zelkor_widgets/properties_view.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QCoreApplication>
#include <QWidget>

class QLabel;

class PropertiesPlaceholderWidget : public PropertiesView<TranslatableWidget<QWidget, Ui::NoForm>>
{
    Q_DECLARE_TR_FUNCTIONS(PropertiesPlaceholderWidget)
public:
    // text: a source text of the translation context "PropertiesPlaceholderWidget", marked with
    // QT_TRANSLATE_NOOP; it must outlive the widget.
    explicit PropertiesPlaceholderWidget(const char* text, QWidget* parent = nullptr);

    void retranslate() override;

    QString text() const;

private:
    const char* m_sourceText;
    QLabel* m_label;
};
