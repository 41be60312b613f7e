// The application's style: a proxy over Qt's Fusion style with flat, rounded shapes in the
// colours of the theme's palette file. Beside Qt's colour roles the palette holds six roles of
// the application's own (ColourRole), read through colour(). A new style is made for every theme
// change; it reads the palette file found through the search paths of that moment.
#pragma once

#include "widgets/pendax_palette.h"

#include <QColor>
#include <QIcon>
#include <QPalette>
#include <QProxyStyle>

#include <map>
#include <optional>
#include <utility>

class TovikStyle : public QProxyStyle
{
    Q_OBJECT
public:
    enum ColourRole {
        Positive = 0,
        PositiveText = 1,
        Negative = 2,
        NegativeText = 3,
        Back = 4,
        BackText = 5,
    };
    Q_ENUM(ColourRole)
    static constexpr int ColourRoleCount = 6;

    // The style's palette: Qt's roles in the QPalette part, the application's roles in a table
    // indexed by colour group (Active 0, Disabled 1, Inactive 2) and role; entries start invalid.
    class Palette : public PendaxPalette<ColourRole>
    {
    public:
        std::optional<ColourRole> customRole(const QString& name) const override;
        void setCustomColour(QPalette::ColorGroup group, ColourRole role,
                             const QColor& colour) override;

        // group Current (or Normal) means the palette's current colour group.
        QColor customColour(QPalette::ColorGroup group, ColourRole role) const;

    private:
        QColor m_custom[3][ColourRoleCount];
    };

    TovikStyle();
    ~TovikStyle() override;

    QColor colour(ColourRole role) const;
    QColor colour(QPalette::ColorGroup group, ColourRole role) const;

    // A role of the given style when it is a TovikStyle; otherwise the application palette's
    // nearest colour (Highlight for Positive, Text for Negative, see the source).
    static QColor colourOf(const QStyle* style, QPalette::ColorGroup group, ColourRole role);

    QPalette standardPalette() const override;
    // Copies of the style palette with Button/ButtonText taken from Positive/PositiveText, or
    // from Negative/NegativeText.
    QPalette acceptButtonPalette() const;
    QPalette destructiveButtonPalette() const;

    // False for the combo box animation, else the application's setting.
    bool isEffectEnabled(Qt::UIEffect effect) const;

    using QProxyStyle::polish;
    void polish(QWidget* widget) override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    QPalette buttonPalette(ColourRole button, ColourRole buttonText) const;

    Palette m_palette;
    // Standard arrow icons by (direction 1 to 4, device pixel ratio); filled on demand.
    mutable std::map<std::pair<int, double>, QIcon> m_arrowIcons;
};
