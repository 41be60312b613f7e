// The text fonts of titles, headings and card details, each derived from the application font at
// the time of the call.
#pragma once

#include <QFont>

// Light weight, 24 points.
QFont titleFont();
// 15 points.
QFont headingFont();
// 12 points.
QFont detailFont();
