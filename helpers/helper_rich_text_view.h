// Rich text inside a helper page: a frameless text browser over a transparent base, so the page
// background shows through, whose links open in the system browser.
#pragma once

#include "zelkor_widgets/proxy_widget.h"

#include <QTextBrowser>

class HelperRichTextView : public ProxyWidget<QTextBrowser>
{
public:
    explicit HelperRichTextView(QWidget* parent = nullptr);
};
