#pragma once

#include <QString>

class BoardDatabase;
struct ServerAddress;

// The slides the chain benchmark's boards share: ten every board shows and forty that each
// name five of the 200 boards, eleven a board.
namespace ChainContent
{
constexpr int boardCount = 200;

QString boardName(int board);
// Makes the tables and fills them.
void fill(const ServerAddress& server);
} // namespace ChainContent
