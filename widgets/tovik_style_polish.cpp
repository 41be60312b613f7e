// TovikStyle's per-class adjustments of widgets when they are polished and its standard icons.
// Widget classes above this library are matched by class name only.
#include "widgets/tovik_style.h"

#include "widgets/arrow_icons.h"
#include "widgets/theme_icons.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

namespace {

bool isOfClass(QWidget* widget, const char* className)
{
    return widget->qt_metacast(className) != nullptr;
}

// Adds window flags without re-creating a window that already has them: setting flags hides a
// visible window, which a second polish on a theme change must not do.
void addWindowFlags(QWidget* window, Qt::WindowFlags flags)
{
    if ((window->windowFlags() & flags) != flags)
        window->setWindowFlags(window->windowFlags() | flags);
}

void polishPopupWindow(QWidget* window)
{
    addWindowFlags(window, Qt::FramelessWindowHint);
    window->setAttribute(Qt::WA_TranslucentBackground);
}

void polishToolButton(QToolButton* button, const QPalette& style)
{
    QPalette palette = button->palette();
    palette.setColor(QPalette::All, QPalette::ButtonText, style.color(QPalette::WindowText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     style.color(QPalette::Disabled, QPalette::WindowText));
    button->setPalette(palette);
}

void polishComboBox(QComboBox* combo)
{
    QPalette palette = combo->palette();
    palette.setColor(QPalette::All, QPalette::ButtonText, palette.color(QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     palette.color(QPalette::Disabled, QPalette::Text));
    QColor placeholder = palette.color(QPalette::Text);
    placeholder.setAlpha(128);
    palette.setColor(QPalette::All, QPalette::PlaceholderText, placeholder);
    combo->setPalette(palette);

    QAbstractItemView* view = combo->view();
    QWidget* popup = view->window();
    const Qt::WindowFlags popupFlags =
        Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
    if ((popup->windowFlags() & popupFlags) != popupFlags)
        popup->setWindowFlags(popupFlags);
    popup->setAttribute(Qt::WA_TranslucentBackground);

    if (auto* container = qobject_cast<QFrame*>(view->parentWidget())) {
        QPalette containerPalette = container->palette();
        containerPalette.setColor(QPalette::All, QPalette::Window,
                                  containerPalette.color(QPalette::Base));
        containerPalette.setColor(QPalette::All, QPalette::AlternateBase,
                                  containerPalette.color(QPalette::Highlight));
        container->setPalette(containerPalette);
        container->setContentsMargins(2, 2, 2, 2);
    }

    if (auto* list = qobject_cast<QListView*>(view)) {
        QPalette barPalette = combo->palette();
        barPalette.setColor(QPalette::All, QPalette::AlternateBase,
                            barPalette.color(QPalette::AlternateBase));
        list->horizontalScrollBar()->setPalette(barPalette);
        list->verticalScrollBar()->setPalette(barPalette);
        list->setSpacing(2);
        list->setFrameStyle(QFrame::Box);
        list->setLineWidth(4);
        QPalette listPalette = list->palette();
        listPalette.setColor(QPalette::All, QPalette::AlternateBase,
                             listPalette.color(QPalette::Base));
        list->setPalette(listPalette);
    }
}

} // namespace

void TovikStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (!widget)
        return;
    if (isOfClass(widget, "QMenu") || isOfClass(widget, "QTipLabel")) {
        polishPopupWindow(widget);
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
        if (!isOfClass(widget, "CardButton"))
            polishToolButton(tool, m_palette);
    } else if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
        if (!qobject_cast<QTextEdit*>(widget))
            area->viewport()->setBackgroundRole(QPalette::Window);
    } else if (qobject_cast<QToolBar*>(widget)) {
        widget->setBackgroundRole(QPalette::Window);
    } else if (qobject_cast<QTabBar*>(widget)) {
        widget->setAttribute(Qt::WA_Hover);
        widget->setFocusPolicy(Qt::StrongFocus);
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        polishComboBox(combo);
    } else if (auto* box = qobject_cast<QDialogButtonBox*>(widget)) {
        for (QAbstractButton* button : box->buttons()) {
            const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
            if (role == QDialogButtonBox::AcceptRole)
                button->setPalette(acceptButtonPalette());
            else if (role == QDialogButtonBox::DestructiveRole)
                button->setPalette(destructiveButtonPalette());
        }
        box->setCenterButtons(true);
    } else if (isOfClass(widget, "ColourButton")) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::All, QPalette::Button, m_palette.color(QPalette::AlternateBase));
        widget->setPalette(palette);
    } else if (isOfClass(widget, "InformationPopupButton")) {
        // The information button stands for an inner tool button, which shows the icon.
        const QIcon icon = createThemeIcon(u"information", {{QIcon::Normal, QIcon::Off}});
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setIcon(icon);
        else if (auto* inner =
                     widget->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            inner->setIcon(icon);
    }
}

QIcon TovikStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                               const QWidget* widget) const
{
    int direction = 0;
    switch (standardIcon) {
    case SP_DirIcon:
        return createThemeIcon(u"folder", {{QIcon::Normal, QIcon::Off}});
    case SP_LineEditClearButton:
        return createThemeIcon(u"clear_edit", {{QIcon::Normal, QIcon::Off}});
    case SP_ArrowUp:
        direction = 1;
        break;
    case SP_ArrowDown:
        direction = 2;
        break;
    case SP_ArrowLeft:
        direction = 3;
        break;
    case SP_ArrowRight:
        direction = 4;
        break;
    default:
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    const double ratio = widget ? double(widget->devicePixelRatio()) : 1.0;
    const std::pair<int, double> key(direction, ratio);
    auto found = m_arrowIcons.lower_bound(key);
    if (found != m_arrowIcons.end() && found->first == key)
        return found->second;
    const QIcon icon = standardArrowIcon(this, direction, ratio);
    m_arrowIcons.emplace_hint(found, key, icon);
    return icon;
}
