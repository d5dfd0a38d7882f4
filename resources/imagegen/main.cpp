/*
 * Renders every icon of the set and writes each one as a PNG into the folder named by the single
 * argument, creating that folder first. It exits with 2 on wrong usage and with 1 if the folder or
 * any image could not be written.
 */
#include "iconset.h"

#include <QDir>
#include <QImageWriter>

#include <cstdio>

// Draws the application's built-in images into the folder given as the only argument.
namespace {

bool writePng(const QImage& image, const QString& path)
{
    QImageWriter writer(path, "png");
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    bool allWritten = true;
    // writePng is called before the &&, so one failed image does not stop the rest from being
    // written.
    for (const Icon& icon : iconSet())
        allWritten = writePng(renderIcon(icon), folder.filePath(icon.fileName)) && allWritten;
    return allWritten ? 0 : 1;
}
