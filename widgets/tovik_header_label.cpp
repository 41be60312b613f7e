#include "widgets/tovik_header_label.h"

#include "widgets/tovik_subtitle_label.h"
#include "widgets/tovik_title_label.h"

#include <QVBoxLayout>

TovikHeaderLabel::TovikHeaderLabel(QWidget* parent)
    : QWidget(parent), m_title(new TovikTitleLabel(this)),
      m_description(new TovikSubtitleLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title, 0);
    layout->addWidget(m_description, 0);
}

void TovikHeaderLabel::setTitle(const QString& title)
{
    m_title->setText(title);
    applyVisibility(m_title, Title);
}

void TovikHeaderLabel::setDescription(const QString& description)
{
    m_description->setText(description);
    applyVisibility(m_description, Description);
}

void TovikHeaderLabel::setHiddenWhenEmpty(int labels, bool on)
{
    const int bits = labels & (Title | Description);
    if (on)
        m_hiddenWhenEmpty |= bits;
    else
        m_hiddenWhenEmpty &= ~bits;
    applyVisibility(m_title, Title);
    applyVisibility(m_description, Description);
}

void TovikHeaderLabel::applyVisibility(QLabel* label, int bit)
{
    label->setVisible(!label->text().isEmpty() || !(m_hiddenWhenEmpty & bit));
}
