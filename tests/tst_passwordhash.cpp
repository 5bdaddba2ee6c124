/*
 * Checks the PBKDF2-SHA256 digest texts that PasswordHash makes and reads, and how LogInAccounts
 * uses them when someone logs in. A stored text has the form scheme$iterations$salt$digest, with
 * the salt and digest in base64. The helpers build such texts directly with QPasswordDigestor, so
 * a test can choose its own iteration count and salt, and they read back the stored Users row.
 * Each log-in row runs in its own TestInstall database. It measures the digests computed and the
 * log lines written around one LogInAccounts::contains call, and reads the digest counter as a
 * difference because the counter keeps counting across tests.
 */
#include "DigestIterations.h"
#include "LogCapture.h"
#include "LogInAccounts.h"
#include "PasswordHash.h"
#include "TestInstall.h"

#include <QPasswordDigestor>
#include <QtTest>

namespace
{
// A well-formed digest text made outside PasswordHash, with an iteration count of its own.
QString digestText(const QString& password, int iterations, const QByteArray& salt)
{
    // Derives a 32-byte key with SHA-256 from the UTF-8 bytes, so a 16-byte salt comes out as 24
    // base64 characters and the digest as 44.
    const QByteArray digest = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.toUtf8(), salt, iterations, 32);
    // Base64 never contains '$', so the text splits into exactly four parts: scheme, count, salt
    // and digest.
    return QString("pbkdf2-sha256$%1$%2$%3")
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(digest.toBase64()));
}

// The same text with another iteration count; its digest no longer matters.
QString withIterations(const QString& stored, int iterations)
{
    // Index 1 is the count; the salt and digest are kept, so only the count field differs from the
    // given text.
    QStringList parts = stored.split('$');
    parts[1] = QString::number(iterations);
    return parts.join('$');
}

