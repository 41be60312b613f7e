#include "zelkor_widgets/shrink_wrapped_text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QTextDocument>

#include <algorithm>

ShrinkWrappedTextEdit::ShrinkWrappedTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { updateHeight(); });
}

void ShrinkWrappedTextEdit::setMinimumLines(unsigned int lines)
{
    if (lines == m_minimumLines)
        return;
    m_minimumLines = lines;
    if (m_maximumLines != 0 && m_maximumLines < lines)
        m_maximumLines = lines;
    updateHeight();
}

void ShrinkWrappedTextEdit::setMaximumLines(unsigned int lines)
{
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    if (lines != 0 && m_minimumLines > lines)
        m_minimumLines = lines;
    updateHeight();
}

void ShrinkWrappedTextEdit::updateHeight()
{
    int height = 50;
    if (const QTextDocument* doc = document()) {
        const int lineSpacing = QFontMetrics(currentFont()).lineSpacing();
        const int minimum = m_minimumLines == 0 ? 50 : lineSpacing * int(m_minimumLines);
        const int documentHeight = int(doc->size().height());
        const int margins = int(2 * doc->documentMargin());
        int text = minimum >= documentHeight ? minimum : documentHeight - margins;
        if (m_maximumLines != 0)
            text = std::min(text, lineSpacing * int(m_maximumLines));
        height = text + margins;
    }
    height += 2 * frameWidth();
    const QSize hint(50, height);
    if (hint == m_cachedSizeHint)
        return;
    m_cachedSizeHint = hint;
    updateGeometry();
}

QSize ShrinkWrappedTextEdit::sizeHint() const
{
    return m_cachedSizeHint;
}

QSize ShrinkWrappedTextEdit::minimumSizeHint() const
{
    return m_cachedSizeHint;
}
