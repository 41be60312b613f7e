// Whether the texts a window shows fit where they are drawn: every visible label, button, value
// field, combo box, card title and card detail line of a widget tree, measured with the font it
// is drawn in (QFontMetrics::horizontalAdvance) against the room its geometry leaves. A
// word-wrapped label fits when its lines fit its height; a text shortened with an ellipsis fits
// when its tool tip holds the whole text (labels, buttons and combo boxes of Qt cut their texts,
// so only the application's elided labels and cards can), except where texts are to be shown
// whole (cutTexts). What does not fit is listed with where it is, its text and the room.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_button.h"
#include "widgets/card_label.h"
#include "widgets/home/suggestion_item_delegate.h"
#include "widgets/object_card.h"

#include "zelkor_widgets/elided_label.h"
#include "zelkor_widgets/input/natural_time_edit_widget.h"
#include "zelkor_widgets/zelkor_tool_button.h"

#include "zelkor_core/painting_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionViewItem>
#include <QTextDocument>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace LabelFit {

struct Misfit
{
    QString where;
    QString text;
    int needed = 0;
    int room = 0;
};

inline QString whereOf(const QWidget* widget)
{
    QStringList chain;
    for (const QWidget* w = widget; w && chain.size() < 4; w = w->parentWidget())
        chain.prepend(QString::fromLatin1(w->metaObject()->className()) +
                      (w->objectName().isEmpty() ? QString() : QLatin1Char('#') + w->objectName()));
    return chain.join(QLatin1Char('/'));
}

