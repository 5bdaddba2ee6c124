#pragma once

#include <QLoggingCategory>

// One category a subsystem, so QT_LOGGING_RULES can quieten or widen each of them.
Q_DECLARE_LOGGING_CATEGORY(lcDb)      // brevix.db: opening, reading and writing the database
Q_DECLARE_LOGGING_CATEGORY(lcBoard)   // brevix.board: the board's cycle, window and process
Q_DECLARE_LOGGING_CATEGORY(lcDrawing) // brevix.drawing: pictures and slide drawing
Q_DECLARE_LOGGING_CATEGORY(lcWeather) // brevix.weather: the outdoor temperature
Q_DECLARE_LOGGING_CATEGORY(lcAdmin)   // brevix.admin: the admin program
