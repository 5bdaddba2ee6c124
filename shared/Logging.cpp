/*
 * Defines each subsystem's logging category under its "brevix." name, for the declarations beside
 * it.
 */
#include "Logging.h"

Q_LOGGING_CATEGORY(lcDb, "brevix.db")
Q_LOGGING_CATEGORY(lcBoard, "brevix.board")
Q_LOGGING_CATEGORY(lcDrawing, "brevix.drawing")
Q_LOGGING_CATEGORY(lcWeather, "brevix.weather")
Q_LOGGING_CATEGORY(lcAdmin, "brevix.admin")
