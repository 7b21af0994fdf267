// The suite's programs this one recognises by executable name: itself, the main menu,
// and the three groups whose points of sale are marked with pending data.
#pragma once

#include <QString>
#include <QStringList>

namespace sesion {

// Where the names are configured: CN000p.INI, section "ProgramasSuite", one key per
// group; each value lists executable names separated by ";" or ",", with or without
// ".exe", letter case ignored. A missing key is an empty group.
namespace programas {
inline constexpr const char* ArchivoIni = "CN000p.INI";
inline constexpr const char* Seccion = "ProgramasSuite";
inline constexpr const char* ClaveMenuPrincipal = "MenuPrincipal";
inline constexpr const char* ClaveClientes = "Clientes";    // customer maintenance
inline constexpr const char* ClaveTablas = "Tablas";        // auxiliary tables and salespeople
inline constexpr const char* ClaveArticulos = "Articulos";  // articles and prices
}  // namespace programas

// Kinds of data a point of sale still has to receive after a failed connection.
enum class GrupoPendientes { Ninguno, Clientes, Tablas, Articulos };

// This program's executable name without extension: the session value
// gNombreEjecutable when set, else the running executable's file name.
QString nombreEjecutable();

// The names configured under a key, without extension.
QStringList programasDe(const char* clave);

// Whether the executable is the suite's main menu program.
bool esMenuPrincipal(const QString& ejecutable);

// The group the executable belongs to; Ninguno for any other program.
GrupoPendientes grupoPendientes(const QString& ejecutable);

}  // namespace sesion
