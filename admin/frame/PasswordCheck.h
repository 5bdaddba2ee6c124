#pragma once

#include <QString>

// Whether a typed password matches the one stored for an account. Every check computes
// exactly one digest, whatever is stored, so the time a refusal takes tells nothing.
class PasswordCheck
{
public:
    // A stored digest verifies the typed password. A stored value that is no digest comes from
    // an older file that kept passwords as typed: it matches only the same text, exactly and
    // case-sensitively. Neither side is trimmed. A damaged digest never matches and is logged.
    static bool matches(const QString& stored, const QString& typed);
    // The digest of an account that does not exist: as costly as a check, never a match.
    static void refuseUnknownAccount(const QString& typed);
    // True when the stored value is still the password as typed and wants replacing by its
    // digest.
    static bool isStoredAsTyped(const QString& stored);
    // True when a successful log-in should store a new digest: the password is still kept as
    // typed, or its digest was made with fewer iterations than new ones get.
    static bool wantsNewDigest(const QString& stored);
};
