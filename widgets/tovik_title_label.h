// A page title: large light text, centred and wrapped onto several lines when long.
#pragma once

#include <QLabel>

class TovikTitleLabel : public QLabel
{
public:
    explicit TovikTitleLabel(QWidget* parent = nullptr);
};
