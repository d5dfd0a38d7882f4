#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QListWidgetItem;
namespace Ui {
class selectdrive;
}

// Drive picker: lists the mounted volumes that could hold a backup, except the profile's own, and
// closes on the first click.
class selectdrive : public QDialog
{
    Q_OBJECT

public:
    explicit selectdrive(QWidget* parent = nullptr);
    ~selectdrive() override;

    // The chosen volume's root path, ending in "/"; empty when none was clicked.
    QString getDrive();
    // The chosen entry's text; empty when none was clicked.
    QString getLabel();

private slots:
    void on_pushButton_3_clicked();
    void on_listWidget_itemClicked(QListWidgetItem* item);

private:
    void displayDrives();
    void addImageItem(const QString& imagePath, const QString& rootPath, long long bytesFree, long long bytesTotal);
    QString sizeToText(long long bytes);
    QString getUserDirectory();

    std::unique_ptr<Ui::selectdrive> ui;
    QString drive;
    QString label;
};
