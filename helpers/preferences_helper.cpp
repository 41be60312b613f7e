#include "helpers/preferences_helper.h"

#include "property_models/preferences_property_model.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "widgets/switch_control.h"
#include "widgets/tovik_title_label.h"

#include "zelkor_widgets/input/natural_time_edit_widget.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString lightTheme = QStringLiteral("light");
const QString darkTheme = QStringLiteral("dark");

} // namespace

PreferencesPropertyWidget::PreferencesPropertyWidget(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget<AbstractPropertyWidget, Ui::NoForm>(parent),
      m_model(new PreferencesPropertyModel(&engine.preferences(), this)),
      m_themeLabel(new QLabel(this)), m_themeCombo(new QComboBox(this)),
      m_languageLabel(new QLabel(this)), m_languageCombo(new QComboBox(this)),
      m_fadeTimeLabel(new QLabel(this)), m_fadeTimeEdit(new NaturalTimeEditWidget(this)),
      m_betaLabel(new QLabel(this)), m_betaSwitch(new SwitchControl(this))
{
    // The translated item texts are set by retranslate.
    m_themeCombo->addItem(QString(), lightTheme);
    m_themeCombo->addItem(QString(), darkTheme);
    m_languageCombo->addItem(QString(), QString(""));
    m_languageCombo->addItem(QStringLiteral("English (United Kingdom)"), QStringLiteral("en-GB"));
    m_languageCombo->addItem(QStringLiteral("English (United States)"), QStringLiteral("en-US"));
    m_betaLabel->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_themeLabel);
    layout->addWidget(m_themeCombo);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_languageLabel);
    layout->addWidget(m_languageCombo);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_fadeTimeLabel);
    layout->addWidget(m_fadeTimeEdit);
    layout->addItem(createHelperSpacer());
    layout->addWidget(m_betaLabel);
    layout->addWidget(m_betaSwitch);
    layout->addStretch();

    setTabOrder(m_themeCombo, m_languageCombo);
    setTabOrder(m_languageCombo, m_fadeTimeEdit);
    setTabOrder(m_fadeTimeEdit, m_betaSwitch);
    setFocusProxy(m_themeCombo);

    connect(m_themeCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(TovikPreferences::Theme, m_themeCombo->itemData(index, Qt::UserRole));
    });
    connect(m_languageCombo, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
        setPropertyValue(TovikPreferences::Language,
                         m_languageCombo->itemData(index, Qt::UserRole));
    });
    connect(m_fadeTimeEdit, &NaturalTimeEditWidget::timeChanged, this, [this](millisecs time) {
        setPropertyValue(TovikPreferences::DefaultFadeTime, QVariant(qlonglong(time)));
    });
    connect(m_betaSwitch, &QAbstractButton::toggled, this, [this](bool checked) {
        setPropertyValue(TovikPreferences::NotifyBetaReleases, checked);
    });

    setModel(m_model);
}

void PreferencesPropertyWidget::setEditorValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case TovikPreferences::Theme:
        setComboValue(m_themeCombo, value, Qt::UserRole);
        break;
    case TovikPreferences::Language:
        setComboValue(m_languageCombo, value, Qt::UserRole);
        break;
    case TovikPreferences::NotifyBetaReleases:
        setCheckedValue(m_betaSwitch, value);
        break;
    case TovikPreferences::DefaultFadeTime:
        setTimeValue(m_fadeTimeEdit, value);
        break;
    default:
        break;
    }
}

void PreferencesPropertyWidget::setEditorFlags(int propertyId, AbstractPropertyModel::Flags flags)
{
    if (propertyId != TovikPreferences::NotifyBetaReleases)
        return;
    const bool visible = flags.testFlag(AbstractPropertyModel::Visible);
    m_betaLabel->setVisible(visible);
    m_betaSwitch->setVisible(visible);
}

void PreferencesPropertyWidget::retranslate()
{
    m_themeLabel->setText(tr("Theme"));
    m_languageLabel->setText(tr("Language"));
    m_fadeTimeLabel->setText(tr("Default fade time for scenes"));
    m_betaLabel->setText(tr("Do you want to be notified about beta releases?"));
    m_languageCombo->setItemText(0, tr("Use system setting"));
    const int light = m_themeCombo->findData(lightTheme, Qt::UserRole);
    if (light >= 0)
        m_themeCombo->setItemText(light, tr("Light"));
    const int dark = m_themeCombo->findData(darkTheme, Qt::UserRole);
    if (dark >= 0)
        m_themeCombo->setItemText(dark, tr("Dark"));
}

PreferencesPage::PreferencesPage(QWidget* helper, TovikAppEngine& engine)
    : HelperPage(helper), m_title(new TovikTitleLabel(this)),
      m_widget(new PreferencesPropertyWidget(engine, this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_widget, 1);
    setFocusProxy(m_widget);
}

void PreferencesPage::retranslate()
{
    m_title->setText(tr("Preferences"));
}

PreferencesHelper::PreferencesHelper(TovikAppEngine& engine, QWidget* parent)
    : HelperWidget(parent), m_page(new PreferencesPage(this, engine))
{
    addPage(0, m_page);
    m_page->setButtonMask(HelperNavigation::Finish);
}

void PreferencesHelper::retranslate()
{
    setTitle(tr("Preferences"));
    HelperWidget::retranslate();
}

QString PreferencesHelper::finishButtonText() const
{
    return tr("Close");
}
