#include "AdminSession.h"

std::unique_ptr<BoardDatabase> AdminSession::openDatabase(const InstallFolder& folder,
                                                          const BrevixConfig& config)
{
    // The connection still reads Brevix.conf on its own.
    Q_UNUSED(config);
    return BoardDatabase::open(folder.databaseFile());
}

AdminSession::AdminSession(const InstallFolder& folder, const BrevixConfig& config,
                           const Opener& opener)
    : m_folder(folder), m_config(config), m_db(opener(folder, config)), m_settings(m_db.get())
{
}

AdminSession::~AdminSession() = default;
