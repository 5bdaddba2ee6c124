#pragma once

#include <QString>

// Whether a typed password matches the one stored for an account.
class PasswordCheck
{
public:
    // A stored digest verifies the typed password. A stored value that is no digest comes from
    // an older file that kept passwords as typed: it matches only the same text, exactly and
    // case-sensitively. Neither side is trimmed.
    static bool matches(const QString& stored, const QString& typed);
    // True when the stored value is still the password as typed and wants replacing by its
    // digest.
    static bool isStoredAsTyped(const QString& stored);
};
