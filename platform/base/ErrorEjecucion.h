// The suite's run-time error: a number, a description and the component that raised it.
#pragma once

#include <QString>
#include <exception>
#include <string>

namespace base {

// Error numbers the suite's callers test for.
namespace errores {
constexpr int ArgumentoInvalido = 5;       // invalid procedure call or argument
constexpr int Desbordamiento = 6;          // overflow
constexpr int TiposNoCoinciden = 13;       // type mismatch
constexpr int ErrorDeArchivo = 75;         // path/file access error
constexpr int UsoInvalidoDeNulo = 94;      // invalid use of Null
constexpr int ValorPropiedadNoValido = 380; // invalid property value
constexpr int NoPermitido = 3219;          // operation not allowed in this context
constexpr int ElementoNoEncontrado = 3265; // item not found in the collection
constexpr int ObjetoYaAbierto = 3705;      // the object is already open
constexpr int ObjetoCerrado = 3704;        // operation not allowed when the object is closed
constexpr int SinRegistroActual = 3021;    // BOF or EOF is true, or the current record was deleted
constexpr int NoAdmiteActualizar = 3251;   // the recordset does not support the operation
constexpr int ProveedorNoEncontrado = 3706; // provider cannot be found
constexpr int ConexionCerrada = 3709;      // the connection cannot be used: it is closed
constexpr int OperacionCancelada = 3712;    // the operation was cancelled (the user gave up a wait)
constexpr int NodoInexistente = 35601;     // tree: element not found
constexpr int ClaveNoUnica = 35602;        // tree: key is not unique in collection
// Provider codes, as signed 32-bit numbers.
constexpr int ErroresEnComando = static_cast<int>(0x80040E14);   // syntax error
constexpr int TablaInexistente = static_cast<int>(0x80040E37);   // unknown table
constexpr int ViolacionIntegridad = static_cast<int>(0x80040E2F);
constexpr int NoEspecificado = static_cast<int>(0x80004005);
constexpr int SinResultado = 0x00040EC9;                          // DB_S_NORESULT
}  // namespace errores

class ErrorEjecucion : public std::exception {
public:
    ErrorEjecucion(int numero, QString descripcion, QString origen = {});

    int numero() const { return numero_; }
    const QString& descripcion() const { return descripcion_; }
    const QString& origen() const { return origen_; }

    const char* what() const noexcept override { return what_.c_str(); }

private:
    int numero_;
    QString descripcion_;
    QString origen_;
    std::string what_;
};

}  // namespace base
