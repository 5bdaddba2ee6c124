#pragma once

#include <QString>

// Account passwords as they are kept in table Users: a salted PBKDF2-HMAC-SHA256 digest in a
// self-describing text, "pbkdf2-sha256$ITERATIONS$SALT$DIGEST" with salt and digest in base64.
// The iteration count travels with each digest, so it can be raised for new passwords while
// older digests still verify.
class PasswordHash
{
public:
    // Iterations for new digests: about a tenth of a second per digest on a small office PC.
    static constexpr int iterations = 60000;

    // A new digest with a fresh random salt; two digests of one password differ.
    static QString hash(const QString& password);
    // True for a well-formed digest text; plain (older, unhashed) passwords are not.
    static bool isHash(const QString& stored);
    // True when typed is the password the digest was made from. A malformed text never
    // verifies. The digests are compared in constant time.
    static bool verify(const QString& stored, const QString& typed);
};
