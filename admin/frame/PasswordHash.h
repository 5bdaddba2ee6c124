#pragma once

#include <QByteArray>
#include <QString>

// Account passwords as they are kept in table Users: a salted PBKDF2-HMAC-SHA256 digest in a
// self-describing text, "pbkdf2-sha256$ITERATIONS$SALT$DIGEST" with salt and digest in base64.
// The iteration count travels with each digest, so it can be raised for new passwords while
// older digests still verify (and are replaced at their owner's next log-in).
class PasswordHash
{
public:
    // Iterations for the programs' new digests (DigestIterations): about a fifth of a second per
    // digest on a small office PC.
    static constexpr int iterations = 600000;
    // A stored count above this is taken for damage: it must not keep a log-in busy for long.
    static constexpr int maxIterations = 2 * iterations;

    // What a stored password text is. A text in the digest scheme that does not read as one
    // (a cut-off digest, an iteration count out of range) is damaged, never a typed password.
    enum class Stored { AsTyped, Digest, Damaged };

    // A new digest with a fresh random salt; two digests of one password differ.
    static QString hash(const QString& password);
    static Stored classify(const QString& stored);
    // True for a well-formed digest text.
    static bool isHash(const QString& stored);
    // Why a damaged text cannot be used, for a log line; empty for any other text.
    static QString damage(const QString& stored);
    // True for a well-formed digest made with fewer iterations than new digests get.
    static bool isOutdated(const QString& stored);
    // True when typed is the password the digest was made from. A malformed text never
    // verifies. The digests are compared in constant time.
    static bool verify(const QString& stored, const QString& typed);
    // Computes one digest of typed that is thrown away, so that refusing without a stored
    // digest takes as long as refusing with one.
    static void deriveAndDiscard(const QString& typed);
    // Compares every byte whatever the first difference, so the time taken tells nothing.
    static bool equalInConstantTime(const QByteArray& a, const QByteArray& b);
    // How many digests this process has computed, so tests can count the work of a log-in.
    static quint64 digestsComputed();
};
