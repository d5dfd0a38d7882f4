#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class selectsettings;
}

// Settings dialog: how many backup archives the backup drive keeps.
class selectsettings : public QDialog
{
    Q_OBJECT

public:
    explicit selectsettings(QWidget* parent = nullptr);
    ~selectsettings() override;

    // Shows the keep count, clamped to 1..99 by the spin box.
    void setPast(int count) const;
    int getPast() const;

private slots:
    void on_pushButton_clicked();

private:
    std::unique_ptr<Ui::selectsettings> ui;
};
