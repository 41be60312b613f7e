#include "appengine/tovik_preferences.h"

#include "appengine/theme_icon_hook.h"

#include "zelkor_core/software_version.h"
#include "zelkor_core/versioned_settings.h"

#include <limits>
#include <optional>

namespace {

// How a stored value is checked before it replaces the default.
enum class PreferenceKind { Text, BoolText, Bool, LengthUnit, PositiveInt, Duration };

struct PreferenceSpec
{
    uint id;
    const char* key;
    PreferenceKind kind;
};

// In registration order.
const PreferenceSpec preferenceSpecs[] = {
    {TovikPreferences::Theme, "Preference/System/Theme", PreferenceKind::Text},
    {TovikPreferences::Language, "Preference/System/Language", PreferenceKind::Text},
    {TovikPreferences::BrowserVisible, "Preference/UI/BrowserVisible", PreferenceKind::BoolText},
    {TovikPreferences::PropertiesVisible, "Preference/UI/PropertiesVisible",
     PreferenceKind::BoolText},
    {TovikPreferences::ToolsVisible, "Preference/UI/ToolsVisible", PreferenceKind::BoolText},
    {TovikPreferences::SnapToGrid, "Preference/Canvas/SnapToGrid", PreferenceKind::Bool},
    {TovikPreferences::CanvasUnits, "Preference/NewProject/CanvasUnits",
     PreferenceKind::LengthUnit},
    {TovikPreferences::CanvasGridVisible, "Preference/NewProject/CanvasGridVisible",
     PreferenceKind::Bool},
    {TovikPreferences::CanvasGridSpacing, "Preference/NewProject/CanvasGridSpacing",
     PreferenceKind::PositiveInt},
    {TovikPreferences::NotifyBetaReleases, "Preference/UpdateSoftware/NotifyBetaReleases",
     PreferenceKind::Bool},
    {TovikPreferences::DefaultFadeTime, "Preference/Scenes/DefaultFadeTime",
     PreferenceKind::Duration},
    {TovikPreferences::TransferProjectAfterUpload, "Preference/Cloud/TransferProjectAfterUpload",
     PreferenceKind::Bool},
};

const PreferenceSpec* specOf(uint id)
{
    for (const PreferenceSpec& spec : preferenceSpecs) {
        if (spec.id == id)
            return &spec;
    }
    return nullptr;
}

bool isTextual(const QVariant& value)
{
    return value.userType() == QMetaType::QString || value.userType() == QMetaType::QByteArray;
}

// "true"/"false" in any case, a bool, or the integers 0 and 1.
std::optional<bool> strictBool(const QVariant& value)
{
    if (value.userType() == QMetaType::Bool)
        return value.toBool();
    if (isTextual(value)) {
        const QString text = value.toString().trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            return false;
    }
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (ok && (number == 0 || number == 1) && !isTextual(value))
        return number == 1;
    return std::nullopt;
}

// A whole number written as such (decimal text or an integer type).
std::optional<qlonglong> strictInteger(const QVariant& value)
{
    bool ok = false;
    qlonglong number = 0;
    if (isTextual(value))
        number = value.toString().trimmed().toLongLong(&ok);
    else if (value.userType() != QMetaType::Bool && value.userType() != QMetaType::Double &&
             value.userType() != QMetaType::Float)
        number = value.toLongLong(&ok);
    return ok ? std::optional<qlonglong>(number) : std::nullopt;
}

std::optional<QVariant> acceptedValue(PreferenceKind kind, const QVariant& stored)
{
    switch (kind) {
    case PreferenceKind::Text:
        if (isTextual(stored))
            return QVariant(stored.toString());
        return std::nullopt;
    case PreferenceKind::BoolText:
        if (const auto flag = strictBool(stored))
            return QVariant(*flag ? QStringLiteral("true") : QStringLiteral("false"));
        return std::nullopt;
    case PreferenceKind::Bool:
        if (const auto flag = strictBool(stored))
            return QVariant(*flag);
        return std::nullopt;
    case PreferenceKind::LengthUnit: {
        const auto number = strictInteger(stored);
        if (number && *number >= 0 && *number <= qlonglong(Zelkor::LengthUnit::Inches))
            return lengthUnitVariant(Zelkor::LengthUnit(*number));
        return std::nullopt;
    }
    case PreferenceKind::PositiveInt: {
        const auto number = strictInteger(stored);
        if (number && *number > 0 && *number <= std::numeric_limits<int>::max())
            return QVariant(int(*number));
        return std::nullopt;
    }
    case PreferenceKind::Duration: {
        const auto number = strictInteger(stored);
        if (number && *number >= 0)
            return QVariant(qlonglong(*number));
        return std::nullopt;
    }
    }
    return std::nullopt;
}

int lengthUnitMetaType()
{
    static const int type = [] {
        const int id = qRegisterMetaType<Zelkor::LengthUnit>("Zelkor::LengthUnit");
        // The preference stores the unit as its number and reads it back as a unit.
        QMetaType::registerConverter<Zelkor::LengthUnit, int>(
            [](Zelkor::LengthUnit unit) { return int(unit); });
        QMetaType::registerConverter<int, Zelkor::LengthUnit>(
            [](int number) { return Zelkor::LengthUnit(number); });
        return id;
    }();
    return type;
}

} // namespace

