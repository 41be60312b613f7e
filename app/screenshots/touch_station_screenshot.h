// A touch station running the shipped "Standard" theme through the touch engine, as its
// station window hosts it: the Spaces page with a space chosen (touch-station.png) and the
// schedule page with today's events (touch-schedule.png).
#pragma once

class QString;
class TovikApp;

bool writeTouchStationImages(TovikApp& app, const QString& folder);
