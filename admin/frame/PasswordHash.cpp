/*
 * Makes, reads and checks password texts of the form scheme$count$salt$digest. hash joins a fresh
 * salt, the count from DigestIterations and a PBKDF2 key. classify, verify, isOutdated and damage
 * all go through parse, which splits on '$' and validates every part. Only verify and
 * deriveAndDiscard run derive, which adds one to a process-wide counter per derivation. Base64
 * never contains '$', so a text made by hash splits into exactly four parts.
 */
#include "PasswordHash.h"

#include "DigestIterations.h"
#include "Logging.h"

#include <QAtomicInteger>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <optional>

namespace
{
const QString scheme = QStringLiteral("pbkdf2-sha256");
constexpr int saltLength = 16;
constexpr int digestLength = 32;
// Atomic so concurrent derivations each count; only the total is ever read, so relaxed ordering is
// enough.
QAtomicInteger<quint64> digestCount;

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
    // Empty when the text is a usable digest.
    QString damage;
};

// Only the canonical base64 of a value counts, so one digest has exactly one text.
std::optional<QByteArray> decodeBase64(const QString& text)
{
    const QByteArray encoded = text.toLatin1();
    const auto result =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // The round trip rejects any text the decoder accepts but would not write itself, so each
    // value has exactly one text.
    if (!result || result.decoded.toBase64() != encoded)
        return std::nullopt;
    return result.decoded;
}

std::optional<int> parseIterations(const QString& text)
{
    // One to nine digits with no leading zero: "0600000" fails, and the largest match, 999999999,
    // still fits an int, so toInt cannot overflow; the upper limit is checked afterwards by parse.
    static const QRegularExpression positiveNumber(QStringLiteral("^[1-9][0-9]{0,8}$"));
    if (!positiveNumber.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}

bool inDigestScheme(const QString& stored)
{
    return stored.startsWith(scheme + QLatin1Char('$'));
}

// Call only for texts in the digest scheme.
ParsedHash parse(const QString& stored)
{
    ParsedHash parsed;
    const QStringList parts = stored.split(QLatin1Char('$'));
    // parts[0] is the scheme, already checked by inDigestScheme. A cut-off text, or one with a '$'
    // too many, is reported with its part count.
    if (parts.size() != 4) {
        parsed.damage = QStringLiteral("%1 parts instead of 4").arg(parts.size());
        return parsed;
    }
    const auto iterations = parseIterations(parts[1]);
    const auto salt = decodeBase64(parts[2]);
    const auto digest = decodeBase64(parts[3]);
    // All three parts are decoded first, but only the first failure in this order is reported. A
    // salt longer than saltLength is accepted, while the digest must be exactly digestLength
    // bytes.
    if (!iterations)
        parsed.damage = QStringLiteral("an iteration count that is no positive number");
    else if (*iterations > PasswordHash::maxIterations)
        parsed.damage = QStringLiteral("iteration count %1 above the limit of %2")
                            .arg(*iterations)
                            .arg(PasswordHash::maxIterations);
    else if (!salt || salt->size() < saltLength)
        parsed.damage =
            QStringLiteral("a salt that is no base64 or shorter than %1 bytes").arg(saltLength);
    else if (!digest || digest->size() != digestLength)
        parsed.damage =
            QStringLiteral("a digest that is no base64 or not %1 bytes").arg(digestLength);
    else
        parsed = ParsedHash{*iterations, *salt, *digest, QString()};
    return parsed;
}

QString openSslError()
{
    char text[256] = {};
    // Takes the earliest error from OpenSSL's error queue, cut to fit the buffer.
    ERR_error_string_n(ERR_get_error(), text, sizeof text);
    return QString::fromLatin1(text);
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    digestCount.fetchAndAddRelaxed(1);
    const QByteArray secret = password.toUtf8();
    QByteArray key(digestLength, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), int(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), iterations, EVP_sha256(), digestLength,
                          reinterpret_cast<unsigned char*>(key.data())) == 1)
        return key;
    // The same derivation, ten times slower: a log-in must not fail for want of memory.
    qCWarning(lcAdmin).noquote() << "PasswordHash::derive: OpenSSL failed (" << openSslError()
                                 << "); using Qt's own digest loop";
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, secret, salt, iterations,
                                              digestLength);
}

QByteArray randomSalt()
{
    // Sixteen bytes are drawn as four 32-bit words from the system generator and reinterpreted as
    // bytes.
    std::array<quint32, saltLength / sizeof(quint32)> words;
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), saltLength);
}
} // namespace

QString PasswordHash::hash(const QString& password)
{
    const QByteArray salt = randomSalt();
    const int count = DigestIterations::forNewDigests();
    const QByteArray digest = derive(password, salt, count);
    return QStringList{scheme, QString::number(count), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(digest.toBase64())}
        .join(QLatin1Char('$'));
}

PasswordHash::Stored PasswordHash::classify(const QString& stored)
{
    if (!inDigestScheme(stored))
        return Stored::AsTyped;
    // Anything outside the scheme counts as typed text. Inside it, any parse failure makes the
    // text Damaged rather than a password.
    return parse(stored).damage.isEmpty() ? Stored::Digest : Stored::Damaged;
}

bool PasswordHash::isHash(const QString& stored)
{
    return classify(stored) == Stored::Digest;
}

QString PasswordHash::damage(const QString& stored)
{
    return inDigestScheme(stored) ? parse(stored).damage : QString();
}

bool PasswordHash::isOutdated(const QString& stored)
{
    // A count at or above that of new digests is not outdated, so the digest is kept.
    return isHash(stored) && parse(stored).iterations < DigestIterations::forNewDigests();
}

bool PasswordHash::verify(const QString& stored, const QString& typed)
{
    if (!isHash(stored))
        return false;
    const ParsedHash parsed = parse(stored);
    // parse runs again after the check in isHash and gives the same result for the same text, so
    // the salt and count used here are the validated ones.
    return equalInConstantTime(derive(typed, parsed.salt, parsed.iterations), parsed.digest);
}

void PasswordHash::deriveAndDiscard(const QString& typed)
{
    // The key is thrown away, so only its cost matters. Using the same count as a new digest makes
    // a refusal take as long as a real check.
    static const QByteArray fixedSalt(saltLength, '\0');
    derive(typed, fixedSalt, DigestIterations::forNewDigests());
}

bool PasswordHash::equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    // verify and the SHA-256 comparison both pass 32-byte values, so this exit is not taken for
    // them.
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    // ORing the XOR of each byte pair leaves difference at zero only when all bytes agree, without
    // branching on the data.
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

quint64 PasswordHash::digestsComputed()
{
    return digestCount.loadRelaxed();
}
