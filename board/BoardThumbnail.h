#pragma once

#include <QByteArray>
#include <QImage>

// The small picture of its screen a board sends with its heartbeat: a JPEG at most maxWidth
// pixels wide and maxBytes long, so a day of heartbeats stays small on the server.
namespace BoardThumbnail
{

constexpr int maxWidth = 480;
constexpr qsizetype maxBytes = 60 * 1024;

// Scaled down (never up) to maxWidth, its quality stepped down until it fits; empty for a
// null picture.
QByteArray fromPicture(const QImage& picture);

} // namespace BoardThumbnail
