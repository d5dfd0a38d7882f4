/*
 * Builds the drive picker. On construction and on each press of the refresh button, displayDrives
 * asks Volumes for the mounted volumes, skips any that is invalid, not ready or holds the user's
 * profile, and shows each remaining one as an icon with its free and total size. The root path
 * rides in the item's UserRole data, so a click copies it and the item text into drive and label
 * and closes the dialog.
 */
#include "selectdrive.h"
#include "ui_selectdrive.h"

#include <QDebug>
#include <QListWidgetItem>
#include <QPixmap>

#include "sizetext.h"
#include "userprofile.h"
#include "volumes.h"

namespace {

constexpr int iconSide = 128;
constexpr int itemPadding = 40;
constexpr int itemSpacing = 10;
constexpr char driveImage[] = ":/images/images/hdd.png";

} // namespace

selectdrive::selectdrive(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::selectdrive>())
{
    ui->setupUi(this);

    ui->listWidget->setViewMode(QListView::IconMode);
    ui->listWidget->setIconSize(QSize(iconSide, iconSide));
    ui->listWidget->setResizeMode(QListView::Adjust);
    ui->listWidget->setSpacing(itemSpacing);

    displayDrives();
}

selectdrive::~selectdrive() = default;

QString selectdrive::getDrive()
{
    return drive;
}

QString selectdrive::getLabel()
{
    return label;
}

void selectdrive::on_pushButton_3_clicked()
{
    displayDrives();
}

void selectdrive::on_listWidget_itemClicked(QListWidgetItem* item)
{
    drive = item->data(Qt::UserRole).toString();
    label = item->text();
    close();
}

void selectdrive::displayDrives()
{
    const QList<Volume> volumes = Volumes::mounted();
    // When rootOf cannot resolve the profile it gives an empty string, which matches no volume
    // root, so no volume is skipped for that reason.
    const QString profileVolume = Volumes::rootOf(getUserDirectory());
    ui->listWidget->clear();
    for (const Volume& volume : volumes) {
        if (!volume.isValid || !volume.isReady || volume.rootPath == profileVolume)
            continue;
        addImageItem(driveImage, volume.rootPath, volume.bytesFree, volume.bytesTotal);
    }
}

void selectdrive::addImageItem(const QString& imagePath, const QString& rootPath, long long bytesFree,
                               long long bytesTotal)
{
    const QPixmap pixmap(imagePath);
    // A missing image leaves this volume out of the list entirely rather than showing it without
    // an icon.
    if (pixmap.isNull()) {
        qDebug() << "Failed to load image:" << imagePath;
        return;
    }
    // Reads like "E: <free> free on <total>", with the display name dropping the root's trailing
    // slash.
    const QString text = Volumes::displayName(rootPath) + QLatin1Char(' ') + sizeToText(bytesFree) +
                         QStringLiteral(" free on ") + sizeToText(bytesTotal);
    auto* item = new QListWidgetItem(QIcon(pixmap), text);
    item->setData(Qt::UserRole, rootPath);
    // Each cell is the 128-pixel icon plus 40 pixels, giving 168 by 168.
    item->setSizeHint(ui->listWidget->iconSize() + QSize(itemPadding, itemPadding));
    ui->listWidget->addItem(item);
}

QString selectdrive::sizeToText(long long bytes)
{
    return sizeText(bytes);
}

QString selectdrive::getUserDirectory()
{
    return UserProfile::userDirectory();
}
