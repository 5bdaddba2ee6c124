#pragma once

#include "BoardDatabase.h"
#include "BrevixConfig.h"
#include "InstallFolder.h"
#include "Settings.h"

#include <functional>
#include <memory>

// The admin program's one database session, opened once at start-up: the install folder with
// the Brevix.conf read at start-up, the connection and the settings. Every window and command
// reads and writes through it.
class AdminSession
{
public:
    // Opens the database of the folder, on the engine Brevix.conf names; throws DbError.
    using Opener = std::function<std::unique_ptr<BoardDatabase>(const InstallFolder&)>;
    static std::unique_ptr<BoardDatabase> openDatabase(const InstallFolder& folder);

    // Throws DbError when the database cannot be opened.
    AdminSession(const InstallFolder& folder, const Opener& opener = openDatabase);
    ~AdminSession();
    AdminSession(const AdminSession&) = delete;
    AdminSession& operator=(const AdminSession&) = delete;

    const InstallFolder& installFolder() const { return m_folder; }
    BoardDatabase& database() { return *m_db; }
    const Settings& settings() const { return m_settings; }
    bool isServer() const { return m_folder.config().engine() == BrevixConfig::Engine::PostgreSql; }
    // The database when it is a server's, for what only a server keeps (pictures every board
    // gets, the boards' heartbeats); null for the file.
    BoardDatabase* server() { return isServer() ? m_db.get() : nullptr; }

private:
    const InstallFolder m_folder;
    std::unique_ptr<BoardDatabase> m_db;
    const Settings m_settings;
};
