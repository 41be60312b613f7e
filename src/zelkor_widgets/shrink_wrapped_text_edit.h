// A text edit whose height follows its text, between a minimum and a maximum number of lines.
#pragma once

#include <QTextEdit>

class ShrinkWrappedTextEdit : public QTextEdit
{
public:
    explicit ShrinkWrappedTextEdit(QWidget* parent = nullptr);

    unsigned int minimumLines() const { return m_minimumLines; }
    unsigned int maximumLines() const { return m_maximumLines; }
    // A maximum below the new minimum is raised to it.
    void setMinimumLines(unsigned int lines);
    // 0 removes the limit; a minimum above the new maximum is lowered to it.
    void setMaximumLines(unsigned int lines);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void updateHeight();

    unsigned int m_minimumLines = 0;
    unsigned int m_maximumLines = 0;
    QSize m_cachedSizeHint{-1, -1};
};
