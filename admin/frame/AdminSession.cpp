/*
 * Opens the session's database through the given opener and builds the settings on top of it.
 */
#include "AdminSession.h"

std::unique_ptr<BoardDatabase> AdminSession::openDatabase(const InstallFolder& folder)
{
    return BoardDatabase::open(folder);
}

AdminSession::AdminSession(const InstallFolder& folder, const Opener& opener)
    : m_folder(folder), m_db(opener(folder)), m_settings(m_db.get())
{
}

AdminSession::~AdminSession() = default;
