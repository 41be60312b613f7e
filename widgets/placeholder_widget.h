// The stand-in for a page or panel whose real widget comes with a later part of the
// application: a plain widget with a centred text that says what is not there yet. It keeps the
// real page's place (its index in a stack or tab widget), so everything around it works as
// it will with the real page.
#pragma once

#include <QWidget>

class QLabel;

class PlaceholderWidget : public QWidget
{
public:
    explicit PlaceholderWidget(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);

private:
    QLabel* m_label;
};
