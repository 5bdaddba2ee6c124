/*
 * Makes and checks PBKDF2-SHA256 password digests in the dollar-separated text form. isHash and
 * verify run the same strict parse, so any text one accepts as a digest the other checks the same
 * way. hash builds texts that this parse accepts.
 */
#include "PasswordHash.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <array>
#include <optional>

namespace
{
const QString scheme = QStringLiteral("pbkdf2-sha256");
// Every new salt has this length. A stored salt may be longer, but never shorter.
constexpr int saltLength = 16;
// This is the SHA-256 output size; a stored digest must have exactly this many bytes.
constexpr int digestLength = 32;
// A damaged or hostile stored text must not keep the log-in busy for minutes.
constexpr int maxIterations = 10000000;

struct ParsedHash {
    int iterations;
    QByteArray salt;
    QByteArray digest;
};

// Only the canonical base64 of a value counts, so one digest has exactly one text.
std::optional<QByteArray> decodeBase64(const QString& text)
{
    const QByteArray encoded = text.toLatin1();
    const auto result =
        QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
    // The decoded bytes are encoded again and must give back the same text. This turns away any
    // text whose re-encoding differs, so two texts cannot stand for one value.
    if (!result || result.decoded.toBase64() != encoded)
        return std::nullopt;
    return result.decoded;
}

std::optional<int> parseIterations(const QString& text)
{
    // The pattern allows one to nine digits without a leading zero, so toInt cannot overflow: the
    // largest accepted text, 999999999, is below the int limit. The cap then turns away anything
    // above maxIterations.
    static const QRegularExpression positiveNumber(QStringLiteral("^[1-9][0-9]{0,8}$"));
    if (!positiveNumber.match(text).hasMatch())
        return std::nullopt;
    const int count = text.toInt();
    if (count > maxIterations)
        return std::nullopt;
    return count;
}

std::optional<ParsedHash> parse(const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    // The text must have exactly four fields, so an extra '$' anywhere makes it no digest.
    if (parts.size() != 4 || parts[0] != scheme)
        return std::nullopt;
    const auto iterations = parseIterations(parts[1]);
    const auto salt = decodeBase64(parts[2]);
    const auto digest = decodeBase64(parts[3]);
    // All fields are decoded before any is judged. A salt shorter than 16 bytes, or a digest that
    // is not exactly 32 bytes, fails the whole text.
    if (!iterations || !salt || !digest || salt->size() < saltLength ||
        digest->size() != digestLength)
        return std::nullopt;
    return ParsedHash{*iterations, *salt, *digest};
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, digestLength);
}

QByteArray randomSalt()
{
    // The 16 bytes are drawn as four 32-bit words from the system generator and then copied out
    // byte for byte.
    std::array<quint32, saltLength / sizeof(quint32)> words;
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    return QByteArray(reinterpret_cast<const char*>(words.data()), saltLength);
}

// Looks at every byte whatever the first difference, so the time taken tells nothing.
bool equalInConstantTime(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

QString PasswordHash::hash(const QString& password)
{
    const QByteArray salt = randomSalt();
    const QByteArray digest = derive(password, salt, iterations);
    // With 16 salt bytes and 32 digest bytes, the text is the scheme, "60000", 24 base64
    // characters and 44 base64 characters, joined by '$'.
    return QStringList{scheme, QString::number(iterations), QString::fromLatin1(salt.toBase64()),
                       QString::fromLatin1(digest.toBase64())}
        .join(QLatin1Char('$'));
}

bool PasswordHash::isHash(const QString& stored)
{
    return parse(stored).has_value();
}

bool PasswordHash::verify(const QString& stored, const QString& typed)
{
    const auto parsed = parse(stored);
    if (!parsed)
        return false;
    // The typed password is derived with the stored salt and iteration count, so digests made with
    // other counts still verify.
    return equalInConstantTime(derive(typed, parsed->salt, parsed->iterations), parsed->digest);
}