QVariant lengthUnitVariant(Zelkor::LengthUnit unit)
{
    lengthUnitMetaType();
    return QVariant::fromValue(unit);
}

TovikPreferences::TovikPreferences() : Preferences(SoftwareVersion::current())
{
    registerPreference(Theme, QLatin1String(specOf(Theme)->key), QStringLiteral("dark"));
    registerPreference(Language, QLatin1String(specOf(Language)->key), QString(""));
    registerPreference(BrowserVisible, QLatin1String(specOf(BrowserVisible)->key),
                       QStringLiteral("false"));
    registerPreference(PropertiesVisible, QLatin1String(specOf(PropertiesVisible)->key),
                       QStringLiteral("true"));
    registerPreference(ToolsVisible, QLatin1String(specOf(ToolsVisible)->key),
                       QStringLiteral("true"));
    registerPreference(SnapToGrid, QLatin1String(specOf(SnapToGrid)->key), true);
    registerPreference(CanvasUnits, QLatin1String(specOf(CanvasUnits)->key),
                       lengthUnitVariant(Zelkor::LengthUnit::None), QMetaType::Int);
    registerPreference(CanvasGridVisible, QLatin1String(specOf(CanvasGridVisible)->key), false);
    registerPreference(CanvasGridSpacing, QLatin1String(specOf(CanvasGridSpacing)->key), 100);
    registerPreference(NotifyBetaReleases, QLatin1String(specOf(NotifyBetaReleases)->key), false);
    registerPreference(DefaultFadeTime, QLatin1String(specOf(DefaultFadeTime)->key),
                       QVariant(qlonglong(2000)));
    registerPreference(TransferProjectAfterUpload,
                       QLatin1String(specOf(TransferProjectAfterUpload)->key), true);

    for (const uint id : {BrowserVisible, PropertiesVisible, ToolsVisible, SnapToGrid})
        createToggleAction(id);
    // A value set otherwise than through its action (a helper, a mode) checks the action too.
    connect(this, &Preferences::valueChanged, this, [this](uint id, const QVariant& value) {
        if (QAction* toggle = action(id))
            toggle->setChecked(value.toBool());
    });
    retranslate();
}

TovikPreferences::~TovikPreferences() = default;

QAction* TovikPreferences::action(uint id) const
{
    const auto found = m_actions.find(id);
    return found == m_actions.end() ? nullptr : found->second;
}

void TovikPreferences::setActionIcons()
{
    action(SnapToGrid)->setIcon(ThemeIconHook::icon(QStringLiteral("snap")));
    action(BrowserVisible)->setIcon(ThemeIconHook::icon(QStringLiteral("browser")));
    action(PropertiesVisible)->setIcon(ThemeIconHook::icon(QStringLiteral("properties")));
    action(ToolsVisible)->setIcon(ThemeIconHook::icon(QStringLiteral("tools")));
}

void TovikPreferences::retranslate()
{
    const auto setTexts = [this](uint id, const QString& text, const QString& toolTip) {
        QAction* toggle = action(id);
        toggle->setText(text);
        toggle->setToolTip(toolTip);
    };
    setTexts(SnapToGrid, tr("Snap to grid"), tr("Toggle item snapping to grid "));
    setTexts(BrowserVisible, tr("Browser"), tr("Show or hide the browser"));
    setTexts(PropertiesVisible, tr("Properties"), tr("Show or hide the property editor"));
    setTexts(ToolsVisible, tr("Tools"), tr("Show or hide tools"));
}

QVariant TovikPreferences::loadValue(uint id, const QVariant& defaultValue)
{
    const PreferenceSpec* spec = specOf(id);
    if (!spec)
        return Preferences::loadValue(id, defaultValue);
    const QVariant stored = settings().value(QLatin1String(spec->key), QVariant(), true);
    if (!stored.isValid())
        return defaultValue;
    const std::optional<QVariant> accepted = acceptedValue(spec->kind, stored);
    return accepted ? *accepted : defaultValue;
}

void TovikPreferences::createToggleAction(uint id)
{
    auto* toggle = new QAction(this);
    toggle->setCheckable(true);
    toggle->setData(id);
    toggle->setChecked(value(id).toBool());
    connect(toggle, &QAction::toggled, this, &TovikPreferences::onActionToggled);
    m_actions[id] = toggle;
}

void TovikPreferences::onActionToggled(bool checked)
{
    const auto* toggle = qobject_cast<QAction*>(sender());
    if (toggle && toggle->data().isValid())
        setValue(toggle->data().toUInt(), checked);
}
