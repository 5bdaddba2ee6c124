#pragma once

#include <QString>

// Whether a typed password matches the one stored for an account. Kept on its own so that the
// stored form can change (to a salted hash) without touching the log-in.
class PasswordCheck
{
public:
    // Exact and case-sensitive; neither side is trimmed.
    static bool matches(const QString& stored, const QString& typed);
};
