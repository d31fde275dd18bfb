// A metafile that takes long to decode: the program keeps painting, shows that it waits, and Abbrechen
// ends the wait at once.
#include "app/widgets/MetafileWaitDialog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Counts its paints.
class PaintCounter : public QWidget {
public:
    int paints = 0;

protected:
    // Only counts paints, so a rising count shows that the event loop kept running.
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class MetafileWaitDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        // A helper that never answers, as the metafile decoder did on a damaged bitmap.
        m_helper = m_dir.filePath("hanging-helper.sh");
        QFile helper(m_helper);
        ASSERT_TRUE(helper.open(QIODevice::WriteOnly));
        helper.write("#!/bin/sh\nexec sleep 60\n");
        helper.close();
        QFile::setPermissions(m_helper, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_file = m_dir.filePath("slow.wmf");
        QFile file(m_file);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not decoded by the stand-in");
    }

    QTemporaryDir m_dir;
    QString m_helper;
    QString m_file;
};

TEST_F(MetafileWaitDialogTest, TheWindowRepaintsWhileTheBoxWaitsAndAbbrechenEndsTheDecode) {
    MetafileWaitDialog wait;
    PaintCounter window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTimer ticker;
    // The ticker asks for a repaint every 20 ms, and paints only arrive if events are processed
    // while DecodeMetafile blocks this thread.
    QObject::connect(&ticker, &QTimer::timeout, &window, [&] { window.update(); });
    ticker.start(20);
    const int paintsBefore = window.paints;

    QString shownText;
    bool pressed = false;
    // It fires 300 ms after the box is due, from inside the running decode, then records the label
    // and clicks Abbrechen.
    QTimer::singleShot(MetafileWaitIndicator::ShowAfterMs + 300, &window, [&] {
        QProgressDialog* box = wait.Box();
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        shownText = box->labelText();
        for (QPushButton* button : box->findChildren<QPushButton*>())
            if (button->text() == "Abbrechen") {
                QTest::mouseClick(button, Qt::LeftButton);
                pressed = true;
            }
    });
    PictureDecoderLimits limits;
    // A 30 s limit is far above the time to Abbrechen, so the elapsed-time check tells the two
    // endings apart.
    limits.timeLimitMs = 30000;
    QImage out;
    QString error;
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(DecodeMetafile(m_helper, "wmf", m_file, out, error, limits));
    EXPECT_TRUE(pressed);
    EXPECT_EQ(shownText, "Die Metadatei wird gelesen …");
    EXPECT_EQ(error, "Das Lesen der Metadatei wurde abgebrochen");
    EXPECT_GT(window.paints, paintsBefore + 3);     // painted while the decode ran
    EXPECT_LT(clock.elapsed(), limits.timeLimitMs); // ended by Abbrechen, not by the time limit
    // Once the decode returns, the box must be gone and the override cursor restored.
    EXPECT_EQ(wait.Box(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(MetafileWaitDialogTest, AQuickDecodeShowsNoBox) {
    MetafileWaitDialog wait;
    QFile helper(m_helper);
    ASSERT_TRUE(helper.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The helper fails at once with output from which the decoder takes the error "Kaputt".
    helper.write("#!/bin/sh\nprintf 'ZWERKaputt'\nexit 1\n");
    helper.close();
    bool shown = false;
    QTimer probe;
    // The probe polls every 5 ms whether a box exists, and the decode ends before ShowAfterMs, so
    // none should ever appear.
    QObject::connect(&probe, &QTimer::timeout, [&] { shown = shown || wait.Box() != nullptr; });
    probe.start(5);
    QImage out;
    QString error;
    EXPECT_FALSE(DecodeMetafile(m_helper, "wmf", m_file, out, error));
    EXPECT_EQ(error, "Kaputt");
    EXPECT_FALSE(shown);
}

} // namespace
