// How the board's window puts one slide after another on screen: the picture it shows is its own
// and whole at every paint, and a fade blends the two slides without a black frame.
#include "BoardWindow.h"
#include "Clock.h"
#include "CrossFade.h"
#include "ScriptedPrompts.h"
#include "Settings.h"
#include "SlideTransition.h"
#include "TestInstall.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
// Compares red, green and blue only, each strictly within the tolerance. Alpha is ignored, so a
// grabbed pixel compares equal to an opaque reference colour.
bool near(const QColor& a, const QColor& b, int tolerance = 16)
{
    return qAbs(a.red() - b.red()) < tolerance && qAbs(a.green() - b.green()) < tolerance &&
           qAbs(a.blue() - b.blue()) < tolerance;
}

// Linear blend per channel in floating point. For example, a channel going from 0.0 to 1.0 at t
// 0.25 gives 0.25, and t 0 returns from unchanged.
QColor mix(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t);
}

// A spot of the background below the slide's texts.
QColor shownColour(BoardWindow& window)
{
    // Renders the whole window into an image and samples one fixed pixel. It is low enough in the
    // 400 by 225 window to miss the texts, so it reads the background picture.
    return window.grab().toImage().pixelColor(20, 200);
}

// Slide A on the red picture, B on the green one, at the given transition.
struct TwoSlides {
    // Owns the test installation, so the slides and settings live as long as this object.
    TestInstall install;
    TwoSlides(const QString& transition, int slideSeconds)
    {
        install.addSlide("A", {{"SlideSpeed", slideSeconds}});
        install.addSlide("B",
                         {{"SlideBackGroundImage", "Green.jpg"}, {"SlideSpeed", slideSeconds}});
        // The transition kind and its length are stored as texts, the same way
        // theTransitionSettings reads them. 400 ms keeps the fades short.
        Settings(&install.db()).write("SlideTransition", transition);
        Settings(&install.db()).write("TransitionMs", "400");
    }
};
} // namespace

class TestSlideTransitions : public QObject
{
    Q_OBJECT

private:
    // One clock shared by every test here; it is never fixed, so it follows real time.
    Clock clock;

private slots:
    // Runs before any window is made, asking for the offscreen platform so windows can be shown
    // and grabbed without a display.
    void initTestCase() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // The shown picture stays whole once on screen, while the next slide is drawn on the other
    // one: a paint asked for later (an expose, a grab) copies it.
    void aPaintAfterTheChangeStillShowsTheSlide()
    {
        TwoSlides slides("Cut", 5);
        ScriptedPrompts prompts;
        BoardWindow window(slides.install.folder(), prompts, clock);
        // A lead of -1 has the next slide drawn ahead of its tick (see everyFrameIsWhole).
        window.cycle().setPreparationLead(-1);
        QVERIFY(window.load());
        window.resize(400, 225);
        window.show();
        QTRY_VERIFY(window.picture1().isVisible() && window.cycle().hasNextReady());
        // Three steps, A then B then A, so the wrap from the last slide back to the first is
        // checked as well as the first change.
        for (const auto& [header, background] : {std::pair{"Header A", TestInstall::redBackground},
                                                 {"Header B", TestInstall::greenBackground},
                                                 {"Header A", TestInstall::redBackground}}) {
            QCOMPARE(window.picture1().printed().first().text, QString(header));
            QVERIFY(window.picture1().hasPixels());
            QVERIFY(near(shownColour(window), background));
            // The running timer is stopped and its tick called by hand, so the change happens now
            // rather than after five seconds. The wait below lets the following slide be drawn
            // before the next step.
            window.cycle().timer2().stop();
            window.cycle().timer2Tick();
            QTRY_VERIFY(window.cycle().hasNextReady());
        }
    }

    void everyFrameIsWhole_data()
    {
        QTest::addColumn<QString>("transition");
        // Whether the next slide is drawn ahead of its tick, or only after it.
        QTest::addColumn<bool>("drawnInTime");
        QTest::addColumn<bool>("blends");
        QTest::newRow("cut") << "Cut" << true << false;
        QTest::newRow("fade") << "Fade" << true << true;
        QTest::newRow("fade, next slide not drawn in time") << "Fade" << false << true;
    }

