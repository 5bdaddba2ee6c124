/*
 * Decides whether a typed password matches a stored value by handling each of PasswordHash's three
 * classifications so that every path costs one PBKDF2 derivation. For a digest, verify derives
 * once. For the other two cases, deriveAndDiscard does that work before anything else is decided.
 */
#include "PasswordCheck.h"

#include "Logging.h"
#include "PasswordHash.h"

#include <QCryptographicHash>

namespace
{
// Compared through their hashes, so neither the first difference nor the length shows.
bool sameTextInConstantTime(const QString& a, const QString& b)
{
    // SHA-256 turns texts of any length into 32 bytes, so equalInConstantTime never takes its
    // early exit on unequal sizes.
    const auto sha = [](const QString& text) {
        return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    };
    return PasswordHash::equalInConstantTime(sha(a), sha(b));
}
} // namespace

bool PasswordCheck::matches(const QString& stored, const QString& typed)
{
    switch (PasswordHash::classify(stored)) {
    case PasswordHash::Stored::Digest:
        return PasswordHash::verify(stored, typed);
    case PasswordHash::Stored::AsTyped:
        PasswordHash::deriveAndDiscard(typed);
        return sameTextInConstantTime(stored, typed);
    case PasswordHash::Stored::Damaged:
        qCWarning(lcAdmin).noquote()
            << "PasswordCheck::matches: a stored password digest is damaged ("
            << PasswordHash::damage(stored)
            << "); that account cannot log in until its password is set again";
        PasswordHash::deriveAndDiscard(typed);
        return false;
    }
    // Reached only for a value outside the three enumerators; it keeps every path returning.
    return false;
}

void PasswordCheck::refuseUnknownAccount(const QString& typed)
{
    PasswordHash::deriveAndDiscard(typed);
}

bool PasswordCheck::isStoredAsTyped(const QString& stored)
{
    return PasswordHash::classify(stored) == PasswordHash::Stored::AsTyped;
}

bool PasswordCheck::wantsNewDigest(const QString& stored)
{
    // A damaged text gives false here; it never matches, so no log-in reaches the rewrite.
    return isStoredAsTyped(stored) || PasswordHash::isOutdated(stored);
}
