#include "PasswordHash.h"

#include <QPasswordDigestor>
#include <QtTest>

namespace
{
// A well-formed digest text made outside PasswordHash, with an iteration count of its own.
QString digestText(const QString& password, int iterations, const QByteArray& salt)
{
    const QByteArray digest = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
    return QString("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}
} // namespace

class TestPasswordHash : public QObject
{
    Q_OBJECT

private slots:
    void aPasswordVerifiesAgainstItsOwnDigest_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("a plain word") << "Secret";
        QTest::newRow("an empty password") << "";
        QTest::newRow("blanks and the separator character") << " pa$$ word ";
        QTest::newRow("letters beyond ASCII") << "Grüße-日本";
        QTest::newRow("the longest a box takes") << QString(50, 'x');
    }

    void aPasswordVerifiesAgainstItsOwnDigest()
    {
        QFETCH(QString, password);
        const QString stored = PasswordHash::hash(password);
        QVERIFY(stored.startsWith(QString("pbkdf2-sha256$%1$").arg(PasswordHash::iterations)));
        QVERIFY(!stored.contains(password) || password.isEmpty());
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(stored, password));
        QVERIFY(!PasswordHash::verify(stored, stored));
    }

    void twoDigestsOfOnePasswordDiffer()
    {
        const QString first = PasswordHash::hash("Secret");
        const QString second = PasswordHash::hash("Secret");
        QVERIFY(first != second);
        QVERIFY(PasswordHash::verify(first, "Secret"));
        QVERIFY(PasswordHash::verify(second, "Secret"));
    }

    void anotherPasswordIsRefused_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("other letter case") << "secret";
        QTest::newRow("a trailing blank") << "Secret ";
        QTest::newRow("only the beginning") << "Secre";
        QTest::newRow("nothing typed") << "";
    }

    void anotherPasswordIsRefused()
    {
        QFETCH(QString, typed);
        const QString stored = PasswordHash::hash("Secret");
        QVERIFY(!PasswordHash::verify(stored, typed));
    }

    // Stored texts keep their own iteration count, so raising the count for new passwords
    // leaves the older digests usable.
    void theIterationCountIsReadFromTheStoredText()
    {
        const QString stored = digestText("Secret", 1000, QByteArray(16, 'k'));
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(stored, "Secret"));
        QVERIFY(!PasswordHash::verify(stored, "secret"));
    }

    void malformedTextsAreNoDigestsAndNeverVerify_data()
    {
        const QByteArray salt(16, 's');
        const QString valid = digestText("Secret", 1000, salt);
        const QStringList parts = valid.split('$');
        const auto with = [&parts](int index, const QString& value) {
            QStringList changed = parts;
            changed[index] = value;
            return changed.join('$');
        };

        QTest::addColumn<QString>("stored");
        QTest::newRow("a password kept as typed") << "Secret";
        QTest::newRow("an empty text") << "";
        QTest::newRow("another scheme") << with(0, "pbkdf2-sha1");
        QTest::newRow("the scheme in other letter case") << with(0, "PBKDF2-SHA256");
        QTest::newRow("zero iterations") << with(1, "0");
        QTest::newRow("negative iterations") << with(1, "-1000");
        QTest::newRow("iterations that are no number") << with(1, "many");
        QTest::newRow("iterations with a sign") << with(1, "+1000");
        QTest::newRow("an unbounded iteration count") << with(1, "999999999");
        QTest::newRow("an empty salt") << with(2, "");
        QTest::newRow("a salt that is no base64") << with(2, "!!not*base64!!");
        QTest::newRow("a salt too short")
            << with(2, QString::fromLatin1(QByteArray(4, 's').toBase64()));
        QTest::newRow("a digest that is no base64") << with(3, parts[3].left(10) + "#");
        QTest::newRow("a digest without its padding") << with(3, parts[3].chopped(1));
        QTest::newRow("a digest cut short")
            << with(3, QString::fromLatin1(QByteArray(16, 'd').toBase64()));
        QTest::newRow("the digest part missing") << QStringList(parts.mid(0, 3)).join('$');
        QTest::newRow("only the scheme") << "pbkdf2-sha256$";
        QTest::newRow("a part too many") << valid + "$extra";
    }

    void malformedTextsAreNoDigestsAndNeverVerify()
    {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::isHash(stored));
        QVERIFY(!PasswordHash::verify(stored, "Secret"));
        QVERIFY(!PasswordHash::verify(stored, stored));
        QVERIFY(!PasswordHash::verify(stored, ""));
    }
};

QTEST_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
