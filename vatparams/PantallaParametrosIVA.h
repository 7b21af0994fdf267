// PantallaParametrosIVA: the parameter screen with its data: load, field validation,
// account lookup, save, delete, the toolbar commands and the end of the program.
#pragma once

#include "vatparams/Frm_LibrosParametros.h"
#include "vatparams/RegistroParametrosIVA.h"
#include "vatparams/RevisionCuentas.h"

#include <QString>
#include <array>
#include <vector>

class QAction;
class QCloseEvent;

namespace vatparams {

class PantallaParametrosIVA : public Frm_LibrosParametros {
    Q_OBJECT

public:
    // The INI entry other programs of the suite read.
    static inline const QString ArchivoIni = QStringLiteral("CN000p.INI");
    static inline const QString ClaveIni = QStringLiteral("Parametros de I.V.A.");
    // Caption of a description label whose field holds no account.
    static inline const QString SinDescripcion = QStringLiteral("...");
    static inline const QString Inexistente = QStringLiteral("** INEXISTENTE ***");
    static inline const QString SinVerificar = QStringLiteral("** SIN VERIFICAR ***");

    explicit PantallaParametrosIVA(QWidget* parent = nullptr);
    ~PantallaParametrosIVA() override;

    // ---- lifecycle and commands ----
    // The load: start-up with this command line, screen set-up, the record, the first
    // tab and field. A failing step is skipped; only the start-up may end the program.
    void Form_Load(const QString& lineaComandos);
    // Hides the screen and ends the program at once.
    void Unload();
    void UtilOrb1_Comando(const QString& nombre) override;
    bool ParamCargados() const { return true; }

    // ---- the record ----
    void AbrirParametros(const QString& tabla);
    void CargarParametros();
    // Replaces the stored record by the fields in one transaction, then replicates it.
    // False when nothing was saved (the previous record is kept and the user told).
    bool GrabarParametros();
    // Deletes the stored row and empties the fields; nothing when there is no row left.
    void BorrarParametros();

    // ---- field editing ----
    void ValidaCuenta(QLineEdit* campo, int indice);
    bool ValidaCampos();
    void ConsultaCuenta();
    void VerRelacion();
    // The record as it stood before the history row `id` (its save or delete) put in the
    // fields, to be looked at and saved; true when it was.
    bool RestaurarDesdeHistorial(qint64 id);
    QString CorrigeCadena(const QString& codigo);

    // ---- health check of the accounts ----
    // Checks every field against the chart and lists the problems; a click on one goes
    // to its field. Nothing is written.
    void Revisar();
    // The problems the fields are marked with (from the load, the last Enter, or Revisar).
    const std::vector<ProblemaCuenta>& problemas() const { return problemas_; }
    // The record as the fields hold it (column in upper case -> trimmed code); a column
    // bound to two fields takes the later field's text, as a save does.
    RegistroParametros registroEnPantalla() const;
    // The field a column is shown in first (in keyboard order); -1 when none.
    static int campoDeColumna(const QString& columna);

    void Text1_KeyDown(int indice, int tecla, Qt::KeyboardModifiers shift) override;
    void Text1_KeyPress(int indice, QChar& caracter) override;
    void Text1_Validate(int indice, bool& cancelar) override;
    void Text1_MouseDown(int indice, Qt::MouseButton boton, Qt::KeyboardModifiers shift,
                         const QPointF& posicion) override;

    // ---- state ----
    bool cuentaInvalida() const { return CuentaInvalida; }
    bool datosModificados() const { return DatosModificados; }
    const RegistroParametrosIVA& registro() const { return registro_; }
    const QString& nombreTabla() const { return NombreTabla; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void escribirIni();
    void grabar();
    void cerrar();
    void borrar();
    // Focus back on a field (on its tab), its text selected, without validating the field being left.
    void enfocarCampo(int indice);
    // "La cuenta ingresada es inexistente" for the field that failed last, and the focus on it.
    void avisarCuentaInexistente();
    // The description labels of a field's column; an empty description shows SinDescripcion.
    void describirColumna(int indice, const QString& descripcion);
    // The fields show the record as saved: codes other users saved meanwhile come in.
    void mostrarGrabado();
    // Checks these columns (all when empty) and marks their fields; false, with the reason,
    // when the chart could not be read (the marks are left as they were).
    bool revisarCampos(const QStringList& columnas = {}, QString* motivo = nullptr);
    // After Enter on a field: that column and those it must differ from.
    void revisarTrasEnter(int indice);
    void marcarCampos();
    // Before a save: an account that breaks the entries is shown and the user chooses to
    // save anyway (true) or go back to the field (false).
    bool confirmarGrabarConProblemas();

    QString NombreTabla;
    RegistroParametrosIVA registro_;
    bool CuentaInvalida = false;
    bool DatosModificados = false;
    bool reenfocando_ = false;     // moving the focus back to an invalid field
    bool busquedaFallida_ = false; // the last validation could not search (not an unknown account)
    bool enComando_ = false;       // a toolbar command runs (events let through meanwhile)
    int campoInvalido_ = 0;        // the field whose validation failed last
    // The field the last validation found an account for, until its text changes or
    // another validation runs: leaving it right after Enter does not search again.
    int validado_ = -1;
    std::vector<ProblemaCuenta> problemas_;
    // The check of the last load, save or Revisar, with what it read of the chart: an Enter
    // reads again only the account typed, not those of the columns it is compared with.
    RevisionCuentas revision_;
    // What each field's mark shows now (0 none, 1 notice, 2 error, and its text): a field
    // whose mark stays is not touched again.
    std::array<std::pair<int, QString>, DisenoParametros::CantidadCampos> marcados_{};
    std::array<QAction*, DisenoParametros::CantidadCampos> marcas_{};  // the icon inside a marked field
};

}  // namespace vatparams
