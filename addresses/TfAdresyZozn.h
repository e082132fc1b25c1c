#pragma once

#include "ListFormDialog.h"

class QAction;
class QMenu;

// "Zoznam adries": every address of the municipality. Browsed and edited from the main menu, or
// a picker of an address: the caller sets the data module's btn_OK (TfDM::Pick does) and may preset
// Current_PCD, Current_IdAdr, Current_Ulica, Current_CisDomu and Current_CisOrien; the list opens on
// that address, and OK leaves the row's PCD in Current_PCD and its IdAdresa in Current_IdAdr.
// The sort column and direction are kept in [Adresy] of Lindar.ini.
class TfAdresyZozn : public ListFormDialog
{
    Q_OBJECT
public:
    explicit TfAdresyZozn(QWidget *parent = nullptr);

    QAction *mnuEditovat = nullptr;
    QAction *mnuPridat = nullptr;
    QAction *mnuVymazat = nullptr;
    QAction *mnuCastiObce = nullptr;
    QAction *mnuUlice = nullptr;
    QAction *mnuKartaBudovy = nullptr;
    QMenu *mnuTlacitMenu = nullptr;
    QAction *mnuZoznamAdries = nullptr;
    QAction *mnuRegKarta = nullptr;
    QAction *mnuDomovyZoznam = nullptr;

    // The fields a title click on the column sorts by.
    static QStringList sortFields(int column);

    void mnuEditovatClick();
    void mnuPridatClick();
    void mnuVymazatClick();
    void mnuKartaBudovyClick();
    void mnuRegKartaClick();
    void mnuDomovyZoznamClick();
    void updateMenus();
    QVariant currentValue(const char *field) const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenus();
    void readSettings();
    int locateOnShow(GridModel &model) const;
    QWidget *owner();
    void refreshOn(qint32 idAdresa);
    void openDetail(bool novy);

    bool m_settingsRead = false;
    bool m_firstLocate = true;
};
