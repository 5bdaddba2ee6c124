#pragma once

#include <QString>

class BoardDatabase;
struct ServerAddress;

// The server role boards sign in with: it reads what a board shows and writes its own Boards
// row, and nothing else, so a board's password cannot change slides, items or accounts.
// Boards share the role; each names itself at sign-in and the row policy holds it to that
// name. The role starts without a password: the administrator sets one, kept off this
// program's output.
namespace BoardRole
{

// "<database>_board", as the server spells it.
QString nameFor(const ServerAddress& server);
// Makes the role where missing and grants it the tables present now; run again after an
// upgrade that brings a new content table. Throws DbError (the signed-in user cannot make
// roles, for one).
void ensure(BoardDatabase& db, const ServerAddress& server);
// What the administrator runs next, and the lines of a board's Brevix.conf that use the role.
QString nextSteps(const ServerAddress& server);

} // namespace BoardRole
