#pragma once

#include <QString>

class BoardDatabase;

// The settings the board reads once at its start. Both give their default when there is no
// connection or the setting cannot be read.
namespace BoardSettings
{
QString zipCode(BoardDatabase* db);
QString weatherSiteAddress(BoardDatabase* db);
} // namespace BoardSettings
