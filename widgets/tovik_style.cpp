#include "widgets/tovik_style.h"

#include <QApplication>
#include <QMetaEnum>
#include <QStyleFactory>

namespace {

int colourGroupIndex(const QPalette& palette, QPalette::ColorGroup group)
{
    if (group == QPalette::Current)
        group = palette.currentColorGroup();
    switch (group) {
    case QPalette::Active:
        return 0;
    case QPalette::Disabled:
        return 1;
    case QPalette::Inactive:
        return 2;
    default:
        return -1;
    }
}

// The application palette's stand-in for a role when the style is not the application's own.
QPalette::ColorRole fallbackPaletteRole(TovikStyle::ColourRole role)
{
    switch (role) {
    case TovikStyle::Positive:
        return QPalette::Highlight;
    case TovikStyle::PositiveText:
        return QPalette::HighlightedText;
    case TovikStyle::Negative:
        return QPalette::Text;
    case TovikStyle::NegativeText:
        return QPalette::Base;
    case TovikStyle::Back:
        return QPalette::Button;
    case TovikStyle::BackText:
        return QPalette::ButtonText;
    }
    return QPalette::Text;
}

} // namespace

std::optional<TovikStyle::ColourRole> TovikStyle::Palette::customRole(const QString& name) const
{
    const QMetaObject& meta = TovikStyle::staticMetaObject;
    const QMetaEnum roles = meta.enumerator(meta.indexOfEnumerator("ColourRole"));
    bool found = false;
    const int value = roles.keyToValue(name.toUtf8().constData(), &found);
    if (!found)
        return std::nullopt;
    return static_cast<ColourRole>(value);
}

void TovikStyle::Palette::setCustomColour(QPalette::ColorGroup group, ColourRole role,
                                          const QColor& colour)
{
    const int index = colourGroupIndex(*this, group);
    if (index < 0 || role < 0 || role >= ColourRoleCount)
        return;
    m_custom[index][role] = colour;
}

QColor TovikStyle::Palette::customColour(QPalette::ColorGroup group, ColourRole role) const
{
    const int index = colourGroupIndex(*this, group);
    if (index < 0 || role < 0 || role >= ColourRoleCount)
        return {};
    return m_custom[index][role];
}

TovikStyle::TovikStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    m_palette.load();
}

TovikStyle::~TovikStyle() = default;

QColor TovikStyle::colour(ColourRole role) const
{
    return m_palette.customColour(m_palette.currentColorGroup(), role);
}

QColor TovikStyle::colour(QPalette::ColorGroup group, ColourRole role) const
{
    return m_palette.customColour(group, role);
}

QColor TovikStyle::colourOf(const QStyle* style, QPalette::ColorGroup group, ColourRole role)
{
    if (const auto* tovik = qobject_cast<const TovikStyle*>(style))
        return tovik->colour(group, role);
    return QApplication::palette().color(group, fallbackPaletteRole(role));
}

QPalette TovikStyle::standardPalette() const
{
    return m_palette;
}

QPalette TovikStyle::buttonPalette(ColourRole button, ColourRole buttonText) const
{
    QPalette palette = m_palette;
    palette.setColor(QPalette::All, QPalette::Button, colour(button));
    palette.setColor(QPalette::Disabled, QPalette::Button, colour(QPalette::Disabled, button));
    palette.setColor(QPalette::All, QPalette::ButtonText, colour(buttonText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     colour(QPalette::Disabled, buttonText));
    return palette;
}

QPalette TovikStyle::acceptButtonPalette() const
{
    return buttonPalette(Positive, PositiveText);
}

QPalette TovikStyle::destructiveButtonPalette() const
{
    return buttonPalette(Negative, NegativeText);
}

bool TovikStyle::isEffectEnabled(Qt::UIEffect effect) const
{
    if (effect == Qt::UI_AnimateCombo)
        return false;
    return QApplication::isEffectEnabled(effect);
}
