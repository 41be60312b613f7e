// The kit's line edit for a filter text: a magnifier inside on the left, the placeholder
// "Search", a clear button, Escape to clear, and Up and Down reported as signals so that the
// owner can move the selection of a list below while the focus stays in the field.
#pragma once

#include <QLineEdit>
#include <QPixmap>

class SearchField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SearchField(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;

signals:
    void upPressed();
    void downPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

private:
    void updateIcon();
    int frameWidth() const;

    QPixmap m_searchIcon;
};