inline QString plainText(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The widest line of the text in the font.
inline int widestLine(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    QString lines = text;
    lines.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    for (const QString& line : lines.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Whether the widget's tool tip, asked for as the user asks (a tool-tip event), is the text.
inline bool toolTipShows(QWidget* widget, const QString& text)
{
    QHelpEvent help(QEvent::ToolTip, widget->rect().center(),
                    widget->mapToGlobal(widget->rect().center()));
    QApplication::sendEvent(widget, &help);
    const bool shown =
        plainText(QToolTip::text()).contains(text) || plainText(widget->toolTip()).contains(text);
    QToolTip::hideText();
    return shown;
}

class Checker
{
public:
    std::vector<Misfit> misfits;
    // Texts of the main road are shown whole: there a text shortened with an ellipsis does not
    // fit, whatever its tool tip says.
    bool whole = false;

    void check(QWidget* root)
    {
        if (!root->isVisible())
            return;
        visit(root);
        for (QWidget* child : root->findChildren<QWidget*>())
            if (child->isVisible() && !child->isWindow() && child->window() == root->window())
                visit(child);
    }

private:
    void add(QWidget* widget, const QString& text, int needed, int room)
    {
        misfits.push_back({whereOf(widget), text, needed, room});
    }

    void visit(QWidget* widget)
    {
        checkCardDetail<CardButton>(widget) || checkCardDetail<CardLabel>(widget) ||
            checkCardDetail<ObjectCard>(widget);
        if (auto* label = qobject_cast<QLabel*>(widget))
            checkLabel(label);
        else if (auto* elided = qobject_cast<ElidedLabel*>(widget))
            checkElided(elided);
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            checkButton(button);
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            checkField(spin->findChild<QLineEdit*>(), spin);
        else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && isValueField(edit))
            checkField(edit, edit);
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            checkCombo(combo);
        else if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            checkView(view);
    }

    // The detail lines of a card widget, drawn shortened where they do not fit; whether the
    // widget is such a card.
    template <class Card> bool checkCardDetail(QWidget* widget)
    {
        auto* card = dynamic_cast<Card*>(widget);
        if (!card)
            return false;
        const CardStyle style = card->currentCardStyle();
        const QFontMetricsF metrics(style.detailFont);
        for (const QString& line : style.elidedDetailLines())
            if (whole || !toolTipShows(widget, line))
                add(widget, line, int(metrics.horizontalAdvance(line)), widget->width());
        return true;
    }

    // Fields that show a value (a time, a read-only text) must show it whole; a name being typed
    // may scroll in its field.
    static bool isValueField(QLineEdit* edit)
    {
        return edit->isReadOnly() || qobject_cast<NaturalTimeEditWidget*>(edit);
    }

    void checkLabel(QLabel* label)
    {
        const QString text = plainText(label->text());
        if (text.trimmed().isEmpty())
            return;
        const QFontMetrics metrics(label->font());
        const int indent = std::max(label->indent(), 0);
        const QRect room = label->contentsRect().adjusted(label->margin() + indent, label->margin(),
                                                          -label->margin(), -label->margin());
        if (label->wordWrap()) {
            const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000),
                                                      Qt::TextWordWrap | label->alignment(), text);
            if (needed.width() > room.width() + 1 || needed.height() > room.height() + 1)
                add(label, text, needed.height(), room.height());
            return;
        }
        // A label shortened by its owner ends in an ellipsis and fits, unless texts are to be
        // shown whole; a longer one is cut.
        const QString whole = plainText(label->toolTip());
        if (this->whole && text.endsWith(QChar(0x2026)) && whole.size() > text.size() - 1 &&
            whole.startsWith(text.left(text.size() - 1))) {
            add(label, whole, metrics.horizontalAdvance(whole), room.width());
            return;
        }
        const int needed = widestLine(metrics, text);
        if (needed > room.width() + 1)
            add(label, text, needed, room.width());
    }

    void checkElided(ElidedLabel* label)
    {
        const int needed = QFontMetrics(label->font()).horizontalAdvance(label->text());
        const int room = label->contentsRect().width();
        if (needed > room + 1 && (whole || !toolTipShows(label, label->text())))
            add(label, label->text(), needed, room);
    }

    void checkButton(QAbstractButton* button)
    {
        const QString text = button->text();
        if (text.isEmpty())
            return;
        if (auto* tool = qobject_cast<QToolButton*>(button))
            // A tool button without an icon shows its text whatever its style.
            if (!tool->icon().isNull() &&
                (tool->toolButtonStyle() == Qt::ToolButtonIconOnly ||
                 (tool->toolButtonStyle() == Qt::ToolButtonFollowStyle &&
                  tool->style()->styleHint(QStyle::SH_ToolButtonStyle) == Qt::ToolButtonIconOnly)))
                return;
        // Narrower than the button's own measure of its text, icon and margins: the text is cut,
        // unless the button shortens it itself and shows it whole in its tool tip.
        const int needed = button->sizeHint().width();
        if (needed <= button->width() + 1)
            return;
        const auto* eliding = dynamic_cast<const ZelkorToolButton*>(button);
        if (whole || !eliding || !eliding->elidesText() || !toolTipShows(button, text))
            add(button, text, needed, button->width());
    }

    void checkField(QLineEdit* edit, QWidget* owner)
    {
        if (!edit || edit->displayText().isEmpty())
            return;
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.rect = edit->rect();
        frame.lineWidth =
            edit->hasFrame()
                ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit)
                : 0;
        const QRect contents =
            edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
        const QMargins margins = edit->textMargins();
        // QLineEdit keeps two pixels free at each end.
        const int room = contents.width() - margins.left() - margins.right() - 4;
        const int needed = QFontMetrics(edit->font()).horizontalAdvance(edit->displayText());
        if (needed > room + 1)
            add(owner, edit->displayText(), needed, room);
    }

    void checkCombo(QComboBox* combo)
    {
        if (combo->isEditable() || combo->currentText().isEmpty())
            return;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = false;
        option.frame = combo->hasFrame();
        option.currentText = combo->currentText();
        option.currentIcon = combo->itemIcon(combo->currentIndex());
        option.iconSize = combo->iconSize();
        option.subControls = QStyle::SC_All;
        QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                     QStyle::SC_ComboBoxEditField, combo);
        // The application's style draws the text 10 pixels inside the edit field on every side
        // and clips it there.
        if (combo->style()->inherits("TovikStyle")) {
            const int inset = int(scaledPixels(10.0));
            field.adjust(inset, inset, -inset, -inset);
        }
        int needed = QFontMetrics(combo->font()).horizontalAdvance(combo->currentText());
        if (!option.currentIcon.isNull())
            needed += option.iconSize.width() + 4;
        if (needed > field.width() + 1)
            add(combo, combo->currentText(), needed, field.width());
    }

    static QStyleOptionViewItem itemOption(QAbstractItemView* view, const QModelIndex& index)
    {
        QStyleOptionViewItem option;
        option.initFrom(view->viewport());
        option.widget = view;
        option.rect = view->visualRect(index);
        option.font = view->font();
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
        option.state |= QStyle::State_Enabled;
        return option;
    }

    // Whether the row's tool tip, asked for over the row as the user asks, holds the text.
    static bool itemToolTipShows(QAbstractItemView* view, const QRect& row, const QString& text)
    {
        QWidget* viewport = view->viewport();
        QHelpEvent help(QEvent::ToolTip, row.center(), viewport->mapToGlobal(row.center()));
        QApplication::sendEvent(viewport, &help);
        const bool shown = plainText(QToolTip::text()).contains(text);
        QToolTip::hideText();
        return shown;
    }

    void checkView(QAbstractItemView* view)
    {
        QAbstractItemModel* model = view->model();
        if (!model)
            return;
        const QRect shown = view->viewport()->rect();
        const auto* list = qobject_cast<QListView*>(view);
        const int column = list ? list->modelColumn() : 0;
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QStyleOptionViewItem option = itemOption(view, index);
            if (!option.rect.intersects(shown))
                continue;
            if (auto* cards = dynamic_cast<AbstractTovikItemDelegate*>(view->itemDelegate())) {
                const CardStyle card = cards->createItem(option, index);
                if (card.titleElided() &&
                    (whole || !itemToolTipShows(view, option.rect, card.title)))
                    add(view, card.title, int(card.titleAdvance()), int(card.titleRect().width()));
                for (const QString& line : card.elidedDetailLines())
                    if (whole || !itemToolTipShows(view, option.rect, line))
                        add(view, line, 0, option.rect.width());
            } else if (auto* suggestions =
                           dynamic_cast<SuggestionItemDelegate*>(view->itemDelegate())) {
                for (const QString& text : suggestions->cutTexts(option, index))
                    if (whole || !itemToolTipShows(view, option.rect, text))
                        add(view, text, 0, option.rect.width());
            }
        }
    }
};

