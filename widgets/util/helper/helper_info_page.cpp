#include "widgets/util/helper/helper_info_page.h"

#include "widgets/tovik_header_label.h"

#include <QVBoxLayout>

HelperInfoPage::HelperInfoPage(QWidget* helper) : HelperPage(helper)
{
    m_header = new TovikHeaderLabel(this);
    m_header->setHiddenWhenEmpty(TovikHeaderLabel::Title | TovikHeaderLabel::Description, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
}

HelperInfoPage::~HelperInfoPage() = default;

void HelperInfoPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperInfoPage::setDescription(const QString& description)
{
    m_header->setDescription(description);
}
