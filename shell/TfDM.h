#pragma once

#include <QObject>
#include <QString>

class Sestava;

// The data module: the connection to the logged-in municipality's dictionary and the shared
// current values that forms read. Only what the main window needs lives here so far.
class TfDM : public QObject
{
    Q_OBJECT
public:
    explicit TfDM(QObject *parent = nullptr);
    ~TfDM() override;

    static QString raConnectionName() { return QStringLiteral("RAConnection"); }
    bool isRAConnected() const;
    // Closes the inhabitants connection; the municipality is then no longer logged in.
    void closeRAConnection();

    // A municipality counts as logged in while DetailId is not empty.
    bool isMunicipalityLoggedIn() const { return !DetailId.isEmpty(); }

    QString DetailId;
    QString DetailStatut;
    QString DetailNazov;
    QString DetailNazMen;
    bool btn_OK = false;

    // The one report object every print of the program goes through.
    ::Sestava *Sestava;

Q_SIGNALS:
    void raConnectionClosed();
};

extern TfDM *fDM;
