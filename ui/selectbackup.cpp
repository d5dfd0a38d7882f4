/*
 * Dialog that lists the backup archives in one folder and lets the user restore, open or delete
 * one. Each archive is found through an INI record of the same name beside it. Its list item shows
 * the record's last-opened time with one icon, or, when no valid last-opened time is stored, its
 * first-opened time with a grey icon. The item carries the archive name as data. Clicking an item
 * stores that name and enables the three actions. Restore copies the name into result for the
 * caller to read after exec, and Cancel clears it. Delete removes the archive folder, with
 * retries, then removes its record and rebuilds the list.
 */
#include "selectbackup.h"
#include "ui_selectbackup.h"

#include <QDebug>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidgetItem>
#include <QMessageBox>
#include <QPixmap>
#include <QSettings>
#include <QThread>
#include <QUrl>

namespace {

// Each pause blocks the dialog's thread for this long.
constexpr unsigned long retryWaitMs = 500;
constexpr int iconSide = 128;
constexpr int itemPadding = 40;
constexpr int itemSpacing = 10;
constexpr char dateFormat[] = "yyyy-MM-dd hh:mm:ss";
constexpr char completeImage[] = ":/images/images/archive.png";
constexpr char incompleteImage[] = ":/images/images/archive-grey.png";

} // namespace

selectbackup::selectbackup(const QString& archivesPath, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::selectbackup>()), archivesPath(archivesPath)
{
    ui->setupUi(this);

    ui->listWidget->setViewMode(QListView::IconMode);
    ui->listWidget->setIconSize(QSize(iconSide, iconSide));
    ui->listWidget->setResizeMode(QListView::Adjust);
    ui->listWidget->setSpacing(itemSpacing);

    // this-> selects the member, because fillList takes a non-const reference and the constructor
    // parameter is const.
    fillList(this->archivesPath);
    setActionsEnabled(false);
    ui->pushButton_3->setDefault(true);
}

selectbackup::~selectbackup() = default;

QString selectbackup::getResult() const
{
    return result;
}

bool selectbackup::getCheckBox() const
{
    return ui->chkBoxRemove->isChecked();
}

void selectbackup::fillList(QString& folder)
{
    // Items sort by their text, the date string, and the year-first format makes that order
    // chronological.
    ui->listWidget->setSortingEnabled(true);
    // Records are chosen by name alone, whether or not the platform calls a dot-file hidden.
    const QFileInfoList records = QDir(folder).entryInfoList({QStringLiteral("*.ini")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& record : records) {
        // A record named ".ini" or ".x.ini" has no archive name; its path would be the archives folder
        // itself, which Delete would wipe and Restore would copy whole.
        if (record.baseName().isEmpty())
            continue;
        const QSettings settings(record.absoluteFilePath(), QSettings::IniFormat);
        const QDateTime lastOpened = settings.value("General/lastOpened").toDateTime();
        const QDateTime firstOpened = settings.value("General/firstOpened").toDateTime();
        // When neither key holds a valid time, the date string is empty and the record is still
        // listed with the grey icon.
        if (lastOpened.isValid())
            addImageItem(completeImage, lastOpened.toString(dateFormat), record.baseName());
        else
            addImageItem(incompleteImage, firstOpened.toString(dateFormat), record.baseName());
    }
    ui->listWidget->sortItems(Qt::AscendingOrder);
}

void selectbackup::addImageItem(const QString& imagePath, const QString& text, const QString& data)
{
    const QPixmap pixmap(imagePath);
    // If the icon fails to load, the archive is left out of the list rather than shown without an
    // icon.
    if (pixmap.isNull()) {
        qDebug() << "Failed to load image:" << imagePath;
        return;
    }
    auto* item = new QListWidgetItem(QIcon(pixmap), text);
    item->setData(Qt::UserRole, data);
    // Each cell is 168 by 168 pixels: the 128-pixel icon plus 40 pixels of padding.
    item->setSizeHint(ui->listWidget->iconSize() + QSize(itemPadding, itemPadding));
    ui->listWidget->addItem(item);
}

bool selectbackup::isRemoveRecursively(QDir& dir)
{
    if (dir.removeRecursively())
        return true;
    QThread::msleep(retryWaitMs);
    return dir.removeRecursively();
}

bool selectbackup::isDirExists(QDir& dir)
{
    // A missing folder is checked once more after a pause, so giving up costs half a second.
    if (dir.exists())
        return true;
    QThread::msleep(retryWaitMs);
    return dir.exists();
}

void selectbackup::on_listWidget_itemClicked(QListWidgetItem* item)
{
    // The archive name comes from the UserRole data set in addImageItem, not from the date shown.
    selectedArchive = item->data(Qt::UserRole).toString();
    setActionsEnabled(true);
}

void selectbackup::on_pushButton_clicked()
{
    if (selectedArchive.isEmpty() || !confirmDeletion())
        return;
    deleteArchive(archivesPath + selectedArchive);
    refresh();
}

void selectbackup::on_pushButton_2_clicked()
{
    result = selectedArchive;
    // close ends the caller's exec, and the caller then reads result.
    close();
}

void selectbackup::on_pushButton_3_clicked()
{
    // Both are cleared so the caller's getResult returns empty and no restore starts.
    selectedArchive.clear();
    result.clear();
    close();
}

void selectbackup::on_pushOpen_clicked()
{
    if (!selectedArchive.isEmpty())
        QDesktopServices::openUrl(QUrl::fromLocalFile(archivesPath + selectedArchive));
}

bool selectbackup::confirmDeletion()
{
    const QString question =
        tr("Are you sure you want to delete %1 and all its contents? This may take a moment.").arg(selectedArchive);
    return QMessageBox::question(this, "Confirm Deletion", question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void selectbackup::deleteArchive(const QString& path)
{
    QDir dir(path);
    if (!isDirExists(dir)) {
        qDebug() << QString("Directory does not exist: " + path);
        return;
    }
    // Each call tries twice with a pause between tries, and the second call below repeats that.
    // This makes up to four attempts and about 1.5 s of waiting.
    if (!isRemoveRecursively(dir)) {
        qDebug() << QString("Failed to delete retry: " + path);
        QThread::msleep(retryWaitMs);
        if (!isRemoveRecursively(dir)) {
            qDebug() << QString("Failed to delete : " + path);
            return;
        }
    }
    qDebug() << QString("Successfully deleted: " + path);
    // The record is removed only after the folder is gone, so an archive that failed to delete
    // stays listed.
    QFile::remove(path + ".ini");
}

void selectbackup::refresh()
{
    // After a rebuild nothing is selected, so the actions are disabled and the old choice is
    // dropped.
    ui->listWidget->clear();
    fillList(archivesPath);
    setActionsEnabled(false);
    selectedArchive.clear();
    result.clear();
}

void selectbackup::setActionsEnabled(bool enabled)
{
    ui->pushButton_2->setEnabled(enabled);
    ui->pushButton->setEnabled(enabled);
    ui->pushOpen->setEnabled(enabled);
}