    void everyFrameIsWhole()
    {
        QFETCH(QString, transition);
        QFETCH(bool, drawnInTime);
        QFETCH(bool, blends);
        // Two-second slides keep the case without a manual tick short, since there the real timer
        // makes the change.
        TwoSlides slides(transition, 2);
        ScriptedPrompts prompts;
        BoardWindow window(slides.install.folder(), prompts, clock);
        // Not in time: the next slide's drawing only starts at its tick.
        window.cycle().setPreparationLead(drawnInTime ? -1 : 0);
        QVERIFY(window.load());
        window.resize(400, 225);
        window.show();
        QTRY_VERIFY(window.picture1().isVisible());
        QVERIFY(near(shownColour(window), TestInstall::redBackground));
        QCOMPARE(window.fade().fades(), blends);

        struct Frame {
            qreal progress;
            QColor colour;
        };
        QList<Frame> frames;
        // Records each fade step's progress with what is actually on screen at that moment.
        connect(&window.fade(), &SlideFade::frameDue, this, [&] {
            frames << Frame{window.fade().progress(), shownColour(window)};
        });
        QList<QColor> changes;
        // Each surface change is sampled as well, so a black picture shown between steps is caught
        // even with a cut.
        connect(&window.cycle(), &SlideCycle::surfaceChanged, this,
                [&] { changes << shownColour(window); });
        // When drawing only starts at the tick, the test doesn't tick by hand: it waits for the
        // timer and the late drawing.
        if (drawnInTime) {
            QTRY_VERIFY(window.cycle().hasNextReady());
            window.cycle().timer2().stop();
            window.cycle().timer2Tick();
        }
        // The longer timeout covers the two-second slide plus the late drawing.
        QTRY_VERIFY_WITH_TIMEOUT(window.picture1().printed().first().text == "Header B", 10000);
        QTRY_VERIFY(!window.fade().isRunning());
        QVERIFY(near(shownColour(window), TestInstall::greenBackground));
        // Once the fade has ended no leaving picture may remain held.
        QVERIFY(!window.cycle().pictures().hasLeaving());

        // A lightness of 40 or below in any sample counts as a black frame.
        for (const Frame& frame : frames)
            QVERIFY2(frame.colour.lightness() > 40, "a black frame");
        for (const QColor& colour : changes)
            QVERIFY2(colour.lightness() > 40, "a black frame");
        if (!blends) {
            QVERIFY(frames.isEmpty());
            return;
        }
        // At least three frames, with the last exactly 1.0 and the progress never going back, show
        // a real blend that finishes on the new slide.
        QVERIFY(frames.size() >= 3);
        QCOMPARE(frames.last().progress, 1.0);
        for (qsizetype i = 1; i < frames.size(); ++i)
            QVERIFY(frames.at(i).progress >= frames.at(i - 1).progress);
        // A middle frame is both slides at once.
        const auto middle = std::min_element(frames.begin(), frames.end(), [](auto& a, auto& b) {
            return qAbs(a.progress - 0.5) < qAbs(b.progress - 0.5);
        });
        // The frame closest to half way must fall well inside the fade. Its colour is compared
        // with the expected blend at its own progress, with a wider tolerance of 24 for scaling
        // and easing.
        QVERIFY(middle->progress > 0.2 && middle->progress < 0.8);
        QVERIFY2(
            near(middle->colour,
                 mix(TestInstall::redBackground, TestInstall::greenBackground, middle->progress),
                 24),
            qPrintable(middle->colour.name()));
    }

    // The slide on screen drawn again mid-fade (its prices changed) is no new slide: the fade
    // goes on to it instead of starting over from the leaving picture.
    void aRedrawDuringAFadeGoesOnWithIt()
    {
        TwoSlides slides("Fade", 5);
        // A 2000 ms fade leaves room to interrupt it and still see it running 100 ms later.
        Settings(&slides.install.db()).write("TransitionMs", "2000");
        ScriptedPrompts prompts;
        BoardWindow window(slides.install.folder(), prompts, clock);
        window.cycle().setPreparationLead(-1);
        QVERIFY(window.load());
        window.resize(400, 225);
        window.show();
        QTRY_VERIFY(window.picture1().isVisible() && window.cycle().hasNextReady());
        window.cycle().timer2().stop();
        window.cycle().timer2Tick();
        QTRY_VERIFY(window.fade().isRunning() && window.fade().progress() > 0.1);
        const qreal before = window.fade().progress();
        // Stands in for a redraw of the slide already on screen, by emitting the cycle's own
        // signal.
        emit window.cycle().surfaceChanged();
        QTest::qWait(100);
        QVERIFY(window.fade().isRunning());
        // Progress not below its earlier value shows the fade went on rather than restarting from
        // 0.
        QVERIFY(window.fade().progress() >= before);
    }

    void theTransitionSettings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("ms");
        QTest::addColumn<bool>("fades");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("problem");
        // Unset texts give no fade, 500 ms and no problem.
        QTest::newRow("unset") << ""
                               << "" << false << 500 << false;
        QTest::newRow("cut") << "Cut"
                             << "800" << false << 800 << false;
        QTest::newRow("fade") << "Fade"
                              << "1000" << true << 1000 << false;
        // The kind is matched regardless of case, and both texts are trimmed before use.
        QTest::newRow("any case, blanks") << " fade "
                                          << " 300 " << true << 300 << false;
        // An unknown kind falls back to no fade and reports a problem.
        QTest::newRow("unknown kind") << "Wipe"
                                      << "" << false << 500 << true;
        // Lengths are held to 200 to 2000 ms: a value outside is clamped to the nearer bound and
        // reported.
        QTest::newRow("too short") << "Fade"
                                   << "50" << true << 200 << true;
        QTest::newRow("too long") << "Fade"
                                  << "5000" << true << 2000 << true;
        // A length that isn't a number falls back to 500 ms and is reported, while the kind is
        // still honoured.
        QTest::newRow("no number") << "Fade"
                                   << "half" << true << 500 << true;
    }

    void theTransitionSettings()
    {
        QFETCH(QString, kind);
        QFETCH(QString, ms);
        QString problem;
        const SlideTransition transition = SlideTransition::fromTexts(kind, ms, &problem);
        // QTEST compares against the named column of the current data row.
        QTEST(transition.kind == SlideTransition::Kind::Fade, "fades");
        QTEST(transition.ms, "length");
        QTEST(!problem.isEmpty(), "problem");
    }

    void theFadeEasesFromStartToEnd()
    {
        // progress(elapsed, length): 0 at the start and exactly 0.5 half way.
        QCOMPARE(CrossFade::progress(0, 500), 0.0);
        QCOMPARE(CrossFade::progress(250, 500), 0.5);
        // At 10% of the time it is still under 0.1, so the fade starts slowly rather than
        // linearly.
        QVERIFY(CrossFade::progress(50, 500) < 0.1);
        QCOMPARE(CrossFade::progress(500, 500), 1.0);
        // Elapsed time past the length is held at 1.0.
        QCOMPARE(CrossFade::progress(900, 500), 1.0);
    }
};

QTEST_MAIN(TestSlideTransitions)
#include "tst_slidetransitions.moc"
