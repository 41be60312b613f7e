// The application's second style: a proxy over Qt's Fusion style with flat tabs that carry a
// pointer under the selected tab, combo boxes painted once into cached pixmaps, pill-shaped
// progress bars with moving stripes while busy, image-based tab frames and arrows and message-box
// icons of its own. Colours come from the theme's palette file "vlrn:/theme/palette.csv" (Qt's
// roles only). Everything not drawn or sized here is Fusion's.
#pragma once

#include "widgets/pendax_palette.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>

#include <array>
#include <map>
#include <optional>

class QAbstractAnimation;
class QStyleOptionTab;

// The palette of window and button texts shown in a secondary tone; filled by every PendaxStyle.
QPalette& secondaryTextPalette();
// Fonts 1 to 6 (indices 0 to 5): the application font at 19, 16, 15, 12, 11 and 9 points; font 7
// (index 6): a monospaced family at 11 points. Filled by every PendaxStyle.
std::array<QFont, 7>& pendaxFonts();

class PendaxStyle : public QProxyStyle
{
public:
    PendaxStyle();
    ~PendaxStyle() override;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    QPalette standardPalette() const override;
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

    // Reads the palette file again; roles the file does not set keep their colours.
    void reloadPalette();

    // The style palette's Highlight darkened, its lightness held at most at 160.
    QColor highlightedOutline() const;

    // The animation running for target, or null.
    QAbstractAnimation* animation(QObject* target) const;
    // Starts animation for its parent, stopping one already running for it.
    void startAnimation(QAbstractAnimation* animation) const;
    // Stops and releases the animation of target.
    void stopAnimation(QObject* target) const;

    void tabLayout(const QStyleOptionTab& option, const QWidget* widget, QRect* textRect,
                   QRect* iconRect) const;

    // The height of the selected tab's pointer and its width.
    static constexpr PixelMetric PM_PointerWidth = PixelMetric(PM_CustomBase);
    static constexpr PixelMetric PM_PointerHeight = PixelMetric(PM_CustomBase + 1);

private:
    // Applies only the file's Qt roles.
    class Palette : public PendaxPalette<int>
    {
    public:
        std::optional<int> customRole(const QString& name) const override;
        void setCustomColour(QPalette::ColorGroup group, int role, const QColor& colour) override;
    };

    void drawTabShape(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawTabLabel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
    void drawProgressContents(const QStyleOption* option, QPainter* painter) const;
    // False when the arrow image is missing, so the caller draws Fusion's arrow.
    bool drawArrow(const QStyleOption* option, QPainter* painter, int angle) const;
    void drawLineEditFrame(const QStyleOption* option, QPainter* painter) const;
    void drawComboBox(const QStyleOptionComplex* option, QPainter* painter,
                      const QWidget* widget) const;
    QRect scrollBarRect(const QStyleOptionComplex* option, SubControl subControl,
                        const QWidget* widget, const QRect& fusion) const;
    QRect groupBoxRect(const QStyleOptionComplex* option, SubControl subControl,
                       const QWidget* widget, const QRect& fusion) const;
    QRect tabPaneRect(const QStyleOption* option, bool contents) const;
    QRect tabButtonRect(const QStyleOption* option, bool left, const QWidget* widget) const;

    Palette m_palette;
    QIcon m_leftArrow;
    QIcon m_rightArrow;
    mutable std::map<QObject*, QPointer<QAbstractAnimation>> m_animations;
};
