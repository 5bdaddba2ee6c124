#pragma once

#include <QString>

class InstallFolder;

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

Outcome ensureTables(const InstallFolder& folder);

} // namespace DatabaseCreation
