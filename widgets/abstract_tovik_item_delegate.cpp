#include "widgets/abstract_tovik_item_delegate.h"

#include "zelkor_core/painting_helpers.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QToolTip>

AbstractTovikItemDelegate::AbstractTovikItemDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

CardStyle AbstractTovikItemDelegate::createItem(const QStyleOptionViewItem& option,
                                                const QModelIndex& index) const
{
    QStyleOptionViewItem copy = option;
    initStyleOption(&copy, index);
    // A row that shows an index widget is drawn without its texts, which the widget covers.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        if (view->indexWidget(index))
            copy.state |= QStyle::State_Editing;
    }
    CardStyle item = CardStyle::fromItem(copy, index, &itemTemplate, titleRole, detailRole);
    initItem(item, index);
    return item;
}

void AbstractTovikItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const
{
    CardStyle::paint(painter, createItem(option, index));
}

QSize AbstractTovikItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                          const QModelIndex& index) const
{
    return QSize(itemWidth(option, index), createItem(option, index).sizeHint().height());
}

void AbstractTovikItemDelegate::keepKeyboardFocusOnly(QStyleOptionViewItem* option)
{
    if (!option->state.testFlag(QStyle::State_KeyboardFocusChange))
        option->state &= ~QStyle::State_HasFocus;
}

int AbstractTovikItemDelegate::itemWidth(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return scaledPixels(100);
}

QWidget* AbstractTovikItemDelegate::createEditor(QWidget* parent,
                                                 const QStyleOptionViewItem& option,
                                                 const QModelIndex& index) const
{
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setFont(createItem(option, index).titleFont);
    return editor;
}

void AbstractTovikItemDelegate::updateEditorGeometry(QWidget* editor,
                                                     const QStyleOptionViewItem& option,
                                                     const QModelIndex& index) const
{
    if (!editor)
        return;
    const CardStyle card = createItem(option, index);
    const QRect rect = option.rect;
    const int iconColumn =
        scaledPixels(card.options & CardStyle::ShowDecoration ? card.iconSize.width() + 29 : 20);
    int left = rect.left() + iconColumn + scaledPixels(4);
    int right = rect.right() - int(card.reservedRight());
    // The line edit's own insets, so that its text sits where the title was drawn.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        QStyleOptionFrame frame;
        frame.initFrom(line);
        frame.rect = QRect(0, 0, 100, 100);
        frame.lineWidth = line->hasFrame() ? 1 : 0;
        const QRect contents =
            line->style()->subElementRect(QStyle::SE_LineEditContents, &frame, line);
        left -= contents.left() - frame.rect.left();
        right += frame.rect.right() - contents.right();
    }
    int top = rect.top();
    if (card.size == CardStyle::Large)
        top = std::max(rect.top(), rect.bottom() + 1 - scaledPixels(70));
    editor->setGeometry(QRect(QPoint(left, top), QPoint(std::max(left, right), rect.bottom())));
}

void AbstractTovikItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QString modelText = index.data(Qt::EditRole).toString();
    if (line->hasFocus() && line->text() != modelText)
        return;
    const QString before = line->text();
    const bool allSelected =
        line->hasSelectedText() && line->selectedText().size() == before.size();
    QStyledItemDelegate::setEditorData(editor, index);
    if (allSelected)
        line->selectAll();
}

void AbstractTovikItemDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    if (editor && editor->parentWidget())
        editor->parentWidget()->update();
    QStyledItemDelegate::destroyEditor(editor, index);
}

QString AbstractTovikItemDelegate::toolTip(const QStyleOptionViewItem& option,
                                           const QModelIndex& index) const
{
    const QString own = index.data(Qt::ToolTipRole).toString();
    const CardStyle card = createItem(option, index);
    if (!card.titleElided() || card.title.isEmpty() || own.contains(card.title))
        return own;
    if (own.isEmpty())
        return card.title;
    if (Qt::mightBeRichText(own))
        return card.title.toHtmlEscaped() + QStringLiteral("<br>") + own;
    return card.title + QLatin1Char('\n') + own;
}

bool AbstractTovikItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                          const QStyleOptionViewItem& option,
                                          const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = toolTip(option, index);
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}
