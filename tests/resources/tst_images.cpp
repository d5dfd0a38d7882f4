/*
 * Checks the PNG images embedded under :/images/images/. Each listed file must be stored
 * uncompressed, have an IHDR header for a square of its expected side in 8-bit RGBA, decode to
 * that size with alpha, and have more than one pixel in twenty fully opaque. Two images must be
 * fully transparent outside a centred circle, and two pairs must give identical pixels once both
 * are converted to straight RGBA.
 */
#include <QFile>
#include <QImage>
#include <QResource>
#include <QTest>
#include <QtMath>

namespace {

// The PNG header: 8-byte signature, then the IHDR chunk whose data holds width, height, bit depth and
// colour type.
struct PngHeader
{
    quint32 width = 0;
    quint32 height = 0;
    int bitDepth = 0;
    int colourType = 0;
};

// PNG colour type 6 is truecolour with alpha.
constexpr int pngColourTypeRgba = 6;

// Most significant byte first: 00 00 01 90 gives 400. The caller must keep offset + 3 inside
// bytes.
quint32 bigEndian32(const QByteArray& bytes, int offset)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes.at(offset + i));
    return value;
}

bool readPngHeader(const QString& path, PngHeader& header)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // 26 bytes hold the 8-byte signature, the chunk length (8 to 11), the chunk type (12 to 15),
    // width (16 to 19), height (20 to 23), bit depth (24) and colour type (25).
    const QByteArray bytes = file.read(26);
    // IHDR must be the first chunk, so its type sits at offset 12; a shorter read or another type
    // is rejected.
    if (bytes.size() < 26 || !bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.mid(12, 4) != "IHDR")
        return false;
    header.width = bigEndian32(bytes, 16);
    header.height = bigEndian32(bytes, 20);
    // Through quint8 so a byte above 127 is not read as a negative char.
    header.bitDepth = static_cast<quint8>(bytes.at(24));
    header.colourType = static_cast<quint8>(bytes.at(25));
    return true;
}

QImage loadStraightRgba(const QString& path)
{
    // Both images of a comparison go through the same format, so a difference in stored format
    // alone does not matter.
    return QImage(path).convertToFormat(QImage::Format_RGBA8888);
}

// Only alpha of exactly 255 counts.
int opaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    }
    return count;
}

} // namespace

class TestImages : public QObject
{
    Q_OBJECT

private slots:
    void everyImageIsRgbaAtItsSize_data();
    void everyImageIsRgbaAtItsSize();
    void cogIsClearOutsideItsCircle_data();
    void cogIsClearOutsideItsCircle();
    void twinImagesShowTheSamePicture_data();
    void twinImagesShowTheSamePicture();
};

void TestImages::everyImageIsRgbaAtItsSize_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("size");

    const QList<QPair<const char*, int>> images{
        {"tessel-harbor.png", 400}, {"cog.png", 400},    {"backup.png", 400},  {"restore.png", 400},
        {"hdd-grey.png", 400},      {"hdd.png", 400},    {"archive.png", 400}, {"archive-grey.png", 400},
        {"open.png", 400},          {"delete.png", 400}, {"gears.png", 128},   {"paste.png", 128},
        {"exit.png", 128},          {"stop.png", 64},    {"refresh.png", 64},
    };
    for (const auto& [name, size] : images)
        QTest::addRow("%s", name) << QStringLiteral(":/images/images/") + QLatin1String(name) << size;
}

void TestImages::everyImageIsRgbaAtItsSize()
{
    QFETCH(QString, path);
    QFETCH(int, size);

    const QResource resource(path);
    QVERIFY2(resource.isValid(), qPrintable(path));
    QCOMPARE(resource.compressionAlgorithm(), QResource::NoCompression);

    PngHeader header;
    QVERIFY2(readPngHeader(path, header), "not a PNG file");
    QCOMPARE(header.width, quint32(size));
    QCOMPARE(header.height, quint32(size));
    QCOMPARE(header.bitDepth, 8);
    QCOMPARE(header.colourType, pngColourTypeRgba);

    const QImage image(path);
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    // For side 400 the bound is 8000 of 160000 pixels; for side 64 it is 204.
    QVERIFY2(opaquePixels(image) > size * size / 20, "the picture is (nearly) empty");
}

void TestImages::cogIsClearOutsideItsCircle_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("cog") << QStringLiteral(":/images/images/cog.png");
    QTest::newRow("application icon") << QStringLiteral(":/images/images/tessel-harbor.png");
}

void TestImages::cogIsClearOutsideItsCircle()
{
    QFETCH(QString, path);
    // On a 400-pixel image, middle 200 and radius 160 leave a border 40 pixels wide at the edge
    // midpoints that must be fully transparent.
    constexpr qreal radius = 160;

    const QImage image = loadStraightRgba(path);
    QCOMPARE(image.size(), QSize(400, 400));
    const qreal middle = image.width() / 2.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Distances use pixel centres: pixel (0, 0) lies about 282 from the middle, outside
            // the circle, so it must have alpha 0.
            if (qHypot(x + 0.5 - middle, y + 0.5 - middle) <= radius)
                continue;
            const int alpha = qAlpha(image.pixel(x, y));
            if (alpha != 0)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) has alpha %3").arg(x).arg(y).arg(alpha)));
        }
    }
}

void TestImages::twinImagesShowTheSamePicture_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("application icon and cog")
        << QStringLiteral(":/images/images/tessel-harbor.png") << QStringLiteral(":/images/images/cog.png");
    QTest::newRow("open and archive") << QStringLiteral(":/images/images/open.png")
                                      << QStringLiteral(":/images/images/archive.png");
}

void TestImages::twinImagesShowTheSamePicture()
{
    QFETCH(QString, first);
    QFETCH(QString, second);

    const QImage firstImage = loadStraightRgba(first);
    QVERIFY(!firstImage.isNull());
    // The pair must match in size and in every pixel after the same conversion.
    QCOMPARE(firstImage, loadStraightRgba(second));
}

QTEST_GUILESS_MAIN(TestImages)
#include "tst_images.moc"
