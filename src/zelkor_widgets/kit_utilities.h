// Small helpers that several windows of the kit and the application share: colour blending for
// animated controls, layout alignment, application fonts, font sizes, the selection of a spin
// box's special value text, the process-wide key sequences, and the cut from an object's
// descendants that its destructor makes, and the
// standard buttons shown with their texts alone.
#pragma once

#include <QColor>
#include <QIcon>
#include <QKeySequence>
#include <Qt>

class QAbstractSpinBox;
class QDialogButtonBox;
class QLayout;
class QObject;
class QString;
class QWidget;

// A blend from `from` to `to`; an invalid end fades the other one in or out through its alpha.
QColor interpolateColour(const QColor& from, const QColor& to, double fraction);

// The alignment of the widget's item in the layout, without invalidating the layout; nothing
// when the widget is not in the layout.
void setLayoutAlignment(QLayout* layout, QWidget* widget, Qt::Alignment alignment);

// Adds the font file (or resource) to the application's fonts; a missing or unreadable file is
// ignored.
void loadApplicationFont(const QString& path);

void setFontPointSize(QWidget* widget, int pointSize);

// A click into the spin box while it shows its special value text selects that text.
void installSpecialValueTextSelector(QAbstractSpinBox* spinBox);

// Cuts every connection from the object and from its descendants to the object. For a
// destructor (the kit's widget bases call it): the descendants are deleted after the object's
// own destructors ran, and what they signal then (an edit finished as the focus leaves them, a
// cleared selection) must not reach the half-destroyed object.
void disconnectDescendants(QObject* owner);

// Some platforms (X11) give the standard buttons of a button box or message box icons; the
// program's dialogs show their texts alone. Takes the icon off the button, or off every button
// of the box; returns the button.
template <class Button> Button* withoutIcon(Button* button)
{
    if (button)
        button->setIcon(QIcon());
    return button;
}
void withoutIcons(QDialogButtonBox* buttons);

// Ctrl+Shift+S (Command+Shift+S on macOS), Alt+Shift+Tab and Alt+Tab.
const QKeySequence& ctrlShiftSKeySequence();
const QKeySequence& altShiftTabKeySequence();
const QKeySequence& altTabKeySequence();