QString storedPasswordOf(BoardDatabase& db, const QString& name)
{
    // The name is bound as a parameter, and a missing row gives a null QString.
    QSqlQuery row = db.run("SELECT UserPassword FROM Users WHERE UserName = ?", {name});
    return row.next() ? row.value(0).toString() : QString();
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
        // '$' is the separator of stored texts, so this row shows that a password containing it
        // still hashes and verifies.
        QTest::newRow("blanks and the separator character") << " pa$$ word ";
        QTest::newRow("letters beyond ASCII") << "Grüße-日本";
        QTest::newRow("the longest a box takes") << QString(50, 'x');
    }

    void aPasswordVerifiesAgainstItsOwnDigest()
    {
        QFETCH(QString, password);
        const QString stored = PasswordHash::hash(password);
        // New digests take their count from DigestIterations::forNewDigests, not from
        // PasswordHash::iterations.
        QVERIFY(
            stored.startsWith(QString("pbkdf2-sha256$%1$").arg(DigestIterations::forNewDigests())));
        // An empty string is contained in any text, so the check that the password does not appear
        // in the digest is waived only for the empty password.
        QVERIFY(!stored.contains(password) || password.isEmpty());
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(PasswordHash::verify(stored, password));
        // The stored text typed as a password must not verify, so it is never read as a password
        // kept as typed.
        QVERIFY(!PasswordHash::verify(stored, stored));
    }

    void twoDigestsOfOnePasswordDiffer()
    {
        const QString first = PasswordHash::hash("Secret");
        const QString second = PasswordHash::hash("Secret");
        // Each hash draws its own salt, so equal passwords give different texts, and both of them
        // verify.
        QVERIFY(first != second);
        QVERIFY(PasswordHash::verify(first, "Secret"));
        QVERIFY(PasswordHash::verify(second, "Secret"));
    }

    // Tests make their digests with a small count of their own; the programs' count is checked
    // here, and a digest made with it elsewhere verifies.
    void theProgramsDigestWith600000Iterations()
    {
        QCOMPARE(PasswordHash::iterations, 600000);
        // Confirms that the count the tests use really is the smaller one.
        QVERIFY(DigestIterations::forNewDigests() < PasswordHash::iterations);
        // A digest made with 600000 iterations by other means; it must verify and must not be
        // flagged as outdated, although its count is above forNewDigests.
        const QString stored = "pbkdf2-sha256$600000$AAECAwQFBgcICQoLDA0ODw==$"
                               "njHSPf9VjfNWdxg0q+h7LptuzimsxV2KZ+Q8exZv+RI=";
        QVERIFY(PasswordHash::isHash(stored));
        QVERIFY(!PasswordHash::isOutdated(stored));
        QVERIFY(PasswordHash::verify(stored, "Secret"));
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
        // 1000 iterations differs from both counts the code uses, so a successful verify shows the
        // count is taken from the text.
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
        // Replaces the part at one index of the valid text, so each row breaks exactly one field.
        const auto with = [&parts](int index, const QString& value) {
            QStringList changed = parts;
            changed[index] = value;
            return changed.join('$');
        };

        QTest::addColumn<QString>("stored");
        QTest::newRow("a password kept as typed") << "Secret";
        QTest::newRow("an empty text") << "";
        QTest::newRow("another scheme") << with(0, "pbkdf2-sha1");
        // The scheme is matched with its letter case.
        QTest::newRow("the scheme in other letter case") << with(0, "PBKDF2-SHA256");
        QTest::newRow("zero iterations") << with(1, "0");
        QTest::newRow("negative iterations") << with(1, "-1000");
        QTest::newRow("iterations that are no number") << with(1, "many");
        // A '+' sign is refused even though the digits name a valid count.
        QTest::newRow("iterations with a sign") << with(1, "+1000");
        // Counts are bounded by PasswordHash::maxIterations; together with the next row, this
        // shows that even one above the bound is refused.
        QTest::newRow("an unbounded iteration count") << with(1, "999999999");
        QTest::newRow("an iteration count just above the limit")
            << with(1, QString::number(PasswordHash::maxIterations + 1));
        QTest::newRow("an empty salt") << with(2, "");
        QTest::newRow("a salt that is no base64") << with(2, "!!not*base64!!");
        // Four bytes of salt are well-formed base64 but shorter than the 16 bytes the valid texts
        // here use.
        QTest::newRow("a salt too short")
            << with(2, QString::fromLatin1(QByteArray(4, 's').toBase64()));
        // Ten base64 characters followed by '#', which is outside the base64 alphabet.
        QTest::newRow("a digest that is no base64") << with(3, parts[3].left(10) + "#");
        // A 32-byte digest encodes to 44 characters ending in one '='; without that '=' the text
        // must be refused, not tolerated.
        QTest::newRow("a digest without its padding") << with(3, parts[3].chopped(1));
        QTest::newRow("a digest cut short")
            << with(3, QString::fromLatin1(QByteArray(16, 'd').toBase64()));
        // Three parts instead of four; the next two rows give two parts and five parts.
        QTest::newRow("the digest part missing") << QStringList(parts.mid(0, 3)).join('$');
        QTest::newRow("only the scheme") << "pbkdf2-sha256$";
        QTest::newRow("a part too many") << valid + "$extra";
    }

    void malformedTextsAreNoDigestsAndNeverVerify()
    {
        QFETCH(QString, stored);
        QVERIFY(!PasswordHash::isHash(stored));
        // A malformed text fails whether the typed password is the real one, the text itself or
        // empty.
        QVERIFY(!PasswordHash::verify(stored, "Secret"));
        QVERIFY(!PasswordHash::verify(stored, stored));
        QVERIFY(!PasswordHash::verify(stored, ""));
    }

    // A log-in against one stored account: what it costs in digests, whether it gets in, and
    // whether the stored text is replaced by a current digest.
    void logInChecksUpgradesAndCostsOneDigest_data()
    {
        // digests is how far PasswordHash::digestsComputed moves during one log-in, and logLines
        // counts the lines in the admin log category.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("replaced");
        QTest::addColumn<int>("digests");
        QTest::addColumn<int>("logLines");

        const QString current = PasswordHash::hash("Secret");
        // Half the current test count, so the digest still verifies but is rewritten when its
        // owner logs in.
        const QString older =
            digestText("Secret", DigestIterations::forNewDigests() / 2, QByteArray(16, 'o'));
        QTest::newRow("a current digest logs in and stays") << current << "Admin"
                                                            << "Secret" << true << false << 1 << 0;
        QTest::newRow("a current digest refuses another password")
            << current << "Admin"
            << "secret" << false << false << 1 << 0;
        // Two digests: one to verify and one to make the replacement.
        QTest::newRow("an older digest logs in and is replaced")
            << older << "Admin"
            << "Secret" << true << true << 2 << 0;
        QTest::newRow("an older digest refuses another password")
            << older << "Admin"
            << "Secre" << false << false << 1 << 0;
        // A Users row holding plain text is accepted when it equals what was typed, and it is then
        // replaced by a digest.
        QTest::newRow("a password kept as typed logs in and is replaced")
            << "Secret"
            << "Admin"
            << "Secret" << true << true << 2 << 0;
        // Refusing a plain-text row still computes one digest, so each refusal here costs the same
        // one digest.
        QTest::newRow("a password kept as typed still costs a digest to refuse")
            << "Secret"
            << "Admin"
            << "Secret " << false << false << 1 << 0;
        // A count above the limit is refused as damaged: one digest is still computed and one line
        // is logged.
        QTest::newRow("an iteration count above the limit is refused as damaged")
            << withIterations(current, PasswordHash::maxIterations + 1) << "Admin"
            << "Secret" << false << false << 1 << 1;
        // Typing the damaged text itself does not match it as if it were a password kept as typed.
        QTest::newRow("a damaged digest is not taken for a password kept as typed")
            << withIterations(current, 0) << "Admin" << withIterations(current, 0) << false << false
            << 1 << 1;
        // With no row for the name, the log-in still spends exactly one digest.
        QTest::newRow("an unknown name costs one digest like a known one")
            << current << "Nobody"
            << "Secret" << false << false << 1 << 0;
    }

    void logInChecksUpgradesAndCostsOneDigest()
    {
        QFETCH(QString, stored);
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(bool, replaced);
        QFETCH(int, digests);
        QFETCH(int, logLines);
        // Each row gets its own install, so the Admin row always starts from this row's stored
        // value.
        TestInstall install;
        install.db().run("INSERT INTO Users (UserName, UserPassword) VALUES ('Admin', ?)",
                         {stored});
        LogCapture log;
        // The counter is cumulative for the whole process, so each row compares the difference.
        const quint64 before = PasswordHash::digestsComputed();

        QCOMPARE(LogInAccounts::contains(install.db(), name, typed), accepted);

        QCOMPARE(PasswordHash::digestsComputed() - before, quint64(digests));
        QCOMPARE(log.linesOf("brevix.admin").size(), logLines);
        // No captured line, in any category, may contain the typed text.
        for (const QString& line : log.lines())
            QVERIFY(!line.contains(typed));
        const QString after = storedPasswordOf(install.db(), "Admin");
        // A row counts as replaced exactly when the stored text changed; a refused or current one
        // must stay as it was.
        QCOMPARE(after != stored, replaced);
        if (replaced) {
            QVERIFY(after.startsWith(
                QString("pbkdf2-sha256$%1$").arg(DigestIterations::forNewDigests())));
            // The replacement verifies the same password that logged in.
            QVERIFY(PasswordHash::verify(after, typed));
        }
    }
};

QTEST_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
