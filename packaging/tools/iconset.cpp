// Turns the application picture into the installed icons: one PNG per hicolor size folder (the
// theme wants each picture exactly as large as its folder says) and a Windows .ico for the
// executable. Runs at build time, so the picture stays the only source.
#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int icoSizes[] = {16, 24, 32, 48, 64, 256};

QImage scaledTo(const QImage& picture, int size)
{
    const QImage scaled = picture.convertToFormat(QImage::Format_ARGB32)
                              .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // A picture that is not square is centred; copy() fills the margin with transparent pixels.
    const int left = (scaled.width() - size) / 2;
    const int top = (scaled.height() - size) / 2;
    return scaled.copy(left, top, size, size);
}

QByteArray pngData(const QImage& image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

// An .ico with PNG-compressed entries, which Windows reads since Vista.
bool writeIco(const QImage& picture, const QString& path)
{
    QList<QByteArray> entries;
    for (int size : icoSizes)
        entries.append(pngData(scaledTo(picture, size)));

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    const auto count = static_cast<quint16>(entries.size());
    out << quint16(0) << quint16(1) << count;

    quint32 offset = 6 + 16 * quint32(count);
    for (int i = 0; i < entries.size(); ++i) {
        const int size = icoSizes[i];
        const auto side = static_cast<quint8>(size >= 256 ? 0 : size); // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << static_cast<quint32>(entries[i].size()) << offset;
        offset += static_cast<quint32>(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.writeRawData(entry.constData(), static_cast<int>(entry.size()));
    return out.status() == QDataStream::Ok && file.flush();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s PICTURE.png ICON-NAME OUTPUT-FOLDER THEME-SIZE...\n", argv[0]);
        return 2;
    }
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QString name = QString::fromLocal8Bit(argv[2]);
    const QString output = QString::fromLocal8Bit(argv[3]);

    const QImage picture(source);
    if (picture.isNull()) {
        std::fprintf(stderr, "cannot read the picture %s\n", argv[1]);
        return 1;
    }
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(output).arg(size);
        if (!QDir().mkpath(folder) || !scaledTo(picture, size).save(folder + '/' + name + ".png", "PNG")) {
            std::fprintf(stderr, "cannot write the %dx%d icon\n", size, size);
            return 1;
        }
    }
    if (!writeIco(picture, output + '/' + name + ".ico")) {
        std::fprintf(stderr, "cannot write the .ico\n");
        return 1;
    }
    return 0;
}
