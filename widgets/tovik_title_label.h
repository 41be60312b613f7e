// A page title: large light text, centred and wrapped onto several lines when long.
#pragma once

#include <QLabel>

class TovikTitleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TovikTitleLabel(QWidget* parent = nullptr);
};
