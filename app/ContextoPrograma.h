// What the program keeps for the whole process, and the one way back to a fresh start.
//
// The pieces live in their own layers, each reached by the name the suite's code uses:
//   connections   data::DB_Dll::compartido() (the company, gCnn), sesion::baseRemota()
//                 (a point of sale), ModGruposEmp::DBDestino() (a replication target),
//                 data::ConexionesGuardadas::compartidas() (target connections kept open);
//   session       sesion::valores(), the lookup settings (sesion::ajustesConsultas) and
//                 their change hook, the confidentiality source of DB_Dll;
//   replication   ModGruposEmp::MemoriaReplicacion::compartida() (settings, points of
//                 sale and target columns kept between calls);
//   seams         ui::establecerInteraccion (messages and questions) and
//                 data::establecerPedidoAcceso (the login dialog), installed by main();
//   engines       ado::registrarMotor, filled at start-up with the built-in engines.
#pragma once

namespace ui {
class Interaccion;
}

namespace programa {

// Installs the seams the lower layers reach through their hooks: the interaction seam
// the messages go through and the login dialog the data layer asks for connection
// parameters with. The caller keeps `interaccion` alive while the program runs.
void instalar(ui::Interaccion* interaccion);

// Closes and forgets every connection and everything read or set since start-up:
// connections, session values, lookup settings and their hook, the confidentiality
// source, the replication memory. The seams and the engines stay as installed: whoever
// installed them puts them back.
void reiniciar();

}  // namespace programa
