// A page subtitle: heading-size text, centred and wrapped onto several lines when long.
#pragma once

#include <QLabel>

class TovikSubtitleLabel : public QLabel
{
public:
    explicit TovikSubtitleLabel(QWidget* parent = nullptr);
};
