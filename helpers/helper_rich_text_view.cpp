#include "helpers/helper_rich_text_view.h"

#include <QPalette>

HelperRichTextView::HelperRichTextView(QWidget* parent) : ProxyWidget<QTextBrowser>(parent)
{
    QTextBrowser* browser = widget();
    browser->setFrameStyle(0);
    QPalette palette = browser->palette();
    palette.setBrush(QPalette::All, QPalette::Base, QBrush(Qt::transparent));
    browser->setPalette(palette);
    browser->setOpenExternalLinks(true);
}
