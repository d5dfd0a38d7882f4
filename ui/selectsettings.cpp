/*
 * Wraps the spin box that holds the archive keep count. Callers read it back with getPast after
 * the button has closed the dialog.
 */
#include "selectsettings.h"
#include "ui_selectsettings.h"

selectsettings::selectsettings(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::selectsettings>())
{
    ui->setupUi(this);
}

selectsettings::~selectsettings() = default;

void selectsettings::setPast(int count) const
{
    ui->spinBox->setValue(count);
}

int selectsettings::getPast() const
{
    return ui->spinBox->value();
}

void selectsettings::on_pushButton_clicked()
{
    close();
}
