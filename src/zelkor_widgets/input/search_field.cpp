#include "zelkor_widgets/input/search_field.h"

#include "zelkor_widgets/kit_resources.h"

#include <QIcon>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

SearchField::SearchField(QWidget* parent) : QLineEdit(parent)
{
    registerKitResources();
    setPlaceholderText(tr("Search"));
    setClearButtonEnabled(true);
    updateIcon();
}

int SearchField::frameWidth() const
{
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
}

void SearchField::updateIcon()
{
    // Through ":/" as well as the "zelkor:" search path, which the application sets up.
    m_searchIcon = QPixmap(QStringLiteral("zelkor:/zelkor_widgets/icons/search.svg"));
    if (m_searchIcon.isNull())
        m_searchIcon = QPixmap(QStringLiteral(":/zelkor_widgets/icons/search.svg"));
    setTextMargins(frameWidth() + m_searchIcon.width() + 3, 0, 0, 0);
}

QSize SearchField::minimumSizeHint() const
{
    const int f = frameWidth();
    const QSize m = QLineEdit::minimumSizeHint();
    return QSize(qMax(m.width(), m_searchIcon.width() + 2 * f),
                 qMax(m.height(), m_searchIcon.height() + 2 * f));
}

void SearchField::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.drawPixmap(frameWidth() + 3, (height() - m_searchIcon.height()) / 2, m_searchIcon);
}

void SearchField::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        // An empty field passes Escape on to the popup or dialog around it.
        if (text().isEmpty())
            event->ignore();
        else
            clear();
        return;
    case Qt::Key_Up:
        emit upPressed();
        return;
    case Qt::Key_Down:
        emit downPressed();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

bool SearchField::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        selectAll();
        break;
    case QEvent::ShortcutOverride: {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        const int key = keyEvent->key();
        if ((key == Qt::Key_Escape && !text().isEmpty()) || key == Qt::Key_Up ||
            key == Qt::Key_Down) {
            event->accept();
            return true;
        }
        // Let the application's undo and redo shortcuts run instead of the field's own undo.
        if (keyEvent->matches(QKeySequence::Undo) || keyEvent->matches(QKeySequence::Redo)) {
            event->ignore();
            return false;
        }
        break;
    }
    case QEvent::LanguageChange:
        setPlaceholderText(tr("Search"));
        break;
    case QEvent::StyleChange:
        updateIcon();
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}
