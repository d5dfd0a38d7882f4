#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QDir;
class QListWidgetItem;
namespace Ui {
class selectbackup;
}

// Archive browser: lists the archives of a backup drive by date, opens or deletes one, or picks one to
// restore.
class selectbackup : public QDialog
{
    Q_OBJECT

public:
    explicit selectbackup(const QString& archivesPath, QWidget* parent = nullptr);
    ~selectbackup() override;

    // The archive name chosen with Restore; empty when none is to be restored.
    QString getResult() const;
    // True when "Overwrite files" is ticked.
    bool getCheckBox() const;

    void fillList(QString& folder);
    void addImageItem(const QString& imagePath, const QString& text, const QString& data);
    bool isRemoveRecursively(QDir& dir);
    bool isDirExists(QDir& dir);

private slots:
    void on_listWidget_itemClicked(QListWidgetItem* item);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_pushButton_3_clicked();
    void on_pushOpen_clicked();

private:
    bool confirmDeletion();
    void deleteArchive(const QString& path);
    void refresh();
    void setActionsEnabled(bool enabled);

    std::unique_ptr<Ui::selectbackup> ui;
    QString archivesPath;
    QString result;
    QString selectedArchive;
};
