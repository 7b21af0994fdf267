// DisenoParametros: the parameter screen's layout as data: tabs, frames, fields, labels, keyboard order.
#pragma once

#include <QStringView>
#include <array>

namespace vatparams {

// The six frames: purchase invoices, payments, sales invoices, collections, and the
// two earlier-version frames (sales, purchases).
enum class Marco { P, O, S, C, LV, LC };

struct DefinicionMarco {
    Marco marco;
    int solapa;
    QStringView titulo;  // empty for the earlier-version frames
    QStringView nombre;  // object name of the group box
};

struct DefinicionCampo {
    int indice;          // index in the field array Text1
    QStringView columna; // bound column of the parameter table
    int solapa;
    Marco marco;
    QStringView leyenda; // caption label; empty where there is none
    int descripcion;     // description label index, -1 when the field has none
    int ordenTab;        // position in the keyboard order
};

class DisenoParametros {
public:
    static constexpr int CantidadCampos = 38;
    static constexpr int CantidadDescripciones = 28;
    static constexpr int CantidadSolapas = 3;
    static constexpr int CantidadMarcos = 6;
    // Keyboard-order position of the tab strip itself; fields take the other 38.
    static constexpr int OrdenSolapas = 13;
    static constexpr int PosicionesOrden = CantidadCampos + 1;

    static constexpr QStringView TablaConsulta = u"MA_CUENTAS";
    static constexpr QStringView ColumnaDescripcion = u"Descripcion";
    static constexpr QStringView TituloVentana = u"Parámetros de I.V.A. - Asientos Módelo para Compras y Ventas";

    // The fields in keyboard order.
    static const std::array<DefinicionCampo, CantidadCampos>& campos();
    // The definition of field Text1(indice).
    static const DefinicionCampo& campo(int indice);
    static const std::array<DefinicionMarco, CantidadMarcos>& marcos();
    static const DefinicionMarco& marco(Marco m);

    static QStringView tituloSolapa(int solapa);
    static QStringView nota(int solapa);

    // Description label j: the column it describes and its text before any lookup.
    static QStringView columnaDescripcion(int etiqueta);
    static QStringView textoInicialDescripcion(int etiqueta);
    // In the earlier-version purchase frame the description label stands where the caption would.
    static bool descripcionALaIzquierda(const DefinicionCampo& c) { return c.leyenda.isEmpty() && c.descripcion >= 0; }
};

}  // namespace vatparams
