// A QPalette filled from the theme's palette file "vlrn:/theme/palette.csv". Beside Qt's own
// colour roles the file may name roles of the style's own enumeration Role; a subclass maps
// those names and stores their colours (customRole, setCustomColour).
//
// File format: lines split into columns at every comma followed by one white-space character,
// empty columns dropped. A line beginning with "#" and holding two columns defines a named colour
// (first definition wins); with one column it is a comment. Any other line of two or more
// columns sets the role named by the first column to the colour of the second in every group
// and, when given, to that of the third in the Disabled group. Colour texts are defined names
// first, else anything that QColor::setNamedColor accepts; a colour that does not parse leaves that
// column out. Nothing is reported: a missing file or a bad line changes nothing.
#pragma once

#include <QColor>
#include <QFile>
#include <QHash>
#include <QPalette>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <optional>

// The Qt colour roles a palette file can set, by name (PlaceholderText and NoRole are absent).
const QHash<QString, QPalette::ColorRole>& paletteRoleNames();

template <typename Role> class PendaxPalette : public QPalette
{
public:
    PendaxPalette() = default;
    PendaxPalette(const PendaxPalette&) = default;
    PendaxPalette& operator=(const PendaxPalette&) = default;
    virtual ~PendaxPalette() = default;

    virtual std::optional<Role> customRole(const QString& name) const = 0;
    virtual void setCustomColour(QPalette::ColorGroup group, Role role, const QColor& colour) = 0;

    // Applies the palette file found through the "vlrn" search paths.
    void load()
    {
        QFile file(QStringLiteral("vlrn:/theme/palette.csv"));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return;
        static const QRegularExpression separator(QStringLiteral(",\\s"));
        ColourNames names;
        QTextStream stream(&file);
        while (!stream.atEnd()) {
            const QString line = stream.readLine();
            const QStringList parts = line.split(separator, Qt::SkipEmptyParts);
            if (parts.isEmpty())
                continue;
            if (line.startsWith(QLatin1Char('#'))) {
                if (parts.size() >= 2 && !names.contains(parts.at(1))) {
                    QColor colour;
                    colour.setNamedColor(parts.at(0));
                    names.insert(parts.at(1), colour);
                }
                continue;
            }
            if (parts.size() >= 2)
                applyRoleLine(parts, names);
        }
    }

private:
    using ColourNames = QHash<QString, QColor>;

    // Resolves one colour column: a defined name (even one whose colour did not parse), else a
    // colour text; nothing when neither gives a colour.
    static std::optional<QColor> resolveColour(const QString& text, const ColourNames& names)
    {
        const auto named = names.constFind(text);
        if (named != names.constEnd())
            return named.value();
        QColor colour;
        colour.setNamedColor(text);
        if (!colour.isValid())
            return std::nullopt;
        return colour;
    }

    void applyRoleLine(const QStringList& parts, const ColourNames& names)
    {
        const QString& name = parts.at(0);
        if (const auto all = resolveColour(parts.at(1), names))
            setRoleColour(name, QPalette::All, *all);
        if (parts.size() >= 3) {
            if (const auto disabled = resolveColour(parts.at(2), names))
                setRoleColour(name, QPalette::Disabled, *disabled);
        }
    }

    // group is QPalette::All or QPalette::Disabled.
    void setRoleColour(const QString& name, QPalette::ColorGroup group, const QColor& colour)
    {
        if (const auto role = customRole(name)) {
            if (group == QPalette::All) {
                setCustomColour(QPalette::Active, *role, colour);
                setCustomColour(QPalette::Inactive, *role, colour);
            }
            setCustomColour(QPalette::Disabled, *role, colour);
            return;
        }
        const auto& roles = paletteRoleNames();
        const auto found = roles.constFind(name);
        if (found != roles.constEnd())
            setBrush(group, found.value(), QBrush(colour, Qt::SolidPattern));
    }
};
