// The heading of a page: a title over a description. Either label can be told to hide itself
// while its text is empty; by default both always take their place.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class TovikSubtitleLabel;
class TovikTitleLabel;

class TovikHeaderLabel : public QWidget
{
public:
    enum Label { Title = 1, Description = 2 };

    explicit TovikHeaderLabel(QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setDescription(const QString& description);
    // Sets (on) or clears (off) the hide-when-empty bits of labels, a combination of Label.
    void setHiddenWhenEmpty(int labels, bool on);

private:
    void applyVisibility(QLabel* label, int bit);

    TovikTitleLabel* m_title;
    TovikSubtitleLabel* m_description;
    int m_hiddenWhenEmpty = 0;
};
