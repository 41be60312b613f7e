#include "helpers/project_locale_edit_page.h"

#include "helpers/project_properties_commands.h"

#include "property_models/locale_property_model.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_header_label.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

ProjectLocaleEditPage::ProjectLocaleEditPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper), m_engine(engine), m_model(new LocalePropertyModel(this)),
      m_header(new TovikHeaderLabel(this)), m_dateFormatLabel(new QLabel(this)),
      m_dateFormat(new QComboBox(this)), m_clockLabel(new QLabel(this)),
      m_clock(new SwitchControl(this))
{
    // The item texts are Qt date patterns, the values stored; they are never translated.
    m_dateFormat->addItem(QStringLiteral("dd/MM/yyyy"));
    m_dateFormat->addItem(QStringLiteral("MM/dd/yyyy"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_dateFormatLabel);
    layout->addWidget(m_dateFormat);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_clockLabel);
    layout->addWidget(m_clock);
    layout->addStretch();
    setFocusProxy(m_dateFormat);

    connect(m_dateFormat, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int index) { m_model->setValue(1, m_dateFormat->itemText(index)); });
    connect(m_clock, &SwitchControl::toggled, this,
            [this](bool checked) { m_model->setValue(0, checked); });
    connect(m_model, &AbstractPropertyModel::valueChanged, this, [this] { refresh(); });
    refresh();
}

void ProjectLocaleEditPage::retranslate()
{
    m_header->setTitle(tr("Date and time formats"));
    m_header->setDescription(tr("Date and time formats affect all connected touch devices."));
    m_dateFormatLabel->setText(tr("Choose the date format"));
    m_clockLabel->setText(tr("Use 12 hour clock?"));
    setFinishButtonText(tr("Commit"));
}

void ProjectLocaleEditPage::enter()
{
    m_model->setLocaleData(LocalePropertyModel::storedLocaleData());
}

LocaleData ProjectLocaleEditPage::localeData() const
{
    return m_model->localeData();
}

bool ProjectLocaleEditPage::commit()
{
    return pushLocaleCommand(m_engine, *m_model);
}

void ProjectLocaleEditPage::refresh()
{
    {
        const QSignalBlocker blocker(m_clock);
        m_clock->setChecked(m_model->value(0).toBool());
    }
    const QSignalBlocker blocker(m_dateFormat);
    // A stored pattern other than the two offered selects nothing and is kept as it is.
    m_dateFormat->setCurrentIndex(m_dateFormat->findText(
        m_model->value(1).toString(), Qt::MatchExactly | Qt::MatchCaseSensitive));
}
