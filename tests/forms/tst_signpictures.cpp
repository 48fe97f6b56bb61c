#include "../support/guitest.h"

#include "engine/modcareerastrology.h"
#include "forms/frmcareerastrology.h"
#include "forms/signpictures.h"

#include <QLabel>
#include <QPointer>

#include <cstdlib>

// Run twice by the test suite: at the ordinary pixel density and with QT_SCALE_FACTOR=2.
class TestSignPictures : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void picture_denseScreenGetsTwiceTheResolution_data();
    void picture_denseScreenGetsTwiceTheResolution();
    void densePicture_drawsTheSameSign_data();
    void densePicture_drawsTheSameSign();
    void resultWindow_picturesFollowTheScreenDensity_data();
    void resultWindow_picturesFollowTheScreenDensity();

private:
    GuiTestFixture m_fixture;
};

namespace {

// Mean difference per colour channel of two images of one size, 0 to 255.
double meanDifference(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    return double(sum) / (3.0 * x.width() * x.height());
}

// The dense picture brought down to ordinary density, to hold it against the 200-pixel one.
QImage atOrdinaryDensity(const QPixmap &dense)
{
    return dense.toImage().scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A downscaled drawing differs from the directly drawn one only at antialiased edges
// and in JPEG noise; another sign's drawing differs far more.
constexpr double SameDrawing = 4.0;

// The density the suite ran this process with.
qreal scaleFactor()
{
    bool ok = false;
    const qreal factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? factor : 1.0;
}

} // namespace

void TestSignPictures::init()
{
    m_fixture.setUp();
}

void TestSignPictures::cleanup()
{
    m_fixture.closeWindows();
    m_fixture.tearDown();
}

void TestSignPictures::picture_denseScreenGetsTwiceTheResolution_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<qreal>("screenRatio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("pictureRatio");

    QTest::newRow("ordinary screen") << 1 << 1.0 << QSize(200, 200) << 1.0;
    QTest::newRow("fractional scaling") << 5 << 1.25 << QSize(400, 400) << 2.0;
    QTest::newRow("double density") << 12 << 2.0 << QSize(400, 400) << 2.0;
    // Only the two resolutions exist; Qt scales the denser one for anything above 2.
    QTest::newRow("triple density") << 11 << 3.0 << QSize(400, 400) << 2.0;
    QTest::newRow("before the first sign") << 0 << 2.0 << QSize(0, 0) << 1.0;
    QTest::newRow("after the last sign") << 13 << 2.0 << QSize(0, 0) << 1.0;
}

void TestSignPictures::picture_denseScreenGetsTwiceTheResolution()
{
    QFETCH(int, position);
    QFETCH(qreal, screenRatio);
    QFETCH(QSize, pixels);
    QFETCH(qreal, pictureRatio);

    const QPixmap picture = SignPictures::Picture(position, screenRatio);
    QCOMPARE(picture.size(), pixels);
    QCOMPARE(picture.devicePixelRatio(), pictureRatio);
    if (!pixels.isEmpty())
        QCOMPARE(picture.deviceIndependentSize(), QSizeF(200, 200)); // same room in the window

    // Decoded on a second thread, as the result window has it done: the very same picture.
    SignPictures::PictureInBackground inBackground(position, screenRatio);
    const QPixmap taken = inBackground.take();
    QCOMPARE(taken.devicePixelRatio(), picture.devicePixelRatio());
    QCOMPARE(taken.toImage(), picture.toImage());
}

void TestSignPictures::densePicture_drawsTheSameSign_data()
{
    QTest::addColumn<int>("position");
    for (int position = 1; position <= SignPictures::Count; ++position)
        QTest::newRow(qPrintable(SignPictures::Key(position))) << position;
}

void TestSignPictures::densePicture_drawsTheSameSign()
{
    QFETCH(int, position);

    const QPixmap dense = SignPictures::Picture(position, 2.0);
    QCOMPARE(dense.size(), QSize(400, 400));
    const QImage reduced = atOrdinaryDensity(dense);
    const double own = meanDifference(reduced, SignPictures::Picture(position).toImage());
    QVERIFY2(own < SameDrawing, qPrintable(QStringLiteral("differs by %1 from its own picture").arg(own)));
    // A picture filed under the wrong sign is much closer to another sign's picture.
    for (int other = 1; other <= SignPictures::Count; ++other) {
        if (other == position)
            continue;
        const double difference = meanDifference(reduced, SignPictures::Picture(other).toImage());
        QVERIFY2(difference > 2 * SameDrawing,
                 qPrintable(QStringLiteral("differs by only %1 from %2").arg(difference).arg(SignPictures::Key(other))));
    }
}

void TestSignPictures::resultWindow_picturesFollowTheScreenDensity_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<int>("position");
    QTest::newRow("designed picture") << QString() << 11; // Aquarius, before any reading
    QTest::newRow("Aries reading") << QStringLiteral("Aries") << 1;
    QTest::newRow("Pisces reading") << QStringLiteral("Pisces") << 12;
}

void TestSignPictures::resultWindow_picturesFollowTheScreenDensity()
{
    QFETCH(QString, sign);
    QFETCH(int, position);

    QPointer<FrmCareerAstrology> window = new FrmCareerAstrology;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Make sure this run has the density the suite asked for, or the rest proves nothing.
    QCOMPARE(window->devicePixelRatio(), scaleFactor());

    if (!sign.isEmpty()) {
        const std::optional<modCareerAstrology::ComposedReading> reading = modCareerAstrology::ComposeReading(sign);
        QVERIFY(reading);
        window->ShowReading(*reading);
    }

    auto *picture = window->findChild<QLabel *>(QStringLiteral("picSunSign_0"));
    QVERIFY(picture);
    const QPixmap shown = picture->pixmap();
    const bool dense = scaleFactor() > 1.0;
    QCOMPARE(shown.size(), dense ? QSize(400, 400) : QSize(200, 200));
    QCOMPARE(shown.devicePixelRatio(), dense ? 2.0 : 1.0);
    QCOMPARE(picture->size(), QSize(200, 200));

    const QImage ordinary = SignPictures::Picture(position).toImage();
    if (dense)
        QVERIFY(meanDifference(atOrdinaryDensity(shown), ordinary) < SameDrawing);
    else
        QCOMPARE(shown.toImage(), ordinary);
}

QTEST_MAIN(TestSignPictures)
#include "tst_signpictures.moc"
