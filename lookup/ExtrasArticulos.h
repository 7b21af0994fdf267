// What the list lookup adds for the suite's article tables: rows coloured by stock
// against the reorder point, price columns headed with the price-class names, the
// quantity keys of order taking and the shortage notice on F12.
#pragma once

#include "lookup/GanchosArticulos.h"
#include "platform/base/Moneda.h"

#include <QColor>
#include <optional>

namespace lookup {

class ExtrasArticulos : public GanchosArticulos {
public:
    // The heading of the quantity column a caller's statement provides.
    static const QString& EncabezadoCantidad();

    // The colour for reorder point P and stock S: nivel1 when P = 0 and S > 0; nivel2
    // when P > 0 and S > P; nivel3 when P > 0 and S < P; nivel4 otherwise.
    static base::Variante ElegirColor(base::Moneda P, base::Moneda S, const base::Variante& nivel1,
                                      const base::Variante& nivel2, const base::Variante& nivel3,
                                      const base::Variante& nivel4);
    // A colour value (red in the low byte) as a colour; nothing when it is not a number
    // or not a colour.
    static std::optional<QColor> ColorDeValor(const base::Variante& valor);
    // The quantity formats: "########0.00" (decimales 2) and "########0.0" (decimales 1),
    // rounded half away from zero on the exact decimal value.
    static QString FormatoCantidad(base::Moneda valor, int decimales);
    // A quantity as typed: digits with one "." or "," as decimal point (blanks around);
    // nothing for any other text, a negative number, or past the currency's range.
    static std::optional<base::Moneda> LeerCantidad(const QString& texto);

    base::Variante ColorStock(Lib_FrmCons3& dialogo, const ado::Recordset& resultado) override;
    void PintarFila(Lib_FrmCons3& dialogo, ModeloFilas::Fila& fila, const base::Variante& color) override;
    QString Encabezado(Lib_FrmCons3& dialogo, const QString& nombreColumna) override;
    void TeclaCantidad(Lib_FrmCons3& dialogo, int codigoTecla, int shift) override;
    bool InformarFaltante(Lib_FrmCons3& dialogo) override;
};

}  // namespace lookup
