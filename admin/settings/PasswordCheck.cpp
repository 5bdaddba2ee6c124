/*
 * Chooses between digest verification and exact text comparison by whether the stored value parses
 * as a digest.
 */
#include "PasswordCheck.h"

#include "PasswordHash.h"

bool PasswordCheck::matches(const QString& stored, const QString& typed)
{
    if (PasswordHash::isHash(stored))
        return PasswordHash::verify(stored, typed);
    return stored == typed;
}

bool PasswordCheck::isStoredAsTyped(const QString& stored)
{
    return !PasswordHash::isHash(stored);
}
