// A passive picture: a pixmap scaled to fit the widget with its aspect ratio kept and centred,
// or a centred placeholder text while there is no pixmap.
#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

class ImageView : public QWidget
{
public:
    explicit ImageView(QWidget* parent = nullptr);

    // A null pixmap brings back the placeholder text.
    void setPixmap(const QPixmap& pixmap);
    void rescale(const QSize& size);
    void setText(const QString& text);
    const QPixmap& pixmap() const { return m_source; }
    const QString& text() const { return m_text; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_source;
    QPixmap m_scaled;
    QString m_text;
};
