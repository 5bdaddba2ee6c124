#pragma once

#include "InstallFolder.h"

#include <QString>

// Makes the Board tables where the install folder's configuration says, for scripts that set
// up a shop or a chain: the SQLite file, or an empty server database. Tables already there
// are left as they are.
namespace DatabaseCreation
{

struct Outcome {
    bool ready = false;
    // What was done, or why the tables are not there.
    QString message;
};

// As the folder's configuration says; a failure is logged.
Outcome ensureTables(const InstallFolder& folder);
// For set-up scripts, which do nothing else and show the message themselves, so it is not
// logged: reads the folder's Brevix.conf, then as above, and on a server also makes the
// board role and says what the administrator does next.
Outcome setUp(InstallFolder folder);

} // namespace DatabaseCreation
