#include "helpers/confirm_remove_overrides_page.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"
#include "widgets/tovik_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

ConfirmRemoveOverridesPage::ConfirmRemoveOverridesPage(QWidget* helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new TovikHeaderLabel(this)),
      m_label(new QLabel(this)), m_check(new QCheckBox(this))
{
    m_label->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_label);
    layout->addWidget(m_check);
    layout->addStretch(1);
    connect(m_check, &QCheckBox::stateChanged, this, &HelperPage::validityChanged);
    updateStyle();
}

ConfirmRemoveOverridesPage::~ConfirmRemoveOverridesPage() = default;

void ConfirmRemoveOverridesPage::retranslate()
{
    m_header->setTitle(tr("There are unapplied overrides"));
    m_header->setDescription(tr("%1 has overrides that can be applied to this project.")
                                 .arg(m_watcher.displayNameWithSerial()));
    m_label->setText(tr("If a project is uploaded without first downloading and applying the "
                        "overrides, they will be permanently lost."));
    m_check->setText(tr("I understand"));
}

bool ConfirmRemoveOverridesPage::isValid() const
{
    return m_check->isChecked();
}

void ConfirmRemoveOverridesPage::enter()
{
    m_check->setChecked(false);
}

void ConfirmRemoveOverridesPage::updateStyle()
{
    QPalette palette = m_label->palette();
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Disabled, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText,
                         TovikStyle::colourOf(QApplication::style(), group, TovikStyle::Negative));
    m_label->setPalette(palette);
}
