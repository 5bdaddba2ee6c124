/*
 * Exercises the slide manager's background picture list through SlideManagerFixture, which
 * supplies the install, the opened window, scripted prompts and helpers for reading its controls.
 * The list is built from the backgrounds folder and rebuilt by the reload menu entry. It grows
 * when a picture is added, and adding converts the source to a JPEG of the board's screen size and
 * asks before replacing one of the same name.
 */
#include "SlideManagerFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The background pictures: the choice list, reloading it, and adding pictures.
class TestBackgroundPictures : public SlideManagerFixture
{
    Q_OBJECT

private slots:
    void theBackgroundListHoldsTheJpgPictures()
    {
        const InstallFolder folder = install->folder();
        TestInstall::writePicture(folder.backgroundFile("X.JPG"), Qt::gray);
        TestInstall::writePicture(folder.backgroundFile("y.jpeg"), Qt::gray);
        // Of the three made here only X.JPG is listed: the extension is matched without regard to
        // case but must be .jpg, so y.jpeg is left out, and folder.jpg is a directory.
        QVERIFY(QDir(folder.backgroundsFolder()).mkdir("folder.jpg"));
        install->addSlide("A");
        QVERIFY(open());
        QStringList listed = itemsOf(c().Combo35);
        listed.sort();
        QCOMPARE(listed, QStringList({"Green.jpg", "Red.jpg", "X.JPG"}));
        QCOMPARE(shown("Combo35"), QString("Red.jpg"));

        // A picture added while the program runs appears after a reload, and the box is blank.
        TestInstall::writePicture(folder.backgroundFile("Blue.jpg"), Qt::blue);
        window->mnuReloadImageCombo_Click();
        listed = itemsOf(c().Combo35);
        listed.sort();
        QCOMPARE(listed, QStringList({"Blue.jpg", "Green.jpg", "Red.jpg", "X.JPG"}));
        // After the reload no picture is chosen, so clicking Command3 reports the blank field
        // instead of saving.
        QVERIFY(shown("Combo35").isEmpty());
        click(c().Command3);
        QCOMPARE(messageTexts(), QStringList({"The Background Image field is blank."}));
    }

    void anAddedPictureIsAJpegOfTheScreensSize()
    {
        install->addSlide("A");
        QVERIFY(open());
        const QSize screen = window->boardScreenSize();
        QTemporaryDir source;
        const QString png = source.filePath("Harbour.png");
        // The source is twice the screen's size in each direction, so a stored JPEG of exactly the
        // screen's size shows it was scaled.
        QImage big(screen * 2, QImage::Format_RGB32);
        big.fill(Qt::darkCyan);
        QVERIFY(big.save(png));
        prompts->fileChoices.enqueue({png});
        window->mnuAddBackgroundPicture_Click();
        const QString stored = install->folder().backgroundFile("Harbour.jpg");
        QImageReader reader(stored);
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        QCOMPARE(reader.size(), screen);
        QVERIFY(itemsOf(c().Combo35).contains("Harbour.jpg"));
        // Adding a picture lists it but leaves the slide's chosen picture as it was.
        QCOMPARE(shown("Combo35"), QString("Red.jpg"));
        QVERIFY(prompts->messages.isEmpty());

        // The same name again asks; No keeps the picture there.
        const QDateTime before = QFileInfo(stored).lastModified();
        prompts->fileChoices.enqueue({png});
        prompts->answers.enqueue(Prompts::Answer::No);
        window->mnuAddBackgroundPicture_Click();
        QCOMPARE(messageTitles(), QStringList({"Replace Picture?"}));
        // The unchanged modification time shows that answering No wrote nothing.
        QCOMPARE(QFileInfo(stored).lastModified(), before);
    }
};

QTEST_MAIN(TestBackgroundPictures)
#include "tst_backgroundpictures.moc"
