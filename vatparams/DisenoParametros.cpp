// DisenoParametros: the parameter screen's layout as data.
#include "vatparams/DisenoParametros.h"

#include <stdexcept>

namespace vatparams {

namespace {
using M = Marco;
// Each entry's field index must be distinct and below CantidadCampos, because posicionesPorIndice
// maps it back to the entry's position. CFI_IVARI and DFI_IVARI each appear in two entries with
// different frames, so one column is shown in two places.
constexpr std::array<DefinicionCampo, DisenoParametros::CantidadCampos> kCampos{{
    {11, u"C_CFI_CTACPRA", 0, M::P, u"Cuenta de Compras a Imputar por Omisión", 0, 0},
    {13, u"C_CFI_DESCUENTO", 0, M::P, u"Cuenta para Descuentos obtenidos", 1, 1},
    {12, u"C_CFI_IMPINT", 0, M::P, u"Cuenta para Impuestos Internos", 2, 2},
    {0, u"CFI_IVARI", 0, M::P, u"Cuenta de IVA ", 3, 3},
    {1, u"C_CFI_PERCIVA", 0, M::P, u"Percepción I.V.A.", 4, 4},
    {3, u"C_CFI_PERCIB", 0, M::P, u"Percepción de Impuestos S/Ingresos Brutos", 5, 5},
    {2, u"C_CFI_PERCGAN", 0, M::P, u"Percepción Impuesto a las Ganancias", 6, 6},
    {33, u"CFI_IVARI1", 0, M::P, u"Cuenta de IVA (Adicional 1)", 23, 7},
    {32, u"CFI_IVARI2", 0, M::P, u"Cuenta de IVA (Adicional 2)", 24, 8},
    {19, u"PG_DESCUENTO", 0, M::O, u"Cuenta para Descuentos obtenidos", 7, 9},
    {16, u"PG_RETIVA", 0, M::O, u"Retención I.V.A.", 8, 10},
    {15, u"PG_RETIB", 0, M::O, u"Retención de Impuestos S/Ingresos Brutos", 9, 11},
    {14, u"PG_RETGAN", 0, M::O, u"Retención Impuesto a las Ganancias", 10, 12},
    {24, u"V_DFI_CTAVTA", 1, M::S, u"Cuenta de Ventas a Imputar por Omisión", 11, 14},
    {23, u"V_DFI_DESCUENTO", 1, M::S, u"Cuenta para Descuentos otorgados", 12, 15},
    {22, u"V_DFI_IMPINT", 1, M::S, u"Cuenta para Impuestos Internos", 13, 16},
    {21, u"DFI_IVARI", 1, M::S, u"Cuenta de IVA ", 14, 17},
    {20, u"V_DFI_PERCIVA", 1, M::S, u"Percepción I.V.A.", 15, 18},
    {18, u"V_DFI_PERCIB", 1, M::S, u"Percepción de Impuestos S/Ingresos Brutos", 16, 19},
    {17, u"V_DFI_PERCGAN", 1, M::S, u"Percepción Impuesto a las Ganancias", 17, 20},
    {25, u"CB_DESCUENTO", 1, M::C, u"Cuenta para Descuentos otorgados", 18, 21},
    {26, u"CB_RETIVA", 1, M::C, u"Retención I.V.A.", 19, 22},
    {27, u"CB_RETIB", 1, M::C, u"Retención de Impuestos S/Ingresos Brutos", 20, 23},
    {28, u"CB_RETGAN", 1, M::C, u"Retención Impuesto a las Ganancias", 21, 24},
    {34, u"CFI_IVARI", 2, M::LC, u"", 22, 25},
    {31, u"CFI_IVARI3", 2, M::LC, u"", 25, 26},
    {30, u"CFI_IVARI4", 2, M::LC, u"", 26, 27},
    {29, u"CFI_IVARI5", 2, M::LC, u"", 27, 28},
    {35, u"CFI_RETPERC", 2, M::LC, u"I.V.A. Retención/Percepción", -1, 29},
    {36, u"CFI_RETIBTOS", 2, M::LC, u"Percepción de Impuestos S/Ingresos Brutos", -1, 30},
    {37, u"CFI_RETIGAN", 2, M::LC, u"Retención Impuesto a las Ganancias", -1, 31},
    {4, u"DFI_IVARI", 2, M::LV, u"I.V.A. Débito Fiscal Responsable Inscripto", -1, 32},
    {5, u"DFI_IVARNI", 2, M::LV, u"I.V.A. Débito Fiscal Responsable No Inscripto", -1, 33},
    {6, u"DFI_IVAREC", 2, M::LV, u"I.V.A. Débito Fiscal  R.N.I. Acrecentamiento", -1, 34},
    {7, u"DFI_RETPERC", 2, M::LV, u"I.V.A. Retenciones/Percepciones", -1, 35},
    {8, u"DFI_RETIBTOS", 2, M::LV, u"Percepción de Impuestos S/Ingresos Brutos", -1, 36},
    {9, u"DFI_IVARM", 2, M::LV, u"Responsable Monotributo", -1, 37},
    {10, u"DFI_IVACF", 2, M::LV, u"Consumidores Finales", -1, 38},
}};

// marco() searches this table in order and returns the first entry for a Marco, so each frame
// should appear once.
constexpr std::array<DefinicionMarco, DisenoParametros::CantidadMarcos> kMarcos{{
    {M::P, 0, u"Facturas/Créditos/Débitos", u"Frame_P"},
    {M::O, 0, u"Pagos/Ordenes de Pago", u"Frame_O"},
    {M::S, 1, u"Facturas/Créditos/Débitos", u"Frame_S"},
    {M::C, 1, u"Cobranzas", u"Frame_C"},
    {M::LC, 2, u"", u"Frame_LC"},
    {M::LV, 2, u"", u"Frame_LV"},
}};

// Indexed by tab number; nota gives kNotaAnterior for tab 2 and kNotaAsientos for the other tabs.
constexpr QStringView kSolapas[] = {u"Asientos Modelo Compras", u"Asientos Modelo Ventas", u"Version Anterior"};

constexpr QStringView kNotaAsientos =
    u"Estas cuentas son utilizadas por el sistema para generar los asientos por Compras, Pagos, Ventas y "
    u"Cobranzas, salvo que se especifiquen otras cuentas en los Asientos Modelos por Motivos de Compra y Venta. ";
constexpr QStringView kNotaAnterior =
    u"Estas cuentas se mantienen unicamente por compatibilidad con versiones anteriores del Sistema, no es "
    u"necesario completarlas.";

// Position in kCampos of each field index.
constexpr std::array<int, DisenoParametros::CantidadCampos> posicionesPorIndice() {
    // Runs at compile time, starting from zeros. If two entries share an index, the later one wins
    // and some index keeps position 0.
    std::array<int, DisenoParametros::CantidadCampos> p{};
    for (int k = 0; k < DisenoParametros::CantidadCampos; ++k) p[kCampos[k].indice] = k;
    return p;
}
constexpr auto kPosicion = posicionesPorIndice();

void comprobarRango(int valor, int cantidad, const char* que) {
    // The message names the kind of value, so a negative tab number throws
    // std::out_of_range("tab").
    if (valor < 0 || valor >= cantidad) throw std::out_of_range(que);
}
}  // namespace

const std::array<DefinicionCampo, DisenoParametros::CantidadCampos>& DisenoParametros::campos() { return kCampos; }

const DefinicionCampo& DisenoParametros::campo(int indice) {
    comprobarRango(indice, CantidadCampos, "field index");
    // After the range check, kPosicion gives the entry at once, with no scan of kCampos.
    return kCampos[kPosicion[indice]];
}

const std::array<DefinicionMarco, DisenoParametros::CantidadMarcos>& DisenoParametros::marcos() { return kMarcos; }

const DefinicionMarco& DisenoParametros::marco(Marco m) {
    for (const DefinicionMarco& d : kMarcos) {
        if (d.marco == m) return d;
    }
    // Reached only for a Marco with no entry in kMarcos.
    throw std::out_of_range("frame");
}

QStringView DisenoParametros::tituloSolapa(int solapa) {
    comprobarRango(solapa, CantidadSolapas, "tab");
    return kSolapas[solapa];
}

QStringView DisenoParametros::nota(int solapa) {
    comprobarRango(solapa, CantidadSolapas, "tab");
    return solapa == 2 ? kNotaAnterior : kNotaAsientos;
}

QStringView DisenoParametros::columnaDescripcion(int etiqueta) {
    comprobarRango(etiqueta, CantidadDescripciones, "description label");
    // The first entry carrying the label wins; a label in range that no entry carries gives an
    // empty view.
    for (const DefinicionCampo& c : kCampos) {
        if (c.descripcion == etiqueta) return c.columna;
    }
    return {};
}

QStringView DisenoParametros::textoInicialDescripcion(int etiqueta) {
    comprobarRango(etiqueta, CantidadDescripciones, "description label");
    // Labels below 22 start as three dots and the rest as five: label 21 gives "...", label 22
    // gives ".....".
    return etiqueta < 22 ? u"..." : u".....";
}

}  // namespace vatparams
