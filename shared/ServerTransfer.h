#pragma once

#include "InstallFolder.h"

#include <QString>

// Moves a shop that grows into a chain onto its server: the slides, the settings row, the
// accounts as stored (digests stay digests), the menu's items with their board prices and the
// background pictures the slides name, from the BrevixDB.mdb of the install folder into the
// server database its Brevix.conf names. A file made by an older program lacks some optional
// columns and tables: what it has is copied, the rest stays empty on the server.
//
// The server numbers the rows anew: its ID columns are its own identities, and nothing refers
// to a slide's or an account's ID, so the rows go in in the file's ID order, which keeps slides
// of the same name in the order they were made.
namespace ServerTransfer
{

struct Outcome {
    bool copied = false;
    // What was done and copied, with the pictures left out; or why nothing was copied.
    QString message;
};

// For the command line, which shows the message itself, so it is not logged. The file is read
// first; then the server's missing tables and the board role are made as --create-database makes
// them; then everything is written in one transaction: all of it or, on any failure, none of
// it. A server that holds slides already is refused and left as it is. A picture over the
// server's limit, or missing from the backgrounds folder, is left out with a line saying so.
Outcome copyToServer(InstallFolder folder);

} // namespace ServerTransfer