inline std::vector<Misfit> misfits(QWidget* root)
{
    Checker checker;
    checker.check(root);
    return checker.misfits;
}

// The texts that are not shown whole, shortened ones included.
inline std::vector<Misfit> cutTexts(QWidget* root)
{
    Checker checker;
    checker.whole = true;
    checker.check(root);
    return checker.misfits;
}

// Widgets of one layout whose rectangles cross each other (more than a pixel), within the tree.
inline std::vector<Misfit> overlaps(QWidget* root)
{
    std::vector<Misfit> found;
    std::vector<QWidget*> containers{root};
    for (QWidget* child : root->findChildren<QWidget*>())
        if (child->isVisible() && child->layout())
            containers.push_back(child);
    for (QWidget* container : containers) {
        QLayout* layout = container->layout();
        if (!layout)
            continue;
        std::vector<QWidget*> parts;
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* part = layout->itemAt(i)->widget(); part && part->isVisible())
                parts.push_back(part);
        for (std::size_t a = 0; a < parts.size(); ++a)
            for (std::size_t b = a + 1; b < parts.size(); ++b) {
                const QRect common = parts[a]->geometry().intersected(parts[b]->geometry());
                if (common.width() > 1 && common.height() > 1)
                    found.push_back(
                        {whereOf(parts[a]) + QStringLiteral(" and ") + whereOf(parts[b]), QString(),
                         common.width(), common.height()});
            }
    }
    return found;
}

inline QString describe(const std::vector<Misfit>& found)
{
    QStringList lines;
    for (const Misfit& misfit : found)
        lines << QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                     .arg(misfit.where, misfit.text.left(80))
                     .arg(misfit.needed)
                     .arg(misfit.room);
    return lines.join(QLatin1Char('\n'));
}

} // namespace LabelFit
