/*
 * Tests BackgroundImport::importFiles on files written into a temporary folder beside an empty
 * backgrounds folder. The cases are pictures whose header declares too many pixels, files above
 * ServerPictures::maximumBytes, a small picture that is accepted and stored as a JPEG, and a
 * symbolic link already holding the output name. Every refusal must come as exactly one "Picture
 * Not Added" message through ScriptedPrompts, with the returned list and the backgrounds folder
 * both left empty. The helpers build PNG bytes by hand so a file can claim a size its data does
 * not hold.
 */
#include "BackgroundImport.h"
#include "ScriptedPrompts.h"
#include "ServerPictures.h"

#include <QImage>
#include <QtEndian>
#include <QtTest>

namespace
{
// Bitwise CRC-32 as PNG chunks carry it. Each byte is xored into the low end of the register, then
// each of eight shifts xors in the polynomial when the bit shifted out was 1; the mask 0u - (crc &
// 1u) is all ones or zero. The register starts all ones and is inverted at the end.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xffffffffu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A chunk is the data's length in four big-endian bytes, the four-byte type, the data, then the
// CRC of type and data together; empty data, as for IEND, gives a twelve-byte chunk.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian(crc32(type + data), crc.data());
    return chunk + crc;
}

// A few dozen bytes of PNG whose header declares a picture of that size.
QByteArray pngDeclaring(int width, int height)
{
    // Width and height fill the first eight bytes; every byte after 8 and 9 stays zero.
    QByteArray header(13, '\0');
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 8;                                                   // bits a channel
    header[9] = 2;                                                   // red, green and blue
    // qCompress puts the uncompressed length in four bytes ahead of the stream, which is why they
    // are cut. The 100 zero bytes are far fewer than a 20000 by 20000 picture needs, so the size
    // can only be judged from the header.
    const QByteArray rows = qCompress(QByteArray(100, '\0')).mid(4); // the zlib stream alone
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", rows) +
           pngChunk("IEND", {});
}

// A complete PNG encoded by Qt at the given size, used where the picture must be accepted.
QByteArray pngOfSize(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}
} // namespace

// Adding pictures to the backgrounds folder: a picture too large to decode is refused by its
// header, and a file larger than a server takes by its size, saying so and naming the limit, and
// nothing is written.
class TestBackgroundImport : public QObject
{
    Q_OBJECT

private slots:
    void aPictureIsJudgedBeforeItIsDecoded_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("fileSize"); // the content padded with zeros to it; 0 for none
        QTest::addColumn<QString>("refusal"); // empty when the picture is added
        // 20000 x 20000 is 400 megapixels, eight times the 50 allowed, so both declared-huge files
        // are refused whatever their byte size.
        const QString tooLarge = "The picture %1 was not added: it is too large (20000 x 20000 "
                                 "pixels). A background picture may have at most 50 megapixels "
                                 "and take at most 256 MB to read.";
        QTest::newRow("a PPM header declaring 20000x20000")
            << "huge.ppm" << QByteArray("P6\n20000 20000\n255\n") << qint64(0)
            << tooLarge.arg("huge.ppm");
        QTest::newRow("a PNG declaring 20000x20000")
            << "huge.png" << pngDeclaring(20000, 20000) << qint64(0) << tooLarge.arg("huge.png");
        QTest::newRow("a picture within the limits")
            << "small.png" << pngOfSize(64, 36) << qint64(0) << QString();
        // Padded after its end, which readers skip: only the file's size is in question.
        QTest::newRow("a file of exactly the most a server takes")
            << "small.png" << pngOfSize(64, 36) << ServerPictures::maximumBytes << QString();
        // This row is named padded.png so the refusal can be told apart; both accepted rows come
        // from small.png and must be stored as small.jpg.
        QTest::newRow("a file one byte larger")
            << "padded.png" << pngOfSize(64, 36) << ServerPictures::maximumBytes + 1
            << "The picture padded.png was not added: it is larger than 32 MB, the most a "
               "background picture may take.";
    }

    void aPictureIsJudgedBeforeItIsDecoded()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(qint64, fileSize);
        QFETCH(QString, refusal);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("backgrounds"));
        const QString backgrounds = folder.filePath("backgrounds");
        const QString path = folder.filePath(file);
        QFile picture(path);
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(content);
        // Sparse where the file system allows: no 32 MB written.
        QVERIFY(fileSize == 0 || picture.resize(fileSize));
        picture.close();
        ScriptedPrompts prompts;

        BackgroundImport import(backgrounds, QSize(320, 180), prompts);
        const QStringList stored = import.importFiles({path});

        const QStringList written = QDir(backgrounds).entryList(QDir::Files);
        // On acceptance the returned names and the folder's files must match exactly, so a picture
        // stored under another name or a stray extra file fails.
        if (refusal.isEmpty()) {
            QCOMPARE(stored, QStringList{"small.jpg"});
            QCOMPARE(written, stored);
            QVERIFY(prompts.messages.isEmpty());
            return;
        }
        QVERIFY(stored.isEmpty());
        QVERIFY(written.isEmpty());
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].text, refusal);
        QCOMPARE(prompts.messages[0].title, QString("Picture Not Added"));
    }

    // A link named like the picture would take the write onto whatever it points at.
    void aLinkInTheBackgroundsFolderIsLeftAsItIs_data()
    {
        // A link whose target exists and one whose target does not must both be refused.
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("a link to a file") << true;
        QTest::newRow("a dangling link") << false;
    }

    void aLinkInTheBackgroundsFolderIsLeftAsItIs()
    {
        QFETCH(bool, targetExists);
        QTemporaryDir folder;
        QVERIFY(QDir(folder.path()).mkdir("backgrounds"));
        const QString backgrounds = folder.filePath("backgrounds");
        const QString target = folder.filePath("elsewhere.txt");
        if (targetExists) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        const QString link = backgrounds + "/small.jpg";
        QVERIFY(QFile::link(target, link));
        const QString path = folder.filePath("small.png");
        QFile picture(path);
        QVERIFY(picture.open(QIODevice::WriteOnly));
        picture.write(pngOfSize(64, 36));
        picture.close();
        ScriptedPrompts prompts;
        // A Yes is queued in case importing asks to replace small.jpg, so the refusal cannot come
        // from a No answer.
        prompts.answers << Prompts::Answer::Yes;

        const QStringList stored =
            BackgroundImport(backgrounds, QSize(320, 180), prompts).importFiles({path});

        QVERIFY(stored.isEmpty());
        // The link still points where it did, a missing target was not created through it, and an
        // existing target keeps its bytes.
        QCOMPARE(QFileInfo(link).symLinkTarget(), target);
        QCOMPARE(QFileInfo::exists(target), targetExists);
        if (targetExists) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("not a picture"));
        }
        QCOMPARE(prompts.messages.size(), 1);
        QCOMPARE(prompts.messages[0].title, QString("Picture Not Added"));
        QCOMPARE(prompts.messages[0].text, "The picture small.png was not added: " + link +
                                               " is a symbolic link, which is left as it is");
    }
};

QTEST_GUILESS_MAIN(TestBackgroundImport)
#include "tst_backgroundimport.moc"
